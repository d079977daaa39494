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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace corvane {

// One variable's value, and the stamp of its last declaration or
// assignment that orders it in the two lists.
struct VariableSlot {
  Value value;
  uint64_t stamp = 0;
};

// Where a name was found the last time it was looked up. A variable never
// moves, so this holds until a variable is declared or the store cleared;
// a plan keeps one for each name it reads or assigns.
struct NameHint {
  uint64_t generation = 0;       // the store's generation it belongs to; 0 never does
  VariableSlot* slot = nullptr;  // null when no variable had the name
};

// The same for a name that is only read: the value that a read of it gives,
// the empty one of the store when no variable has the name.
struct ReadHint {
  uint64_t generation = 0;
  const Value* value = nullptr;
};

class Variables {
 public:
  // Empty for a name that no variable has.
  Value Get(std::string_view name) const;
  // The first variable of that name, or null; lets readers avoid a copy.
  const Value* Find(std::string_view name) const;
  // What a read of the name gives, in place: the first variable's value, or
  // the empty value.
  [[gnu::always_inline]] const Value& Read(const std::string_view& name, ReadHint& hint) const {
    if (hint.generation != generation_) [[unlikely]] Resolve(name, hint);
    return *hint.value;
  }
  // The variable of that name when no other has it, or null.
  [[gnu::always_inline]] VariableSlot* SoleSlot(const std::string_view& name, NameHint& hint) {
    if (hint.generation != generation_) [[unlikely]] ResolveSole(name, hint);
    return hint.slot;
  }
  Value* Sole(const std::string_view& name, NameHint& hint) {
    VariableSlot* slot = SoleSlot(name, hint);
    return slot ? &slot->value : nullptr;
  }
  // What an assignment does to the order: the variable that `hint` found
  // moves to the end of the lists.
  void Touch(const NameHint& hint) { Touch(*hint.slot); }
  void Touch(VariableSlot& slot) { slot.stamp = ++lastStamp_; }
  // Stores into the last variable of that name and moves it to the end;
  // a name that no variable has is ignored.
  void Set(const std::string_view& name, Value&& value, NameHint& hint) {
    if (VariableSlot* slot = Assigned(name, hint)) {
      slot->value = std::move(value);
      slot->stamp = ++lastStamp_;
    }
  }
  // A text with the number that the number reader reads from it.
  [[gnu::always_inline]] void Set(const std::string_view& name, std::string_view text, double number, NameHint& hint) {
    if (VariableSlot* slot = Assigned(name, hint)) {
      slot->value.SetText(text, number);
      slot->stamp = ++lastStamp_;
    }
  }
  [[gnu::always_inline]] void Set(const std::string_view& name, double number, NameHint& hint) {
    if (VariableSlot* slot = Assigned(name, hint)) {
      slot->value.SetDouble(number);
      slot->stamp = ++lastStamp_;
    }
  }
  // The value that an assignment to the name stores into, or null; the
  // caller that changes it in place moves it with Touch.
  [[gnu::always_inline]] Value* Target(const std::string_view& name, NameHint& hint) {
    VariableSlot* slot = Assigned(name, hint);
    return slot ? &slot->value : nullptr;
  }
  // Appends a variable holding the empty text, even when the name exists.
  void Declare(std::string_view name);
  void Clear();

  // The two lists, in their order.
  std::vector<std::string> names() const;
  std::vector<Value> values() const;
  // Each variable in that order, read where it is stored.
  void ForEach(const std::function<void(const std::string& name, const Value& value)>& visit) const;

 private:
  // The variable that an assignment to the name stores into.
  [[gnu::always_inline]] VariableSlot* Assigned(const std::string_view& name, NameHint& hint) {
    if (hint.generation != generation_) [[unlikely]] Resolve(name, hint);
    return hint.slot;
  }
  // A hint of an older generation found anew: out of the line, as it is
  // rare, and with the name by reference, so that the common path does not
  // even read it.
  [[gnu::noinline]] void Resolve(const std::string_view& name, ReadHint& hint) const;
  [[gnu::noinline]] void Resolve(const std::string_view& name, NameHint& hint) const;
  [[gnu::noinline]] void ResolveSole(const std::string_view& name, NameHint& hint) const;
  static const Value kEmpty;
  VariableSlot* FirstOf(std::string_view name) const;
  VariableSlot* LastOf(std::string_view name) const;
  // The variables' places in the order of the two lists.
  std::vector<std::size_t> InListOrder() const;

  // By declaration, names and slots alike. A declaration may move the slots,
  // and it starts a new generation, so no hint keeps an old place.
  std::vector<std::string> colNames;
  // Hints hand out writable places, also to readers.
  mutable std::vector<VariableSlot> slots_;
  uint64_t lastStamp_ = 0;
  uint64_t generation_ = 1;  // counts declarations and clearings
};

}  // namespace corvane
