#include "window/frm_run.h"

#include <cmath>
#include <atomic>
#include <exception>
#include <thread>
#include <string_view>

#include "core/error.h"
#include "platform/exit_status.h"
#include "window/line_pixels.h"

using corvane::Error;
using corvane::ErrorKind;
using corvane::PixelRect;

namespace {

const char kCaption[] = "Corvane Program";
const char kFlagNo[] = "No";
const char kFlagYes[] = "Yes";

// Design positions and sizes, in twips.
constexpr int kClientLeft = 1572;
constexpr int kClientTop = 1740;
constexpr int kClientWidth = 3672;
constexpr int kClientHeight = 2544;
constexpr int kTemplateBoxWidth = 972;
constexpr int kTemplateBoxHeight = 852;
constexpr int kFlagLeft = 240;
constexpr int kFlagTop = 1800;
constexpr int kFlagWidth = 492;
constexpr int kFlagHeight = 132;

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kServeCadence(15);
constexpr std::chrono::seconds kLongestShowWait(2);
// How often the window's thread looks whether a worker is done.
constexpr std::chrono::milliseconds kWorkerPoll(1);

constexpr float kActivateStep = 10;  // twips, added in single precision
constexpr float kLargestFontSize = 2048;
constexpr uint32_t kNoColour = 0xFFFFFFFF;
// The largest position or size, in pixels, that every window system's
// controls hold, so that no edge of a box overflows an int.
constexpr double kLargestCoordinate = (1 << 24) - 1;

int ControlCoordinate(double pixels) {
  if (!(std::fabs(pixels) <= kLargestCoordinate)) throw Error(ErrorKind::InvalidArgument);
  return static_cast<int>(std::lround(pixels));
}

// A box cannot take a negative width or height.
void RefuseNegative(float size) {
  if (size < 0) throw Error(ErrorKind::InvalidArgument);
}

corvane::TwipsPerPixel TwipsOf(corvane::DotsPerInch density) {
  return corvane::TwipsPerPixel::ForDotsPerInch(density.x, density.y);
}

}  // namespace

frmRun::frmRun(corvane::WindowBackend& backend)
    : backend_(backend), twips_(TwipsOf(backend.ScreenDensity())), scale_(twips_) {
  const PixelRect client = TwipsToPixels(kClientLeft, kClientTop, kClientWidth, kClientHeight);
  templateBox_ = TwipsToPixels(0, 0, kTemplateBoxWidth, kTemplateBoxHeight);
  clientWidth_ = client.width;
  clientHeight_ = client.height;
  scale_.SetClientSize(clientWidth_, clientHeight_);
  backend_.CreateWindow({client, templateBox_}, *this);
  backend_.SetTitle(kCaption);
  TxT_.geometry = TwipsToPixels(kFlagLeft, kFlagTop, kFlagWidth, kFlagHeight);
  SetFlagCaption(kFlagNo);
}

void frmRun::SetCaption(const std::string& text) { backend_.SetTitle(text); }

void frmRun::SetIcon(const corvane::PictureRef& picture) { backend_.SetWindowIcon(picture); }

void frmRun::SetBackgroundPicture(const corvane::PictureRef& picture) { backend_.SetBackground(picture); }

void frmRun::Show() { Appear(true); }

void frmRun::Hide() {
  visible_ = false;
  backend_.UnmapWindow();
}

void frmRun::SetVisible(bool visible) {
  if (visible) {
    Appear(false);
  } else {
    Hide();
  }
}

void frmRun::Appear(bool activate) {
  if (!visible_) {
    // A window shown again shows nothing that was drawn before.
    backend_.ClearPixels();
    visible_ = true;
    activatePending_ = true;
    paintedSinceShow_ = false;
  }
  backend_.MapWindow(activate);
  WaitUntilPainted();
}

void frmRun::WaitUntilPainted() {
  const auto deadline = Clock::now() + kLongestShowWait;
  while (!paintedSinceShow_) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !backend_.ServeEvents(left)) return;
  }
}

void frmRun::BetweenLines() {
  if (!visible_) return;
  const auto now = Clock::now();
  if (now < nextServe_) return;
  nextServe_ = now + kServeCadence;
  backend_.ServeEvents(std::chrono::milliseconds(0));
}

void frmRun::WhileServed(const std::function<void()>& work) {
  if (!visible_) return work();
  std::atomic<bool> done = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
  });
  // The worker is waited for on every way out; a close ends the program
  // here, the worker with it.
  struct Joined {
    std::thread& thread;
    ~Joined() { thread.join(); }
  } joined{worker};
  auto nextServe = Clock::now() + kServeCadence;
  while (!done) {
    std::this_thread::sleep_for(kWorkerPoll);
    if (Clock::now() < nextServe) continue;
    backend_.ServeEvents(std::chrono::milliseconds(0));
    nextServe = Clock::now() + kServeCadence;
  }
  if (failure) std::rethrow_exception(failure);
}

void frmRun::DrawLine(float x1, float y1, float x2, float y2) {
  currentX_ = x2;
  currentY_ = y2;
  if (!visible_) return;
  const auto line = corvane::LinePixelsOf({scale_.PixelX(x1), scale_.PixelY(y1)},
                                         {scale_.PixelX(x2), scale_.PixelY(y2)}, clientWidth_, clientHeight_);
  if (line) backend_.LightLine(*line);
}

void frmRun::DrawPoint(float x, float y) {
  currentX_ = x;
  currentY_ = y;
  if (!visible_) return;
  const auto pixel = corvane::PixelAt({scale_.PixelX(x), scale_.PixelY(y)}, clientWidth_, clientHeight_);
  if (!pixel) return;
  backend_.LightLine(corvane::LinePixels(*pixel));
}

uint32_t frmRun::ColourAt(float x, float y) {
  const auto pixel = corvane::PixelAt({scale_.PixelX(x), scale_.PixelY(y)}, clientWidth_, clientHeight_);
  if (!pixel) return kNoColour;
  return backend_.ShownColour(pixel->x, pixel->y);
}

void frmRun::ClearDrawing() {
  backend_.ClearPixels();
  currentX_ = 0;
  currentY_ = 0;
}

// Asking the window system for its default font makes it load every font it
// knows of, which a window that never uses one does not need before it is seen.
corvane::FontDescription& frmRun::WindowFont() const {
  if (!font_) font_ = backend_.DefaultFont();
  return *font_;
}

void frmRun::ApplyFont() { backend_.SetWindowFont(*font_); }

void frmRun::SetFontName(const std::string& name) {
  WindowFont().name = name;
  ApplyFont();
}

void frmRun::SetFontSize(float points) {
  if (!(points > 0) || points > kLargestFontSize) throw Error(ErrorKind::InvalidArgument);
  WindowFont().points = points;
  ApplyFont();
}

void frmRun::SetFontBold(bool on) {
  WindowFont().bold = on;
  ApplyFont();
}

void frmRun::SetFontItalic(bool on) {
  WindowFont().italic = on;
  ApplyFont();
}

void frmRun::SetFontUnderline(bool on) {
  WindowFont().underline = on;
  ApplyFont();
}

void frmRun::SetFontStrikethrough(bool on) {
  WindowFont().strikethrough = on;
  ApplyFont();
}

void frmRun::CreateOutputBox() {
  if (outputBox_) throw Error(ErrorKind::AlreadyLoaded);
  backend_.CreateTextBox();
  outputBox_ = templateBox_;
}

PixelRect& frmRun::OutputBox() {
  if (!outputBox_) throw Error(ErrorKind::ElementDoesNotExist);
  return *outputBox_;
}

void frmRun::SetOutputBoxLeft(float left) {
  PixelRect& box = OutputBox();
  box.left = ControlCoordinate(scale_.PixelX(left));
  backend_.PlaceTextBox(box);
}

void frmRun::SetOutputBoxTop(float top) {
  PixelRect& box = OutputBox();
  box.top = ControlCoordinate(scale_.PixelY(top));
  backend_.PlaceTextBox(box);
}

void frmRun::ShowOutputBox() {
  OutputBox();
  backend_.ShowTextBox();
}

void frmRun::WriteToOutputBox(const std::string& text) {
  OutputBox();
  // A long text goes in in pieces, with the window served between them, so
  // that it answers while the text goes in.
  const std::size_t piece = backend_.LargestBoxWrite();
  if (text.size() <= piece) return backend_.InsertText(text);
  std::string_view rest = text;
  while (rest.size() > piece) {
    std::size_t cut = piece;
    // A CR LF, the box's one line break, stays in one piece.
    if (rest[cut - 1] == '\r' && rest[cut] == '\n') ++cut;
    backend_.InsertText(std::string(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    BetweenLines();
  }
  backend_.InsertText(std::string(rest));
}

void frmRun::SetOutputBoxWidth(float width) {
  PixelRect& box = OutputBox();
  RefuseNegative(width);
  box.width = ControlCoordinate(scale_.PixelsAcross(width));
  backend_.PlaceTextBox(box);
}

void frmRun::SetOutputBoxHeight(float height) {
  PixelRect& box = OutputBox();
  RefuseNegative(height);
  box.height = ControlCoordinate(scale_.PixelsDown(height));
  backend_.PlaceTextBox(box);
}

float frmRun::OuterHeight() const {
  return static_cast<float>((clientHeight_ + backend_.FrameHeight()) * twips_.y);
}

void frmRun::SetOuterHeight(float twips) {
  backend_.ResizeClient(clientWidth_, TwipsToPixelsY(twips) - backend_.FrameHeight());
}

void frmRun::OnResize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  scale_.SetClientSize(width, height);
  StretchOutputBox();
}

void frmRun::OnActivate() {
  if (!activatePending_) return;
  activatePending_ = false;
  SetOuterHeight(OuterHeight() + kActivateStep);
}

// What the window system exposes shows the background again: nothing
// drawn is kept. Only the exposures that come with a show, before its first
// paint, find nothing to clear.
void frmRun::OnExpose(std::span<const PixelRect> parts) {
  if (!visible_ || !paintedSinceShow_) return;
  backend_.ClearPixels(parts);
}

// Closing the window ends the program at once, also while a box is open:
// the box goes with it, and nothing more of the script runs.
void frmRun::OnClose() { backend_.EndProgram(closeStatus_); }

void frmRun::RunFailed() { closeStatus_ = corvane::kRunTimeErrorStatus; }

void frmRun::StretchOutputBox() {
  if (TxT_.caption != kFlagYes) return;
  // A value that the box refuses is ignored, and the next step runs.
  try {
    SetOutputBoxWidth(ScaleWidth());
  } catch (const Error&) {
  }
  try {
    SetOutputBoxHeight(ScaleHeight());
  } catch (const Error&) {
  }
}

int frmRun::TwipsToPixelsX(double twips) const { return static_cast<int>(std::lround(twips / twips_.x)); }

int frmRun::TwipsToPixelsY(double twips) const { return static_cast<int>(std::lround(twips / twips_.y)); }

PixelRect frmRun::TwipsToPixels(int left, int top, int width, int height) const {
  return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height)};
}
