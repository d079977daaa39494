#include "tools/pack/program_listing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "os/file_reader.h"
#include "os/read_whole_file.h"
#include "startup/mod_main.h"
#include "startup/runner_stamp.h"
#include "tools/pack/targets.h"
#include "tools/pack/web_page.h"
#include "tools/script_text/script_text.h"

namespace corvane::pack {
namespace {

// "runner SYSTEM VERSION", from the stamp in the image before the script;
// the version is "unknown" for a runner that holds none.
std::string RunnerLine(ByteReader& file, std::uint64_t imageSize) {
  std::string image(static_cast<std::size_t>(imageSize), '\0');
  file.ReadAt(0, image);
  const auto stamp = FindRunnerStamp(image);
  return "runner " + SystemOfRunner(stamp, image) + " " + (stamp ? stamp->version : "unknown");
}

// The script as its author wrote it: the padding dropped, LF line breaks,
// UTF-8.
std::string AsWritten(std::string_view window) {
  window = window.substr(0, window.find_last_not_of('\0') + 1);
  std::string text;
  for (std::size_t i = 0; i < window.size(); ++i) {
    if (window[i] == '\r' && i + 1 < window.size() && window[i + 1] == '\n') continue;
    text.push_back(window[i]);
  }
  return script_text::FromCodePage(text);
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
  if (start != kPageStart) return file;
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
      err << "corvane-pack: " << program.string() << " holds no script\n";
      return false;
    }
    out << RunnerLine(file, embedded.markerStart) << '\n';
    const std::string script = AsWritten(*embedded.script);
    out << script << (script.empty() || script.ends_with('\n') ? "" : "\n");
    for (const auto& packed : embedded.packed.files) {
      out << packed.size << ' ' << script_text::FromCodePage(packed.name) << '\n';
    }
    if (embedded.packed.state == layout::PackedState::Damaged) {
      err << "corvane-pack: the files packed into " << program.string() << " are damaged or cut short\n";
      return false;
    }
    return true;
  } catch (const Error& error) {
    err << "corvane-pack: cannot read program " << program.string() << ": " << error.reason() << '\n';
    return false;
  }
}

}  // namespace corvane::pack
