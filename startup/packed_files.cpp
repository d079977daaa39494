/*
 * Finds, checks and reads the files packed behind the script window. ReadPackedFiles looks for a
 * mark after the window and a footer at the end of the file; the footer leads to the table, whose
 * checksum, bounds and names must hold before its entries are handed out. One broken rule drops
 * the whole table, so a partial list never comes back. Contents are read later, by ReadPackedFile,
 * from offsets that count from the start of the program file.
 */
#include "startup/packed_files.h"

#include <algorithm>
#include <set>

#include "startup/crc32.h"
#include "startup/little_endian.h"

namespace corvane::layout {
namespace {

std::string ReadBytes(ByteReader& file, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  file.ReadAt(offset, std::span<char>(bytes.data(), count));
  return bytes;
}

// Takes the table's pieces from the front; every take checks what is left.
class TableCursor {
 public:
  explicit TableCursor(std::string_view table) : rest_(table) {}

  template <typename Number>
  std::optional<Number> Take() {
    // Too few bytes left take nothing and leave the cursor where it was.
    if (rest_.size() < sizeof(Number)) return std::nullopt;
    const Number value = ReadLittleEndian<Number>(rest_);
    rest_.remove_prefix(sizeof(Number));
    return value;
  }

  std::optional<std::string_view> TakeBytes(std::size_t count) {
    if (rest_.size() < count) return std::nullopt;
    const std::string_view bytes = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return bytes;
  }

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// One entry of the table, or nothing when it breaks a rule: its bytes must
// lie within [dataStart, dataEnd).
std::optional<PackedFile> TakeEntry(TableCursor& cursor, std::uint64_t dataStart, std::uint64_t dataEnd) {
  const auto nameLength = cursor.Take<std::uint16_t>();
  if (!nameLength) return std::nullopt;
  // A take that fails here does not stop the next ones; the test below refuses the entry whatever
  // they gave.
  const auto name = cursor.TakeBytes(*nameLength);
  const auto offset = cursor.Take<std::uint64_t>();
  const auto size = cursor.Take<std::uint64_t>();
  if (!name || !offset || !size || WhyNotPlain(*name)) return std::nullopt;
  // The size is compared with the room left, because offset plus size could wrap round. With data
  // from 100 to 200, offset 150 and size 50 pass, while size 51 is refused.
  if (*offset < dataStart || *offset > dataEnd || *size > dataEnd - *offset) return std::nullopt;
  // The name is copied, since the view points into table text that ReadTable drops on return.
  return PackedFile{std::string(*name), *offset, *size};
}

std::optional<std::vector<PackedFile>> ParseTable(std::string_view table, std::uint64_t dataStart,
                                                  std::uint64_t dataEnd) {
  TableCursor cursor(table);
  const auto count = cursor.Take<std::uint32_t>();
  if (!count || *count > kMaxFiles) return std::nullopt;
  std::vector<PackedFile> files;
  std::set<std::string, std::less<>> names;
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto entry = TakeEntry(cursor, dataStart, dataEnd);
    // The insertion fails for a name already seen, so names are unique in an accepted table.
    if (!entry || !names.insert(entry->name).second) return std::nullopt;
    total += entry->size;
    if (total > kMaxPackedTotal) return std::nullopt;
    files.push_back(std::move(*entry));
  }
  // Bytes left over after the last entry break the table too.
  if (!cursor.AtEnd()) return std::nullopt;
  return files;
}

// The files of a footer whose magic is there; nothing when any rule is broken.
std::optional<std::vector<PackedFile>> ReadTable(ByteReader& file, std::uint64_t dataStart, std::string_view footer) {
  const std::uint64_t footerStart = file.Size() - kFooterSize;
  const auto version = ReadLittleEndian<std::uint32_t>(footer.substr(8));
  const auto tableOffset = ReadLittleEndian<std::uint64_t>(footer.substr(12));
  const auto tableSize = ReadLittleEndian<std::uint64_t>(footer.substr(20));
  const auto checksum = ReadLittleEndian<std::uint32_t>(footer.substr(28));
  // The size is capped before memory is taken for the table. The next test compares it with
  // footerStart first, so that the subtraction cannot wrap: a footer at 1000 and a table of 200
  // bytes need an offset of 800.
  if (version != kFooterVersion || tableSize > kMaxTableSize) return std::nullopt;
  // The table lies right before the footer, after the script window.
  if (tableSize > footerStart || tableOffset != footerStart - tableSize || tableOffset < dataStart) return std::nullopt;
  const std::string table = ReadBytes(file, tableOffset, static_cast<std::size_t>(tableSize));
  // The checksum covers the table followed by the footer without its last four bytes.
  if (Crc32(table + std::string(footer.substr(0, kFooterSize - 4))) != checksum) return std::nullopt;
  return ParseTable(table, dataStart, tableOffset);
}

// Whether the bytes from the offset on are the mark, or as much of it as the
// file still holds.
bool MarkedAt(ByteReader& file, std::uint64_t offset) {
  // With no bytes left, the comparison below would match an empty text and report a mark.
  if (offset >= file.Size()) return false;
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kFilesMark.size(), file.Size() - offset));
  return kFilesMark.starts_with(ReadBytes(file, offset, count));
}

}  // namespace

std::optional<std::string> WhyNotPlain(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameLength) return "the name is longer than " + std::to_string(kMaxNameLength) + " bytes";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "the name holds a control character";
    // Find turns backslashes into slashes before it compares, so a stored name with one could
    // never be found.
    if (c == '\\') return "the name holds a backslash; folders are separated by /";
  }
  if (name.front() == '/') return "the name is absolute";
  // The bound includes the size itself to catch a trailing slash: for "a/" the second round starts
  // at 2, finds an empty part and refuses the name.
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return "the name climbs out of its folder (..)";
    if (part.empty() || part == ".") return "the name has an empty or \".\" folder in it";
    start = end + 1;
  }
  return std::nullopt;
}

std::string PackedName(std::string_view scriptName) {
  std::string name(scriptName);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// The comparison heeds case. The pointer leads into the files vector and lasts only while that is
// unchanged.
const PackedFile* PackedFiles::Find(std::string_view scriptName) const {
  const std::string name = PackedName(scriptName);
  for (const auto& file : files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

PackedFiles ReadPackedFiles(ByteReader& file, std::uint64_t windowEnd) {
  const bool marked = MarkedAt(file, windowEnd);
  // Without the mark, a missing footer is a program without packed files.
  const PackedState withoutFooter = marked ? PackedState::Damaged : PackedState::None;
  const std::uint64_t dataStart = marked ? windowEnd + kFilesMark.size() : windowEnd;
  if (file.Size() < kFooterSize) return {withoutFooter, {}};
  const std::string footer = ReadBytes(file, file.Size() - kFooterSize, kFooterSize);
  if (!footer.starts_with(kFooterMagic)) return {withoutFooter, {}};
  auto files = ReadTable(file, dataStart, footer);
  // Once the footer's magic is there, a bad table counts as damage even without the mark.
  if (!files) return {PackedState::Damaged, {}};
  return {PackedState::Read, std::move(*files)};
}

std::optional<std::string> ReadPackedFile(ByteReader& file, const PackedFile& packed) {
  // Tested again against the file at hand, with the size capped before memory is taken for the
  // contents.
  if (packed.size > kMaxPackedTotal || packed.offset > file.Size() || packed.size > file.Size() - packed.offset) {
    return std::nullopt;
  }
  return ReadBytes(file, packed.offset, static_cast<std::size_t>(packed.size));
}

}  // namespace corvane::layout
