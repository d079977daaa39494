// A program file held in memory, for the readers of the program layout: it
// refuses every read outside its bytes and remembers how far it was read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/byte_reader.h"

namespace corvane::testing {

class MemoryFile : public ByteReader {
 public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  // A file of `size` bytes whose first bytes are `start`, the rest NUL, as a
  // sparse tail gives; only `start` is held.
  MemoryFile(std::string start, std::uint64_t size) : bytes_(std::move(start)), size_(size) {}

  std::uint64_t Size() const override { return size_ ? size_ : bytes_.size(); }

  void ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset > Size() || buffer.size() > Size() - offset) throw std::out_of_range("read outside the file");
    std::fill(buffer.begin(), buffer.end(), '\0');
    if (offset < bytes_.size()) {
      const auto held = std::min<std::uint64_t>(buffer.size(), bytes_.size() - offset);
      std::memcpy(buffer.data(), bytes_.data() + offset, static_cast<std::size_t>(held));
    }
    furthest_ = std::max<std::uint64_t>(furthest_, offset + buffer.size());
    bytesRead_ += buffer.size();
  }

  // The end of the furthest read, and how many bytes all reads took.
  std::uint64_t furthest() const { return furthest_; }
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  std::string bytes_;
  std::uint64_t size_ = 0;
  std::uint64_t furthest_ = 0;
  std::uint64_t bytesRead_ = 0;
};

}  // namespace corvane::testing
