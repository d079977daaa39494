/*
 * Builds hidden text boxes that belong to their Qt parent, which deletes them: one from fixed
 * settings, the other by reading those settings and the plain text back from an existing box. A
 * setting added to the template has to be added to the copy too.
 */
#include "qt/text_box.h"

namespace corvane {
namespace {

QFont OwnFont(QFont font) {
  // Qt fills in from the parent only the font properties not marked as set; with all of them
  // marked, nothing is left to inherit.
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

}  // namespace

QPlainTextEdit* MakeTemplateBox(QWidget& parent, const QRect& geometry, const QFont& font) {
  auto* box = new QPlainTextEdit(&parent);
  box->setGeometry(geometry);
  box->setFont(OwnFont(font));
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setReadOnly(true);
  // Comes after setReadOnly, which replaces these flags itself.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Selectable from the keyboard, but with no text cursor to be seen, as a
  // box that cannot be typed into shows none.
  box->setCursorWidth(0);
  // An explicit hide also holds when the parent is shown later.
  box->hide();
  return box;
}

QPlainTextEdit* CopyTextBox(const QPlainTextEdit& original) {
  auto* box = new QPlainTextEdit(original.parentWidget());
  box->setGeometry(original.geometry());
  box->setFont(OwnFont(original.font()));
  box->setLineWrapMode(original.lineWrapMode());
  box->setWordWrapMode(original.wordWrapMode());
  box->setVerticalScrollBarPolicy(original.verticalScrollBarPolicy());
  box->setHorizontalScrollBarPolicy(original.horizontalScrollBarPolicy());
  box->setReadOnly(original.isReadOnly());
  box->setTextInteractionFlags(original.textInteractionFlags());
  box->setCursorWidth(original.cursorWidth());
  box->setPlainText(original.toPlainText());
  box->hide();
  return box;
}

}  // namespace corvane
