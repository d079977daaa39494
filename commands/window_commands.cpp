/*
 * Turns script commands into calls on the platform's window, images, dialogs and programs.
 * InputBox and MsgBox bring back an answer; the other entries return a default Value. A missing or
 * unconvertible argument throws out of the entry, so where the arguments are read first, the
 * platform has not been asked for anything yet. Entries with several arguments read them from the
 * last to the first, which decides the error reported when more than one is bad; CreateTextbox
 * differs, reading from the first while it already works on the box.
 */
#include "commands/window_commands.h"

#include <string>

#include "commands/command_line_words.h"
#include "core/error.h"

namespace corvane::commands {
namespace {

// A picture that cannot be had: the error names the file as the script gave it.
// No file system takes a NUL in a name, and a library handed one would read
// only the part before it, another file: there is no such file.
PictureRef LoadNamedPicture(Images& images, const std::string& path) {
  try {
    // Thrown inside the try, so that the handler below puts the name into this error as well.
    if (path.find('\0') != std::string::npos) throw Error(ErrorKind::FileNotFound);
    return images.LoadPicture(path);
  } catch (Error& error) {
    // The error is changed through the reference and rethrown with a bare throw, so the caller
    // gets the same object, its kind kept and its file filled in.
    error.SetFile(path);
    throw;
  }
}

// The program's name as the command line gives it; the whole line where the
// line gives none.
std::string ProgramNamed(const std::string& commandLine) {
  // Shell calls this while it handles an error of its own. An Error that escaped from here would
  // take the place of that one, so it is caught.
  try {
    return CommandLineWords(commandLine).front();
  } catch (const Error&) {
    return commandLine;
  }
}

}  // namespace

Value Caption(const ArgumentList& args, Platform& platform) {
  platform.window.SetCaption(args.text(0));
  return Value();
}

// The picture is loaded before the window is touched, so a file that fails to load leaves the
// present icon in place.
Value Icon(const ArgumentList& args, Platform& platform) {
  PictureRef picture = LoadNamedPicture(platform.images, args.text(0));
  platform.window.SetIcon(picture);
  return Value();
}

// As with Icon, a failed load throws before the background is replaced.
Value Picture(const ArgumentList& args, Platform& platform) {
  PictureRef picture = LoadNamedPicture(platform.images, args.text(0));
  platform.window.SetBackgroundPicture(picture);
  return Value();
}

// The conversion to float comes first: a text that is no number throws and the setter is not
// called. The scale commands below work the same way.
Value CurrentX(const ArgumentList& args, Platform& platform) {
  platform.window.SetCurrentX(args.single(0));
  return Value();
}

Value CurrentY(const ArgumentList& args, Platform& platform) {
  platform.window.SetCurrentY(args.single(0));
  return Value();
}

Value ScaleHeight(const ArgumentList& args, Platform& platform) {
  platform.window.SetScaleHeight(args.single(0));
  return Value();
}

Value ScaleWidth(const ArgumentList& args, Platform& platform) {
  platform.window.SetScaleWidth(args.single(0));
  return Value();
}

Value ScaleTop(const ArgumentList& args, Platform& platform) {
  platform.window.SetScaleTop(args.single(0));
  return Value();
}

Value ScaleLeft(const ArgumentList& args, Platform& platform) {
  platform.window.SetScaleLeft(args.single(0));
  return Value();
}

Value Show(const ArgumentList&, Platform& platform) {
  platform.window.Show();
  return Value();
}

Value Hide(const ArgumentList&, Platform& platform) {
  platform.window.Hide();
  return Value();
}

Value View(const ArgumentList&, Platform& platform) {
  platform.window.SetVisible(true);
  return Value();
}

Value DontView(const ArgumentList&, Platform& platform) {
  platform.window.SetVisible(false);
  return Value();
}

Value InputBox(const ArgumentList& args, Platform& platform) {
  // Read from the highest index down, so a call with too few arguments fails on the first read,
  // with index out of range, and no box opens.
  const std::string& defaultAnswer = args.text(2);
  const std::string& title = args.text(1);
  const std::string& prompt = args.text(0);
  return Value::Text(platform.dialogs.InputBox(prompt, title, defaultAnswer));
}

Value MsgBox(const ArgumentList& args, Platform& platform) {
  const std::string& title = args.text(2);
  // Converted between the two text reads. With the style "abc" and no title the error is index out
  // of range, from the title; with a title present it is type mismatch.
  int32_t style = args.long32(1);
  const std::string& message = args.text(0);
  MessageBoxButton button = platform.dialogs.MessageBox(message, style, title);
  // The enumerator's own value is what the script receives, so renumbering the buttons would
  // change the results that scripts compare with.
  return Value::Long(static_cast<int32_t>(button));
}

Value Line(const ArgumentList& args, Platform& platform) {
  // Each read is a statement of its own because C++ leaves the evaluation order of a call's
  // arguments open. Written inside the DrawLine call, which of two bad coordinates raises its
  // error could differ between compilers.
  float y2 = args.single(3);
  float x2 = args.single(2);
  float y1 = args.single(1);
  float x1 = args.single(0);
  platform.window.DrawLine(x1, y1, x2, y2);
  return Value();
}

Value Point(const ArgumentList& args, Platform& platform) {
  // y goes first here too: with x "abc" and y missing, the error is index out of range, not type
  // mismatch.
  float y = args.single(1);
  float x = args.single(0);
  platform.window.DrawPoint(x, y);
  return Value();
}

Value Cls(const ArgumentList&, Platform& platform) {
  platform.window.ClearDrawing();
  return Value();
}

Value Font(const ArgumentList& args, Platform& platform) {
  platform.window.SetFontName(args.text(0));
  return Value();
}

// On and off are separate commands without a parameter; an argument passed to either is not read.
Value FontBold(const ArgumentList&, Platform& platform) {
  platform.window.SetFontBold(true);
  return Value();
}

Value NoFontBold(const ArgumentList&, Platform& platform) {
  platform.window.SetFontBold(false);
  return Value();
}

Value FontItalic(const ArgumentList&, Platform& platform) {
  platform.window.SetFontItalic(true);
  return Value();
}

Value NoFontItalic(const ArgumentList&, Platform& platform) {
  platform.window.SetFontItalic(false);
  return Value();
}

Value FontUnderline(const ArgumentList&, Platform& platform) {
  platform.window.SetFontUnderline(true);
  return Value();
}

Value NoFontUnderline(const ArgumentList&, Platform& platform) {
  platform.window.SetFontUnderline(false);
  return Value();
}

Value FontSize(const ArgumentList& args, Platform& platform) {
  platform.window.SetFontSize(args.single(0));
  return Value();
}

Value FontStrike(const ArgumentList&, Platform& platform) {
  platform.window.SetFontStrikethrough(true);
  return Value();
}

Value NoFontStrike(const ArgumentList&, Platform& platform) {
  platform.window.SetFontStrikethrough(false);
  return Value();
}

// A program that is not found: the error names it as the command line does.
Value Shell(const ArgumentList& args, Platform& platform) {
  const std::string& commandLine = args.text(0);
  try {
    platform.programs.Start(commandLine);
  } catch (Error& error) {
    // Other kinds pass through without a file name. The command line is split for its name only on
    // this path, not after a successful start.
    if (error.kind() == ErrorKind::FileNotFound) error.SetFile(ProgramNamed(commandLine));
    throw;
  }
  return Value();
}

// The window layer refuses a second box before any argument is read.
Value CreateTextbox(const ArgumentList& args, Platform& platform) {
  platform.window.CreateOutputBox();
  // The box exists from here on. A position that is missing or cannot be converted leaves it
  // created, with ShowOutputBox not reached.
  platform.window.SetOutputBoxLeft(args.single(0));
  platform.window.SetOutputBoxTop(args.single(1));
  platform.window.ShowOutputBox();
  // Reached only once the box has been created, placed and shown without an error.
  platform.window.SetFlagCaption("Yes");
  return Value();
}

Value SelText(const ArgumentList& args, Platform& platform) {
  // Read before the window is asked, so a missing argument is reported ahead of an error from the
  // output box.
  const std::string& text = args.text(0);
  platform.window.WriteToOutputBox(text);
  return Value();
}

}  // namespace corvane::commands
