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

// Where a name was found the last time it was looked up. A variable never
// moves, so this holds until a variable is declared or the store cleared;
// a plan keeps one for each name it reads or assigns.
struct NameHint {
  uint64_t generation = 0;  // the store's generation it belongs to; 0 never does
  std::size_t index = 0;    // kNoVariable when no variable had the name
};

class Variables {
 public:
  // Empty for a name that no variable has.
  Value Get(std::string_view name) const;
  // The first variable of that name, or null; lets readers avoid a copy.
  const Value* Find(std::string_view name) const;
  [[gnu::always_inline]] const Value* Find(std::string_view name, NameHint& hint) const {
    if (hint.generation != generation_) hint = {generation_, FirstOf(name)};
    return hint.index == kNoVariable ? nullptr : &colValues[hint.index];
  }
  // The variable of that name when no other has it, or null.
  Value* Sole(std::string_view name, NameHint& hint);
  // What an assignment does to the order: the variable that `hint` found
  // moves to the end of the lists.
  void Touch(const NameHint& hint) { stamps_[hint.index] = ++lastStamp_; }
  // Stores into the last variable of that name and moves it to the end;
  // a name that no variable has is ignored.
  void Set(std::string_view name, Value&& value, NameHint& hint) {
    if (hint.generation != generation_) hint = {generation_, LastOf(name)};
    if (hint.index == kNoVariable) return;
    colValues[hint.index] = std::move(value);
    stamps_[hint.index] = ++lastStamp_;
  }
  [[gnu::always_inline]] void Set(std::string_view name, std::string_view text, NameHint& hint) {
    if (hint.generation != generation_) hint = {generation_, LastOf(name)};
    if (hint.index == kNoVariable) return;
    colValues[hint.index].SetText(text);
    stamps_[hint.index] = ++lastStamp_;
  }
  void Set(std::string_view name, double number, NameHint& hint) {
    if (hint.generation != generation_) hint = {generation_, LastOf(name)};
    if (hint.index == kNoVariable) return;
    colValues[hint.index].SetDouble(number);
    stamps_[hint.index] = ++lastStamp_;
  }
  // The variable that an assignment to the name stores into, or null; the
  // caller that changes it moves it with Touch.
  Value* Assigned(std::string_view name, NameHint& hint) {
    if (hint.generation != generation_) hint = {generation_, LastOf(name)};
    return hint.index == kNoVariable ? nullptr : &colValues[hint.index];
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
  static constexpr std::size_t kNoVariable = SIZE_MAX;

  std::size_t FirstOf(std::string_view name) const;
  std::size_t LastOf(std::string_view name) const;
  // The variables' places in the order of the two lists.
  std::vector<std::size_t> InListOrder() const;

  // By declaration; stamps_[k] orders variable k in the two lists.
  std::vector<std::string> colNames;
  std::vector<Value> colValues;
  std::vector<uint64_t> stamps_;
  uint64_t lastStamp_ = 0;
  uint64_t generation_ = 1;  // counts declarations and clearings
};

}  // namespace corvane
