// The rules for one expression: the names that the evaluator reads, the
// operators between them, quotes and groups, each judged on the steps of
// the engine's own scan.
#pragma once

#include <string_view>

#include "tools/check/findings.h"
#include "tools/check/script_view.h"

namespace corvane::check {

struct ExpressionSite {
  const ScriptLine& line;
  std::string_view text;      // a view into line.text
  bool inArgument = false;    // the call's first ")" ended the argument text before any ")" of its own
  bool endsAtComment = false; // the comment cut ended the text
  bool quotesTold = false;    // a double quote without partner is explained already
};

void CheckExpression(const ScriptView& script, const ExpressionSite& site, Findings& findings);

// Whether a name, as the evaluator reads it, looks like a number to an author.
bool LooksLikeNumber(std::string_view name);

}  // namespace corvane::check
