#include "tools/pack/program_listing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/shown_text.h"
#include "os/file_reader.h"
#include "os/read_whole_file.h"
#include "startup/mod_main.h"
#include "tools/pack/runner_image.h"
#include "tools/pack/targets.h"
#include "tools/pack/web_page.h"

namespace corvane::pack {
namespace {

// "runner SYSTEM VERSION", from the stamp in the image before the script,
// which is read in blocks; the version is "unknown" for a runner that holds
// none.
std::string RunnerLine(ByteReader& file, std::uint64_t imageSize) {
  const auto stamp = StampInImage(file, imageSize);
  return "runner " + SystemOfRunner(stamp, ImageStart(file)) + " " + (stamp ? stamp->version : "unknown");
}

// The script as its author wrote it, with LF line breaks and without the
// padding; its other control characters are shown escaped, so that none
// hides a line from the reader of a terminal.
std::string AsWritten(std::string_view window) {
  window = window.substr(0, window.find_last_not_of('\0') + 1);
  std::string text;
  for (std::size_t i = 0; i < window.size(); ++i) {
    if (window[i] == '\r' && i + 1 < window.size() && window[i + 1] == '\n') continue;
    text.push_back(window[i]);
  }
  return Shown(text, TextFrom::CodePage, Layout::Lines);
}

// A web program's bytes, from its page.
class PageBytes : public ByteReader {
 public:
  explicit PageBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  void ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset > bytes_.size() || buffer.size() > bytes_.size() - offset) throw Error(ErrorKind::FileNotFound);
    bytes_.copy(buffer.data(), buffer.size(), static_cast<std::size_t>(offset));
  }

 private:
  std::string bytes_;
};

// The program file itself, or the bytes that a web program's page holds.
std::unique_ptr<ByteReader> OpenProgram(const std::filesystem::path& program) {
  auto file = std::make_unique<FileReader>(program);
  constexpr std::string_view kPageStart = "<!DOCTYPE html>";
  std::string start(std::min<std::uint64_t>(file->Size(), kPageStart.size()), '\0');
  file->ReadAt(0, start);
  // A page is read whole to be decoded; a file far larger than any page (the
  // web runner and 64 MiB of packed files, base64-encoded) is scanned as a
  // program is, in blocks.
  constexpr std::uint64_t kLargestPage = 256 * 1024 * 1024;
  if (start != kPageStart || file->Size() > kLargestPage) return file;
  auto bytes = ProgramBytesOfPage(ReadWholeFile(program));
  if (!bytes) return file;
  return std::make_unique<PageBytes>(std::move(*bytes));
}

}  // namespace

bool ListProgram(const std::filesystem::path& program, std::ostream& out, std::ostream& err) {
  try {
    const auto opened = OpenProgram(program);
    ByteReader& file = *opened;
    const auto embedded = modMain::ReadEmbeddedProgram(file);
    if (!embedded.script) {
      err << "corvane-pack: " << Shown(program.string(), TextFrom::System) << " holds no script\n";
      return false;
    }
    out << RunnerLine(file, embedded.markerStart) << '\n';
    const std::string script = AsWritten(*embedded.script);
    out << script << (script.empty() || script.ends_with('\n') ? "" : "\n");
    for (const auto& packed : embedded.packed.files) out << packed.size << ' ' << Shown(packed.name) << '\n';
    if (embedded.packed.state == layout::PackedState::Damaged) {
      err << "corvane-pack: the files packed into " << Shown(program.string(), TextFrom::System)
          << " are damaged or cut short\n";
      return false;
    }
    return true;
  } catch (const Error& error) {
    err << "corvane-pack: cannot read program " << Shown(program.string(), TextFrom::System) << ": " << error.reason()
        << '\n';
    return false;
  }
}

}  // namespace corvane::pack
