// The program layout read as the runner reads its own file: where the script
// lies, which files are packed after it, and what a damaged or foreign tail
// gives. Every read goes through a file that refuses to be read outside
// itself.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "startup/crc32.h"
#include "startup/little_endian.h"
#include "startup/packed_files.h"
#include "startup/packed_files_writer.h"
#include "startup/program_layout.h"
#include "startup/runner_stamp.h"
#include "tests/support/memory_file.h"

namespace corvane::testing {
namespace {

using namespace std::string_literals;
using layout::FileToPack;
using layout::kBlockSize;
using layout::kFooterSize;
using layout::kScriptWindow;
using layout::PackedState;

const std::string kMarker = "|*CVR*|";
const std::string kImage = "\x7f" "ELF\0\xff runner image |*CV"s;

std::optional<std::uint64_t> MarkerIn(const std::string& bytes) {
  MemoryFile file(bytes);
  return layout::FindFirst(file, kMarker);
}

TEST(ProgramLayout, FindsTheFirstMarker) {
  const std::string filler(kBlockSize, 'x');
  const struct {
    std::string bytes;
    std::optional<std::uint64_t> at;
  } cases[] = {
      {"", std::nullopt},
      {kImage, std::nullopt},
      {kImage + "|*CVR*", std::nullopt},
      {kImage + "|*cvr*|script", std::nullopt},
      {kMarker, 0},
      {kImage + kMarker, kImage.size()},
      {kImage + kMarker + "a" + kMarker, kImage.size()},
      // Split between two blocks, at every place, and whole in the second.
      {filler.substr(3) + kMarker, kBlockSize - 3},
      {filler.substr(1) + kMarker, kBlockSize - 1},
      {filler.substr(6) + kMarker, kBlockSize - 6},
      {filler + kMarker, kBlockSize},
      {filler + filler + "|*CVR" + filler + kMarker, 3 * kBlockSize + 5},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkerIn(c.bytes), c.at) << c.bytes.size();
}

TEST(ProgramLayout, StopsReadingAtTheBlockThatHoldsTheMarker) {
  // A 2 GB tail, as an author's mistake or a damaged copy gives one.
  const std::uint64_t twoGigabytes = 2ull << 30;
  MemoryFile file(kImage + kMarker + "caption(\"x\")", twoGigabytes);
  ASSERT_EQ(layout::FindFirst(file, kMarker), kImage.size());
  EXPECT_LE(file.furthest(), kBlockSize);
  const std::string window = layout::ReadScriptWindow(file, kImage.size() + kMarker.size());
  EXPECT_EQ(window, "caption(\"x\")" + std::string(kScriptWindow - 12, '\0'));
  EXPECT_LE(file.bytesRead(), kBlockSize + kScriptWindow);
}

// The runner's stamp as the packer looks for it in a runner of any size:
// in blocks, up to where the runner's image ends.
std::optional<RunnerStamp> StampIn(const std::string& bytes, std::uint64_t end) {
  MemoryFile file(bytes);
  return layout::FirstInBlocks<RunnerStamp>(file, end, 256, FindRunnerStamp);
}

TEST(ProgramLayout, FindsAStampInBlocksWhereverTwoBlocksMeet) {
  const std::string stamp = "CORVANE-RUNNER linux 1.2.3"s + '\0';
  const std::string filler(kBlockSize, 'x');
  for (const std::size_t before : {std::size_t{1}, std::size_t{10}, stamp.size() - 1, stamp.size()}) {
    const std::string bytes = filler.substr(before) + stamp + "rest";
    const auto found = StampIn(bytes, bytes.size());
    ASSERT_TRUE(found) << before;
    EXPECT_EQ(found->version, "1.2.3") << before;
  }
  const std::string far = filler + filler + filler + stamp;
  EXPECT_TRUE(StampIn(far, far.size()));
  // Past the image's end the stamp is no runner's: a script may hold one.
  EXPECT_FALSE(StampIn(far, far.size() - 1));
  EXPECT_FALSE(StampIn(filler + "CORVANE-RUNNER linux 1.2.3", filler.size() + 26));
}

TEST(ProgramLayout, ScriptWindowIsPaddedOrCut) {
  const std::string script = "caption(\"x\")\r\n";
  const std::string longScript(kScriptWindow + 5, 'a');
  const struct {
    std::string after;
    std::string window;
  } cases[] = {
      {"", std::string(kScriptWindow, '\0')},
      {script, script + std::string(kScriptWindow - script.size(), '\0')},
      {longScript, longScript.substr(0, kScriptWindow)},
  };
  for (const auto& c : cases) {
    MemoryFile file(kImage + kMarker + c.after);
    EXPECT_EQ(layout::ReadScriptWindow(file, kImage.size() + kMarker.size()), c.window);
    EXPECT_LE(file.furthest(), kImage.size() + kMarker.size() + kScriptWindow);
  }
}

// A program as the packer makes it with files added.
std::string ProgramWith(const std::vector<FileToPack>& files, const std::string& script = "picture(\"sky.png\")") {
  std::string program = kImage + kMarker + script;
  program.resize(kImage.size() + kMarker.size() + kScriptWindow, '\0');
  return program + layout::PackedTail(program.size(), files);
}

// Where the script window ends, and where a program packed before the mark
// existed has its file bytes.
const std::uint64_t kDataStart = kImage.size() + kMarker.size() + kScriptWindow;
const std::size_t kMarkSize = layout::kFilesMark.size();

layout::PackedFiles PackedIn(const std::string& bytes) {
  MemoryFile file(bytes);
  return layout::ReadPackedFiles(file, kDataStart);
}

TEST(PackedFiles, ReadBackAsPacked) {
  const std::vector<FileToPack> files{{"sky.png", "PNG bytes"}, {"art/logo.ico", "ICO\0bytes"s}, {"empty", ""}};
  MemoryFile file(ProgramWith(files));
  const auto packed = layout::ReadPackedFiles(file, kDataStart);
  ASSERT_EQ(packed.state, PackedState::Read);
  ASSERT_EQ(packed.files.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(packed.files[i].name, files[i].name);
    EXPECT_EQ(layout::ReadPackedFile(file, packed.files[i]), files[i].bytes);
  }
}

TEST(PackedFiles, FooterLayoutStaysAsProgramsHoldIt) {
  const std::string tail = layout::PackedTail(100, {{"a/b", "xyz"}});
  const std::string table = "\x01\0\0\0" "\x03\0" "a/b" "\x6c\0\0\0\0\0\0\0" "\x03\0\0\0\0\0\0\0"s;
  const std::string fields = "CVRFILES" "\x01\0\0\0" "\x6f\0\0\0\0\0\0\0" "\x19\0\0\0\0\0\0\0"s;
  std::string checksum;
  layout::AppendLittleEndian(checksum, Crc32(table + fields));
  EXPECT_EQ(tail, "\0CVRDATA"s + "xyz" + table + fields + checksum);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

// A program whose table is the given bytes, with a footer that fits them, so
// that only the table's own rules can fail. Laid out as before the mark
// existed: the data right after the script window.
std::string ProgramWithTable(const std::string& data, const std::string& table) {
  std::string program = kImage + kMarker;
  program.resize(kDataStart, '\0');
  program += data;
  std::string footer(layout::kFooterMagic);
  layout::AppendLittleEndian(footer, layout::kFooterVersion);
  layout::AppendLittleEndian(footer, static_cast<std::uint64_t>(program.size()));
  layout::AppendLittleEndian(footer, static_cast<std::uint64_t>(table.size()));
  layout::AppendLittleEndian(footer, Crc32(table + footer));
  return program + table + footer;
}

std::string Entry(const std::string& name, std::uint64_t offset, std::uint64_t size) {
  std::string entry;
  layout::AppendLittleEndian(entry, static_cast<std::uint16_t>(name.size()));
  entry += name;
  layout::AppendLittleEndian(entry, offset);
  layout::AppendLittleEndian(entry, size);
  return entry;
}

std::string Count(std::uint32_t count) {
  std::string bytes;
  layout::AppendLittleEndian(bytes, count);
  return bytes;
}

TEST(PackedFiles, ProgramWithoutFooterHasNoneAndSaysNothing) {
  const std::string cases[] = {
      "",
      kImage + kMarker,
      kImage + kMarker + "picture(\"sky.png\")\r\n",
      kImage + kMarker + std::string(5000, 'a'),
      // A long script packed whole, as long as a program with files.
      kImage + kMarker + std::string(kScriptWindow, 'a') + std::string(500, 'b'),
      // Cut before the mark: nothing tells it from a program without files.
      ProgramWith({{"sky.png", "PNG"}}).substr(0, kDataStart),
      // Packed before the mark existed, and cut short or lengthened since.
      ProgramWithTable("PNG", Count(1) + Entry("sky.png", kDataStart, 3)).substr(0, kDataStart + 10),
      ProgramWithTable("PNG", Count(1) + Entry("sky.png", kDataStart, 3)) + "appended",
  };
  for (const auto& bytes : cases) {
    const auto packed = PackedIn(bytes);
    EXPECT_EQ(packed.state, PackedState::None) << bytes.size();
    EXPECT_TRUE(packed.files.empty());
  }
}

// The mark after the window says that files follow: a program cut anywhere
// after it, or with bytes after its footer, is damaged.
TEST(PackedFiles, MarkedProgramWithoutItsFooterAtTheEndIsDamaged) {
  const std::string whole = ProgramWith({{"sky.png", std::string(6000, 'P')}, {"logo.ico", "ICO"}});
  ASSERT_EQ(PackedIn(whole).state, PackedState::Read);
  const std::string cases[] = {
      whole.substr(0, kDataStart + 1),
      whole.substr(0, kDataStart + kMarkSize - 1),
      whole.substr(0, kDataStart + kMarkSize),
      whole.substr(0, whole.size() - 1),
      whole.substr(0, whole.size() - 10),
      whole.substr(0, whole.size() - 100),
      whole.substr(0, whole.size() - 1000),
      whole.substr(0, whole.size() - 5000),
      whole + "appended by another builder",
      whole + std::string(kFooterSize, '\0'),
      whole + whole.substr(whole.size() - kFooterSize),
  };
  for (const auto& bytes : cases) {
    const auto packed = PackedIn(bytes);
    EXPECT_EQ(packed.state, PackedState::Damaged) << bytes.size() - whole.size();
    EXPECT_TRUE(packed.files.empty());
  }
}

// The bytes with one byte changed.
std::string WithByte(std::string bytes, std::size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

TEST(PackedFiles, DamagedFooterGivesNoFiles) {
  const std::string good = ProgramWith({{"sky.png", "PNG bytes"}});
  const std::size_t footer = good.size() - kFooterSize;
  const std::string cases[] = {
      WithByte(good, footer + 8, '\x02'),                  // another version
      WithByte(good, footer + 12, good[footer + 12] + 1),  // table offset
      WithByte(good, footer + 19, '\x7f'),                 // table offset far outside the file
      WithByte(good, footer + 20, good[footer + 20] + 1),  // table size
      WithByte(good, footer + 27, '\x40'),                 // table size far outside the file
      WithByte(good, footer + 28, good[footer + 28] ^ 1),  // checksum
      WithByte(good, footer - 1, '\x01'),                  // the table's last byte
      WithByte(good, kDataStart + kMarkSize + 9 + 6, 'X'),  // a letter of a name
      // The whole footer of a longer program, after a shorter one's files.
      ProgramWith({{"sky.png", "P"}}).substr(0, kDataStart + kMarkSize + 1) +
          ProgramWith({{"sky.png", std::string(100, 'P')}}).substr(kDataStart + kMarkSize + 100),
  };
  for (const auto& bytes : cases) {
    const auto packed = PackedIn(bytes);
    EXPECT_EQ(packed.state, PackedState::Damaged);
    EXPECT_TRUE(packed.files.empty());
  }
}

// The program with its footer's version set, and the checksum made right
// again, so that only the version can tell it from the packer's own.
std::string WithFooterVersion(std::string program, std::uint32_t version) {
  const std::size_t footer = program.size() - kFooterSize;
  std::string field;
  layout::AppendLittleEndian(field, version);
  program.replace(footer + 8, field.size(), field);
  const auto tableSize = layout::ReadLittleEndian<std::uint64_t>(std::string_view(program).substr(footer + 20));
  const std::string table = program.substr(footer - tableSize, tableSize);
  std::string checksum;
  layout::AppendLittleEndian(checksum, Crc32(table + program.substr(footer, kFooterSize - 4)));
  program.replace(footer + 28, checksum.size(), checksum);
  return program;
}

TEST(PackedFiles, FooterOfAnotherVersionIsDamagedThoughItsChecksumIsRight) {
  const std::string good = ProgramWith({{"sky.png", "PNG bytes"}});
  const struct {
    std::uint32_t version;
    PackedState state;
  } cases[] = {
      {layout::kFooterVersion, PackedState::Read},
      {layout::kFooterVersion + 1, PackedState::Damaged},
      {0, PackedState::Damaged},
      {0xFFFFFFFF, PackedState::Damaged},
  };
  for (const auto& c : cases) {
    const auto packed = PackedIn(WithFooterVersion(good, c.version));
    EXPECT_EQ(packed.state, c.state) << "version " << c.version;
    EXPECT_EQ(packed.files.empty(), c.state != PackedState::Read) << "version " << c.version;
  }
}

TEST(PackedFiles, TableMustKeepEveryFileInsideTheFile) {
  const std::string data(16, 'd');
  const std::uint64_t end = kDataStart + data.size();
  const struct {
    std::string table;
    PackedState state;
  } cases[] = {
      {Count(0), PackedState::Read},
      {Count(1) + Entry("a", kDataStart, 16), PackedState::Read},
      {Count(2) + Entry("a", kDataStart, 8) + Entry("b", kDataStart + 8, 8), PackedState::Read},
      {Count(1) + Entry("a", end, 0), PackedState::Read},
      {"", PackedState::Damaged},
      {Count(1), PackedState::Damaged},
      {Count(1) + Entry("a", kDataStart, 16) + "x", PackedState::Damaged},
      {Count(2) + Entry("a", kDataStart, 16), PackedState::Damaged},
      {Count(0xFFFFFFFF) + Entry("a", kDataStart, 16), PackedState::Damaged},
      // Inside the script window, into the table, beyond the file.
      {Count(1) + Entry("a", kDataStart - 1, 1), PackedState::Damaged},
      {Count(1) + Entry("a", kDataStart, 17), PackedState::Damaged},
      {Count(1) + Entry("a", end + 1, 0), PackedState::Damaged},
      {Count(1) + Entry("a", 0xFFFFFFFFFFFFFFF0ull, 0x20), PackedState::Damaged},
      {Count(1) + Entry("a", kDataStart, 0xFFFFFFFFFFFFFFFFull), PackedState::Damaged},
      // Names that the packer never writes.
      {Count(2) + Entry("a", kDataStart, 1) + Entry("a", kDataStart, 1), PackedState::Damaged},
      {Count(1) + Entry("../a", kDataStart, 1), PackedState::Damaged},
      {Count(1) + Entry("", kDataStart, 1), PackedState::Damaged},
      {Count(1) + Entry("a\nb", kDataStart, 1), PackedState::Damaged},
  };
  for (const auto& c : cases) {
    MemoryFile file(ProgramWithTable(data, c.table));
    const auto packed = layout::ReadPackedFiles(file, kDataStart);
    EXPECT_EQ(packed.state, c.state) << ::testing::PrintToString(c.table);
  }
}

TEST(PackedFiles, TotalOverTheLimitIsDamaged) {
  const std::uint64_t half = layout::kMaxPackedTotal / 2 + 1;
  const std::string data(half, 'd');
  const auto twice = Count(2) + Entry("a", kDataStart, half) + Entry("b", kDataStart, half);
  const auto once = Count(1) + Entry("a", kDataStart, half);
  EXPECT_EQ(PackedIn(ProgramWithTable(data, twice)).state, PackedState::Damaged);
  EXPECT_EQ(PackedIn(ProgramWithTable(data, once)).state, PackedState::Read);
}

TEST(PackedFiles, FileThatBecameShorterIsNotRead) {
  const layout::PackedFile beyond{"a", 10, 20};
  MemoryFile file(std::string(25, 'x'));
  EXPECT_EQ(layout::ReadPackedFile(file, beyond), std::nullopt);
}

TEST(PackedFiles, ScriptNamesFindFilesExactlyWithEitherSlash) {
  const layout::PackedFiles packed{PackedState::Read, {{"sky.png", 0, 0}, {"art/logo.ico", 0, 0}}};
  const struct {
    std::string scriptName;
    std::string found;  // empty when nothing is found
  } cases[] = {
      {"sky.png", "sky.png"}, {"art/logo.ico", "art/logo.ico"}, {"art\\logo.ico", "art/logo.ico"},
      {"Sky.png", ""},        {"SKY.PNG", ""},                  {"./sky.png", ""},
      {"sky.png ", ""},       {"logo.ico", ""},                 {"", ""},
      {"art//logo.ico", ""},
  };
  for (const auto& c : cases) {
    const auto* file = packed.Find(c.scriptName);
    EXPECT_EQ(file ? file->name : "", c.found) << c.scriptName;
  }
}

TEST(PackedFiles, OnlyPlainNamesArePacked) {
  const std::string plain[] = {"sky.png", "art/logo.ico", "a b.png", "caf\xe9.png", "...", "a..b", ".hidden"};
  for (const auto& name : plain) EXPECT_EQ(layout::WhyNotPlain(name), std::nullopt) << name;
  const std::string refused[] = {"",     "/sky.png", "..",   "../sky.png", "art/../../x", "art/..",
                                 "a//b", "art/",     "./a",  "a/./b",      "art\\logo",   "a\tb",
                                 "a\x7f", "a\nb",    std::string(layout::kMaxNameLength + 1, 'a')};
  for (const auto& name : refused) EXPECT_NE(layout::WhyNotPlain(name), std::nullopt) << name;
}

}  // namespace
}  // namespace corvane::testing
