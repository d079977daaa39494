// The arguments of one command call: the text forms of the evaluated pieces.
// Each read raises its own error, so an entry's reads show their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

class ArgumentList {
 public:
  // The texts stay where they are: a variable's own text, a literal's, or
  // the text form made for this call. They must outlive the list.
  explicit ArgumentList(std::span<const std::string* const> elements) : elements_(elements) {}
  explicit ArgumentList(const std::vector<std::string>& elements);
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;

  std::size_t count() const { return elements_.size(); }
  // Index out of range for a missing element.
  const std::string& text(std::size_t index) const;
  // The strict conversions: type mismatch, overflow.
  float single(std::size_t index) const;
  int32_t long32(std::size_t index) const;

 private:
  std::vector<const std::string*> owned_;  // for a list made from texts
  std::span<const std::string* const> elements_;
};

}  // namespace corvane
