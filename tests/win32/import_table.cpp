/*
 * Loads a whole 64-bit Windows program into memory and follows its headers to the import
 * directory, collecting the DLL names found there. The constructor checks the signatures and notes
 * where the headers lie, and the walk over the imports builds on those positions. The directory
 * holds addresses in the loaded image, so each is turned into a file offset through the section
 * table before it is read. Malformed input ends in a std::runtime_error.
 */
#include "tests/win32/import_table.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace corvane::testing {
namespace {

constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr std::size_t kImportDirectory = 1;
constexpr std::size_t kDataDirectoriesAt = 112;  // in a PE32+ optional header
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kImportDescriptorSize = 20;

class PeFile {
 public:
  explicit PeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), {});
    // The size check covers the field at 0x3C read next, which ends at 0x40. A file that could not
    // be opened leaves no bytes and fails here too.
    if (bytes_.size() < 0x40 || bytes_.compare(0, 2, "MZ") != 0) Fail("no MZ header");
    const uint32_t pe = Read<uint32_t>(0x3C);
    // The explicit length keeps the two NULs, which are part of the signature.
    if (bytes_.compare(At(pe, 4), 4, std::string("PE\0\0", 4)) != 0) Fail("no PE signature");
    const std::size_t coff = pe + 4;
    sections_ = Read<uint16_t>(coff + 2);
    optional_ = coff + 20;
    // The optional header's size varies and is stored in the COFF header, so the section table's
    // start is computed from it.
    sectionTable_ = optional_ + Read<uint16_t>(coff + 16);
    if (Read<uint16_t>(optional_) != kPe32PlusMagic) Fail("not a 64-bit program");
  }

  std::vector<std::string> ImportedDlls() const {
    const std::size_t directory = optional_ + kDataDirectoriesAt + kImportDirectory * 8;
    std::size_t descriptor = FileOffset(Read<uint32_t>(directory));
    std::vector<std::string> names;
    for (;; descriptor += kImportDescriptorSize) {
      const uint32_t nameRva = Read<uint32_t>(descriptor + 12);
      // A descriptor without a name address marks the end of the table, which stores no count.
      if (nameRva == 0) return names;
      names.push_back(String(FileOffset(nameRva)));
    }
  }

 private:
  [[noreturn]] static void Fail(const std::string& why) { throw std::runtime_error("not a PE program: " + why); }

  std::size_t At(std::size_t offset, std::size_t length) const {
    // Checking the offset first keeps the subtraction from wrapping. With 100 bytes, offset 98 and
    // length 4, only 2 remain and the read is refused.
    if (offset > bytes_.size() || length > bytes_.size() - offset) Fail("truncated");
    return offset;
  }

  template <typename Number>
  Number Read(std::size_t offset) const {
    Number number;
    // Copied because the offset need not be aligned for the number's type.
    std::memcpy(&number, bytes_.data() + At(offset, sizeof number), sizeof number);
    return number;
  }

  std::string String(std::size_t offset) const {
    const std::size_t end = bytes_.find('\0', At(offset, 1));
    if (end == std::string::npos) Fail("unterminated name");
    return bytes_.substr(offset, end - offset);
  }

  // Where the section that holds the address keeps it in the file.
  std::size_t FileOffset(uint32_t rva) const {
    for (std::size_t i = 0; i < sections_; ++i) {
      const std::size_t header = sectionTable_ + i * kSectionHeaderSize;
      const uint32_t virtualSize = Read<uint32_t>(header + 8);
      const uint32_t virtualAddress = Read<uint32_t>(header + 12);
      const uint32_t rawData = Read<uint32_t>(header + 20);
      // With a section at address 0x2000 kept at 0x600 in the file, address 0x2010 is found at
      // 0x610.
      if (rva >= virtualAddress && rva < virtualAddress + virtualSize) return rawData + (rva - virtualAddress);
    }
    Fail("address outside every section");
  }

  std::string bytes_;
  std::size_t sections_ = 0;
  std::size_t optional_ = 0;
  std::size_t sectionTable_ = 0;
};

}  // namespace

std::vector<std::string> ImportedDlls(const std::filesystem::path& program) { return PeFile(program).ImportedDlls(); }

}  // namespace corvane::testing
