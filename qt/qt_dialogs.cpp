#include "qt/qt_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/text_conversion.h"
#include "qt/x11/window_title.h"

namespace corvane {
namespace {

using StandardButton = QMessageBox::StandardButton;

StandardButton StandardOf(MessageBoxButton button) {
  switch (button) {
    case MessageBoxButton::Ok: return QMessageBox::Ok;
    case MessageBoxButton::Cancel: return QMessageBox::Cancel;
    case MessageBoxButton::Abort: return QMessageBox::Abort;
    case MessageBoxButton::Retry: return QMessageBox::Retry;
    case MessageBoxButton::Ignore: return QMessageBox::Ignore;
    case MessageBoxButton::Yes: return QMessageBox::Yes;
    case MessageBoxButton::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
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

QMessageBox::Icon IconOf(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Stop: return QMessageBox::Critical;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    case MessageBoxIcon::Exclamation: return QMessageBox::Warning;
    case MessageBoxIcon::Information: return QMessageBox::Information;
    case MessageBoxIcon::None: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// An empty title stays empty, as the run window's does, instead of the
// program's name that Qt puts there; the window is made first, so that the
// title Qt gives it is emptied.
void KeepEmptyTitle(QWidget& dialog) {
  if (!dialog.windowTitle().isEmpty()) return;
  dialog.winId();
  ShowEmptyTitle(dialog);
}

}  // namespace

MessageBoxButton QtDialogs::ShowMessageBox(const std::string& text, const std::string& title,
                                           const MessageBoxDescription& description) {
  QMessageBox box(IconOf(description.icon), ToQString(title), ToQString(text));
  box.setTextFormat(Qt::PlainText);
  for (MessageBoxButton button : description.buttons) box.addButton(StandardOf(button));
  box.setDefaultButton(StandardOf(description.defaultButton));
  box.setEscapeButton(StandardOf(description.escapeButton));
  KeepEmptyTitle(box);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  return clicked ? AnswerOf(box.standardButton(clicked)) : description.escapeButton;
}

std::string QtDialogs::ShowInputBox(const std::string& prompt, const std::string& title,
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
  KeepEmptyTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  return FromQString(edit->text());
}

}  // namespace corvane
