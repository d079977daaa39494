// The packer's side of packed files: the bytes that follow a program's
// script window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::layout {

struct FileToPack {
  std::string name;  // plain (see WhyNotPlain), "/" between folders
  std::string bytes;
};

// The mark, the files' bytes one after the other, the table and the footer,
// for a program whose script window ends at windowEnd. The caller has kept
// the limits of packed_files.h.
std::string PackedTail(std::uint64_t windowEnd, const std::vector<FileToPack>& files);

}  // namespace corvane::layout
