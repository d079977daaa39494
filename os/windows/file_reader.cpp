#include "os/file_reader.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "core/error.h"

namespace corvane {
namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// File not found, with the system's reason for the error code.
[[noreturn]] void FailWith(DWORD code) {
  Error error(ErrorKind::FileNotFound);
  std::string reason = std::system_category().message(static_cast<int>(code));
  // The system's texts may end in a line break, which a message has of its own.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  error.SetReason(reason);
  throw error;
}

}  // namespace

FileReader::FileReader(const std::filesystem::path& path) {
  // Others may read and even replace the file while it is open, as on Linux.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) FailWith(GetLastError());
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    const DWORD code = GetFileType(file) != FILE_TYPE_DISK ? ERROR_INVALID_FUNCTION : GetLastError();
    CloseHandle(file);
    FailWith(code);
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
    if (!ReadFile(HandleOf(handle_), buffer.data(), wanted, &got, &at)) FailWith(GetLastError());
    // A file that became shorter since it was opened ends early.
    if (got == 0) FailWith(ERROR_HANDLE_EOF);
    buffer = buffer.subspan(got);
    offset += got;
  }
}

}  // namespace corvane
