// Runs a program as a process with the given arguments and standard input,
// and collects its status and output, as a script author meets the packer.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/read_whole_file.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace corvane::testing {

// Whether the programs are built with the address sanitizer, which reserves
// more address space than any memory limit leaves, so that a program built
// with it cannot start under one, and which takes the faults' signals for
// its own report.
#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_TESTS_UNDER_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_TESTS_UNDER_ASAN
#endif
#endif
#ifdef CORVANE_TESTS_UNDER_ASAN
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
inline constexpr bool kMemoryLimitsWork = !kUnderAddressSanitizer;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// What the process is given besides its arguments and standard input.
struct Setting {
  std::optional<mode_t> umask = std::nullopt;
  std::optional<rlim_t> fileSizeLimit = std::nullopt;  // bytes, as "ulimit -f" sets it
  std::optional<rlim_t> memoryLimit = std::nullopt;    // bytes of address space, as "ulimit -v" sets it
  std::filesystem::path folder = {};  // where it runs; the test's own folder when empty
  std::filesystem::path output = {};  // where standard output goes; a file that Outcome reads when empty
};

// The standard streams go through files in the folder, which are removed
// afterwards; standard input is never the test's own.
inline Outcome RunProcess(const TempFolder& folder, const std::filesystem::path& program,
                          const std::vector<std::string>& arguments, const std::string& input = "",
                          const Setting& setting = {}) {
  const std::filesystem::path in = folder.Write("stdin.txt", input);
  const std::filesystem::path out = setting.output.empty() ? folder.path() / "stdout.txt" : setting.output;
  const std::filesystem::path err = folder.path() / "stderr.txt";
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // After the fork only what is safe between fork and exec runs.
  Outcome outcome;
  const pid_t pid = fork();
  if (pid == 0) {
    const int streams[] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                           open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    for (int fd = 0; fd < 3; ++fd) {
      if (streams[fd] < 0 || dup2(streams[fd], fd) < 0) _exit(127);
    }
    if (setting.umask) umask(*setting.umask);
    if (setting.fileSizeLimit) {
      const rlimit limit{*setting.fileSizeLimit, *setting.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    if (setting.memoryLimit) {
      const rlimit limit{*setting.memoryLimit, *setting.memoryLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    if (!setting.folder.empty() && chdir(setting.folder.c_str()) != 0) _exit(127);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (setting.output.empty()) {
    outcome.out = ReadWholeFile(out);
    std::filesystem::remove(out);
  }
  outcome.err = ReadWholeFile(err);
  for (const auto& file : {in, err}) std::filesystem::remove(file);
  return outcome;
}

}  // namespace corvane::testing
