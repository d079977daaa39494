#include "core/version.h"

namespace corvane {

// CORVANE_VERSION comes from the project's version in CMake.
const char kVersion[] = CORVANE_VERSION;

}  // namespace corvane
