// The runner carries the project's icon, which is also the program file's
// icon in the file manager, and the manifest that asks for the screen's
// logical dpi and the visual styles.
#include <gtest/gtest.h>

#include <string_view>

#include "win32/windows_api.h"

namespace corvane::win32 {
namespace {

// Opens the runner's program file as data, without running any of its code, and looks its
// resources up by type and name. SetUp keeps the module open for one test, and the views that
// Resource gives point into its mapping, so they are good only until TearDown frees it.
class RunnerResources : public ::testing::Test {
 protected:
  void SetUp() override {
    runner_ = LoadLibraryExW(CORVANE_RUNNER_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(runner_, nullptr) << "cannot open the runner";
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp has failed, so the handle may still be null
    // here.
    if (runner_) FreeLibrary(runner_);
  }

  std::string_view Resource(LPCWSTR type, LPCWSTR name) const {
    const HRSRC found = FindResourceW(runner_, name, type);
    // A missing resource comes back as an empty view, not as an error; the callers check for it or
    // search in it and find nothing.
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(runner_, found);
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(runner_, found)};
  }

  HMODULE runner_ = nullptr;
};

TEST_F(RunnerResources, TheFirstIconHoldsImagesOf16And32Pixels) {
  const std::string_view group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
  ASSERT_FALSE(group.empty());
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    // The group is only a directory of the images. The system picks the entry that fits the size
    // best and gives its id, under which the image itself is stored as an RT_ICON.
    const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(const_cast<char*>(group.data())), TRUE, size,
                                               size, LR_DEFAULTCOLOR);
    const std::string_view image = Resource(RT_ICON, MAKEINTRESOURCEW(id));
    ASSERT_FALSE(image.empty());
    const HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(image.data())),
                                                static_cast<DWORD>(image.size()), TRUE, 0x00030000, 0, 0,
                                                LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    // The lookup gives the nearest image even when no exact one exists, so only the width shows
    // that this size is really there.
    EXPECT_EQ(bitmap.bmWidth, size);
    // GetIconInfo hands out copies of both bitmaps that the caller owns; destroying the icon does
    // not free them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST_F(RunnerResources, TheManifestAsksForTheDpiAndTheVisualStyles) {
  const std::string_view manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  // The tag is left open so that it also matches when attributes follow the name.
  EXPECT_NE(manifest.find("<dpiAware"), std::string_view::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string_view::npos);
}

}  // namespace
}  // namespace corvane::win32
