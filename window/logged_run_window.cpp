/*
 * Passes each operation defined here to the frmRun in model_, then gives sink_ one line with the
 * operation's word and its arguments. The order matters: when the model throws, the line is not
 * told. The functions in style_ write texts, pictures and numbers, while the operation words and
 * yes or no are fixed here. Lines go through Seen, which marks them as visible to the user, except
 * for the colour query and the flag caption, which call sink_ themselves with false.
 */
#include "window/logged_run_window.h"

namespace corvane {
namespace {

std::string YesNo(bool on) { return on ? "yes" : "no"; }

}  // namespace

// The blank goes in before each number but the first, which is known by the text still being
// empty; an empty list gives an empty text.
std::string LoggedRunWindow::Numbers(std::initializer_list<float> values) const {
  std::string text;
  for (const float value : values) {
    if (!text.empty()) text += ' ';
    text += Number(value);
  }
  return text;
}

void LoggedRunWindow::SetCaption(const std::string& text) {
  model_.SetCaption(text);
  Seen("caption " + style_.text(text));
}

void LoggedRunWindow::SetIcon(const PictureRef& picture) {
  model_.SetIcon(picture);
  Seen("icon " + style_.picture(picture));
}

void LoggedRunWindow::SetBackgroundPicture(const PictureRef& picture) {
  model_.SetBackgroundPicture(picture);
  Seen("picture " + style_.picture(picture));
}

void LoggedRunWindow::SetCurrentX(float x) {
  model_.SetCurrentX(x);
  Seen("currentx " + Number(x));
}

void LoggedRunWindow::SetCurrentY(float y) {
  model_.SetCurrentY(y);
  Seen("currenty " + Number(y));
}

void LoggedRunWindow::SetScaleLeft(float left) {
  model_.SetScaleLeft(left);
  Seen("scaleleft " + Number(left));
}

void LoggedRunWindow::SetScaleTop(float top) {
  model_.SetScaleTop(top);
  Seen("scaletop " + Number(top));
}

// The line tells the width as it was given, not what the model's scale made of it; the other scale
// lines do the same.
void LoggedRunWindow::SetScaleWidth(float width) {
  model_.SetScaleWidth(width);
  Seen("scalewidth " + Number(width));
}

void LoggedRunWindow::SetScaleHeight(float height) {
  model_.SetScaleHeight(height);
  Seen("scaleheight " + Number(height));
}

void LoggedRunWindow::Show() {
  model_.Show();
  Seen("show");
}

void LoggedRunWindow::Hide() {
  model_.Hide();
  Seen("hide");
}

// Calls the model's own SetVisible, not Show or Hide of this class, so one operation gives one
// line, "visible yes" or "visible no", whatever the model does inside.
void LoggedRunWindow::SetVisible(bool visible) {
  model_.SetVisible(visible);
  Seen("visible " + YesNo(visible));
}

// The four coordinates are told in the window's scale, before any conversion to pixels.
void LoggedRunWindow::DrawLine(float x1, float y1, float x2, float y2) {
  model_.DrawLine(x1, y1, x2, y2);
  Seen("line " + Numbers({x1, y1, x2, y2}));
}

void LoggedRunWindow::DrawPoint(float x, float y) {
  model_.DrawPoint(x, y);
  Seen("point " + Numbers({x, y}));
}

uint32_t LoggedRunWindow::ColourAt(float x, float y) {
  // The colour is kept until the line is told and then returned unchanged; the line holds only the
  // position asked for, not the answer.
  const uint32_t colour = model_.ColourAt(x, y);
  sink_("colour at " + Numbers({x, y}), false);
  return colour;
}

void LoggedRunWindow::ClearDrawing() {
  model_.ClearDrawing();
  Seen("cls");
}

void LoggedRunWindow::SetFontName(const std::string& name) {
  model_.SetFontName(name);
  Seen("font " + style_.text(name));
}

void LoggedRunWindow::SetFontSize(float points) {
  model_.SetFontSize(points);
  Seen("fontsize " + Number(points));
}

void LoggedRunWindow::SetFontBold(bool on) {
  model_.SetFontBold(on);
  Seen("bold " + YesNo(on));
}

void LoggedRunWindow::SetFontItalic(bool on) {
  model_.SetFontItalic(on);
  Seen("italic " + YesNo(on));
}

void LoggedRunWindow::SetFontUnderline(bool on) {
  model_.SetFontUnderline(on);
  Seen("underline " + YesNo(on));
}

void LoggedRunWindow::SetFontStrikethrough(bool on) {
  model_.SetFontStrikethrough(on);
  Seen("strikethrough " + YesNo(on));
}

void LoggedRunWindow::CreateOutputBox() {
  model_.CreateOutputBox();
  Seen("create textbox");
}

void LoggedRunWindow::SetOutputBoxLeft(float left) {
  model_.SetOutputBoxLeft(left);
  Seen("textbox left " + Number(left));
}

void LoggedRunWindow::SetOutputBoxTop(float top) {
  model_.SetOutputBoxTop(top);
  Seen("textbox top " + Number(top));
}

void LoggedRunWindow::ShowOutputBox() {
  model_.ShowOutputBox();
  Seen("show textbox");
}

void LoggedRunWindow::WriteToOutputBox(const std::string& text) {
  model_.WriteToOutputBox(text);
  Seen("seltext " + style_.text(text));
}

// The flag is the window's own business: a script never sees it.
void LoggedRunWindow::SetFlagCaption(const std::string& caption) {
  model_.SetFlagCaption(caption);
  sink_("TxT " + style_.text(caption), false);
}

}  // namespace corvane
