// Fails when the file holds the 7 marker bytes anywhere: a runner whose image
// held them would find that copy before the appended script.
#include <iostream>
#include <string>

#include "read_named_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: holds_no_marker FILE\n";
    return 2;
  }
  const auto read = ReadNamedFile(argv[1]);
  if (!read) return 2;
  const std::string& bytes = *read;
  const auto at = bytes.find("|*CVR*|");
  if (at == std::string::npos) return 0;
  std::cerr << argv[1] << " holds the marker at byte " << at << '\n';
  return 1;
}
