// The engine's variable store: two parallel lists, names and values, in the
// order of their last assignment. Duplicate names are allowed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace corvane {

class Variables {
 public:
  // Empty for a name that no variable has.
  Value Get(std::string_view name) const;
  // The first variable of that name, or null; lets readers avoid a copy.
  const Value* Find(std::string_view name) const;
  // Stores into the last variable of that name and moves it to the end;
  // a name that no variable has is ignored.
  void Set(std::string_view name, Value value);
  // Appends a variable holding the empty text, even when the name exists.
  void Declare(std::string_view name);
  void Clear();

  const std::vector<std::string>& names() const { return colNames; }
  const std::vector<Value>& values() const { return colValues; }

 private:
  std::vector<std::string> colNames;
  std::vector<Value> colValues;
};

}  // namespace corvane
