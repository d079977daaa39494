// What the X server itself exposes of the run window. Qt's xcb platform
// adds exposures of its own that X never sent: the whole window when the
// server reports it mapped, and again when it shrinks. Under a manager that
// frames windows, the one at the map comes while the frame is still unmapped,
// so its paint is never seen, and X's real exposure follows it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QRect>
#include <functional>
#include <span>
#include <vector>

class QWidget;

namespace corvane {

class ServerExposures : public QAbstractNativeEventFilter {
 public:
  using Exposed = std::function<void(std::span<const QRect> parts)>;

  // Watches the native window of `window`; each exposure the server sends
  // for it is given to `exposed` once its last part has arrived.
  ServerExposures(const QWidget& window, Exposed exposed);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // Mapped, and not yet exposed by the server since: a paint now is not seen.
  bool AwaitingExposure() const { return awaiting_; }

 private:
  const QWidget& window_;
  Exposed exposed_;
  std::vector<QRect> parts_;
  bool awaiting_ = false;
};

}  // namespace corvane
