// The drawing floor of the toolkit: a window of the run window's client size
// (3672 x 2544 twips at 96 dots per inch) that, once it is on the screen,
// draws N lines of 200 pixels with QPainter on its own image in one go, the
// same fan of lines as bench/workloads/lines.cvn, shows them and then takes
// the title "done".
//
//   bare_qt_lines N
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace {

constexpr int kRows = 170;

class Canvas : public QWidget {
 public:
  Canvas() : image_(245, kRows, QImage::Format_ARGB32_Premultiplied) { image_.fill(Qt::transparent); }

  bool painted() const { return painted_; }

  void DrawLines(long count) {
    QPainter painter(&image_);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    for (long i = 0; i < count; ++i) {
      const int row = static_cast<int>(i % kRows);
      painter.drawLine(0, row, 199, kRows - 1 - row);
    }
    painter.end();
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
  window.setWindowTitle("Bare Qt lines");
  window.setGeometry(105, 116, 245, kRows);
  window.show();
  // As the runner's show(), drawing starts once the window is painted.
  while (!window.painted()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.DrawLines(count);
  window.setWindowTitle("done");
  return application.exec();
}
