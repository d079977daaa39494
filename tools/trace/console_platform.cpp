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

std::string Number(float value) {
  std::array<char, 32> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), result.ptr);
}

std::string YesNo(bool on) { return on ? "yes" : "no"; }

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

void ConsolePlatform::Window(const std::string& what) { out_ << "  window: " << what << '\n'; }

void ConsolePlatform::WindowText(std::string_view what, std::string_view text) {
  out_ << "  window: " << what << ' ';
  WriteLiteral(out_, text);
  out_ << '\n';
}

void ConsolePlatform::SetCaption(const std::string& text) {
  window_.SetCaption(text);
  WindowText("caption", text);
}

void ConsolePlatform::SetIcon(const PictureRef& picture) {
  window_.SetIcon(picture);
  Window("icon " + PictureText(picture));
}

void ConsolePlatform::SetBackgroundPicture(const PictureRef& picture) {
  window_.SetBackgroundPicture(picture);
  Window("picture " + PictureText(picture));
}

void ConsolePlatform::SetCurrentX(float x) {
  window_.SetCurrentX(x);
  Window("currentx " + Number(x));
}

void ConsolePlatform::SetCurrentY(float y) {
  window_.SetCurrentY(y);
  Window("currenty " + Number(y));
}

void ConsolePlatform::SetScaleLeft(float left) {
  window_.SetScaleLeft(left);
  Window("scaleleft " + Number(left));
}

void ConsolePlatform::SetScaleTop(float top) {
  window_.SetScaleTop(top);
  Window("scaletop " + Number(top));
}

void ConsolePlatform::SetScaleWidth(float width) {
  window_.SetScaleWidth(width);
  Window("scalewidth " + Number(width));
}

void ConsolePlatform::SetScaleHeight(float height) {
  window_.SetScaleHeight(height);
  Window("scaleheight " + Number(height));
}

void ConsolePlatform::Show() {
  window_.Show();
  Window("show");
}

void ConsolePlatform::Hide() {
  window_.Hide();
  Window("hide");
}

void ConsolePlatform::SetVisible(bool visible) {
  window_.SetVisible(visible);
  Window("visible " + YesNo(visible));
}

void ConsolePlatform::DrawLine(float x1, float y1, float x2, float y2) {
  window_.DrawLine(x1, y1, x2, y2);
  Window("line " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2));
}

void ConsolePlatform::DrawPoint(float x, float y) {
  window_.DrawPoint(x, y);
  Window("point " + Number(x) + " " + Number(y));
}

uint32_t ConsolePlatform::ColourAt(float x, float y) { return window_.ColourAt(x, y); }

void ConsolePlatform::ClearDrawing() {
  window_.ClearDrawing();
  Window("cls");
}

void ConsolePlatform::SetFontName(const std::string& name) {
  window_.SetFontName(name);
  WindowText("font", name);
}

void ConsolePlatform::SetFontSize(float points) {
  window_.SetFontSize(points);
  Window("fontsize " + Number(points));
}

void ConsolePlatform::SetFontBold(bool on) {
  window_.SetFontBold(on);
  Window("bold " + YesNo(on));
}

void ConsolePlatform::SetFontItalic(bool on) {
  window_.SetFontItalic(on);
  Window("italic " + YesNo(on));
}

void ConsolePlatform::SetFontUnderline(bool on) {
  window_.SetFontUnderline(on);
  Window("underline " + YesNo(on));
}

void ConsolePlatform::SetFontStrikethrough(bool on) {
  window_.SetFontStrikethrough(on);
  Window("strikethrough " + YesNo(on));
}

void ConsolePlatform::CreateOutputBox() {
  window_.CreateOutputBox();
  Window("create textbox");
}

void ConsolePlatform::SetOutputBoxLeft(float left) {
  window_.SetOutputBoxLeft(left);
  Window("textbox left " + Number(left));
}

void ConsolePlatform::SetOutputBoxTop(float top) {
  window_.SetOutputBoxTop(top);
  Window("textbox top " + Number(top));
}

void ConsolePlatform::ShowOutputBox() {
  window_.ShowOutputBox();
  Window("show textbox");
}

void ConsolePlatform::WriteToOutputBox(const std::string& text) {
  window_.WriteToOutputBox(text);
  WindowText("seltext", text);
}

// The flag is the window's own business: a script never sees it.
void ConsolePlatform::SetFlagCaption(const std::string& caption) { window_.SetFlagCaption(caption); }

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

// The words as the runner would give them to the program, each quoted; a
// line that the runner refuses is refused here too.
void ConsolePlatform::Start(const std::string& commandLine) {
  out_ << "  shell:";
  for (const std::string& word : commands::CommandLineWords(commandLine)) {
    out_ << ' ';
    WriteLiteral(out_, word);
  }
  out_ << " (not started)\n";
}

}  // namespace corvane
