#include "qt/frm_run.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <cmath>

#include "core/error.h"
#include "platform/platform.h"
#include "qt/qt_picture.h"
#include "qt/text_box.h"
#include "qt/text_conversion.h"
#include "qt/window_title.h"
#include "startup/mod_main.h"

using corvane::Error;
using corvane::ErrorKind;

namespace {

const char kCaption[] = "Corvane Program";
const char kFlagNo[] = "No";
const char kFlagYes[] = "Yes";
const char kIconPath[] = ":/corvane.ico";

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

constexpr float kActivateStep = 10;  // twips, added in single precision
constexpr float kLargestFontSize = 2048;
constexpr uint32_t kNoColour = 0xFFFFFFFF;

corvane::TwipsPerPixel TwipsOfScreen(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return corvane::TwipsPerPixel::ForDotsPerInch(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

// A position or size in pixels that a widget can hold: within the largest
// widget size either way, so that no edge of a box overflows an int.
int WidgetCoordinate(double pixels) {
  if (!(std::fabs(pixels) <= QWIDGETSIZE_MAX)) throw Error(ErrorKind::InvalidArgument);
  return static_cast<int>(std::lround(pixels));
}

// A box cannot take a negative width or height.
void RefuseNegative(float size) {
  if (size < 0) throw Error(ErrorKind::InvalidArgument);
}

const QImage& ImageOf(const corvane::Picture& picture) {
  const auto* qtPicture = dynamic_cast<const corvane::QtPicture*>(&picture);
  if (!qtPicture) throw Error(ErrorKind::InvalidPicture);
  return qtPicture->image();
}

// Qt reads "[*]" in a title as the place of the modified mark; doubled, it
// stands for itself.
QString LiteralTitle(QString title) { return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); }

// CR LF is the box's line break; Qt breaks at a lone LF.
std::string WithLineFeeds(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

// Qt marks the accessor deprecated because not every platform names the
// exposed part; the X11 one does.
QRegion ExposedRegion(const QExposeEvent& event) {
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  return event.region();
  QT_WARNING_POP
}

}  // namespace

frmRun::frmRun() : twips_(TwipsOfScreen(*this)), scale_(twips_) {
  // A larger window repaints only its new part, and what is drawn stays in the rest.
  setAttribute(Qt::WA_StaticContents);
  SetCaption(kCaption);
  setWindowIcon(QIcon(kIconPath));
  setGeometry(TwipsToPixelsX(kClientLeft), TwipsToPixelsY(kClientTop), TwipsToPixelsX(kClientWidth),
              TwipsToPixelsY(kClientHeight));
  scale_.SetClientSize(width(), height());
  surface_.Resize(size());

  templateFont_ = font();

  TxT_ = new QLabel(this);
  TxT_->setTextFormat(Qt::PlainText);
  TxT_->setGeometry(TwipsToPixelsX(kFlagLeft), TwipsToPixelsY(kFlagTop), TwipsToPixelsX(kFlagWidth),
                    TwipsToPixelsY(kFlagHeight));
  TxT_->hide();
  SetFlagCaption(kFlagNo);
}

void frmRun::Load() {
  corvane::Platform platform{*this, dialogs_, images_, programs_};
  corvane::modMain::RunEmbeddedScript(platform);
}

void frmRun::SetCaption(const std::string& text) {
  setWindowTitle(LiteralTitle(corvane::ToQString(text)));
  if (text.empty()) corvane::ShowEmptyTitle(*this);
}

void frmRun::SetIcon(const corvane::PictureRef& picture) {
  if (!picture) {
    setWindowIcon(QIcon());
    return;
  }
  setWindowIcon(QIcon(QPixmap::fromImage(ImageOf(*picture))));
}

void frmRun::SetBackgroundPicture(const corvane::PictureRef& picture) {
  surface_.SetPicture(picture ? ImageOf(*picture) : QImage());
  update();
}

void frmRun::Show() {
  show();
  raise();
  activateWindow();
}

void frmRun::DrawLine(float x1, float y1, float x2, float y2) {
  currentX_ = x2;
  currentY_ = y2;
  if (!isVisible()) return;
  const QPointF from(scale_.PixelX(x1), scale_.PixelY(y1));
  const QPointF to(scale_.PixelX(x2), scale_.PixelY(y2));
  update(surface_.DrawLine(from, to, palette().color(foregroundRole())));
}

void frmRun::DrawPoint(float x, float y) {
  currentX_ = x;
  currentY_ = y;
  if (!isVisible()) return;
  const auto pixel = surface_.PixelAt(QPointF(scale_.PixelX(x), scale_.PixelY(y)));
  if (pixel) update(surface_.DrawPixel(*pixel, palette().color(foregroundRole())));
}

uint32_t frmRun::ColourAt(float x, float y) {
  const auto pixel = surface_.PixelAt(QPointF(scale_.PixelX(x), scale_.PixelY(y)));
  if (!pixel) return kNoColour;
  return surface_.ColourAt(*pixel, palette().color(backgroundRole())).rgb() & 0xFFFFFF;
}

void frmRun::ClearDrawing() {
  surface_.Clear();
  currentX_ = 0;
  currentY_ = 0;
  update();
}

void frmRun::SetFontName(const std::string& name) {
  ChangeFont([&](QFont& font) { font.setFamily(corvane::ToQString(name)); });
}

void frmRun::SetFontSize(float points) {
  if (!(points > 0) || points > kLargestFontSize) throw Error(ErrorKind::InvalidArgument);
  ChangeFont([&](QFont& font) { font.setPointSizeF(points); });
}

void frmRun::SetFontBold(bool on) {
  ChangeFont([&](QFont& font) { font.setBold(on); });
}

void frmRun::SetFontItalic(bool on) {
  ChangeFont([&](QFont& font) { font.setItalic(on); });
}

void frmRun::SetFontUnderline(bool on) {
  ChangeFont([&](QFont& font) { font.setUnderline(on); });
}

void frmRun::SetFontStrikethrough(bool on) {
  ChangeFont([&](QFont& font) { font.setStrikeOut(on); });
}

void frmRun::ChangeFont(const std::function<void(QFont&)>& change) {
  QFont changed = font();
  change(changed);
  setFont(changed);
}

void frmRun::CreateOutputBox() {
  if (txtBoxElements_[1]) throw Error(ErrorKind::AlreadyLoaded);
  txtBoxElements_[1] = corvane::CopyTextBox(TemplateBox());
}

void frmRun::SetOutputBoxLeft(float left) {
  QPlainTextEdit& box = OutputBox();
  box.move(WidgetCoordinate(scale_.PixelX(left)), box.y());
}

void frmRun::SetOutputBoxTop(float top) {
  QPlainTextEdit& box = OutputBox();
  box.move(box.x(), WidgetCoordinate(scale_.PixelY(top)));
}

void frmRun::ShowOutputBox() { OutputBox().show(); }

void frmRun::WriteToOutputBox(const std::string& text) {
  QPlainTextEdit& box = OutputBox();
  QTextCursor cursor = box.textCursor();
  cursor.insertText(corvane::ToQString(WithLineFeeds(text)));
  box.setTextCursor(cursor);
}

void frmRun::SetFlagCaption(const std::string& caption) { TxT_->setText(corvane::ToQString(caption)); }

std::string frmRun::FlagCaption() const { return corvane::FromQString(TxT_->text()); }

void frmRun::SetOutputBoxWidth(float width) {
  QPlainTextEdit& box = OutputBox();
  RefuseNegative(width);
  box.resize(WidgetCoordinate(scale_.PixelsAcross(width)), box.height());
}

void frmRun::SetOutputBoxHeight(float height) {
  QPlainTextEdit& box = OutputBox();
  RefuseNegative(height);
  box.resize(box.width(), WidgetCoordinate(scale_.PixelsDown(height)));
}

float frmRun::OuterHeight() const { return static_cast<float>(frameGeometry().height() * twips_.y); }

void frmRun::SetOuterHeight(float twips) {
  const int frame = frameGeometry().height() - height();
  resize(width(), TwipsToPixelsY(twips) - frame);
}

void frmRun::showEvent(QShowEvent* event) {
  // A window shown again shows nothing that was drawn before.
  surface_.Clear();
  paintedSinceShow_ = false;
  if (!event->spontaneous()) activatePending_ = true;
  if (!watchingExposures_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    watchingExposures_ = true;
  }
  QWidget::showEvent(event);
  // The window system's window is made at the first show, with Qt's title.
  if (windowTitle().isEmpty()) corvane::ShowEmptyTitle(*this);
}

void frmRun::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && activatePending_) {
    activatePending_ = false;
    Activate();
  }
  QWidget::changeEvent(event);
}

void frmRun::resizeEvent(QResizeEvent* event) {
  scale_.SetClientSize(width(), height());
  surface_.Resize(size());
  StretchOutputBox();
  QWidget::resizeEvent(event);
}

void frmRun::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  surface_.Paint(painter, event->rect(), palette().color(backgroundRole()));
  paintedSinceShow_ = true;
}

// Closing the window ends the program at once: the runner's event loop
// returns with status 0. While a script runs, no close reaches the window.
void frmRun::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::exit(0);
}

bool frmRun::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    ClearExposed(ExposedRegion(*static_cast<QExposeEvent*>(event)));
  }
  return QWidget::eventFilter(watched, event);
}

QPlainTextEdit* frmRun::txtBox(int index) const {
  if (index == 0) return &TemplateBox();
  return txtBoxElements_.at(index);
}

// The template is never shown, and making a text box loads the fonts, so it
// is made when it is first needed, with the window's font as it was at start.
QPlainTextEdit& frmRun::TemplateBox() const {
  if (!txtBoxElements_[0]) {
    const QRect geometry(0, 0, TwipsToPixelsX(kTemplateBoxWidth), TwipsToPixelsY(kTemplateBoxHeight));
    txtBoxElements_[0] = corvane::MakeTemplateBox(const_cast<frmRun&>(*this), geometry, templateFont_);
  }
  return *txtBoxElements_[0];
}

QPlainTextEdit& frmRun::OutputBox() const {
  if (!txtBoxElements_[1]) throw Error(ErrorKind::ElementDoesNotExist);
  return *txtBoxElements_[1];
}

int frmRun::TwipsToPixelsX(double twips) const { return static_cast<int>(std::lround(twips / twips_.x)); }

int frmRun::TwipsToPixelsY(double twips) const { return static_cast<int>(std::lround(twips / twips_.y)); }

void frmRun::Activate() { SetOuterHeight(OuterHeight() + kActivateStep); }

void frmRun::StretchOutputBox() {
  if (FlagCaption() != kFlagYes) return;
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

// The window system asks to repaint a part that was covered: what was drawn
// there is gone. Exposures of the whole window, and those before the first
// paint since a show, come with showing or mapping the window, and the show
// has already cleared the drawing.
void frmRun::ClearExposed(const QRegion& region) {
  const bool wholeWindow = (QRegion(rect()) - region).isEmpty();
  if (!paintedSinceShow_ || wholeWindow) return;
  surface_.Clear(region);
  update(region);
}
