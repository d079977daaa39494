#include "os/executable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <csignal>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace corvane {
namespace {

// The temporary file that a signal removes before the packer dies of it,
// or null; read by the signal handler only.
const char* volatile g_fileToRemoveOnSignal = nullptr;

extern "C" void RemoveFileAndDie(int signal) {
  if (const char* path = g_fileToRemoveOnSignal) ::unlink(path);
  // The signal is blocked while its handler runs: it ends the program with
  // its default action as soon as the handler returns, and a fault that
  // raised it repeats then and does the same.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// While it lives, the signals that end a program by default first remove the
// armed file; a signal that the caller ignores (nohup) stays ignored. Those
// sent from outside wait from the start until the file is armed, so that none
// falls between the file's making and its arming. It keeps its own copy of
// the name, so that it may outlive the file.
class RemovedOnSignal {
 public:
  RemovedOnSignal() {
    const sigset_t sent = Sent();
    ::sigprocmask(SIG_BLOCK, &sent, &previousMask_);
    struct sigaction action = {};
    action.sa_handler = RemoveFileAndDie;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEnding); ++i) {
      ::sigaction(kEnding[i], nullptr, &previous_[i]);
      if (previous_[i].sa_handler == SIG_DFL) ::sigaction(kEnding[i], &action, nullptr);
    }
  }
  ~RemovedOnSignal() {
    const sigset_t sent = Sent();
    ::sigprocmask(SIG_BLOCK, &sent, nullptr);
    g_fileToRemoveOnSignal = nullptr;
    for (std::size_t i = 0; i < std::size(kEnding); ++i) ::sigaction(kEnding[i], &previous_[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
  }
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // A signal that came in the meantime is taken now, and removes the file.
  void Arm(const std::filesystem::path& file) {
    path_ = file.string();
    g_fileToRemoveOnSignal = path_.c_str();
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
  }

 private:
  // The faults cannot wait: blocked, the kernel ends the program at once.
  // (abort() raises SIGABRT through any mask.)
  static bool IsFault(int signal) { return signal == SIGSEGV || signal == SIGBUS; }

  static sigset_t Sent() {
    sigset_t sent;
    sigemptyset(&sent);
    for (const int signal : kEnding) {
      if (!IsFault(signal)) sigaddset(&sent, signal);
    }
    return sent;
  }

  // Every signal whose default action ends the program and that a handler
  // may catch.
  static constexpr int kEnding[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
                                    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSEGV, SIGBUS,  SIGABRT};
  struct sigaction previous_[std::size(kEnding)];
  sigset_t previousMask_;
  std::string path_;
};

[[noreturn]] void RaiseErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// What stands at the path, when it is neither missing nor a regular file.
const char* OtherKindAt(const std::filesystem::path& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return nullptr;
  if (S_ISREG(status.st_mode)) return nullptr;
  if (S_ISDIR(status.st_mode)) return "a folder";
  if (S_ISCHR(status.st_mode)) return "a character device";
  if (S_ISBLK(status.st_mode)) return "a block device";
  if (S_ISFIFO(status.st_mode)) return "a FIFO";
  if (S_ISSOCK(status.st_mode)) return "a socket";
  return "no regular file";
}

// A fresh file beside the target under a short name of its own, so that a
// target name that the file system takes is never made too long by a suffix.
// Removed when it goes out of scope without having been renamed. Its errors
// name the target, the file that the user asked for.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) : target_(target) {
    // Beside the target, so that the rename stays on one file system.
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    constexpr int kTries = 100;
    std::mt19937 random(std::random_device{}());
    for (int i = 0; i < kTries && fd_ < 0; ++i) {
      path_ = folder / (".corvane-" + RandomLetters(random));
      // Its owner's alone until it is complete: no one else reads a
      // half-written program or starts it.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) RaiseErrno("cannot create a file in " + folder.string());
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) RaiseErrno("cannot write " + target_.string());
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  const std::filesystem::path& path() const { return path_; }

  // Makes the file executable, closes it and gives it the target's name.
  void Rename() {
    const int fd = fd_;
    fd_ = -1;
    const bool madeExecutable = ::fchmod(fd, 0777 & ~CurrentUmask()) == 0;
    if (::close(fd) != 0 || !madeExecutable) RaiseErrno("cannot write " + target_.string());
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
      RaiseErrno("cannot rename " + path_.string() + " to " + target_.string());
    }
    path_.clear();
  }

 private:
  // The system tells it only by setting it; the packer runs on one thread.
  static mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }

  static std::string RandomLetters(std::mt19937& random) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string letters(6, ' ');
    for (char& letter : letters) letter = kLetters[pick(random)];
    return letters;
  }

  std::filesystem::path target_;
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace

void WriteExecutableFile(const std::filesystem::path& target, const std::function<void(const WriteBytes&)>& produce) {
  if (const char* kind = OtherKindAt(target)) {
    throw std::runtime_error(target.string() + " is " + kind + ", not a regular file, and is left as it is");
  }
  // Over a file-size limit (ulimit -f) a write then fails with EFBIG, and
  // the temporary file is removed, instead of a death by SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  RemovedOnSignal removedOnSignal;
  TemporaryFile temporary(target);
  removedOnSignal.Arm(temporary.path());
  produce([&temporary](std::string_view bytes) { temporary.Write(bytes); });
  temporary.Rename();
}

}  // namespace corvane
