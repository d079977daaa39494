// The window manager's close request to the run window while a modal box
// is up. Qt drops it, as it drops everything that reaches a window which a
// modal window blocks; here it is taken from the X events before Qt sees
// it, so that no box can keep the user from ending the program.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

namespace corvane {

class BlockedClose : public QAbstractNativeEventFilter {
 public:
  // Watches the native window of `window`; `closed` is called for each
  // close request that arrives while a modal window is up.
  BlockedClose(const QWidget& window, std::function<void()> closed);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  const QWidget& window_;
  std::function<void()> closed_;
  unsigned protocols_ = 0;
  unsigned deleteWindow_ = 0;
};

}  // namespace corvane
