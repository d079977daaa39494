#include "qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/error.h"
#include "qt/own_icon.h"
#include "qt/qt_picture.h"
#include "qt/text_box.h"
#include "qt/text_conversion.h"
#include "qt/x11/server_exposures.h"
#include "qt/x11/window_title.h"
#include "window/icon_size.h"

namespace corvane {
namespace {

const QImage& ImageOf(const Picture& picture) {
  const auto* qtPicture = dynamic_cast<const QtPicture*>(&picture);
  if (!qtPicture) throw Error(ErrorKind::InvalidPicture);
  return qtPicture->image();
}

// Qt reads "[*]" in a title as the place of the modified mark; doubled, it
// stands for itself.
QString LiteralTitle(QString title) { return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); }

// Qt marks the accessor deprecated because not every platform names the
// exposed part; the X11 one does.
QRegion ExposedRegion(const QExposeEvent& event) {
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  return event.region();
  QT_WARNING_POP
}

// A larger picture is scaled down before it is set, so that X is not sent
// (and does not refuse) the whole image and no copy of it is kept.
QImage IconImage(const QImage& picture) {
  const IconSize size = IconSizeOf(picture.width(), picture.height());
  if (size.width == picture.width() && size.height == picture.height()) return picture;
  // Qt's smooth scaling keeps a one-bit picture one-bit and loses its colours.
  const QImage source = picture.depth() == 1 ? picture.convertToFormat(QImage::Format_ARGB32) : picture;
  return source.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRect RectOf(const PixelRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

std::vector<PixelRect> PixelRectsOf(std::span<const QRect> rects) {
  std::vector<PixelRect> parts;
  for (const QRect& rect : rects) parts.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
  return parts;
}

}  // namespace

DotsPerInch QtWindow::ScreenDensity() const {
  const QScreen* shown = screen();
  return {shown->logicalDotsPerInchX(), shown->logicalDotsPerInchY()};
}

FontDescription QtWindow::DefaultFont() const {
  const QFont& start = font();
  return {FromQString(start.family()), static_cast<float>(QFontInfo(start).pointSizeF()), start.bold(),
          start.italic(), start.underline(), start.strikeOut()};
}

void QtWindow::CreateWindow(const WindowLayout& layout, WindowEvents& events) {
  events_ = &events;
  // A larger window repaints only its new part, and what is drawn stays in the rest.
  setAttribute(Qt::WA_StaticContents);
  setWindowIcon(OwnIcon());
  setGeometry(RectOf(layout.client));
  drawing_.Resize(size());
  templateGeometry_ = RectOf(layout.templateBox);
  templateFont_ = font();
  // Under X the run window takes its exposures from the server's own events.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    serverExposures_ =
        std::make_unique<ServerExposures>(*this, [this](std::span<const QRect> parts) { OnServerExposure(parts); });
    QCoreApplication::instance()->installNativeEventFilter(serverExposures_.get());
    blockedClose_ = std::make_unique<BlockedClose>(*this, [this] { events_->OnClose(); });
    QCoreApplication::instance()->installNativeEventFilter(blockedClose_.get());
  }
}

void QtWindow::SetTitle(const std::string& text) {
  setWindowTitle(LiteralTitle(ToQString(text)));
  if (text.empty()) ShowEmptyTitle(*this);
}

void QtWindow::SetWindowIcon(const PictureRef& picture) {
  if (!picture) {
    setWindowIcon(QIcon());
    return;
  }
  setWindowIcon(QIcon(QPixmap::fromImage(IconImage(ImageOf(*picture)))));
}

void QtWindow::SetBackground(const PictureRef& picture) {
  picture_ = picture ? ImageOf(*picture) : QImage();
  update();
}

// Only what changed is given to the font, so that the rest stays as the
// platform made it.
void QtWindow::SetWindowFont(const FontDescription& wanted) {
  if (!applied_) applied_ = DefaultFont();
  QFont changed = font();
  if (wanted.name != applied_->name) changed.setFamily(ToQString(wanted.name));
  if (wanted.points != applied_->points) changed.setPointSizeF(wanted.points);
  if (wanted.bold != applied_->bold) changed.setBold(wanted.bold);
  if (wanted.italic != applied_->italic) changed.setItalic(wanted.italic);
  if (wanted.underline != applied_->underline) changed.setUnderline(wanted.underline);
  if (wanted.strikethrough != applied_->strikethrough) changed.setStrikeOut(wanted.strikethrough);
  setFont(changed);
  applied_ = wanted;
}

void QtWindow::MapWindow(bool activate) {
  show();
  if (!activate) return;
  raise();
  activateWindow();
}

// Qt's dirty region costs more a line than lighting the line's pixels, so a
// part that already waits for its repaint is not asked for again.
void QtWindow::LightLine(const LinePixels& line) {
  if (!ink_) ink_ = qPremultiply(palette().color(foregroundRole()).rgba());
  const QRect lit = drawing_.Light(line, *ink_);
  if (awaitingPaint_.contains(lit)) return;
  awaitingPaint_ |= lit;
  update(awaitingPaint_);
}

void QtWindow::ClearPixels() {
  drawing_.Clear();
  update();
}

void QtWindow::ClearPixels(std::span<const PixelRect> parts) {
  for (const PixelRect& part : parts) {
    drawing_.Clear(RectOf(part));
    update(RectOf(part));
  }
}

void QtWindow::PaintSurface(QPainter& painter, const QRect& area) const {
  painter.fillRect(area, palette().color(backgroundRole()));
  if (!picture_.isNull()) painter.drawImage(area.topLeft(), picture_, area);
  drawing_.Paint(painter, area);
}

uint32_t QtWindow::ShownColour(int x, int y) const {
  QImage shown(1, 1, QImage::Format_RGB32);
  QPainter painter(&shown);
  painter.translate(-x, -y);
  PaintSurface(painter, QRect(x, y, 1, 1));
  painter.end();
  return shown.pixel(0, 0) & 0xFFFFFF;
}

void QtWindow::CreateTextBox() { txtBoxElements_[1] = CopyTextBox(TemplateBox()); }

void QtWindow::PlaceTextBox(const PixelRect& rect) { OutputBox().setGeometry(RectOf(rect)); }

void QtWindow::InsertText(const std::string& text) {
  QPlainTextEdit& box = OutputBox();
  QTextCursor cursor = box.textCursor();
  cursor.removeSelectedText();
  cursor.insertText(ToQString(boxLines_.BreakLongLines(text)));
  box.setTextCursor(cursor);
}

bool QtWindow::ServeEvents(std::chrono::milliseconds wait) {
  // Nothing of a running script is re-entered from the event loop.
  if (serving_) return true;
  if (!filteringInput_) {
    QCoreApplication::instance()->installEventFilter(&inputBlocker_);
    filteringInput_ = true;
  }
  serving_ = true;
  inputBlocker_.blocking = true;
  QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
  QTimer wakeUp;
  if (wait.count() > 0) {
    wakeUp.setSingleShot(true);
    wakeUp.start(wait);
    flags |= QEventLoop::WaitForMoreEvents;
  }
  QCoreApplication::processEvents(flags);
  inputBlocker_.blocking = false;
  serving_ = false;
  return true;
}

// After the script, the runner's event loop returns with the status. While
// the script runs, with or without a box open, the program ends here.
void QtWindow::EndProgram(int status) {
  if (inEventLoop_) {
    QCoreApplication::exit(status);
    return;
  }
  std::fflush(nullptr);
  std::_Exit(status);
}

int QtWindow::RunEventLoop() {
  inEventLoop_ = true;
  return QApplication::exec();
}

void QtWindow::showEvent(QShowEvent* event) {
  if (!watchingExposures_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    watchingExposures_ = true;
  }
  QWidget::showEvent(event);
  // The window system's window is made at the first show, with Qt's title.
  if (windowTitle().isEmpty()) ShowEmptyTitle(*this);
}

void QtWindow::changeEvent(QEvent* event) {
  switch (event->type()) {
    // The drawing colour is the palette's for the window's present state.
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      ink_.reset();
      break;
    default:
      break;
  }
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) events_->OnActivate();
  QWidget::changeEvent(event);
}

void QtWindow::resizeEvent(QResizeEvent* event) {
  if (isVisible() && QGuiApplication::platformName() == QLatin1String("offscreen")) geometryExposure_ = rect();
  drawing_.Resize(size());
  events_->OnResize(width(), height());
  QWidget::resizeEvent(event);
}

void QtWindow::paintEvent(QPaintEvent* event) {
  awaitingPaint_ = QRect();
  QPainter painter(this);
  PaintSurface(painter, event->rect());
  // What Qt paints for its own exposure at a map, before the server has
  // exposed the window, stays in Qt's copy until that exposure.
  if (serverExposures_ && serverExposures_->AwaitingExposure()) {
    paintUnseen_ = true;
    return;
  }
  events_->OnPaint();
}

void QtWindow::OnServerExposure(std::span<const QRect> parts) {
  events_->OnExpose(PixelRectsOf(parts));
  // Qt answers the exposure by putting its copy onto the screen, painted
  // already or painted now.
  if (std::exchange(paintUnseen_, false)) events_->OnPaint();
}

void QtWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  events_->OnClose();
}

// Where the server's own exposures are not read, Qt's stand for them.
bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!serverExposures_ && watched == windowHandle() && event->type() == QEvent::Expose &&
      windowHandle()->isExposed()) {
    const QRegion region = ExposedRegion(*static_cast<QExposeEvent*>(event));
    // The offscreen platform reports each change of size as an exposure of
    // the whole window, where X exposes only the new part, which holds
    // nothing drawn: so that one asks to clear nothing.
    if (!geometryExposure_.isNull() && region == QRegion(geometryExposure_)) {
      geometryExposure_ = QRect();
      return QWidget::eventFilter(watched, event);
    }
    const std::vector<QRect> rects(region.begin(), region.end());
    events_->OnExpose(PixelRectsOf(rects));
  }
  return QWidget::eventFilter(watched, event);
}

QPlainTextEdit* QtWindow::txtBox(int index) const {
  if (index == 0) return &TemplateBox();
  return txtBoxElements_.at(index);
}

// The template is never shown, and making a text box loads the fonts, so it
// is made when it is first needed, with the window's font as it was at start.
QPlainTextEdit& QtWindow::TemplateBox() const {
  if (!txtBoxElements_[0]) {
    txtBoxElements_[0] = MakeTemplateBox(const_cast<QtWindow&>(*this), templateGeometry_, templateFont_);
  }
  return *txtBoxElements_[0];
}

QPlainTextEdit& QtWindow::OutputBox() const { return *txtBoxElements_[1]; }

}  // namespace corvane
