// Fails unless the file holds the runner's version stamp for VERSION exactly
// once, and the packer's scan finds that version in it.
#include <iostream>
#include <string>

#include "read_named_file.h"
#include "startup/runner_stamp.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: holds_one_stamp FILE VERSION\n";
    return 2;
  }
  const auto read = ReadNamedFile(argv[1]);
  if (!read) return 2;
  const std::string& bytes = *read;
  const std::string stamp = "CORVANE-RUNNER " + std::string(argv[2]) + '\0';
  int count = 0;
  for (auto at = bytes.find(stamp); at != std::string::npos; at = bytes.find(stamp, at + 1)) ++count;
  const auto found = corvane::RunnerVersion(bytes);
  if (count == 1 && found == argv[2]) return 0;
  std::cerr << argv[1] << " holds the stamp for " << argv[2] << ' ' << count << " times; the scan finds "
            << found.value_or("no version") << '\n';
  return 1;
}
