// Fixed-size unsigned numbers in little-endian byte order, as the footer and
// the table of packed files hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::layout {

template <typename Number>
void AppendLittleEndian(std::string& out, Number value) {
  for (std::size_t i = 0; i < sizeof(Number); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The number at the start of the bytes, which hold at least sizeof(Number).
template <typename Number>
Number ReadLittleEndian(std::string_view bytes) {
  Number value = 0;
  for (std::size_t i = 0; i < sizeof(Number); ++i) {
    value |= static_cast<Number>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return value;
}

}  // namespace corvane::layout
