// The toolkit's floor for the end-to-end memory tests: an empty top-level
// widget of the run window's client size, titled "Bare widget", shown at once.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare widget");
  window.resize(245, 170);
  window.show();
  return application.exec();
}
