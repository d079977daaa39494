/*
 * Breaks an expression text down for evaluation. As long as FindGroup reports a group, Evaluate
 * works out its contents and RewriteGroup puts the value back as a quoted literal; ScanFlat then
 * turns text without groups into steps. Places are counted from one, with 0 for none, and are
 * converted where the string is indexed.
 */
#include "engine/expression_scan.h"

#include "core/value.h"
#include "engine/operators.h"

namespace corvane {

Group FindGroup(std::string_view text) {
  Group group;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) break;
    } else if (c == '(') {
      // A later "(" overwrites this, so the first ")" pairs with the innermost one: "1+(2*(3+4))"
      // gives open 6 and close 10.
      group.open = i + 1;
    } else if (c == ')') {
      group.close = i + 1;
      break;
    }
  }
  return group;
}

std::string RewriteGroup(std::string_view text, const Group& group, std::string_view valueText) {
  std::string rewritten;
  rewritten.reserve(text.size() + valueText.size() + 4);
  rewritten.append(text.substr(0, group.open - 1));
  rewritten += kGroupLiteralOpen;
  rewritten += valueText;
  rewritten += kGroupLiteralClose;
  rewritten.append(text.substr(group.close));
  return rewritten;
}

bool IsWholeNumberText(std::string_view text) {
  if (text == "0") return true;
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  // Tested after the sign is gone, so "-0" and "007" both fail; 15 digits stay below 2^53, where a
  // double is exact.
  if (text.empty() || text.size() > 15 || text[0] < '1' || text[0] > '9') return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

FlatSteps ScanFlat(std::string_view text) {
  FlatSteps steps;
  std::size_t nameStart = 0;  // one-based; 0 while no name is pending
  const std::size_t last = text.size();
  for (std::size_t position = 1; position <= last; ++position) {
    char c = text[position - 1];
    if (c == '"') {
      std::size_t closing = text.find('"', position);
      if (closing == std::string_view::npos) {
        // The steps before it stay, so the evaluation still has their result when this one raises
        // its error.
        steps.push_back({.kind = FlatStep::Kind::Unclosed});
        break;
      }
      std::string_view literal = text.substr(position, closing - position);
      steps.push_back({.kind = FlatStep::Kind::Literal,
                       .text = literal,
                       .number = ReadNumber(literal),
                       .wholeNumber = IsWholeNumberText(literal)});
      position = closing + 1;
    } else if (c == ' ') {
      continue;
    } else if (IsOperator(c)) {
      // The character before the operator is left out as the separating blank: in "ab + c" the
      // name starts at 1, the operator stands at 4, and the length is 2.
      if (nameStart != 0) steps.push_back({.kind = FlatStep::Kind::Name, .text = text.substr(nameStart - 1, position - nameStart - 1)});
      nameStart = 0;
      steps.push_back({.kind = FlatStep::Kind::Operator, .op = c});
    } else {
      if (nameStart == 0) nameStart = position;
      if (position == last) steps.push_back({.kind = FlatStep::Kind::Name, .text = text.substr(nameStart - 1)});
    }
  }
  return steps;
}

}  // namespace corvane
