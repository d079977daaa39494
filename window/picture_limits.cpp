/*
 * Refuses a picture by the sizes its header declares, with bytes in memory wrapped as a ByteReader
 * so that both overloads run the same checks.
 */
#include "window/picture_limits.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "window/picture_header.h"

namespace corvane {
namespace {

class BytesInMemory : public ByteReader {
 public:
  explicit BytesInMemory(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  void ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    std::memcpy(buffer.data(), bytes_.data() + offset, buffer.size());
  }

 private:
  std::string_view bytes_;
};

}  // namespace

bool IsWithinPictureLimits(std::uint64_t width, std::uint64_t height) {
  // The sides are tested first, so the product is at most 2^28 and cannot wrap around to a small
  // number; 16384 x 4096 is exactly the limit and passes.
  return width <= kLargestPictureSide && height <= kLargestPictureSide && width * height <= kLargestPictureArea;
}

void RefuseOversizedPicture(ByteReader& file) {
  const DeclaredSizes declared = DeclaredPictureSizes(file);
  if (!IsWithinPictureLimits(declared.canvas.width, declared.canvas.height)) throw Error(ErrorKind::InvalidPicture);
  std::uint64_t area = 0;
  for (const PictureSize& size : declared.images) {
    if (!IsWithinPictureLimits(size.width, size.height)) throw Error(ErrorKind::InvalidPicture);
    area += size.width * size.height;
  }
  // Images that pass singly can fail together: three of 8192 x 4096 add up to 100,663,296.
  if (area > kLargestPictureArea) throw Error(ErrorKind::InvalidPicture);
}

void RefuseOversizedPicture(std::string_view bytes) {
  BytesInMemory file(bytes);
  RefuseOversizedPicture(file);
}

}  // namespace corvane
