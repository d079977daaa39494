// The engine's variable store. As scripts see it, it is two parallel lists,
// names and values, in the order of the last assignment, and a name may
// stand more than once: a read takes the first variable of that name, an
// assignment the last one, which then moves to the end.
//
// Variables of one name therefore never change their order among
// themselves: it stays the order of their declaration. So the store keeps
// each variable where it was declared, and a separate list of positions
// gives the lists' order; an assignment moves one position in that list
// instead of a name and a value.
#pragma once

#include <cstddef>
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
  // The variable of that name when no other has it, or null.
  Value* Sole(std::string_view name);
  // Stores into the last variable of that name and moves it to the end;
  // a name that no variable has is ignored.
  void Set(std::string_view name, Value&& value);
  // Appends a variable holding the empty text, even when the name exists.
  void Declare(std::string_view name);
  void Clear();

  // The two lists, in their order.
  std::vector<std::string> names() const;
  std::vector<Value> values() const;

 private:
  // By declaration; order_ holds their positions in the lists' order.
  std::vector<std::string> colNames;
  std::vector<Value> colValues;
  std::vector<std::size_t> order_;
};

}  // namespace corvane
