// Files packed into a program after its script window, and the small fixed
// footer at the file's end from which the runner finds them:
//
//   runner image | marker | script window | mark | file bytes ... | table | footer
//
// The mark (kFilesMark) tells packed data from the rest of a long script
// packed whole and from bytes that another builder appended: a program
// with the mark and no valid footer at its end is damaged (cut short, or
// lengthened). Programs packed before the mark existed have their file
// bytes right after the window; they are read as before.
//
// Footer (kFooterSize bytes, numbers little-endian): the magic "CVRFILES",
// the version (u32), the table's offset from the file's start (u64), the
// table's size (u64), and the CRC-32 of the table followed by the footer's
// first 28 bytes (u32).
// Table: the number of files (u32), then for each file the name's length
// (u16), the name (8-bit text, "/" between folders), the offset of its bytes
// from the file's start (u64) and their size (u64).
//
// Every offset and size is checked against the file's length before anything
// is read, so a damaged program never has anything outside its file read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_reader.h"

namespace corvane::layout {

inline constexpr std::string_view kFilesMark{"\0CVRDATA", 8};
inline constexpr std::string_view kFooterMagic = "CVRFILES";
inline constexpr std::uint32_t kFooterVersion = 1;
inline constexpr std::size_t kFooterSize = 32;

// The limits that the packer keeps and the runner checks.
inline constexpr std::uint64_t kMaxPackedTotal = 64ull * 1024 * 1024;
inline constexpr std::size_t kMaxFiles = 1024;
inline constexpr std::size_t kMaxNameLength = 255;
inline constexpr std::size_t kTableEntryFixedSize = 2 + 8 + 8;
inline constexpr std::size_t kMaxTableSize = 4 + kMaxFiles * (kTableEntryFixedSize + kMaxNameLength);

// Why a name cannot be packed; nothing when it is plain: not empty, at most
// kMaxNameLength bytes, no control character, no backslash, not absolute,
// and no folder in it that is empty, "." or "..".
std::optional<std::string> WhyNotPlain(std::string_view name);

// The name under which a script's name is looked up: "\\" taken as "/".
std::string PackedName(std::string_view scriptName);

struct PackedFile {
  std::string name;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

enum class PackedState {
  None,     // no mark and no footer: a program without packed files
  Read,     // the footer and the table were read
  Damaged,  // the mark without a valid footer at the end, or a footer that is cut, damaged or of another version
};

struct PackedFiles {
  PackedState state = PackedState::None;
  std::vector<PackedFile> files;

  // The file that a script's name gives, exactly (letter case counts), with
  // "\" taken as "/"; nothing when no such file is packed.
  const PackedFile* Find(std::string_view scriptName) const;
};

// The files listed by the footer at the file's end, for a program whose
// script window ends at windowEnd. Their bytes must lie after the window
// (and after the mark, where there is one) and before the table; a footer
// that breaks any rule, and a mark with no footer after it, give Damaged
// and no files. A file that ends inside the mark counts as one cut short.
PackedFiles ReadPackedFiles(ByteReader& file, std::uint64_t windowEnd);

// The packed file's bytes, read from the file; nothing when the file has
// become too short for them.
std::optional<std::string> ReadPackedFile(ByteReader& file, const PackedFile& packed);

}  // namespace corvane::layout
