// The warnings that the rules find. Messages show the script's own text
// with Quoted.
#pragma once

#include <string>
#include <vector>

#include "core/shown_text.h"
#include "tools/check/warning.h"

namespace corvane::check {

class Findings {
 public:
  void Add(int line, int column, std::string text) { warnings_.push_back({line, column, std::move(text)}); }
  // In the order of the script: by line, then by column.
  std::vector<Warning> Sorted() &&;

 private:
  std::vector<Warning> warnings_;
};

}  // namespace corvane::check
