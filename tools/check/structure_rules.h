// The rules that relate lines to one another: blocks and loops, which the
// runner does not nest, and goto with its labels, which it searches only
// forward.
#pragma once

#include <vector>

#include "tools/check/findings.h"
#include "tools/check/script_view.h"

namespace corvane::check {

void CheckBlocks(const ScriptView& script, Findings& findings);

// Also tells, by line index, which lines a goto names as its label, found
// or not.
std::vector<bool> CheckLabels(const ScriptView& script, Findings& findings);

}  // namespace corvane::check
