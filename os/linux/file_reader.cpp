#include "os/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"

namespace corvane {
namespace {

// File not found, with the system's reason for the error number.
[[noreturn]] void FailWith(int code) {
  Error error(ErrorKind::FileNotFound);
  error.SetReason(std::strerror(code));
  throw error;
}

}  // namespace

FileReader::FileReader(const std::filesystem::path& path) {
  // Not blocking, so that a FIFO is refused at once instead of waiting for a
  // writer; reads of a regular file are the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) FailWith(errno);
  struct stat status {};
  const int statusCode = ::fstat(fd, &status) != 0 ? errno : 0;
  if (statusCode != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    // Reading a folder fails so; other kinds of file are no regular file.
    FailWith(statusCode != 0 ? statusCode : S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  }
  handle_ = fd;
  size_ = static_cast<std::uint64_t>(status.st_size);
}

FileReader::~FileReader() { ::close(static_cast<int>(handle_)); }

void FileReader::ReadAt(std::uint64_t offset, std::span<char> buffer) {
  while (!buffer.empty()) {
    const ssize_t got = ::pread(static_cast<int>(handle_), buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A file that became shorter since it was opened ends early.
    if (got <= 0) FailWith(got < 0 ? errno : EIO);
    buffer = buffer.subspan(static_cast<std::size_t>(got));
    offset += static_cast<std::uint64_t>(got);
  }
}

}  // namespace corvane
