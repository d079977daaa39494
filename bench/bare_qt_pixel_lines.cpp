// The drawing floor without a toolkit's line drawing: a window of the run
// window's client size (3672 x 2544 twips at 96 dots per inch) that, once it
// is on the screen, writes the pixels of N lines of 200 pixels into its own
// image itself, the same fan of lines as bench/workloads/lines.cvn, and has
// what changed repainted every 15 ms as the runner does, then takes the
// title "done".
//
//   bare_qt_pixel_lines N
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdlib>

namespace {

constexpr int kRows = 170;
constexpr int kColumns = 200;
// How many lines go by between two looks at the clock.
constexpr long kLinesBetweenLooks = 32;
constexpr std::chrono::milliseconds kCadence(15);

class Canvas : public QWidget {
 public:
  Canvas() : image_(245, kRows, QImage::Format_ARGB32_Premultiplied) { image_.fill(Qt::transparent); }

  bool painted() const { return painted_; }

  void DrawLines(long count) {
    const auto ink = qPremultiply(QColor(Qt::black).rgba());
    auto* pixels = reinterpret_cast<QRgb*>(image_.bits());
    const int rowLength = image_.bytesPerLine() / 4;
    auto nextRepaint = std::chrono::steady_clock::now() + kCadence;
    for (long i = 0; i < count; ++i) {
      // From (0, row) to (199, 169 - row), the row stepping at each column's
      // crossing rounded to the nearest.
      const int row = static_cast<int>(i % kRows);
      const int rise = kRows - 1 - 2 * row;
      for (int x = 0; x < kColumns; ++x) {
        const int y = row + (2 * rise * x + (rise < 0 ? -(kColumns - 1) : kColumns - 1)) / (2 * (kColumns - 1));
        pixels[y * rowLength + x] = ink;
      }
      if (i % kLinesBetweenLooks == 0 && std::chrono::steady_clock::now() >= nextRepaint) {
        update(0, 0, kColumns, kRows);
        QApplication::processEvents();
        nextRepaint = std::chrono::steady_clock::now() + kCadence;
      }
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(backgroundRole()));
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
    painted_ = true;
  }

 private:
  QImage image_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const long count = argc > 1 ? std::atol(argv[1]) : 100000;
  Canvas window;
  window.setWindowTitle("Bare pixel lines");
  window.setGeometry(105, 116, 245, kRows);
  window.show();
  // As the runner's show(), drawing starts once the window is painted.
  while (!window.painted()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.DrawLines(count);
  window.setWindowTitle("done");
  return application.exec();
}
