// The arguments of one command call: the text forms of the evaluated pieces.
// Each read raises its own error, so an entry's reads show their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class ArgumentList {
 public:
  explicit ArgumentList(const std::vector<std::string>& elements) : elements_(elements) {}

  std::size_t count() const { return elements_.size(); }
  // Index out of range for a missing element.
  const std::string& text(std::size_t index) const;
  // The strict conversions: type mismatch, overflow.
  float single(std::size_t index) const;
  int32_t long32(std::size_t index) const;

 private:
  const std::vector<std::string>& elements_;
};

}  // namespace corvane
