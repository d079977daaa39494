// Pictures for "picture" and "icon": a packed file of the name first, read
// from the program's own file when asked for, then the file system, with
// the same errors.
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
  int opened = 0;
};

Loaded Load(const std::string& path, const std::string& ownFile = kOwnFile) {
  RecordingPlatform recording;
  recording.missingFiles = {"missing.png"};
  recording.invalidPictures = {"LOGO"};
  Loaded loaded;
  PackedImages images(recording, kPacked, [&] {
    ++loaded.opened;
    return std::make_unique<MemoryFile>(ownFile);
  });
  try {
    images.LoadPicture(path);
  } catch (const Error& error) {
    loaded.error = error.kind();
  }
  loaded.log = recording.log;
  return loaded;
}

TEST(PackedImages, PackedFileFirstThenTheFileSystem) {
  const struct {
    std::string path;
    std::vector<std::string> log;
    std::optional<ErrorKind> error;
    int opened;
  } cases[] = {
      {"sky.png", {"load bytes SKY"}, std::nullopt, 1},
      {"art\\logo.ico", {"load bytes LOGO"}, ErrorKind::InvalidPicture, 1},
      {"Sky.png", {"load Sky.png"}, std::nullopt, 0},
      {"missing.png", {"load missing.png"}, ErrorKind::FileNotFound, 0},
      {"", {"load "}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const Loaded loaded = Load(c.path);
    EXPECT_EQ(loaded.log, c.log) << c.path;
    EXPECT_EQ(loaded.error, c.error) << c.path;
    EXPECT_EQ(loaded.opened, c.opened) << c.path;
  }
}

TEST(PackedImages, OwnFileThatBecameShorterIsFileNotFound) {
  const Loaded loaded = Load("art/logo.ico", kOwnFile.substr(0, 15));
  EXPECT_EQ(loaded.error, ErrorKind::FileNotFound);
  EXPECT_EQ(loaded.log, std::vector<std::string>{});
}

}  // namespace
}  // namespace corvane::testing
