// Where the script lies in a program file: after the first marker, in a
// window of a fixed number of bytes. The file is read in blocks, and never
// further than the window. What may follow the window is packed_files.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The first kScriptWindow characters of the text, NUL-padded where it ends
// sooner: the script as the runner runs it.
std::string ScriptWindow(std::string_view script);

// The script window of the bytes from the offset on.
std::string ReadScriptWindow(ByteReader& file, std::uint64_t start);

}  // namespace corvane::layout
