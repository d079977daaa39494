// The project's version, as the build names it.
#pragma once

namespace corvane {

extern const char kVersion[];

}  // namespace corvane
