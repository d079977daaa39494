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

std::size_t Variables::FirstOf(std::string_view name) const {
  for (std::size_t k = 0; k < colNames.size(); ++k) {
    if (SameName(colNames[k], name)) return k;
  }
  return kNoVariable;
}

std::size_t Variables::LastOf(std::string_view name) const {
  for (std::size_t k = colNames.size(); k-- > 0;) {
    if (SameName(colNames[k], name)) return k;
  }
  return kNoVariable;
}

const Value* Variables::Find(std::string_view name) const {
  std::size_t k = FirstOf(name);
  return k == kNoVariable ? nullptr : &colValues[k];
}

Value* Variables::Sole(std::string_view name, NameHint& hint) {
  if (hint.generation != generation_) {
    std::size_t k = FirstOf(name);
    hint = {generation_, k != kNoVariable && LastOf(name) == k ? k : kNoVariable};
  }
  return hint.index == kNoVariable ? nullptr : &colValues[hint.index];
}

Value Variables::Get(std::string_view name) const {
  const Value* value = Find(name);
  return value ? *value : Value();
}

void Variables::Declare(std::string_view name) {
  colNames.emplace_back(name);
  colValues.push_back(Value::Text(""));
  stamps_.push_back(++lastStamp_);
  ++generation_;
}

void Variables::Clear() {
  colNames.clear();
  colValues.clear();
  stamps_.clear();
  ++generation_;
}

std::vector<std::size_t> Variables::InListOrder() const {
  std::vector<std::size_t> order(colNames.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return stamps_[a] < stamps_[b]; });
  return order;
}

std::vector<std::string> Variables::names() const {
  std::vector<std::string> list;
  for (std::size_t k : InListOrder()) list.push_back(colNames[k]);
  return list;
}

std::vector<Value> Variables::values() const {
  std::vector<Value> list;
  for (std::size_t k : InListOrder()) list.push_back(colValues[k]);
  return list;
}

void Variables::ForEach(const std::function<void(const std::string& name, const Value& value)>& visit) const {
  for (std::size_t k : InListOrder()) visit(colNames[k], colValues[k]);
}

}  // namespace corvane
