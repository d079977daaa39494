/*
 * Puts the gathered warnings into script order and gives them away.
 */
#include "tools/check/findings.h"

#include <algorithm>

namespace corvane::check {

std::vector<Warning> Findings::Sorted() && {
  // Stable, so warnings at one spot stay in the order added.
  std::stable_sort(warnings_.begin(), warnings_.end(), [](const Warning& a, const Warning& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return std::move(warnings_);
}

}  // namespace corvane::check
