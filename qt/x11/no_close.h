// A frame without a close: where the window system is X11, the window asks
// the window manager for every function of its frame but closing.
#pragma once

class QWidget;

namespace corvane {

// Once the window is made, before it is mapped.
void OfferNoClose(QWidget& window);

}  // namespace corvane
