#include "engine/variables.h"

#include <algorithm>

namespace corvane {

const Value* Variables::Find(std::string_view name) const {
  for (std::size_t k = 0; k < colNames.size(); ++k) {
    if (colNames[k] == name) return &colValues[k];
  }
  return nullptr;
}

Value Variables::Get(std::string_view name) const {
  const Value* value = Find(name);
  return value ? *value : Value();
}

void Variables::Set(std::string_view name, Value value) {
  for (std::size_t k = colNames.size(); k-- > 0;) {
    if (colNames[k] != name) continue;
    // Moving the variable to the end keeps the others in their order.
    std::rotate(colNames.begin() + static_cast<std::ptrdiff_t>(k), colNames.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                colNames.end());
    std::rotate(colValues.begin() + static_cast<std::ptrdiff_t>(k), colValues.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                colValues.end());
    colValues.back() = std::move(value);
    return;
  }
}

void Variables::Declare(std::string_view name) {
  colNames.emplace_back(name);
  colValues.push_back(Value::Text(""));
}

void Variables::Clear() {
  colNames.clear();
  colValues.clear();
}

}  // namespace corvane
