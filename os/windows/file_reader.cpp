#include "os/file_reader.h"

#include <windows.h>

#include <algorithm>

#include "core/error.h"

namespace corvane {
namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

FileReader::FileReader(const std::filesystem::path& path) {
  // Others may read and even replace the file while it is open, as on Linux.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw Error(ErrorKind::FileNotFound);
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    throw Error(ErrorKind::FileNotFound);
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  size_ = static_cast<std::uint64_t>(size.QuadPart);
}

FileReader::~FileReader() { CloseHandle(HandleOf(handle_)); }

void FileReader::ReadAt(std::uint64_t offset, std::span<char> buffer) {
  while (!buffer.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
    DWORD got = 0;
    if (!ReadFile(HandleOf(handle_), buffer.data(), wanted, &got, &at) || got == 0) {
      throw Error(ErrorKind::FileNotFound);
    }
    buffer = buffer.subspan(got);
    offset += got;
  }
}

}  // namespace corvane
