// The runner's own window icon, from pixels compiled into the runner, so
// that showing it reads no image format and loads no image plug-in.
#pragma once

#include <QIcon>

namespace corvane {

QIcon OwnIcon();

}  // namespace corvane
