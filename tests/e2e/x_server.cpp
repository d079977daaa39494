/*
 * Starts Xvfb on a display number that the server picks itself and reports through a pipe; the
 * constructor returns only once that number has been read.
 */
#include "tests/e2e/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace corvane::e2e {
namespace {

struct Pipe {
  Pipe() {
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
  }
  ~Pipe() {
    CloseWriteEnd();
    close(fds[0]);
  }
  void CloseWriteEnd() {
    if (fds[1] != -1) close(fds[1]);
    // Marks the end as closed, so that the destructor does not close the same number again.
    fds[1] = -1;
  }
  int fds[2];
};

// Xvfb writes the display number and a line feed once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    // The 20 seconds hold for each byte, not for the whole number.
    if (poll(&waiting, 1, 20000) != 1) throw std::runtime_error("Xvfb did not start");
    char c = 0;
    if (read(fd, &c, 1) != 1) throw std::runtime_error("Xvfb ended at start");
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

std::optional<std::filesystem::path> XServer::FindXvfb() { return FindOnPath("Xvfb"); }

XServer::XServer(const std::filesystem::path& xvfb, const std::filesystem::path& logFile) {
  Pipe pipe;
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{xvfb.string(), "-displayfd", "3", "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"},
      CleanEnvironment({}), logFile, pipe.fds[1]);
  // With this copy closed, a server that dies at start ends the read at once instead of leaving it
  // to time out.
  pipe.CloseWriteEnd();
  display_ = std::string(":").append(ReadDisplayNumber(pipe.fds[0]));
}

}  // namespace corvane::e2e
