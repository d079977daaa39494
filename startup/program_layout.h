// Where the script lies in a program file: after the first marker, in a
// window of a fixed number of bytes. The file is read in blocks, and never
// further than the window. What may follow the window is packed_files.h's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/byte_reader.h"

namespace corvane::layout {

// How many bytes after the marker make up the script.
inline constexpr std::size_t kScriptWindow = 1000;

// How much of the file one read takes while looking for the marker.
inline constexpr std::size_t kBlockSize = 64 * 1024;

// Where the first occurrence of the bytes (the marker) begins, counted from
// 0; nothing when the file holds none. Reads from the start in blocks and
// stops at the block that completes the first occurrence.
std::optional<std::uint64_t> FindFirst(ByteReader& file, std::string_view marker);

// The first value that look gives for a block of the bytes from 0 up to
// end; each block after the first begins with the last `overlap` bytes of
// the one before, so that what look searches for (at most overlap + 1
// bytes long) is seen whole even where two blocks meet. Nothing when look
// gives nothing for any block.
template <class Found>
std::optional<Found> FirstInBlocks(ByteReader& file, std::uint64_t end, std::size_t overlap,
                                   std::optional<Found> (*look)(std::string_view block)) {
  std::string buffer;
  for (std::uint64_t next = 0; next < end;) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, end - next));
    const std::size_t kept = buffer.size();
    buffer.resize(kept + count);
    file.ReadAt(next, std::span<char>(buffer.data() + kept, count));
    next += count;
    if (auto found = look(buffer)) return found;
    buffer.erase(0, buffer.size() - std::min(overlap, buffer.size()));
  }
  return std::nullopt;
}

// The first kScriptWindow characters of the text, NUL-padded where it ends
// sooner: the script as the runner runs it.
std::string ScriptWindow(std::string_view script);

// The script window of the bytes from the offset on.
std::string ReadScriptWindow(ByteReader& file, std::uint64_t start);

}  // namespace corvane::layout
