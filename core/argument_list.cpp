#include "core/argument_list.h"

#include "core/error.h"
#include "core/value.h"

namespace corvane {

ArgumentList::ArgumentList(const std::vector<std::string>& elements) {
  owned_.reserve(elements.size());
  for (const std::string& element : elements) owned_.push_back(&element);
  elements_ = owned_;
}

const std::string& ArgumentList::text(std::size_t index) const {
  if (index >= elements_.size()) throw Error(ErrorKind::IndexOutOfRange);
  return *elements_[index];
}

float ArgumentList::single(std::size_t index) const { return ToSingle(text(index)); }

int32_t ArgumentList::long32(std::size_t index) const { return ToLong32(text(index)); }

}  // namespace corvane
