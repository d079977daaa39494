// The start-up floor of the toolkit: an empty top-level window of the run
// window's client size (3672 x 2544 twips at 96 dots per inch), shown at once.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Qt window");
  window.setGeometry(105, 116, 245, 170);
  window.show();
  return application.exec();
}
