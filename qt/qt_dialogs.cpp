#include "qt/qt_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "qt/text_conversion.h"

namespace corvane {
namespace {

using StandardButton = QMessageBox::StandardButton;
using ButtonGroup = std::vector<StandardButton>;

// The buttons that the style word's lowest four bits name, in the order its
// default-button bits count them. An unknown group shows OK alone.
ButtonGroup ButtonsOf(int32_t style) {
  switch (style & 0xF) {
    case 1: return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 4: return {QMessageBox::Yes, QMessageBox::No};
    case 5: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
  }
}

QMessageBox::Icon IconOf(int32_t style) {
  switch (style & 0xF0) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Bits 8 to 11 count the default button from the first; a count past the
// group's end falls on its last button.
StandardButton DefaultOf(int32_t style, const ButtonGroup& group) {
  const size_t index = static_cast<size_t>((style & 0xF00) >> 8);
  return group[std::min(index, group.size() - 1)];
}

// Escape and the title bar's close button give the group's most cautious
// answer: Cancel, else No, else the first button (Abort, or OK alone).
StandardButton EscapeOf(const ButtonGroup& group) {
  for (StandardButton cautious : {QMessageBox::Cancel, QMessageBox::No}) {
    if (std::ranges::find(group, cautious) != group.end()) return cautious;
  }
  return group.front();
}

MessageBoxButton AnswerOf(StandardButton button) {
  switch (button) {
    case QMessageBox::Cancel: return MessageBoxButton::Cancel;
    case QMessageBox::Abort: return MessageBoxButton::Abort;
    case QMessageBox::Retry: return MessageBoxButton::Retry;
    case QMessageBox::Ignore: return MessageBoxButton::Ignore;
    case QMessageBox::Yes: return MessageBoxButton::Yes;
    case QMessageBox::No: return MessageBoxButton::No;
    default: return MessageBoxButton::Ok;
  }
}

}  // namespace

MessageBoxButton QtDialogs::MessageBox(const std::string& text, int32_t style, const std::string& title) {
  QMessageBox box(IconOf(style), ToQString(title), ToQString(text));
  box.setTextFormat(Qt::PlainText);
  const ButtonGroup group = ButtonsOf(style);
  for (StandardButton button : group) box.addButton(button);
  box.setDefaultButton(DefaultOf(style, group));
  const StandardButton escape = EscapeOf(group);
  box.setEscapeButton(escape);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  return AnswerOf(clicked ? box.standardButton(clicked) : escape);
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultAnswer) {
  QDialog dialog;
  dialog.setWindowTitle(ToQString(title));
  auto* label = new QLabel(ToQString(prompt));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  auto* edit = new QLineEdit(ToQString(defaultAnswer));
  edit->selectAll();  // typing replaces the default answer
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return {};
  return FromQString(edit->text());
}

}  // namespace corvane
