#include "engine/variables.h"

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

const Value* Variables::Find(std::string_view name, NameHint& hint) const {
  if (hint.generation != generation_) hint = {generation_, FirstOf(name)};
  return hint.index == kNoVariable ? nullptr : &colValues[hint.index];
}

Value* Variables::Sole(std::string_view name) {
  std::size_t k = FirstOf(name);
  if (k == kNoVariable || LastOf(name) != k) return nullptr;
  return &colValues[k];
}

Value Variables::Get(std::string_view name) const {
  const Value* value = Find(name);
  return value ? *value : Value();
}

void Variables::Set(std::string_view name, Value&& value) {
  if (std::size_t k = LastOf(name); k != kNoVariable) Assign(k, std::move(value));
}

void Variables::Set(std::string_view name, Value&& value, NameHint& hint) {
  if (hint.generation != generation_) hint = {generation_, LastOf(name)};
  if (hint.index != kNoVariable) Assign(hint.index, std::move(value));
}

inline void Variables::Assign(std::size_t k, Value&& value) {
  colValues[k] = std::move(value);
  if (k == last_) return;
  Unlink(k);
  Append(k);
}

inline void Variables::Unlink(std::size_t k) {
  const std::size_t before = previous_[k], after = next_[k];
  (before == kNoVariable ? first_ : next_[before]) = after;
  (after == kNoVariable ? last_ : previous_[after]) = before;
}

inline void Variables::Append(std::size_t k) {
  previous_[k] = last_;
  next_[k] = kNoVariable;
  (last_ == kNoVariable ? first_ : next_[last_]) = k;
  last_ = k;
}

void Variables::Declare(std::string_view name) {
  colNames.emplace_back(name);
  colValues.push_back(Value::Text(""));
  next_.push_back(kNoVariable);
  previous_.push_back(kNoVariable);
  Append(colNames.size() - 1);
  ++generation_;
}

void Variables::Clear() {
  colNames.clear();
  colValues.clear();
  next_.clear();
  previous_.clear();
  first_ = last_ = kNoVariable;
  ++generation_;
}

std::vector<std::string> Variables::names() const {
  std::vector<std::string> list;
  for (std::size_t k = first_; k != kNoVariable; k = next_[k]) list.push_back(colNames[k]);
  return list;
}

std::vector<Value> Variables::values() const {
  std::vector<Value> list;
  for (std::size_t k = first_; k != kNoVariable; k = next_[k]) list.push_back(colValues[k]);
  return list;
}

void Variables::ForEach(const std::function<void(const std::string& name, const Value& value)>& visit) const {
  for (std::size_t k = first_; k != kNoVariable; k = next_[k]) visit(colNames[k], colValues[k]);
}

}  // namespace corvane
