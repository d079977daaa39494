// Fails unless the file holds the runner's stamp for SYSTEM and VERSION
// exactly once, and the packer's scan finds that system and version in it.
#include <iostream>
#include <string>

#include "read_named_file.h"
#include "startup/runner_stamp.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: holds_one_stamp FILE SYSTEM VERSION\n";
    return 2;
  }
  const auto read = ReadNamedFile(argv[1]);
  if (!read) return 2;
  const std::string& bytes = *read;
  const std::string named = std::string(argv[2]) + ' ' + argv[3];
  const std::string stamp = "CORVANE-RUNNER " + named + '\0';
  int count = 0;
  for (auto at = bytes.find(stamp); at != std::string::npos; at = bytes.find(stamp, at + 1)) ++count;
  const auto found = corvane::FindRunnerStamp(bytes);
  const std::string foundNamed = found ? found->system.value_or("no system") + ' ' + found->version : "no stamp";
  if (count == 1 && foundNamed == named) return 0;
  std::cerr << argv[1] << " holds the stamp for " << named << ' ' << count << " times; the scan finds " << foundNamed
            << '\n';
  return 1;
}
