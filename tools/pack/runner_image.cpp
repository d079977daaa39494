#include "tools/pack/runner_image.h"

#include <algorithm>

#include "startup/program_layout.h"

namespace corvane::pack {
namespace {

// More than the longest stamp, so that one that two blocks share is seen
// whole in the second.
constexpr std::size_t kStampOverlap = 256;

}  // namespace

std::optional<RunnerStamp> StampInImage(ByteReader& file, std::uint64_t imageSize) {
  return layout::FirstInBlocks<RunnerStamp>(file, imageSize, kStampOverlap, FindRunnerStamp);
}

std::string ImageStart(ByteReader& file) {
  constexpr std::uint64_t kStart = 64;
  std::string start(static_cast<std::size_t>(std::min(kStart, file.Size())), '\0');
  file.ReadAt(0, start);
  return start;
}

void CopyImage(ByteReader& file, std::uint64_t imageSize, const WriteBytes& write) {
  std::string block;
  for (std::uint64_t next = 0; next < imageSize;) {
    block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(layout::kBlockSize, imageSize - next)));
    file.ReadAt(next, block);
    write(block);
    next += block.size();
  }
}

}  // namespace corvane::pack
