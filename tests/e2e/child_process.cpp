/*
 * Starts a program through fork and exec, polls for its end and signals its whole process group.
 * The constructor returns in the parent right after the fork, so a failure in the child's setup
 * shows up only later, as exit status 127 from WaitForExit. Once the status is stored, the process
 * has been reaped and Stop does nothing more. Two free functions prepare a start: one builds the
 * environment, the other looks up the program's path.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace corvane::e2e {
namespace {

// The pointers lead into `texts`, which must outlive them unchanged; execve needs the closing
// null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A program killed by SIGKILL (9) gives 137; a wait status that is neither an exit nor a death by
// signal gives nothing.
std::optional<int> StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return std::nullopt;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& errorFile, int keepFd,
                           const std::filesystem::path& folder) {
  // Everything the child needs is made before the fork: after it, the child
  // may only call what is safe between fork and exec.
  auto args = argv;
  auto env = environment;
  const std::vector<char*> argPointers = Pointers(args);
  const std::vector<char*> envPointers = Pointers(env);
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(errno));
  if (pid_ > 0) return;

  // A test that dies without its clean-up takes the child along.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died before prctl took effect, no death signal would come; a changed parent id
  // reveals that.
  if (getppid() != parent) _exit(127);
  // Done before the opens below, which might otherwise be given descriptor 3 and lose it to this
  // dup2.
  if (keepFd != -1 && dup2(keepFd, 3) < 0) _exit(127);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int output = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (input < 0 || output < 0 || error < 0) _exit(127);
  // The copies do not inherit O_CLOEXEC, so 0, 1 and 2 survive the exec while the originals close.
  if (dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(error, 2) < 0) _exit(127);
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
  execve(argPointers[0], argPointers.data(), envPointers.data());
  _exit(127);
}

ChildProcess::~ChildProcess() { Stop(); }

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
      status_ = StatusOf(waitStatus);
      // Whatever the program started in its group goes with it.
      kill(-pid_, SIGKILL);
      break;
    }
    // Checked after waitpid, so even a zero timeout polls once.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

void ChildProcess::Stop() {
  // A reaped process id may be reused, so it must not be signalled again.
  if (status_) return;
  kill(-pid_, SIGTERM);
  if (WaitForExit(std::chrono::seconds(3))) return;
  kill(-pid_, SIGKILL);
  WaitForExit(std::chrono::seconds(3));
}

std::vector<std::string> CleanEnvironment(const std::vector<std::string>& extra) {
  static const char* const kDropped[] = {"DISPLAY=", "XAUTHORITY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=",
                                         "XDG_SESSION_TYPE="};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool dropped = false;
    for (const char* prefix : kDropped) dropped = dropped || text.starts_with(prefix);
    for (const auto& replacement : extra) {
      // "LANG=C" yields "LANG="; keeping the '=' spares "LANGUAGE=en". An entry lacking '=' would
      // yield an empty prefix, which matches every variable.
      dropped = dropped || text.starts_with(replacement.substr(0, replacement.find('=') + 1));
    }
    if (!dropped) environment.push_back(text);
  }
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

std::optional<std::filesystem::path> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  // With "/a:/b" start goes 0, 3, 6 and stops past size 5; `<=` still admits an empty last entry.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace corvane::e2e
