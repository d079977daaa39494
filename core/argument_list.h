// The arguments of one command call: the text forms of the evaluated pieces.
// Each read raises its own error, so an entry's reads show their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Where one argument's text stands: a variable's own text, a literal's, or
// the text form made for this call. A literal's text is the same at every
// call, so its strict conversions, once made, are kept with it.
struct Argument {
  const std::string* text = nullptr;
  bool literal = false;
  mutable std::optional<int32_t> long32;
  mutable std::optional<float> single;
};

class ArgumentList {
 public:
  // The texts must outlive the list.
  explicit ArgumentList(std::span<const Argument> elements) : elements_(elements) {}
  explicit ArgumentList(const std::vector<std::string>& elements);
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;

  std::size_t count() const { return elements_.size(); }
  // Index out of range for a missing element.
  const std::string& text(std::size_t index) const { return *element(index).text; }
  // The strict conversions: type mismatch, overflow. A conversion that
  // fails is not kept, so it fails again at the next call.
  float single(std::size_t index) const {
    const Argument& argument = element(index);
    return argument.single ? *argument.single : ConvertSingle(argument);
  }
  int32_t long32(std::size_t index) const {
    const Argument& argument = element(index);
    return argument.long32 ? *argument.long32 : ConvertLong32(argument);
  }

 private:
  const Argument& element(std::size_t index) const {
    if (index >= elements_.size()) MissingElement();
    return elements_[index];
  }
  [[noreturn]] static void MissingElement();
  static float ConvertSingle(const Argument& argument);
  static int32_t ConvertLong32(const Argument& argument);

  std::vector<Argument> owned_;  // for a list made from texts
  std::span<const Argument> elements_;
};

}  // namespace corvane
