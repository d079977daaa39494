// A file read by byte position, as start-up and the packer read a program:
// in pieces, never whole.
#pragma once

#include <cstdint>
#include <span>

namespace corvane {

class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // The file's length in bytes.
  virtual std::uint64_t Size() const = 0;
  // Fills the buffer with the bytes from the offset (counted from 0). Callers
  // keep offset + buffer.size() within Size(); a failing read raises.
  virtual void ReadAt(std::uint64_t offset, std::span<char> buffer) = 0;
};

}  // namespace corvane
