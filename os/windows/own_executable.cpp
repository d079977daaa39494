/*
 * Asks Windows for the running program's path and reads the file through that path.
 */
#include <windows.h>

#include <string>
#include <system_error>

#include "core/error.h"
#include "os/file_reader.h"
#include "os/own_executable.h"

namespace corvane {

std::filesystem::path OwnExecutablePath() {
  // The module's path has no fixed bound; the buffer grows until it fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      Error failure(ErrorKind::FileNotFound);
      failure.SetReason(std::system_category().message(static_cast<int>(GetLastError())));
      throw failure;
    }
    // A path that does not fit is cut and the buffer's size returned, so only a smaller length
    // means a whole path: of 260 characters 259 can be used, and 260 leads to a try with 520.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::unique_ptr<ByteReader> OpenOwnExecutable() { return std::make_unique<FileReader>(OwnExecutablePath()); }

}  // namespace corvane
