// An empty window title. Qt never lets a title be empty: it puts the
// application's name in its place. Where the window system is X11 the
// title properties are emptied after Qt has written them.
#pragma once

class QWidget;

namespace corvane {

void ShowEmptyTitle(QWidget& window);

}  // namespace corvane
