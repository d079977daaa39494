// The text boxes of txtBox: the hidden template (element 0) and its one
// copy, the output box (element 1).
#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QRect>

namespace corvane {

// Read-only but selectable, without a text cursor, multi-line, wrapping at its width, with a
// vertical scroll bar alone; hidden and empty. The font is the box's own:
// later changes of the parent's font do not reach it.
QPlainTextEdit* MakeTemplateBox(QWidget& parent, const QRect& geometry, const QFont& font);

// A hidden box beside the original with every setting of it.
QPlainTextEdit* CopyTextBox(const QPlainTextEdit& original);

}  // namespace corvane
