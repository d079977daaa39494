#include "os/own_executable.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/error.h"
#include "core/own_file_error.h"
#include "os/file_reader.h"

namespace corvane {
namespace {

// The kernel's name for the running executable; it stays valid even when the
// file has been renamed since the program started.
const std::filesystem::path kOwnExecutable = "/proc/self/exe";

// Told apart from a missing file, which the own file never is.
void RequireReadableOwnExecutable() {
  if (::access(kOwnExecutable.c_str(), R_OK) != 0) throw OwnFileUnreadable(std::strerror(errno));
}

}  // namespace

std::unique_ptr<ByteReader> OpenOwnExecutable() {
  RequireReadableOwnExecutable();
  return std::make_unique<FileReader>(kOwnExecutable);
}

std::filesystem::path OwnExecutablePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink(kOwnExecutable, error);
  if (error) {
    Error failure(ErrorKind::FileNotFound);
    failure.SetReason(error.message());
    throw failure;
  }
  return path;
}

}  // namespace corvane
