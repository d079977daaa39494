#include "engine/variables.h"

#include <algorithm>

namespace corvane {
namespace {

// Names are short; a plain loop beats a call to memcmp.
bool SameName(const std::string& stored, std::string_view name) {
  if (stored.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (stored[i] != name[i]) return false;
  }
  return true;
}

}  // namespace

const Value Variables::kEmpty;

VariableSlot* Variables::FirstOf(std::string_view name) const {
  for (std::size_t k = 0; k < colNames.size(); ++k) {
    if (SameName(colNames[k], name)) return &slots_[k];
  }
  return nullptr;
}

VariableSlot* Variables::LastOf(std::string_view name) const {
  for (std::size_t k = colNames.size(); k-- > 0;) {
    if (SameName(colNames[k], name)) return &slots_[k];
  }
  return nullptr;
}

void Variables::Resolve(const std::string_view& name, ReadHint& hint) const {
  const VariableSlot* first = FirstOf(name);
  hint = {generation_, first ? &first->value : &kEmpty};
}

void Variables::Resolve(const std::string_view& name, NameHint& hint) const { hint = {generation_, LastOf(name)}; }

const Value* Variables::Find(std::string_view name) const {
  const VariableSlot* slot = FirstOf(name);
  return slot ? &slot->value : nullptr;
}

void Variables::ResolveSole(const std::string_view& name, NameHint& hint) const {
  VariableSlot* first = FirstOf(name);
  hint = {generation_, first && LastOf(name) == first ? first : nullptr};
}

Value Variables::Get(std::string_view name) const {
  const Value* value = Find(name);
  return value ? *value : Value();
}

void Variables::Declare(std::string_view name) {
  colNames.emplace_back(name);
  try {
    slots_.push_back({Value::Text(""), lastStamp_ + 1});
  } catch (...) {
    colNames.pop_back();
    throw;
  }
  ++lastStamp_;
  ++generation_;
}

void Variables::Clear() {
  colNames.clear();
  slots_.clear();
  ++generation_;
}

std::vector<std::size_t> Variables::InListOrder() const {
  std::vector<std::size_t> order(colNames.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return slots_[a].stamp < slots_[b].stamp; });
  return order;
}

std::vector<std::string> Variables::names() const {
  std::vector<std::string> list;
  for (std::size_t k : InListOrder()) list.push_back(colNames[k]);
  return list;
}

std::vector<Value> Variables::values() const {
  std::vector<Value> list;
  for (std::size_t k : InListOrder()) list.push_back(slots_[k].value);
  return list;
}

void Variables::ForEach(const std::function<void(const std::string& name, const Value& value)>& visit) const {
  for (std::size_t k : InListOrder()) visit(colNames[k], slots_[k].value);
}

}  // namespace corvane
