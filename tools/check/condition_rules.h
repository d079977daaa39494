// The rules for the condition of an "if" or "while" line: its two sides as
// expressions, and a comparison that can never hold.
#pragma once

#include <string_view>

#include "tools/check/findings.h"
#include "tools/check/script_view.h"

namespace corvane::check {

// text: the condition as the line holds it, after the keyword's blank.
void CheckCondition(const ScriptView& script, const ScriptLine& line, std::string_view text,
                    const ConditionPlan& condition, bool quotesTold, Findings& findings);

}  // namespace corvane::check
