/*
 * Lays out what follows the script window in one pass: as each file's bytes join the tail, the
 * table notes where they begin. The footer comes last, since it needs the table's final place,
 * size and checksum.
 */
#include "startup/packed_files_writer.h"

#include "startup/crc32.h"
#include "startup/little_endian.h"
#include "startup/packed_files.h"

namespace corvane::layout {

std::string PackedTail(std::uint64_t windowEnd, const std::vector<FileToPack>& files) {
  const std::uint64_t dataStart = windowEnd + kFilesMark.size();
  std::string tail;
  std::string table;
  AppendLittleEndian(table, static_cast<std::uint32_t>(files.size()));
  for (const auto& file : files) {
    AppendLittleEndian(table, static_cast<std::uint16_t>(file.name.size()));
    table += file.name;
    // The tail holds just the earlier files here: with windowEnd 1000 and a first file of 5 bytes,
    // the second begins at 1008 + 5 = 1013.
    AppendLittleEndian(table, static_cast<std::uint64_t>(dataStart + tail.size()));
    AppendLittleEndian(table, static_cast<std::uint64_t>(file.bytes.size()));
    tail += file.bytes;
  }
  std::string footer(kFooterMagic);
  AppendLittleEndian(footer, kFooterVersion);
  AppendLittleEndian(footer, static_cast<std::uint64_t>(dataStart + tail.size()));
  AppendLittleEndian(footer, static_cast<std::uint64_t>(table.size()));
  AppendLittleEndian(footer, Crc32(table + footer));
  return std::string(kFilesMark) + tail + table + footer;
}

}  // namespace corvane::layout
