// The runner's exit statuses besides 0, the same for every window system.
#pragma once

namespace corvane {

// The run failed: a run-time error, an own file that cannot be read, or a
// user who ended the program from a box that reports a failure.
inline constexpr int kRunTimeErrorStatus = 1;
inline constexpr int kNoDisplayStatus = 2;

}  // namespace corvane
