// The rules for what the window has when a line runs: drawing on a window
// that has never been shown, and the output box used before it exists or
// made twice. They speak only where the order of the lines is certain: up to
// the first loop, which can bring lines round again.
#pragma once

#include "tools/check/findings.h"
#include "tools/check/script_view.h"

namespace corvane::check {

void CheckWindowOrder(const ScriptView& script, Findings& findings);

}  // namespace corvane::check
