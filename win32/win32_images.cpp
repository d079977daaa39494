#include "win32/win32_images.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "core/error.h"
#include "os/file_reader.h"
#include "win32/late_library.h"
#include "win32/wide_text.h"
#include "window/pixel_picture.h"
#include "win32/windows_api.h"
#include "window/picture_limits.h"

namespace corvane::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// The decoders of the formats that the Linux window reads too.
const GUID* const kAcceptedFormats[] = {
    &GUID_ContainerFormatBmp,  &GUID_ContainerFormatPng, &GUID_ContainerFormatGif,
    &GUID_ContainerFormatJpeg, &GUID_ContainerFormatIco,
};

bool IsAcceptedFormat(const GUID& format) {
  return std::any_of(std::begin(kAcceptedFormats), std::end(kAcceptedFormats),
                     [&](const GUID* accepted) { return IsEqualGUID(*accepted, format); });
}

// A directory is no file either, so it is "file not found" as well.
bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RefuseOversizedFile(const std::wstring& path) {
  FileReader header{std::filesystem::path(path)};
  RefuseOversizedPicture(header);
}

void Check(HRESULT result) {
  if (FAILED(result)) throw Error(ErrorKind::InvalidPicture);
}

// COM for a thread that reads pictures, from its first picture to its end:
// pictures are decoded on worker threads as well as on the window's.
class ComOfThisThread {
 public:
  ComOfThisThread() {
    auto* const initialize = LateFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    started_ = initialize ? initialize(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
  }
  ~ComOfThisThread() {
    auto* const uninitialize = LateFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    if (SUCCEEDED(started_) && uninitialize) uninitialize();
  }
  ComOfThisThread(const ComOfThisThread&) = delete;
  ComOfThisThread& operator=(const ComOfThisThread&) = delete;
  HRESULT started() const { return started_; }

 private:
  HRESULT started_;
};

// COM is loaded and started when the first picture is read, not at
// start-up, which most scripts would pay for without showing a picture.
ComPtr<IWICImagingFactory> Factory() {
  static auto* const createInstance = LateFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
  thread_local const ComOfThisThread com;
  if (!createInstance) throw Error(ErrorKind::InvalidPicture);
  Check(com.started());
  ComPtr<IWICImagingFactory> factory;
  Check(createInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                       reinterpret_cast<void**>(factory.GetAddressOf())));
  return factory;
}

// The first image of the file, as the Linux window takes it too.
std::shared_ptr<PixelPicture> Decode(IWICImagingFactory* factory, IWICBitmapDecoder* decoder) {
  GUID format{};
  Check(decoder->GetContainerFormat(&format));
  if (!IsAcceptedFormat(format)) throw Error(ErrorKind::InvalidPicture);

  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, &frame));
  ComPtr<IWICFormatConverter> straight;
  Check(factory->CreateFormatConverter(&straight));
  Check(straight->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                             WICBitmapPaletteTypeCustom));
  UINT width = 0;
  UINT height = 0;
  Check(straight->GetSize(&width, &height));
  const UINT64 count = static_cast<UINT64>(width) * height;
  if (width == 0 || height == 0 || !IsWithinPictureLimits(width, height)) throw Error(ErrorKind::InvalidPicture);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(count));
  Check(straight->CopyPixels(nullptr, width * 4, static_cast<UINT>(count * 4), reinterpret_cast<BYTE*>(pixels.data())));
  return std::make_shared<PixelPicture>(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

}  // namespace

PictureRef Win32Images::LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::wstring widePath = Wide(path);
  if (!IsFile(widePath)) throw Error(ErrorKind::FileNotFound);
  RefuseOversizedFile(widePath);
  const ComPtr<IWICImagingFactory> factory = Factory();
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoderFromFilename(widePath.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                           &decoder));
  return Decode(factory.Get(), decoder.Get());
}

PictureRef Win32Images::LoadPictureData(std::string_view bytes) {
  if (bytes.size() > MAXDWORD) throw Error(ErrorKind::InvalidPicture);
  RefuseOversizedPicture(bytes);
  const ComPtr<IWICImagingFactory> factory = Factory();
  ComPtr<IWICStream> stream;
  Check(factory->CreateStream(&stream));
  // The stream only reads the bytes, which outlive it.
  Check(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                     static_cast<DWORD>(bytes.size())));
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
  return Decode(factory.Get(), decoder.Get());
}

}  // namespace corvane::win32
