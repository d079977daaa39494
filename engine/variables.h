// The engine's variable store. As scripts see it, it is two parallel lists,
// names and values, in the order of the last assignment, and a name may
// stand more than once: a read takes the first variable of that name, an
// assignment the last one, which then moves to the end.
//
// Variables of one name therefore never change their order among
// themselves: it stays the order of their declaration. So the store keeps
// each variable where it was declared, with the stamp of its last
// declaration or assignment: the lists' order is the order of the stamps,
// and an assignment only takes a new stamp instead of moving a name and a
// value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"

namespace corvane {

// One variable's value, and the stamp of its last declaration or
// assignment that orders it in the two lists.
struct VariableSlot {
  Value value;
  uint64_t stamp = 0;
};

// What the store gives for one name. A variable never moves, and only a
// declaration of the name or a clearing changes what its name gives, so the
// store keeps the record up to date itself: a plan that holds it reads and
// assigns without looking the name up.
struct NameRecord {
  const Value* read;       // the first variable's value, or the store's empty value
  VariableSlot* assigned;  // the last variable of the name, or null
  VariableSlot* sole;      // the variable when no other has its name, or null
};

// A plan's hold on the record of a name it reads or assigns; the engine
// records every name of a plan before it runs it.
struct ReadHint {
  const NameRecord* record = nullptr;
};
struct NameHint {
  NameRecord* record = nullptr;
};

class Variables {
 public:
  Variables() = default;
  // A copy holds the variables alone; the records stay with the store that
  // plans hold them from.
  Variables(const Variables& other);
  Variables& operator=(const Variables& other);

  // Empty for a name that no variable has.
  Value Get(std::string_view name) const;
  // The first variable of that name, or null; lets readers avoid a copy.
  const Value* Find(std::string_view name) const;

  // Gives the hint the record of the name.
  void Record(std::string_view name, ReadHint& hint) { hint.record = RecordOf(name); }
  void Record(std::string_view name, NameHint& hint) { hint.record = RecordOf(name); }

  // What a read of the name gives, in place: the first variable's value, or
  // the empty value.
  [[gnu::always_inline]] static const Value& Read(const ReadHint& hint) { return *hint.record->read; }
  // The variable of that name when no other has it, or null.
  [[gnu::always_inline]] static VariableSlot* SoleSlot(const NameHint& hint) { return hint.record->sole; }
  // What an assignment does to the order: the variable moves to the end of
  // the lists.
  void Touch(VariableSlot& slot) { slot.stamp = ++lastStamp_; }
  // Stores into the last variable of that name and moves it to the end;
  // a name that no variable has is ignored.
  void Set(const NameHint& hint, Value&& value) {
    if (VariableSlot* slot = hint.record->assigned) {
      slot->value = std::move(value);
      Touch(*slot);
    }
  }
  // A text with the number that the number reader reads from it.
  [[gnu::always_inline]] void Set(const NameHint& hint, std::string_view text, double number) {
    Set(hint.record->assigned, text, number);
  }
  [[gnu::always_inline]] void Set(const NameHint& hint, double number) { Set(hint.record->assigned, number); }
  // The same two into the variable that the name's record gave for it.
  [[gnu::always_inline]] void Set(VariableSlot* slot, std::string_view text, double number) {
    if (slot) {
      slot->value.SetText(text, number);
      Touch(*slot);
    }
  }
  [[gnu::always_inline]] void Set(VariableSlot* slot, double number) {
    if (slot) {
      slot->value.SetDouble(number);
      Touch(*slot);
    }
  }
  // The variable that an assignment to the name stores into, or null; the
  // caller that changes its value in place moves it with Touch.
  [[gnu::always_inline]] static VariableSlot* Target(const NameHint& hint) { return hint.record->assigned; }
  // Appends a variable holding the empty text, even when the name exists.
  void Declare(std::string_view name);
  void Clear();

  // The two lists, in their order.
  std::vector<std::string> names() const;
  std::vector<Value> values() const;
  // Each variable in that order, read where it is stored.
  void ForEach(const std::function<void(const std::string& name, const Value& value)>& visit) const;

 private:
  static const Value kEmpty;
  VariableSlot* FirstOf(std::string_view name) const;
  VariableSlot* LastOf(std::string_view name) const;
  // The record of the name, made the first time it is asked for.
  NameRecord* RecordOf(std::string_view name);
  NameRecord RecordFor(std::string_view name) const;
  // The variables' places in the order of the two lists.
  std::vector<std::size_t> InListOrder() const;

  // By declaration, names and slots alike; a slot stays where it was made.
  std::vector<std::string> colNames;
  mutable std::deque<VariableSlot> slots_;  // records hand out writable places
  uint64_t lastStamp_ = 0;
  // Every name a plan has held, with what it gives; records stay where they
  // were made, as plans point at them.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, NameRecord, NameHash, std::equal_to<>> records_;
};

}  // namespace corvane
