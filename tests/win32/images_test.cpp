// Pictures read through the Windows imaging component: the five formats
// that the Linux window reads too, and the same errors for everything else.
#include "win32/win32_images.h"

#include <wincodec.h>
#include "win32/windows_api.h"
#include <wrl/client.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/error.h"
#include "tests/support/temp_folder.h"
#include "window/pixel_picture.h"

namespace corvane::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// At 24 pixels of 3 bytes a row takes 72 bytes, a multiple of 4, so the rows need no padding.
constexpr UINT kWidth = 24;
constexpr UINT kHeight = 16;
constexpr uint32_t kColour = 0xFFC81E28;  // opaque, red 200, green 30, blue 40

// Throwing ends the test at the first failed call, before a later line can use an interface
// pointer that was never filled in.
void Ok(HRESULT result) {
  if (FAILED(result)) throw std::runtime_error("WIC call failed");
}

// A sample picture, written by the imaging component's own encoder.
void Encode(const std::filesystem::path& path, const GUID& format) {
  // Needs COM initialised on this thread, which SetUpTestSuite does. The ComPtrs release
  // everything on return, also when Ok throws, so the encoder and its stream are let go before a
  // test opens the file.
  ComPtr<IWICImagingFactory> factory;
  Ok(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
  ComPtr<IWICStream> stream;
  Ok(factory->CreateStream(&stream));
  Ok(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE));
  ComPtr<IWICBitmapEncoder> encoder;
  Ok(factory->CreateEncoder(format, nullptr, &encoder));
  Ok(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));
  ComPtr<IWICBitmapFrameEncode> frame;
  Ok(encoder->CreateNewFrame(&frame, nullptr));
  Ok(frame->Initialize(nullptr));
  Ok(frame->SetSize(kWidth, kHeight));
  WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat24bppBGR;
  // SetPixelFormat also writes to its argument: an encoder that cannot take the requested format
  // puts its nearest one there. The branch below therefore tests what came back, not what was
  // asked for.
  Ok(frame->SetPixelFormat(&pixelFormat));
  std::vector<BYTE> pixels;
  // 24bppBGR stores blue first, so 40, 30, 200 is kColour without its alpha.
  for (UINT i = 0; i < kWidth * kHeight; ++i) pixels.insert(pixels.end(), {40, 30, 200});
  if (IsEqualGUID(pixelFormat, GUID_WICPixelFormat24bppBGR)) {
    Ok(frame->WritePixels(kHeight, kWidth * 3, static_cast<UINT>(pixels.size()), pixels.data()));
  } else {
    // An encoder of indexed colours (GIF) is given the picture converted.
    ComPtr<IWICBitmap> bitmap;
    Ok(factory->CreateBitmapFromMemory(kWidth, kHeight, GUID_WICPixelFormat24bppBGR, kWidth * 3,
                                       static_cast<UINT>(pixels.size()), pixels.data(), &bitmap));
    ComPtr<IWICPalette> palette;
    Ok(factory->CreatePalette(&palette));
    // One colour fills the picture, so a palette of two entries is enough. The frame and the
    // converter must get the same palette, because the converted pixels are only indexes into it.
    Ok(palette->InitializeFromBitmap(bitmap.Get(), 2, FALSE));
    Ok(frame->SetPalette(palette.Get()));
    ComPtr<IWICFormatConverter> converter;
    Ok(factory->CreateFormatConverter(&converter));
    Ok(converter->Initialize(bitmap.Get(), pixelFormat, WICBitmapDitherTypeNone, palette.Get(), 0,
                             WICBitmapPaletteTypeCustom));
    Ok(frame->WriteSource(converter.Get(), nullptr));
  }
  // The frame has to be committed before the encoder that contains it.
  Ok(frame->Commit());
  Ok(encoder->Commit());
}

// The imaging component writes no icons: this one holds one 32-bit image.
void WriteIcon(const std::filesystem::path& path) {
  std::string bytes;
  // Writes the low `size` bytes of the value, lowest first, as the icon format stores its numbers:
  // put(40, 4) gives 28 00 00 00 in hex.
  const auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const uint32_t maskRow = 4;  // 24 bits, padded to 32
  // The 40-byte bitmap header, 24 * 16 * 4 = 1536 bytes of colour and 4 * 16 = 64 bytes of mask
  // make 1640.
  const uint32_t imageSize = 40 + kWidth * kHeight * 4 + maskRow * kHeight;
  put(0, 2), put(1, 2), put(1, 2);                           // an icon file with one image
  put(kWidth, 1), put(kHeight, 1), put(0, 1), put(0, 1);     // its size, no palette
  // The image starts at byte 22, after the 6-byte file header and the single 16-byte directory
  // entry.
  put(1, 2), put(32, 2), put(imageSize, 4), put(6 + 16, 4);  // planes, bits, bytes, offset
  // In an icon the bitmap header's height covers the colour rows and the mask rows together, hence
  // 32 for a picture 16 high.
  put(40, 4), put(kWidth, 4), put(kHeight * 2, 4), put(1, 2), put(32, 2);
  put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
  // Lowest byte first, kColour comes out as blue, green, red, alpha, the order of a 32-bit bitmap.
  // Bitmaps store the bottom row first, which makes no difference with a single colour.
  for (UINT i = 0; i < kWidth * kHeight; ++i) put(kColour, 4);
  // A zero mask bit means that the pixel is drawn, so the whole icon is opaque.
  bytes.append(maskRow * kHeight, '\0');
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

class Images : public ::testing::Test {
 protected:
  // Runs once before the first fixture is built, so COM is ready when images_ is constructed and
  // when Encode creates its factory.
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

  std::string PathOf(const char* name) const { return (folder_.path() / name).string(); }

  // Gives nullopt when the picture loads. That equals no ErrorKind, so a file accepted by mistake
  // fails the comparison in the test. Exceptions other than Error pass through and fail the test
  // themselves.
  std::optional<ErrorKind> ErrorOf(const std::string& path) {
    try {
      images_.LoadPicture(path);
    } catch (const Error& error) {
      return error.kind();
    }
    return std::nullopt;
  }

  testing::TempFolder folder_;
  Win32Images images_;
};

struct FormatCase {
  const char* name;
  const GUID* format;  // null for the icon, written by hand
  int tolerance;       // JPEG, and the encoder's GIF palette, keep colours only roughly
};

// The largest difference in any one channel, alpha included: 0xFFC81E28 and 0xFFC41E2A differ by 4
// in red and 2 in blue, which gives 4. The casts to int keep the subtraction from wrapping below
// zero.
int Distance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16, 24})
    largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return largest;
}

TEST_F(Images, ReadsTheFiveFormatsAsTheirPixels) {
  const FormatCase cases[] = {
      {"sample.bmp", &GUID_ContainerFormatBmp, 0},
      {"sample.png", &GUID_ContainerFormatPng, 0},
      {"sample.gif", &GUID_ContainerFormatGif, 8},
      {"sample.jpg", &GUID_ContainerFormatJpeg, 12},
      {"sample.ico", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.format) {
      Encode(PathOf(c.name), *c.format);
    } else {
      WriteIcon(PathOf(c.name));
    }
    const PictureRef picture = images_.LoadPicture(PathOf(c.name));
    const auto& pixels = dynamic_cast<const PixelPicture&>(*picture);
    EXPECT_EQ(pixels.width(), int(kWidth));
    EXPECT_EQ(pixels.height(), int(kHeight));
    // Index 204 is row 8, column 12, the middle of the picture. A tolerance of 0 demands the exact
    // colour and full opacity.
    EXPECT_LE(Distance(pixels.pixels().at(kWidth * kHeight / 2 + kWidth / 2), kColour), c.tolerance);
  }
}

TEST_F(Images, ReadsAPictureFromItsBytes) {
  Encode(PathOf("sample.png"), GUID_ContainerFormatPng);
  std::ifstream file(PathOf("sample.png"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  const PictureRef fromBytes = images_.LoadPictureData(bytes);
  const PictureRef fromFile = images_.LoadPicture(PathOf("sample.png"));
  // Compares every pixel, so both ways of loading must decode alike.
  EXPECT_EQ(dynamic_cast<const PixelPicture&>(*fromBytes).pixels(),
            dynamic_cast<const PixelPicture&>(*fromFile).pixels());
  try {
    images_.LoadPictureData("not a picture");
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::InvalidPicture);
  }
}

TEST_F(Images, TheEmptyPathIsTheEmptyPicture) { EXPECT_EQ(images_.LoadPicture(""), nullptr); }

TEST_F(Images, ErrorsAreThoseOfTheLinuxWindow) {
  // The TIFF is a well-formed picture from the component's own encoder, so InvalidPicture here is
  // about its format and not about damaged content.
  Encode(PathOf("sample.tif"), GUID_ContainerFormatTiff);
  std::ofstream(PathOf("notes.png")) << "not a picture";
  std::filesystem::create_directory(PathOf("folder.png"));
  EXPECT_EQ(ErrorOf(PathOf("nothere.bmp")), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf(PathOf("folder.png")), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf(PathOf("notes.png")), ErrorKind::InvalidPicture);
  EXPECT_EQ(ErrorOf(PathOf("sample.tif")), ErrorKind::InvalidPicture);  // a format the Linux window refuses
}

}  // namespace
}  // namespace corvane::win32
