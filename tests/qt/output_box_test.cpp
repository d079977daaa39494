// txtBox: the template, the output box copied from it, writing into it, and
// the resize handler that stretches it over the client area.
#include <limits>

#include "qt/text_conversion.h"
#include "tests/support/error_of.h"
#include "tests/qt/window_fixture.h"

namespace corvane::testing {
namespace {

using OutputBox = WindowTest;

// The settings of the template box, which its copy has too.
void ExpectTemplateSettings(const QPlainTextEdit& box, const QWidget& window) {
  // 972 x 852 twips at (0, 0).
  EXPECT_EQ(box.geometry(), QRect(0, 0, 65, 57));
  // isVisibleTo asks whether the box would show if the window did, so this check holds even while
  // the window itself has not been shown.
  EXPECT_FALSE(box.isVisibleTo(&window));
  EXPECT_TRUE(box.toPlainText().isEmpty());
  EXPECT_TRUE(box.isReadOnly());
  EXPECT_EQ(box.textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(OutputBox, TemplateIsAHiddenEmptyReadOnlyMultiLineBox) {
  ExpectTemplateSettings(*widget.txtBox(0), widget);
  EXPECT_EQ(widget.txtBox(1), nullptr);
  ShowWindow();
  EXPECT_FALSE(widget.txtBox(0)->isVisible());
}

TEST_F(OutputBox, IsCreatedAsAHiddenCopyOfTheTemplate) {
  window.CreateOutputBox();
  QPlainTextEdit* box = widget.txtBox(1);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box, widget.txtBox(0));
  ExpectTemplateSettings(*box, widget);
  EXPECT_EQ(box->font(), widget.txtBox(0)->font());
  EXPECT_EQ(window.FlagCaption(), "No");
}

TEST_F(OutputBox, ASecondCreationIsAlreadyLoadedAndChangesNothing) {
  window.CreateOutputBox();
  QPlainTextEdit* box = widget.txtBox(1);
  window.WriteToOutputBox("kept");

  EXPECT_EQ(ErrorOf([&] { window.CreateOutputBox(); }), ErrorKind::AlreadyLoaded);
  EXPECT_EQ(widget.txtBox(1), box);
  EXPECT_EQ(box->toPlainText(), "kept");
}

TEST_F(OutputBox, WritesAppendInOrderWithCrLfAsTheLineBreak) {
  window.CreateOutputBox();
  window.WriteToOutputBox("Hello");
  window.WriteToOutputBox(" world");
  // CR LF must give one line break, not two, so there are two blocks in all. The byte 0xE9 arrives
  // as é.
  window.WriteToOutputBox("\r\ncaf\xe9");
  QPlainTextEdit* box = widget.txtBox(1);
  EXPECT_EQ(box->toPlainText(), "Hello world\ncafé");
  EXPECT_EQ(box->blockCount(), 2);
}

TEST_F(OutputBox, AWriteReplacesTheSelection) {
  window.CreateOutputBox();
  window.WriteToOutputBox("Hello world");
  QPlainTextEdit* box = widget.txtBox(1);
  QTextCursor cursor = box->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(5, QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);

  window.WriteToOutputBox("Goodbye");
  // The comma lands behind "Goodbye", not at the end of the text: a write goes in at the cursor,
  // which the replacement leaves after its last character.
  window.WriteToOutputBox(",");
  EXPECT_EQ(box->toPlainText(), "Goodbye, world");
}

// The box with the focus, right after a write, where a text cursor would be
// shown at once: the blank after the text shows nothing there.
TEST_F(OutputBox, ShowsNoTextCursorAfterAWrite) {
  ShowWindow();
  window.CreateOutputBox();
  window.SetOutputBoxLeft(0);
  window.SetOutputBoxTop(0);
  window.ShowOutputBox();
  window.SetOutputBoxWidth(window.ScaleWidth());
  window.SetOutputBoxHeight(window.ScaleHeight());
  QPlainTextEdit* box = widget.txtBox(1);
  box->setFocus();
  window.WriteToOutputBox("Hello ");
  Settle();
  // Without the focus Qt would draw no cursor anyway, and the pixel check below would pass for
  // nothing.
  ASSERT_TRUE(box->hasFocus());

  const QRect caret = box->cursorRect();
  const QImage shown = box->viewport()->grab().toImage();
  const QRgb base = box->palette().color(QPalette::Base).rgb();
  // The columns on both sides of the caret's left edge are checked too, so a cursor drawn one
  // pixel off is found as well.
  for (int y = caret.top(); y <= caret.bottom(); ++y) {
    for (int x = caret.left() - 1; x <= caret.left() + 1; ++x) {
      ASSERT_EQ(shown.pixel(x, y), base) << "at " << x << ", " << y;
    }
  }
}

TEST_F(OutputBox, ARunOfMoreThan4096CharactersWithoutABlankGoesOnInTheNextLine) {
  window.CreateOutputBox();
  // Counted across writes, from the last line break or blank on.
  window.WriteToOutputBox("ab\r\n" + std::string(4000, 'x'));
  // After 4000 x there is room for 96 y, and the other 4 y start a new line. Of the 4097 z one
  // goes over; the blank behind it starts the count afresh, so 4096 w still fit and that line is
  // 4098 characters long.
  window.WriteToOutputBox(std::string(100, 'y') + "\r\n" + std::string(4097, 'z') + " " + std::string(4096, 'w'));
  EXPECT_EQ(widget.txtBox(1)->toPlainText().split('\n'),
            (QStringList{"ab", QString(4000, 'x') + QString(96, 'y'), QString(4, 'y'), QString(4096, 'z'),
                         "z " + QString(4096, 'w')}));
}

TEST_F(OutputBox, ALineOfWordsLongerThan65536CharactersGoesOnInTheNextLine) {
  window.CreateOutputBox();
  QString words;
  // 14000 times 5 characters are 70000, so 4464 go over to the second line. The blanks keep each
  // run at 4 characters, far below 4096. The cut may fall inside a word: 65536 is 13107 * 5 + 1,
  // so the first line ends in a lone "w".
  for (int i = 0; i < 14000; ++i) words += "word ";
  window.WriteToOutputBox(FromQString(words));
  EXPECT_EQ(widget.txtBox(1)->toPlainText().split('\n'), (QStringList{words.left(65536), words.mid(65536)}));
}

TEST_F(OutputBox, SixteenMegabytesInOneLineAreAllHeld) {
  window.CreateOutputBox();
  window.WriteToOutputBox(std::string(16 << 20, 'w'));
  const QTextDocument& text = *widget.txtBox(1)->document();
  // characterCount counts one separator for each block, which the subtraction takes out. 4096
  // lines of 4096 characters make up the 16777216, so the last full line opens no empty one behind
  // it.
  EXPECT_EQ(text.characterCount() - text.blockCount(), 16 << 20) << "every character, besides the line breaks";
  EXPECT_EQ(text.blockCount(), (16 << 20) / 4096);
}

TEST_F(OutputBox, IsPlacedInScaleUnits) {
  window.CreateOutputBox();
  // In the scale that the window starts with, a unit is a twip, 15 to the pixel: 500 / 15 = 33.3
  // gives 33, and 300 / 15 gives 20.
  window.SetOutputBoxLeft(500);
  window.SetOutputBoxTop(300);
  EXPECT_EQ(widget.txtBox(1)->pos(), QPoint(33, 20));

  window.SetScaleLeft(-10);
  window.SetScaleWidth(100);
  // The left edge is counted from ScaleLeft: 10 - (-10) = 20 units, and 20 * 245 / 100 = 49. The
  // top, set under the old scale, stays at 20 pixels.
  window.SetOutputBoxLeft(10);
  EXPECT_EQ(widget.txtBox(1)->pos(), QPoint(49, 20)) << "20 of 100 units across 245 pixels";

  // A place that the model refuses leaves the widget where it stands.
  const QRect before = widget.txtBox(1)->geometry();
  EXPECT_EQ(ErrorOf([&] { window.SetOutputBoxLeft(1e30f); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf([&] { window.SetOutputBoxHeight(-1); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(widget.txtBox(1)->geometry(), before);
}

TEST_F(OutputBox, CreatedAtTheOriginItCoversTheClientAreaAfterEveryResize) {
  RunScript("create textbox(\"0\", \"0\")\r\nseltext(\"Hello\")");
  EXPECT_EQ(window.FlagCaption(), "Yes");
  EXPECT_EQ(widget.txtBox(1)->geometry(), QRect(0, 0, 65, 57)) << "creation alone stretches nothing";

  // Showing the window brings the first resize, which makes the box fill the client area; until
  // then it has the template's size.
  ShowWindow();
  EXPECT_TRUE(widget.txtBox(1)->isVisible());
  EXPECT_EQ(widget.txtBox(1)->geometry(), widget.rect());

  widget.resize(300, 200);
  Settle();
  EXPECT_EQ(widget.txtBox(1)->geometry(), QRect(0, 0, 300, 200));
}

TEST_F(OutputBox, NeverShownByTheScriptItHoldsItsTextAndFillsFromItsCornerOnceShown) {
  RunScript("create textbox(\"500\", \"300\")\r\nseltext(\"Hello\")\r\nseltext(\" world\")");
  EXPECT_FALSE(widget.isVisible());

  ShowWindow();
  QPlainTextEdit* box = widget.txtBox(1);
  EXPECT_EQ(box->toPlainText(), "Hello world");
  // It keeps its corner and reaches past the right and bottom edges by as much.
  EXPECT_EQ(box->geometry(), QRect(33, 20, widget.width(), widget.height()));
}

TEST_F(OutputBox, AScaleOf100By100StillFillsTheClientArea) {
  RunScript("scalewidth(\"100\")\r\nscaleheight(\"100\")\r\ncreate textbox(\"0\", \"0\")");
  ShowWindow();
  widget.resize(400, 300);
  Settle();
  EXPECT_EQ(widget.txtBox(1)->geometry(), QRect(0, 0, 400, 300));
}

TEST_F(OutputBox, ARefusedNegativeHeightKeepsTheOldHeightAndTheNewWidth) {
  RunScript("scaleheight(\"-100\")\r\ncreate textbox(\"0\", \"0\")");
  ShowWindow();
  widget.resize(400, 300);
  Settle();
  // The width follows the window to 400, while the refused height stays at the template's 57.
  EXPECT_EQ(widget.txtBox(1)->geometry(), QRect(0, 0, 400, 57));
}

TEST_F(OutputBox, IsStretchedOnlyWhileTheFlagReadsExactlyYes) {
  window.CreateOutputBox();
  // This differs from the "Yes" that a script's creation leaves only in its case. The flag is
  // compared as exact text, so the box keeps its 65 x 57.
  window.SetFlagCaption("yes");
  ShowWindow();
  widget.resize(400, 300);
  Settle();
  EXPECT_EQ(widget.txtBox(1)->size(), QSize(65, 57));
}

}  // namespace
}  // namespace corvane::testing
