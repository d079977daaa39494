/*
 * Keeps variables in two containers that share one index, colNames and slots_, and finds a name by
 * a linear scan from the front or the back. Records cache the outcome of both scans, so Declare
 * and Clear must bring them up to date whenever they change the containers. The order that scripts
 * see is made only on request, by sorting indexes on the stamps.
 */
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

Variables::Variables(const Variables& other)
    : colNames(other.colNames), slots_(other.slots_), lastStamp_(other.lastStamp_) {}

Variables& Variables::operator=(const Variables& other) {
  // Without this test, assigning a store to itself would drop the records that plans point at.
  if (this == &other) return *this;
  colNames = other.colNames;
  slots_ = other.slots_;
  lastStamp_ = other.lastStamp_;
  records_.clear();
  return *this;
}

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

NameRecord Variables::RecordFor(std::string_view name) const {
  VariableSlot* first = FirstOf(name);
  VariableSlot* last = LastOf(name);
  // One variable gives the same slot from both scans and so a sole slot; two give different slots
  // and null, and none gives null twice.
  return {first ? &first->value : &kEmpty, last, first == last ? first : nullptr};
}

NameRecord* Variables::RecordOf(std::string_view name) {
  if (auto found = records_.find(name); found != records_.end()) return &found->second;
  // Nodes of an unordered_map stay in place when it rehashes, so the returned pointer survives
  // later insertions.
  return &records_.emplace(std::string(name), RecordFor(name)).first->second;
}

const Value* Variables::Find(std::string_view name) const {
  const VariableSlot* slot = FirstOf(name);
  return slot ? &slot->value : nullptr;
}

Value Variables::Get(std::string_view name) const {
  const Value* value = Find(name);
  return value ? *value : Value();
}

void Variables::Declare(std::string_view name) {
  colNames.emplace_back(name);
  try {
    // If this throws, the name goes again, so both containers keep one length and no stamp is used
    // up. A deque's push_back leaves existing slots in place, which the records' pointers rely on.
    slots_.push_back({Value::Text(""), lastStamp_ + 1});
  } catch (...) {
    colNames.pop_back();
    throw;
  }
  ++lastStamp_;
  // The new variable is the one an assignment finds, and the one a read
  // finds when it is the first of its name.
  if (auto found = records_.find(name); found != records_.end()) {
    NameRecord& record = found->second;
    VariableSlot* slot = &slots_.back();
    // A read place still at kEmpty means the name had no variable. For a second "x", reads keep
    // the first slot, assignments take the new one, and sole becomes null.
    const bool first = record.read == &kEmpty;
    record = {first ? &slot->value : record.read, slot, first ? slot : nullptr};
  }
}

void Variables::Clear() {
  colNames.clear();
  slots_.clear();
  // Records are reset, not erased, because hints still point at them; a later Declare fills them
  // again.
  for (auto& [name, record] : records_) record = {&kEmpty, nullptr, nullptr};
}

std::vector<std::size_t> Variables::InListOrder() const {
  std::vector<std::size_t> order(colNames.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Stamps are unique, so an unstable sort is enough. Declaring a, b, c gives stamps 1, 2, 3;
  // assigning a makes its stamp 4, and the order becomes b, c, a.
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
  // The indexes are fixed before the first visit, so visit must not clear the store.
  for (std::size_t k : InListOrder()) visit(colNames[k], slots_[k].value);
}

}  // namespace corvane
