#include "tools/trace/console_platform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_line_words.h"
#include "core/error.h"
#include "core/locale.h"
#include "core/shown_text.h"
#include "core/text_scan.h"
#include "os/program_path.h"
#include "tools/script_text/script_text.h"
#include "tools/trace/bounded_output.h"
#include "tools/trace/trace.h"
#include "window/message_box_style.h"

namespace corvane {
namespace {

// A picture whose file exists; it is not decoded, so whether it is a
// readable picture is not known here.
class UndecodedPicture : public Picture {
 public:
  explicit UndecodedPicture(std::string path) : path(std::move(path)) {}
  std::string path;
};

// The shortest digits that read back as the same number.
std::string Number(float value) {
  std::array<char, 32> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), result.ptr);
}

std::string PictureText(const PictureRef& picture) {
  const auto* file = dynamic_cast<const UndecodedPicture*>(picture.get());
  if (!file) return "none";
  return Literal(file->path) + " (not decoded)";
}

constexpr std::array<const char*, 7> kButtonNames = {"OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};

const char* ButtonName(MessageBoxButton button) { return kButtonNames[static_cast<std::size_t>(button) - 1]; }

// A button by its number or by its name in any letter case.
std::optional<MessageBoxButton> ButtonOf(std::string_view answer) {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
    if (answer == std::to_string(i + 1) || locale::EqualIgnoringCase(answer, kButtonNames[i])) {
      return static_cast<MessageBoxButton>(i + 1);
    }
  }
  return std::nullopt;
}

// A line of standard input in the runner's text; bytes that are no UTF-8
// are taken as they are.
std::string FromInput(std::string_view typed) {
  try {
    return script_text::ToCodePage(typed);
  } catch (const script_text::TextError&) {
    return std::string(typed);
  }
}

std::string ButtonNames(const std::vector<MessageBoxButton>& buttons) {
  std::string names;
  for (MessageBoxButton button : buttons) names += std::string(names.empty() ? "" : ", ") + ButtonName(button);
  return names;
}

}  // namespace

// A text longer than the longest line cannot be shown whole: only as much of
// it is made a literal as shows that, so that a long text is not copied.
ConsolePlatform::ConsolePlatform(std::ostream& out, std::istream& answers, std::uint64_t longestLine)
    : out_(out),
      answers_(answers),
      window_(
          [&out](const std::string& line, bool seen) {
            if (seen) out << "  window: " << line << '\n';
          },
          {.text =
               [longestLine](const std::string& text) {
                 const bool tooLong = longestLine != 0 && text.size() > longestLine;
                 return Literal(tooLong ? std::string_view(text).substr(0, longestLine + 1) : std::string_view(text));
               },
           .picture = PictureText,
           .number = Number}) {}

// An empty answer and the end of the answers press the default button, as
// Return does.
MessageBoxButton ConsolePlatform::MessageBox(const std::string& text, int32_t style, const std::string& title) {
  out_ << "  msgbox: ";
  WriteLiteral(out_, text);
  out_ << " title ";
  WriteLiteral(out_, title);
  out_ << " style " << style;
  const MessageBoxDescription box = DescribeMessageBox(style);
  MessageBoxButton button = box.defaultButton;
  if (std::string line; std::getline(answers_, line)) {
    if (line.ends_with('\r')) line.pop_back();
    const std::string_view answer = Trim(line);
    const auto chosen = ButtonOf(answer);
    if (chosen && std::ranges::find(box.buttons, *chosen) != box.buttons.end()) {
      button = *chosen;
    } else if (!answer.empty()) {
      out_ << '\n';
      throw AnswerDoesNotFit("the answer " + Literal(FromInput(answer)) +
                             " does not fit the message box " + Literal(text) + ", whose buttons are " +
                             ButtonNames(box.buttons));
    }
  }
  out_ << " -> " << ButtonName(button) << '\n';
  return button;
}

std::string ConsolePlatform::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer) {
  out_ << "  inputbox: ";
  WriteLiteral(out_, prompt);
  out_ << " title ";
  WriteLiteral(out_, title);
  out_ << " default ";
  WriteLiteral(out_, defaultAnswer);
  std::string answer = defaultAnswer;
  if (std::string typed; std::getline(answers_, typed)) {
    if (typed.ends_with('\r')) typed.pop_back();
    answer = FromInput(typed);
  }
  out_ << " -> ";
  WriteLiteral(out_, answer);
  out_ << '\n';
  return answer;
}

// As the runner: the empty path is the empty picture, and only an existing
// file gives a picture.
PictureRef ConsolePlatform::LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  std::error_code error;
  const std::filesystem::path file = script_text::FromCodePage(path);
  if (!std::filesystem::is_regular_file(file, error)) throw Error(ErrorKind::FileNotFound);
  return std::make_shared<UndecodedPicture>(path);
}

// Packed files are not decoded either.
PictureRef ConsolePlatform::LoadPictureData(std::string_view) { return std::make_shared<UndecodedPicture>(""); }

// The words as the runner would give them to the program, each quoted. The
// program is looked for as this system's runner looks for it, and a line
// that the runner refuses is refused here too; nothing is started.
void ConsolePlatform::Start(const std::string& commandLine) {
  std::vector<std::string> words;
  try {
    words = commands::CommandLineWords(commandLine);
    ProgramPath(words.front());
  } catch (const Error&) {
    out_ << "  shell: ";
    WriteLiteral(out_, commandLine);
    out_ << " (cannot be started)\n";
    throw;
  }
  out_ << "  shell:";
  for (const std::string& word : words) {
    out_ << ' ';
    WriteLiteral(out_, word);
  }
  out_ << " (not started)\n";
}

}  // namespace corvane
