// Runs a program as a process with the given arguments and standard input,
// and collects its status and output, as a script author meets the packer.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/own_executable.h"
#include "tests/startup/temp_folder.h"

extern char** environ;

namespace corvane::testing {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// The standard streams go through files in the folder, which are removed
// afterwards; standard input is never the test's own.
inline Outcome RunProcess(const TempFolder& folder, const std::filesystem::path& program,
                          const std::vector<std::string>& arguments, const std::string& input = "") {
  const std::filesystem::path in = folder.Write("stdin.txt", input);
  const std::filesystem::path out = folder.path() / "stdout.txt";
  const std::filesystem::path err = folder.path() / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = ReadWholeFile(out);
  outcome.err = ReadWholeFile(err);
  for (const auto& file : {in, out, err}) std::filesystem::remove(file);
  return outcome;
}

}  // namespace corvane::testing
