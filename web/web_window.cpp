/*
 * Carries out the window's and the dialogs' requests by calling JavaScript on the Page object.
 * Drawing changes only the surface in memory; CopyChanges sends the changed part to the canvas,
 * and runs before each point where the browser gets control. Turn and the two boxes suspend the
 * C++ code until the page answers. A press of the close button is kept as a flag in the page and
 * taken after such a wait; once the script has ended, the page calls corvane_close instead.
 */
#include "web/web_window.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/error.h"
#include "web/own_icon_pixels.h"
#include "web/page_text.h"
#include "window/pixel_picture.h"

namespace corvane::web {
namespace {

constexpr uint32_t kBackgroundColour = 0xF0F0F0;
constexpr uint32_t kDrawingColour = 0x000000;
// The title bar and the two borders of the frame that web/page.js draws.
constexpr int kFrameHeight = 24 + 2;
// Window systems show icons at most this size a side.
constexpr int kLargestIconSide = 256;

// Throws "invalid picture" for a Picture of another class, whose pixels cannot be reached here.
const PixelPicture& PictureOf(const Picture& picture) {
  const auto* webPicture = dynamic_cast<const PixelPicture*>(&picture);
  if (!webPicture) throw Error(ErrorKind::InvalidPicture);
  return *webPicture;
}

EM_JS(void, BuildWindow, (int left, int top, int width, int height), { Page.buildWindow(left, top, width, height); });
EM_JS(void, SetPageTitle, (const char* text), { Page.setTitle(UTF8ToString(text)); });
EM_JS(void, SetPageIcon, (const uint32_t* pixels, int width, int height, int shownWidth, int shownHeight), {
  if (!pixels) return Page.setIcon(null);
  const rgba = new Uint8ClampedArray(HEAPU8.slice(pixels, pixels + width * height * 4).buffer);
  Page.setIcon(Page.iconUrl(width, height, rgba, shownWidth, shownHeight));
});
EM_JS(void, SetClientSize, (int width, int height), { Page.setClientSize(width, height); });
EM_JS(void, MapPage, (), { Page.map(); });
EM_JS(void, UnmapPage, (), { Page.unmap(); });
EM_JS(void, PutPixels, (const uint32_t* pixels, int width, int height, int left, int top, int right, int bottom), {
  Page.setSurfaceSize(width, height);
  Page.putPixels(pixels, width, height, left, top, right, bottom);
});
EM_JS(void, CreatePageTextBox, (), { Page.createTextBox(); });
EM_JS(void, PlacePageTextBox, (int left, int top, int width, int height), {
  Page.placeTextBox(left, top, width, height);
});
EM_JS(void, ShowPageTextBox, (), { Page.showTextBox(); });
EM_JS(void, InsertPageText, (const char* text), { Page.insertText(UTF8ToString(text)); });
EM_ASYNC_JS(void, Turn, (int wait), { await Page.turn(wait); });
EM_JS(int, PaintedSinceMap, (), { return Page.paintedSinceMap ? 1 : 0; });
// Reads and clears the flag in one step, so that one press is handled once.
EM_JS(int, TakeCloseAsked, (), {
  const asked = Page.closeAsked;
  Page.closeAsked = false;
  return asked ? 1 : 0;
});
EM_JS(void, AnswerCloseFromPage, (), { Page.onCloseAsked = () => Module['_corvane_close'](); });
EM_JS(void, EndPage, (int status), { Page.end(status); });
// A script that has ended the program stays where it is, for good.
EM_ASYNC_JS(void, StopHere, (), { await new Promise(() => {}); });
// The buttons' address counts bytes, so it is shifted by 2 to index the 32-bit heap view.
// Array.from copies the numbers out before the wait begins.
EM_ASYNC_JS(int, ShowPageMessageBox,
            (const char* text, const char* title, const int* buttons, int count, int icon, int defaultButton,
             int escapeButton), {
  const shown = Array.from(HEAP32.subarray(buttons >> 2, (buttons >> 2) + count));
  return await Page.messageBox(UTF8ToString(text), UTF8ToString(title), shown, icon, defaultButton, escapeButton);
});
// The answer comes back in a buffer from _malloc, with one byte more for the closing NUL; the
// caller must free it.
EM_ASYNC_JS(char*, ShowPageInputBox, (const char* prompt, const char* title, const char* defaultAnswer), {
  const answer = await Page.inputBox(UTF8ToString(prompt), UTF8ToString(title), UTF8ToString(defaultAnswer));
  const size = lengthBytesUTF8(answer) + 1;
  const copy = _malloc(size);
  stringToUTF8(answer, copy, size);
  return copy;
});

// Set by the constructor, because the exported C function that the page calls is given no object.
WebWindow* gWindow = nullptr;

// The runner's own icon, its largest image, as the canvas's bytes R, G, B, A.
void ShowOwnIcon() {
  const own_icon::Image* largest = &own_icon::kImages[0];
  for (const own_icon::Image& image : own_icon::kImages) {
    if (image.side > largest->side) largest = &image;
  }
  std::vector<uint32_t> pixels;
  for (int i = 0; i < largest->side * largest->side; ++i) {
    const uint32_t argb = largest->argb[i];
    // Swaps red and blue and keeps alpha and green: 0xFF112233 becomes 0xFF332211, which lies in
    // little-endian memory as 11 22 33 FF.
    pixels.push_back((argb & 0xFF00FF00) | ((argb & 0xFF) << 16) | ((argb >> 16) & 0xFF));
  }
  SetPageIcon(pixels.data(), largest->side, largest->side, largest->side, largest->side);
}

}  // namespace

WebWindow::WebWindow() : surface_(kBackgroundColour, kDrawingColour) { gWindow = this; }

FontDescription WebWindow::DefaultFont() const { return {"sans-serif", 10, false, false, false, false}; }

void WebWindow::CreateWindow(const WindowLayout& layout, WindowEvents& events) {
  events_ = &events;
  surface_.Resize(layout.client.width, layout.client.height);
  BuildWindow(layout.client.left, layout.client.top, layout.client.width, layout.client.height);
  ShowOwnIcon();
  CopyChanges();
}

void WebWindow::SetTitle(const std::string& text) { SetPageTitle(ToPageText(text).c_str()); }

void WebWindow::SetWindowIcon(const PictureRef& picture) {
  if (!picture) return SetPageIcon(nullptr, 0, 0, 0, 0);
  const PixelPicture& icon = PictureOf(*picture);
  // A larger picture is shown scaled down, keeping its proportions.
  int width = icon.width(), height = icon.height();
  // A 512 by 128 picture gets the factor 0.5 and is shown at 256 by 64. For 1000 by 1 the height
  // rounds to 0, so it is raised to 1.
  if (width > kLargestIconSide || height > kLargestIconSide) {
    const double shrink = static_cast<double>(kLargestIconSide) / std::max(width, height);
    width = std::max(1, static_cast<int>(width * shrink + 0.5));
    height = std::max(1, static_cast<int>(height * shrink + 0.5));
  }
  // The pixels go over at full size with their own width and height; the last two numbers only say
  // how large to show them.
  SetPageIcon(icon.pixels().data(), icon.width(), icon.height(), width, height);
}

void WebWindow::SetBackground(const PictureRef& picture) {
  surface_.SetPicture(picture ? &PictureOf(*picture) : nullptr);
}

// A window that is already mapped only gets its changes copied and, if asked, the activation
// event. A newly mapped one also clears painted_, so that ServeEvents reports a paint again.
// mapped_ is set before the events go out, so handlers already find the window mapped.
void WebWindow::MapWindow(bool activate) {
  const bool shown = mapped_;
  mapped_ = true;
  CopyChanges();
  if (!shown) {
    painted_ = false;
    MapPage();
    events_->OnResize(surface_.width(), surface_.height());
  }
  if (activate) events_->OnActivate();
}

void WebWindow::UnmapWindow() {
  mapped_ = false;
  UnmapPage();
}

int WebWindow::FrameHeight() const { return kFrameHeight; }

void WebWindow::ResizeClient(int width, int height) {
  // The size is raised to at least 1 by 1 before the comparison, so a request for 0 by 0 on a 1 by
  // 1 area changes nothing. An unchanged size raises no OnResize, which also ends a chain of
  // handlers asking for the same size again.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == surface_.width() && height == surface_.height()) return;
  surface_.Resize(width, height);
  SetClientSize(width, height);
  CopyChanges();
  events_->OnResize(width, height);
}

void WebWindow::ClearPixels(std::span<const PixelRect> parts) {
  for (const PixelRect& part : parts) surface_.Clear(part);
}

void WebWindow::CreateTextBox() {
  CreatePageTextBox();
  textBox_ = PixelRect{};
}

void WebWindow::PlaceTextBox(const PixelRect& rect) {
  textBox_ = rect;
  PlacePageTextBox(rect.left, rect.top, rect.width, rect.height);
}

void WebWindow::ShowTextBox() { ShowPageTextBox(); }

void WebWindow::InsertText(const std::string& text) { InsertPageText(ToPageText(text).c_str()); }

void WebWindow::CopyChanges() {
  const PixelRect changed = surface_.TakeChanges();
  // An empty rectangle means that nothing was drawn since the last call.
  if (changed.width <= 0 || changed.height <= 0) return;
  // The page takes the right and bottom edges, not a size: left 10 and width 5 give right 15, the
  // first column outside the part.
  PutPixels(surface_.pixels(), surface_.width(), surface_.height(), changed.left, changed.top,
            changed.left + changed.width, changed.top + changed.height);
}

bool WebWindow::ServeEvents(std::chrono::milliseconds wait) {
  // A call that arrives while Turn is still waiting returns at once, so a second wait is never
  // started inside the first.
  if (serving_) return true;
  serving_ = true;
  CopyChanges();
  Turn(static_cast<int>(wait.count()));
  // Reset before the events below, so that their handlers can call ServeEvents and get a real
  // turn.
  serving_ = false;
  // OnPaint is raised once for each mapping, and only after the page reports that it has painted
  // since then.
  if (mapped_ && !painted_ && PaintedSinceMap()) {
    painted_ = true;
    events_->OnPaint();
  }
  if (TakeCloseAsked()) events_->OnClose();
  return true;
}

void WebWindow::EndProgram(int status) {
  End(status);
  // While the script runs, this wait never finishes, so the call does not return and no further
  // command runs. After the script has ended there is nothing left to hold, and the call returns
  // to its caller.
  if (!scriptEnded_) StopHere();
}

// The page gives 0 for a box closed through its frame, and takes 0 for a box
// that Escape does not answer.
std::optional<MessageBoxButton> WebWindow::ShowMessageBox(const std::string& text, const std::string& title,
                                           const MessageBoxDescription& box) {
  CopyChanges();
  std::vector<int> buttons;
  for (MessageBoxButton button : box.buttons) buttons.push_back(static_cast<int>(button));
  // The converted texts are temporaries that live until this whole expression ends, so their
  // pointers stay valid while the box is open.
  const int answer = ShowPageMessageBox(ToPageText(text).c_str(), ToPageText(title).c_str(), buttons.data(),
                                        static_cast<int>(buttons.size()), static_cast<int>(box.icon),
                                        static_cast<int>(box.defaultButton),
                                        box.escapeButton ? static_cast<int>(*box.escapeButton) : 0);
  // Comes before the answer is looked at, because a box taken away by the window's close button
  // has no answer of the user's to act on.
  EndIfCloseAsked();
  if (answer == 0) return std::nullopt;
  return static_cast<MessageBoxButton>(answer);
}

std::string WebWindow::ShowInputBox(const std::string& prompt, const std::string& title,
                                    const std::string& defaultAnswer) {
  CopyChanges();
  // Owns the buffer from the page and frees it on each way out, including an exception from the
  // calls below.
  const std::unique_ptr<char, decltype(&std::free)> answer(
      ShowPageInputBox(ToPageText(prompt).c_str(), ToPageText(title).c_str(), ToPageText(defaultAnswer).c_str()),
      &std::free);
  EndIfCloseAsked();
  return FromPageText(answer.get());
}

// The run window's close button takes a box away; the close it asked for
// then ends the program, and nothing more of the script runs.
void WebWindow::EndIfCloseAsked() {
  // The flag is taken first, so a press is used up even when no window has been created to receive
  // it.
  if (TakeCloseAsked() && events_) events_->OnClose();
}

void WebWindow::WaitForClose() {
  // Set before the page gets its close handler, so that an EndProgram reached from that handler
  // returns instead of waiting forever.
  scriptEnded_ = true;
  CopyChanges();
  AnswerCloseFromPage();
}

void WebWindow::End(int status) { EndPage(status); }

void WebWindow::CloseAsked() {
  // Drops the page's flag for a press that is being answered here, so that it is not taken a
  // second time.
  TakeCloseAsked();
  events_->OnClose();
}

}  // namespace corvane::web

// The page's close button, once the script has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void corvane_close() {
  if (corvane::web::gWindow) corvane::web::gWindow->CloseAsked();
}
