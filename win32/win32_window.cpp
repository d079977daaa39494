#include "win32/win32_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/error.h"
#include "win32/icon_pixels.h"
#include "win32/input_box.h"
#include "win32/late_library.h"
#include "win32/message_box.h"
#include "win32/wide_text.h"
#include "win32/windows_api.h"
#include "window/pixel_picture.h"

namespace corvane::win32 {
namespace {

// Marks a box as open for as long as it is.
class BoxOpen {
 public:
  explicit BoxOpen(bool& open) : open_(open) { open_ = true; }
  ~BoxOpen() { open_ = false; }
  BoxOpen(const BoxOpen&) = delete;
  BoxOpen& operator=(const BoxOpen&) = delete;

 private:
  bool& open_;
};

constexpr wchar_t kWindowClass[] = L"CorvaneRunWindow";
// The output box is never painted over.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kTextBoxStyle =
    WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_NOHIDESEL | ES_LEFT;
constexpr int kOwnIconResource = 1;
constexpr uint32_t kDrawingColour = 0x000000;

// 0xRRGGBB of a system colour, which Windows gives as 0xBBGGRR.
uint32_t Rgb(COLORREF colour) { return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour); }

// The window class is registered once, whatever number of windows is made.
void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  static const bool registered = [&] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    // No background brush: the surface paints every pixel of the client area.
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw std::runtime_error("cannot register the window class");
}

NONCLIENTMETRICSW NonClientMetrics() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics;
}

int ScreenDpiY() {
  const WindowDc screen(nullptr);
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

GdiObject<HFONT> MakeFont(const FontDescription& font) {
  LOGFONTW description{};
  description.lfHeight = -static_cast<LONG>(std::lround(font.points * ScreenDpiY() / 72.0));
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = font.italic;
  description.lfUnderline = font.underline;
  description.lfStrikeOut = font.strikethrough;
  description.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(description.lfFaceName, Wide(font.name).c_str(), LF_FACESIZE);
  return GdiObject<HFONT>(CreateFontIndirectW(&description));
}

// An icon of the size that the picture takes as one, from its straight
// 32-bit pixels.
OwnedIcon MakeIcon(const PixelPicture& picture) {
  const IconSize size = IconSizeOf(picture.width(), picture.height());
  const std::vector<uint32_t> pixels = IconPixels(picture, size);
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size.width;
  header.bV5Height = -size.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  const WindowDc screen(nullptr);
  GdiObject<HBITMAP> colour(
      CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
  GdiObject<HBITMAP> mask(CreateBitmap(size.width, size.height, 1, 1, nullptr));
  if (!colour || !mask) return nullptr;
  std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour.get();
  info.hbmMask = mask.get();
  return OwnedIcon(CreateIconIndirect(&info));
}

const PixelPicture& PixelsOf(const Picture& picture) {
  const auto* pixels = dynamic_cast<const PixelPicture*>(&picture);
  if (!pixels) throw Error(ErrorKind::InvalidPicture);
  return *pixels;
}

UINT ButtonFlags(const std::vector<MessageBoxButton>& buttons) {
  using B = MessageBoxButton;
  if (buttons == std::vector{B::Ok, B::Cancel}) return MB_OKCANCEL;
  if (buttons == std::vector{B::Abort, B::Retry, B::Ignore}) return MB_ABORTRETRYIGNORE;
  if (buttons == std::vector{B::Yes, B::No, B::Cancel}) return MB_YESNOCANCEL;
  if (buttons == std::vector{B::Yes, B::No}) return MB_YESNO;
  if (buttons == std::vector{B::Retry, B::Cancel}) return MB_RETRYCANCEL;
  return MB_OK;
}

UINT IconFlags(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Stop:
      return MB_ICONHAND;
    case MessageBoxIcon::Question:
      return MB_ICONQUESTION;
    case MessageBoxIcon::Exclamation:
      return MB_ICONEXCLAMATION;
    case MessageBoxIcon::Information:
      return MB_ICONASTERISK;
    case MessageBoxIcon::None:
      return 0;
  }
  return 0;
}

UINT DefaultButtonFlags(const MessageBoxDescription& box) {
  const auto at = std::find(box.buttons.begin(), box.buttons.end(), box.defaultButton);
  const auto index = at == box.buttons.end() ? 0 : at - box.buttons.begin();
  constexpr UINT kDefaults[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};
  return kDefaults[std::min<std::ptrdiff_t>(index, 2)];
}

// Keys and clicks that would reach the run window or its box while a script runs.
bool IsUserInput(const MSG& message) {
  return (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
         (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
         (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCMBUTTONDBLCLK);
}

std::vector<PixelRect> RectsOf(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (size == 0 || !GetRegionData(region, size, data)) return {};
  std::vector<PixelRect> parts;
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    parts.push_back({rects[i].left, rects[i].top, rects[i].right - rects[i].left, rects[i].bottom - rects[i].top});
  }
  return parts;
}

}  // namespace

Win32Window::Win32Window(HINSTANCE instance)
    : instance_(instance), surface_(Rgb(GetSysColor(COLOR_BTNFACE)), kDrawingColour) {
  RegisterWindowClass(instance_, WindowProcedure);
}

// frmRun is gone by now: what destroying the window sends reaches no one.
Win32Window::~Win32Window() {
  events_ = nullptr;
  if (window_) DestroyWindow(window_);
}

DotsPerInch Win32Window::ScreenDensity() const {
  const WindowDc screen(nullptr);
  return {static_cast<double>(GetDeviceCaps(screen.get(), LOGPIXELSX)),
          static_cast<double>(GetDeviceCaps(screen.get(), LOGPIXELSY))};
}

// The font of message boxes, which Windows uses for the text of windows.
FontDescription Win32Window::DefaultFont() const {
  const LOGFONTW font = NonClientMetrics().lfMessageFont;
  FontDescription description;
  description.name = Narrow(font.lfFaceName);
  description.points = static_cast<float>(std::abs(font.lfHeight) * 72.0 / ScreenDpiY());
  description.bold = font.lfWeight >= FW_BOLD;
  description.italic = font.lfItalic != 0;
  return description;
}

void Win32Window::CreateWindow(const WindowLayout& layout, WindowEvents& events) {
  events_ = &events;
  templateBox_ = layout.templateBox;
  RECT outer{layout.client.left, layout.client.top, layout.client.left + layout.client.width,
             layout.client.top + layout.client.height};
  AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
  window_ = CreateWindowExW(0, kWindowClass, L"", kWindowStyle, outer.left, outer.top, outer.right - outer.left,
                            outer.bottom - outer.top, nullptr, nullptr, instance_, this);
  if (!window_) throw std::runtime_error("cannot open a display");
  surface_.Resize(layout.client.width, layout.client.height);
  const auto big = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kOwnIconResource), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  const auto small = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kOwnIconResource), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  // Icons loaded from the resources are shared and never destroyed.
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void Win32Window::SetTitle(const std::string& text) { SetWindowTextW(window_, Wide(text).c_str()); }

void Win32Window::SetWindowIcon(const PictureRef& picture) {
  OwnedIcon icon;
  if (picture) {
    icon = MakeIcon(PixelsOf(*picture));
    if (!icon) throw Error(ErrorKind::InvalidPicture);
  }
  ReplaceIcons(std::move(icon));
}

void Win32Window::ReplaceIcons(OwnedIcon icon) {
  const auto handle = reinterpret_cast<LPARAM>(icon.get());
  SendMessageW(window_, WM_SETICON, ICON_BIG, handle);
  SendMessageW(window_, WM_SETICON, ICON_SMALL, handle);
  // The old icon is destroyed only once the window no longer shows it.
  icon_ = std::move(icon);
}

void Win32Window::SetBackground(const PictureRef& picture) {
  surface_.SetPicture(picture ? &PixelsOf(*picture) : nullptr);
  FlushDrawing();
}

void Win32Window::SetWindowFont(const FontDescription& font) {
  windowFont_ = MakeFont(font);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.get()), FALSE);
}

void Win32Window::MapWindow(bool activate) {
  ShowWindow(window_, activate ? SW_SHOW : SW_SHOWNA);
  if (activate) SetForegroundWindow(window_);
  UpdateWindow(window_);
}

void Win32Window::UnmapWindow() { ShowWindow(window_, SW_HIDE); }

int Win32Window::FrameHeight() const {
  RECT outer{0, 0, 0, 0};
  AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
  return outer.bottom - outer.top;
}

void Win32Window::ResizeClient(int width, int height) {
  RECT outer{0, 0, width, std::max(height, 0)};
  AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// What is drawn reaches the window when frmRun next serves the window
// system, or a dialog opens, or the script ends.
void Win32Window::LightLine(const LinePixels& line) { surface_.Light(line); }

void Win32Window::ClearPixels() {
  surface_.Clear();
  FlushDrawing();
}

void Win32Window::ClearPixels(std::span<const PixelRect> parts) {
  for (const PixelRect& part : parts) surface_.Clear(part);
  FlushDrawing();
}

void Win32Window::CreateTextBox() {
  // The common controls, in the visual styles that the manifest asks for,
  // are loaded when the one box is made.
  static auto* const initialize = LateFunction<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  if (initialize) initialize(&controls);
  textBox_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"", kTextBoxStyle, templateBox_.left, templateBox_.top,
                             templateBox_.width, templateBox_.height, window_, nullptr, instance_, nullptr);
  if (!textBox_) throw std::bad_alloc();
  // The box's font is made with the box: making a font loads the fonts,
  // which a window that shows no text does not need before it is seen.
  templateFont_ = MakeFont(DefaultFont());
  SendMessageW(textBox_, WM_SETFONT, reinterpret_cast<WPARAM>(templateFont_.get()), FALSE);
  // As much text as the control can hold, not its default 32,767 characters.
  Edit_LimitText(textBox_, 0);
}

void Win32Window::PlaceTextBox(const PixelRect& rect) {
  MoveWindow(textBox_, rect.left, rect.top, rect.width, rect.height, TRUE);
}

void Win32Window::ShowTextBox() { ShowWindow(textBox_, SW_SHOWNA); }

void Win32Window::InsertText(const std::string& text) {
  Edit_ReplaceSel(textBox_, Wide(boxLines_.BreakLongLines(text)).c_str());
}

bool Win32Window::ServeEvents(std::chrono::milliseconds wait) {
  if (serving_) return true;
  serving_ = true;
  FlushDrawing();
  if (!DispatchWaiting() && wait.count() > 0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait.count()), QS_ALLINPUT);
    DispatchWaiting();
  }
  serving_ = false;
  return true;
}

// True when something was there. Keys and clicks are dropped: the window
// takes no input while a script runs.
bool Win32Window::DispatchWaiting() {
  MSG message;
  bool any = false;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    any = true;
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (!IsUserInput(message)) DispatchMessageW(&message);
  }
  return any;
}

// After the script, the message loop ends with the status. While the
// script runs, with or without a box open, the program ends here.
void Win32Window::EndProgram(int status) {
  if (inMessageLoop_) {
    PostQuitMessage(status);
    return;
  }
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

std::optional<MessageBoxButton> Win32Window::ShowMessageBox(const std::string& text, const std::string& title,
                                                            const MessageBoxDescription& box) {
  FlushDrawing();
  const UINT type = ButtonFlags(box.buttons) | IconFlags(box.icon) | DefaultButtonFlags(box);
  const BoxOpen open(boxOpen_);
  return win32::ShowMessageBox(window_, text, type, title, box.escapeButton.has_value());
}

std::string Win32Window::ShowInputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer) {
  FlushDrawing();
  const BoxOpen open(boxOpen_);
  return win32::ShowInputBox(window_, prompt, title, defaultAnswer);
}

int Win32Window::RunMessageLoop() {
  inMessageLoop_ = true;
  MSG message;
  for (;;) {
    FlushDrawing();
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got < 0) return 1;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Window::FlushDrawing() {
  if (!surface_.HasChanges() || !IsWindowVisible(window_)) return;
  const WindowDc dc(window_);
  surface_.CopyChanges(dc.get());
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the surface paints every pixel
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam));
      return DefWindowProcW(window_, message, wParam, lParam);  // which also gives the focus
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_ENABLE:
      OnEnable(wParam != 0);
      return 0;
    case WM_MOUSEACTIVATE:
      if (!boxOpen_) return DefWindowProcW(window_, message, wParam, lParam);
      return OnMouseActivate(LOWORD(lParam));
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

// A minimised window keeps its client size; Windows reports 0 by 0 for it.
void Win32Window::OnSize(UINT state, int width, int height) {
  if (state == SIZE_MINIMIZED || !events_) return;
  surface_.Resize(width, height);
  events_->OnResize(width, height);
}

// What Windows asks to repaint shows the background again, as frmRun
// decides; then the surface is copied onto it.
void Win32Window::OnPaint() {
  GdiObject<HRGN> update(CreateRectRgn(0, 0, 0, 0));
  GetUpdateRgn(window_, update.get(), FALSE);
  const std::vector<PixelRect> parts = RectsOf(update.get());
  if (events_ && !parts.empty()) events_->OnExpose(parts);
  {
    const PaintDc paint(window_);
    surface_.Copy(paint.get(), paint.area());
  }
  if (events_) events_->OnPaint();
}

void Win32Window::OnActivate(UINT state) {
  if (state != WA_INACTIVE && events_) events_->OnActivate();
}

void Win32Window::OnClose() {
  if (events_) events_->OnClose();
}

// A modal box disables its owner, and the window system then drops a close
// request to it; so the window is enabled again while a box is open.
void Win32Window::OnEnable(bool enabled) {
  if (!enabled && boxOpen_) EnableWindow(window_, TRUE);
}

// While a box is open, a click on the window or its output box does nothing
// and activates nothing, but the close button still closes it.
LRESULT Win32Window::OnMouseActivate(UINT hitTest) { return hitTest == HTCLOSE ? MA_NOACTIVATE : MA_NOACTIVATEANDEAT; }

// The read-only output box is white like a box that can be typed into.
HBRUSH Win32Window::OnControlColour(HDC dc, HWND control) {
  if (control != textBox_) {
    const LRESULT brush =
        DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    return reinterpret_cast<HBRUSH>(brush);
  }
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return GetSysColorBrush(COLOR_WINDOW);
}

}  // namespace corvane::win32
