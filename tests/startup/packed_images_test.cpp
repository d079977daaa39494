// Pictures for "picture" and "icon": a packed file of the name first, read
// through the program's own file opened at start when asked for, then the
// file system, with the same errors.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "startup/packed_images.h"
#include "tests/support/memory_file.h"
#include "tests/support/recording_platform.h"

namespace corvane::testing {
namespace {

// An own file whose packed files are "SKY" at 10 and "LOGO" at 13.
const std::string kOwnFile = "0123456789SKYLOGO";
const layout::PackedFiles kPacked{layout::PackedState::Read, {{"sky.png", 10, 3}, {"art/logo.ico", 13, 4}}};

struct Loaded {
  std::vector<std::string> log;
  std::optional<ErrorKind> error;
  bool ownFileRead = false;
};

Loaded Load(const std::string& path, const std::string& ownFile = kOwnFile) {
  RecordingPlatform recording;
  recording.missingFiles = {"missing.png"};
  recording.invalidPictures = {"LOGO"};
  Loaded loaded;
  auto file = std::make_unique<MemoryFile>(ownFile);
  const MemoryFile& opened = *file;
  PackedImages images(recording, kPacked, std::move(file));
  try {
    images.LoadPicture(path);
  } catch (const Error& error) {
    loaded.error = error.kind();
  }
  loaded.log = recording.log;
  loaded.ownFileRead = opened.bytesRead() != 0;
  return loaded;
}

TEST(PackedImages, PackedFileFirstThenTheFileSystem) {
  const struct {
    std::string path;
    std::vector<std::string> log;
    std::optional<ErrorKind> error;
    bool ownFileRead;
  } cases[] = {
      {"sky.png", {"load bytes SKY"}, std::nullopt, true},
      {"art\\logo.ico", {"load bytes LOGO"}, ErrorKind::InvalidPicture, true},
      {"Sky.png", {"load Sky.png"}, std::nullopt, false},
      {"missing.png", {"load missing.png"}, ErrorKind::FileNotFound, false},
      {"", {"load "}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const Loaded loaded = Load(c.path);
    EXPECT_EQ(loaded.log, c.log) << c.path;
    EXPECT_EQ(loaded.error, c.error) << c.path;
    EXPECT_EQ(loaded.ownFileRead, c.ownFileRead) << c.path;
  }
}

TEST(PackedImages, OwnFileThatBecameShorterIsFileNotFound) {
  const Loaded loaded = Load("art/logo.ico", kOwnFile.substr(0, 15));
  EXPECT_EQ(loaded.error, ErrorKind::FileNotFound);
  EXPECT_EQ(loaded.log, std::vector<std::string>{});
}

}  // namespace
}  // namespace corvane::testing
