// The program layout on arbitrary file bytes: the marker, the script window,
// the footer and the table of packed files are read without a single read
// outside the file, and every file found lies between the script window and
// the table. An input whose first byte is odd has its footer's checksum
// made right first, so that the table's own rules are reached as well. An
// input whose first byte has its second bit set also packs its rest as a
// program with one file, as the packer does, and cuts it short where the
// input says: cut anywhere after the script window, it is damaged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "startup/crc32.h"
#include "startup/little_endian.h"
#include "startup/packed_files.h"
#include "startup/packed_files_writer.h"
#include "startup/program_layout.h"

namespace {

using namespace corvane;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

class FuzzFile : public ByteReader {
 public:
  explicit FuzzFile(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  void ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset > bytes_.size() || buffer.size() > bytes_.size() - offset) Fail("read outside the file");
    if (!buffer.empty()) std::memcpy(buffer.data(), bytes_.data() + offset, buffer.size());
  }

 private:
  std::string_view bytes_;
};

// Sets the checksum that the footer's table offset and size call for, where
// they lie inside the file.
void Seal(std::string& bytes) {
  if (bytes.size() < layout::kFooterSize) return;
  const std::size_t footer = bytes.size() - layout::kFooterSize;
  const std::string_view fields = std::string_view(bytes).substr(footer);
  const auto tableOffset = layout::ReadLittleEndian<std::uint64_t>(fields.substr(12));
  const auto tableSize = layout::ReadLittleEndian<std::uint64_t>(fields.substr(20));
  if (tableOffset > footer || tableSize != footer - tableOffset) return;
  const std::string covered = bytes.substr(tableOffset, tableSize) + std::string(fields.substr(0, 28));
  std::string checksum;
  layout::AppendLittleEndian(checksum, Crc32(covered));
  bytes.replace(footer + 28, 4, checksum);
}

// The input's first two bytes pick the cut, the rest is the packed file.
void CheckCutShort(std::string_view input) {
  if (input.size() < 2) return;
  const auto cutPick = layout::ReadLittleEndian<std::uint16_t>(input);
  const std::string fileBytes(input.substr(2));
  // A footer of its own inside the file could be found at a cut; the
  // packer packs such files, but what a cut then gives is no rule.
  if (fileBytes.find(layout::kFooterMagic) != std::string::npos) return;
  std::string program = "runner |*CVR*|" + layout::ScriptWindow("picture(\"f\")");
  const std::uint64_t windowEnd = program.size();
  program += layout::PackedTail(windowEnd, {{"f", fileBytes}});
  const std::size_t cut = cutPick % (program.size() + 1);
  FuzzFile file(std::string_view(program).substr(0, cut));
  const auto packed = layout::ReadPackedFiles(file, windowEnd);
  if (cut == program.size()) {
    if (packed.state != layout::PackedState::Read || packed.files.size() != 1) Fail("whole program not read");
    if (layout::ReadPackedFile(file, packed.files[0]) != fileBytes) Fail("file read otherwise");
  } else if (cut > windowEnd) {
    if (packed.state != layout::PackedState::Damaged || !packed.files.empty()) Fail("cut short, not damaged");
  } else if (packed.state != layout::PackedState::None) {
    Fail("cut before the mark, yet files");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 2) CheckCutShort(bytes);
  if (data[0] & 1) Seal(bytes);
  FuzzFile file(bytes);

  const auto marker = layout::FindFirst(file, "|*CVR*|");
  const std::uint64_t scriptStart = marker ? *marker + 7 : bytes.size();
  if (layout::ReadScriptWindow(file, scriptStart).size() != layout::kScriptWindow) Fail("window of another size");

  const std::uint64_t dataStart = scriptStart + layout::kScriptWindow;
  const auto packed = layout::ReadPackedFiles(file, dataStart);
  if (packed.state != layout::PackedState::Read && !packed.files.empty()) Fail("files from a damaged footer");
  const std::uint64_t tableStart = bytes.size() >= layout::kFooterSize ? bytes.size() - layout::kFooterSize : 0;
  for (const auto& packedFile : packed.files) {
    if (packedFile.offset < dataStart || packedFile.offset + packedFile.size > tableStart) Fail("file out of place");
    if (packed.Find(packedFile.name) != &packedFile) Fail("name not found");
    const auto contents = layout::ReadPackedFile(file, packedFile);
    if (!contents || contents->size() != packedFile.size) Fail("file not read");
  }
  return 0;
}
