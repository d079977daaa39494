#include "startup/program_layout.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace corvane::layout {

std::optional<std::uint64_t> FindFirst(ByteReader& file, std::string_view marker) {
  if (marker.empty() || marker.size() > kBlockSize) return std::nullopt;
  const std::uint64_t size = file.Size();
  // The last marker.size() - 1 bytes of a block are kept in front of the
  // next one, so that a marker split between two blocks is found too.
  const std::size_t carried = marker.size() - 1;
  // One buffer for every block, left unfilled: each byte searched is read
  // into it first. The runner searches its whole image so at every start.
  const std::unique_ptr<char[]> buffer(new char[carried + kBlockSize]);
  std::size_t kept = 0;
  std::uint64_t bufferStart = 0;
  for (std::uint64_t next = 0; next < size;) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size - next));
    file.ReadAt(next, std::span<char>(buffer.get() + kept, count));
    next += count;
    const std::string_view block(buffer.get(), kept + count);
    const std::size_t at = block.find(marker);
    if (at != std::string_view::npos) return bufferStart + at;
    const std::size_t keep = std::min(carried, block.size());
    bufferStart += block.size() - keep;
    std::memmove(buffer.get(), buffer.get() + block.size() - keep, keep);
    kept = keep;
  }
  return std::nullopt;
}

std::string ScriptWindow(std::string_view script) {
  std::string window(script.substr(0, kScriptWindow));
  window.resize(kScriptWindow, '\0');
  return window;
}

std::string ReadScriptWindow(ByteReader& file, std::uint64_t start) {
  const std::uint64_t size = file.Size();
  if (start >= size) return ScriptWindow("");
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(kScriptWindow, size - start)), '\0');
  file.ReadAt(start, bytes);
  return ScriptWindow(bytes);
}

}  // namespace corvane::layout
