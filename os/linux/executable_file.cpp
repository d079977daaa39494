#include "os/executable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace corvane {
namespace {

[[noreturn]] void RaiseErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) RaiseErrno("cannot write");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void FillAndClose(int fd, std::string_view bytes) {
  try {
    WriteAll(fd, bytes);
    if (::fchmod(fd, 0755) != 0) RaiseErrno("cannot make executable");
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) RaiseErrno("cannot write");
}

}  // namespace

void WriteExecutableFile(const std::filesystem::path& target, std::string_view bytes) {
  // The temporary file lies in the target's own folder, so that the rename
  // stays on one file system.
  std::string temporary = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) RaiseErrno("cannot create a file beside " + target.string());
  try {
    FillAndClose(fd, bytes);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) RaiseErrno("cannot rename to " + target.string());
  } catch (...) {
    std::remove(temporary.c_str());
    throw;
  }
}

}  // namespace corvane
