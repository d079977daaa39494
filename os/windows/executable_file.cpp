#include <windows.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "os/executable_file.h"

namespace corvane {
namespace {

[[noreturn]] void RaiseLastError(const std::string& what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

class OwnedFile {
 public:
  explicit OwnedFile(HANDLE handle) : handle_(handle) {}
  ~OwnedFile() { Close(); }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;

  HANDLE get() const { return handle_; }
  bool Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

void WriteAll(HANDLE file, std::string_view bytes, const std::filesystem::path& target) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) RaiseLastError("cannot write " + target.string());
    bytes.remove_prefix(written);
  }
}

// A name beside the target that no other packer run uses at the same time,
// short and of its own, so that a target name that the file system takes is
// never made too long by a suffix.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target, unsigned attempt) {
  const std::filesystem::path folder = target.parent_path();
  const std::wstring name = L".corvane-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
  return folder.empty() ? std::filesystem::path(name) : folder / name;
}

// What stands at the path, when it is neither missing nor a file on disk.
const char* OtherKindAt(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return nullptr;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "a folder";
  OwnedFile file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) == FILE_TYPE_DISK) return nullptr;
  return "a device";
}

}  // namespace

void WriteExecutableFile(const std::filesystem::path& target, const std::function<void(const WriteBytes&)>& produce) {
  if (const char* kind = OtherKindAt(target)) {
    throw std::runtime_error(target.string() + " is " + kind + ", not a regular file, and is left as it is");
  }
  // The temporary file lies in the target's own folder, so that the move
  // stays on one volume and replaces the target in one step.
  std::filesystem::path temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; handle == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = TemporaryBeside(target, attempt);
    handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || attempt == 100)) {
      RaiseLastError("cannot create a file beside " + target.string());
    }
  }
  OwnedFile file(handle);
  try {
    // The errors name the target, the file that the user asked for.
    produce([&](std::string_view bytes) { WriteAll(file.get(), bytes, target); });
    if (!file.Close()) RaiseLastError("cannot write " + target.string());
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      RaiseLastError("cannot rename to " + target.string());
    }
  } catch (...) {
    file.Close();
    DeleteFileW(temporary.c_str());
    throw;
  }
}

}  // namespace corvane
