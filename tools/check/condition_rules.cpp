/*
 * Judges the condition of an "if" or "while" line. CheckCondition first settles quotes that do not
 * pair up, then conditions whose operator is no comparison, and only for a usable comparison
 * passes both sides on to the expression rules. NeverTrue words the reason for the middle case,
 * from the operator and left side that the plan found.
 */
#include "tools/check/condition_rules.h"

#include <algorithm>
#include <string>

#include "core/text_scan.h"
#include "tools/check/expression_rules.h"

namespace corvane::check {
namespace {

// A comparison character outside quoted text.
bool HoldsComparison(std::string_view text) {
  // A character inside quotes does not count: "a<b" gives false, "a"<b gives true.
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    else if (!quoted && IsComparison(c)) return true;
  }
  return false;
}

// Covers comparisons written the wrong way round; for other pairs it is empty, and NeverTrue then
// lists all valid ones.
std::string Meant(std::string_view op) {
  if (op == "=>") return ">=";
  if (op == "=<") return "<=";
  if (op == "><") return "<>";
  return {};
}

// Why a condition whose operator matches no comparison is never True.
std::string NeverTrue(std::string_view text, const ConditionPlan& condition) {
  // The order of the tests matters, because each message takes the earlier cases as excluded. (a =
  // b) has to meet the parentheses test before the general one for a missing operator, which would
  // give less useful advice.
  const std::string_view op = condition.op;
  if (Trim(text).empty()) return "an empty condition is never True; write a comparison";
  if (op.empty() && condition.left.text.ends_with(')')) {
    return "a condition in parentheses leaves nothing to compare after them, so it is never True; remove the "
           "parentheses around the whole condition";
  }
  if (op.empty()) {
    return "nothing is compared after " + Quoted(condition.left.text) + ", so it is never True; add a comparison";
  }
  if (op.size() == 2) {
    const std::string meant = Meant(op);
    return Quoted(op) + " is no comparison, so the condition is never True; write " +
           (meant.empty() ? std::string("one of >, <, >=, <=, <>, = or ==") : Quoted(meant));
  }
  // A comparison somewhere in the text although another operator was read shows that the split
  // came too early, not that the comparison was forgotten.
  if (HoldsComparison(text)) {
    return "the left side ends at its first group or quoted text, so the comparison read is " + Quoted(op) +
           ", which compares nothing and is never True; work the left side out into a variable first";
  }
  return "there is no comparison, and a condition without one is never True; compare, as in x <> \"\"";
}

}  // namespace

void CheckCondition(const ScriptView& script, const ScriptLine& line, std::string_view text,
                    const ConditionPlan& condition, bool quotesTold, Findings& findings) {
  // A quote without partner garbles the split; that quote is all to say.
  if (std::count(text.begin(), text.end(), '"') % 2 == 1) {
    if (!quotesTold) {
      // With quotes paired from the left, the last one of an odd number is the one left over.
      findings.Add(line.number, line.ColumnOf(text.substr(text.rfind('"'))),
                   "double quote without partner: the condition is split at it and is never True; close the "
                   "quoted text");
    }
    return;
  }
  if (condition.comparison != Comparison::Never) {
    CheckExpression(script, {.line = line, .text = condition.left.text}, findings);
    CheckExpression(script, {.line = line, .text = condition.right.text}, findings);
    return;
  }
  // What the sides read does not matter to a condition that is never True.
  const std::string_view trimmed = Trim(text);
  // Points at the operator if there is one, else at the first character that is not blank. For a
  // condition of blanks alone the untrimmed text is used, so the column still falls where the
  // condition should stand.
  const std::string_view at = !condition.op.empty() ? condition.op : trimmed.empty() ? text : trimmed;
  findings.Add(line.number, line.ColumnOf(at), "condition never True: " + NeverTrue(text, condition));
}

}  // namespace corvane::check
