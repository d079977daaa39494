// A file opened for reading by byte position, with the system's own calls
// (os/linux, os/windows): the program's own file for start-up, a program
// for the packer's --list.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/byte_reader.h"

namespace corvane {

class FileReader : public ByteReader {
 public:
  // A path that is no readable regular file raises FileNotFound, with the
  // system's reason (Error::reason).
  explicit FileReader(const std::filesystem::path& path);
  ~FileReader() override;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  std::uint64_t Size() const override { return size_; }
  // A failing or short read raises FileNotFound, with the system's reason.
  void ReadAt(std::uint64_t offset, std::span<char> buffer) override;

 private:
  // A file descriptor on Linux, a HANDLE on Windows.
  std::intptr_t handle_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace corvane
