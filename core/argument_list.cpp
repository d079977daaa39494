/*
 * Builds a list over plain strings and makes the conversions for which the inline readers find no
 * kept number.
 */
#include "core/argument_list.h"

#include "core/error.h"
#include "core/value.h"

namespace corvane {

ArgumentList::ArgumentList(const std::vector<std::string>& elements) {
  owned_.reserve(elements.size());
  for (const std::string& element : elements) owned_.emplace_back().text = &element;
  // Set once the vector is full, since later growth could move the elements under the span.
  elements_ = owned_;
}

void ArgumentList::MissingElement() { throw Error(ErrorKind::IndexOutOfRange); }

float ArgumentList::ConvertSingle(const Argument& argument) {
  const float number = ToSingle(*argument.text);
  // A variable's text may differ at the next call, so its number is not kept.
  if (argument.literal) argument.single = number;
  return number;
}

int32_t ArgumentList::ConvertLong32(const Argument& argument) {
  const int32_t number = ToLong32(*argument.text);
  if (argument.literal) argument.long32 = number;
  return number;
}

}  // namespace corvane
