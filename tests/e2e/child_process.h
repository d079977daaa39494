// A program that a test starts and watches from outside: it runs in its own
// process group with its standard error in a file, and is killed with its
// group if the test leaves it running, and at once if the test dies.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::e2e {

class ChildProcess {
 public:
  // argv[0] is the program's path. The child's standard input and output are
  // /dev/null; `keepFd`, when not -1, becomes the child's descriptor 3. It
  // runs in `folder` when one is given.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::filesystem::path& errorFile, int keepFd = -1,
               const std::filesystem::path& folder = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit status once the program has ended (128 + N for signal N), or
  // nothing if it is still running when the wait is over.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

  // SIGTERM to the whole group, then SIGKILL if it does not end soon.
  void Stop();

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// This process's environment without what would point a child at another
// display or platform, plus `extra` ("NAME=value"), which takes the place of
// a variable of the same name.
std::vector<std::string> CleanEnvironment(const std::vector<std::string>& extra);

// The full path of a program found on PATH, if there is one.
std::optional<std::filesystem::path> FindOnPath(const std::string& name);

}  // namespace corvane::e2e
