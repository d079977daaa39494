// The rules for a call statement and a command assignment: the command's
// name, how the argument text is cut out and split, and what becomes of
// the result.
#pragma once

#include <string_view>

#include "tools/check/findings.h"
#include "tools/check/script_view.h"

namespace corvane::check {

struct CallSite {
  const ScriptLine& line;
  std::string_view text;      // the call text: the line, or what follows "=="
  const CallPlan& call;
  std::string_view variable = {};  // of a command assignment
  bool assigned = false;
  bool quotesTold = false;
};

void CheckCall(const ScriptView& script, const CallSite& site, Findings& findings);

}  // namespace corvane::check
