// The two scans of an expression text. Both depend on the text alone, so
// what they find can be kept with a line and used on every pass over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/variables.h"

namespace corvane {

// Positions in an expression are 16-bit: a longer working text is an overflow.
inline constexpr std::size_t kMaxWorkingText = INT16_MAX;

// A group's place in the text, one-based; 0 where there is none.
struct Group {
  std::size_t open = 0;
  std::size_t close = 0;
};

// The innermost group: the first ")" outside quoted text, and the last "("
// before it. A double quote without partner ends the scan.
Group FindGroup(std::string_view text);

// How Evaluate takes a group out: the group, parentheses and all, becomes
// its value's text form as a quoted literal with a blank on either side.
inline constexpr std::string_view kGroupLiteralOpen = " \"";
inline constexpr std::string_view kGroupLiteralClose = "\" ";
std::string RewriteGroup(std::string_view text, const Group& group, std::string_view valueText);

// One thing that the flat evaluation meets, in the order it meets them. The
// views point into the scanned text.
struct FlatStep {
  enum class Kind : unsigned char {
    Literal,   // quoted text; its number is what the number reader reads from it
    Name,      // a variable's name
    Operator,  // becomes the pending operator
    Unclosed,  // a double quote without partner: an invalid argument
  };
  Kind kind = Kind::Literal;
  char op = 0;
  std::string_view text{};
  double number = 0;
  // Literal: written as the text form writes a whole number, "0" or digits
  // without a leading zero after an optional "-", 15 at most.
  bool wholeNumber = false;
  mutable ReadHint hint{};  // Name: what the store found for it last
};

using FlatSteps = std::vector<FlatStep>;

bool IsWholeNumberText(std::string_view text);

// The steps of a text without groups, read strictly from left to right; a
// name ends two characters before its operator, or at the end of the text.
FlatSteps ScanFlat(std::string_view text);

}  // namespace corvane
