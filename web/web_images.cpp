#include "web/web_images.h"

#include <emscripten.h>

#include <memory>

#include "core/error.h"
#include "window/pixel_picture.h"
#include "window/picture_limits.h"

namespace corvane::web {
namespace {

// The formats that the desktop runners read; a browser's others (WebP, AVIF,
// SVG) are left out, so that a program shows the same pictures everywhere.
bool IsSharedFormat(std::string_view bytes) {
  for (std::string_view start : {std::string_view("BM"), std::string_view("\x89PNG\r\n\x1a\n"),
                                 std::string_view("GIF87a"), std::string_view("GIF89a"),
                                 std::string_view("\xFF\xD8\xFF"), std::string_view("\0\0\1\0", 4)}) {
    if (bytes.starts_with(start)) return true;
  }
  return false;
}

// Decodes into Page.decoded; false for bytes that the browser cannot show.
EM_ASYNC_JS(int, DecodePicture, (const char* bytes, int length), {
  return (await Page.decode(HEAPU8.slice(bytes, bytes + length))) ? 1 : 0;
});
EM_JS(int, DecodedWidth, (), { return Page.decoded.width; });
EM_JS(int, DecodedHeight, (), { return Page.decoded.height; });
EM_JS(void, TakeDecodedPixels, (uint32_t* target), {
  HEAPU8.set(Page.decoded.data, target);
  Page.decoded = null;
});

}  // namespace

PictureRef WebImages::LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  throw Error(ErrorKind::FileNotFound);
}

PictureRef WebImages::LoadPictureData(std::string_view bytes) {
  if (!IsSharedFormat(bytes)) throw Error(ErrorKind::InvalidPicture);
  RefuseOversizedPicture(bytes);
  if (!DecodePicture(bytes.data(), static_cast<int>(bytes.size()))) throw Error(ErrorKind::InvalidPicture);
  const int width = DecodedWidth();
  const int height = DecodedHeight();
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
  TakeDecodedPixels(pixels.data());
  return std::make_shared<PixelPicture>(width, height, std::move(pixels));
}

}  // namespace corvane::web
