#include "qt/qt_dialogs.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <optional>
#include <utility>
#include <vector>

#include "qt/text_conversion.h"
#include "qt/x11/no_close.h"
#include "qt/x11/window_title.h"

namespace corvane {
namespace {

// The texts of the buttons, with the letter that presses each.
QString TextOf(MessageBoxButton button) {
  switch (button) {
    case MessageBoxButton::Ok: return QStringLiteral("OK");
    case MessageBoxButton::Cancel: return QStringLiteral("Cancel");
    case MessageBoxButton::Abort: return QStringLiteral("&Abort");
    case MessageBoxButton::Retry: return QStringLiteral("&Retry");
    case MessageBoxButton::Ignore: return QStringLiteral("&Ignore");
    case MessageBoxButton::Yes: return QStringLiteral("&Yes");
    case MessageBoxButton::No: return QStringLiteral("&No");
  }
  return QStringLiteral("OK");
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

// A message box whose buttons are plain push buttons of one role, so that
// Qt keeps them in the order given and neither orders them by role nor
// gives them icons, and whose Escape and close are the description's.
class MessageBoxWindow : public QMessageBox {
 public:
  MessageBoxWindow(const MessageBoxDescription& description, const QString& title, const QString& text)
      : QMessageBox(IconOf(description.icon), title, text), hasEscape_(description.escapeButton.has_value()) {
    setTextFormat(Qt::PlainText);
    for (MessageBoxButton button : description.buttons) {
      QPushButton* push = addButton(TextOf(button), QMessageBox::ActionRole);
      answers_.push_back({push, button});
      if (button == description.defaultButton) setDefaultButton(push);
      if (button == description.escapeButton) setEscapeButton(push);
    }
  }

  // Nothing when the box was closed through its frame.
  std::optional<MessageBoxButton> Answer() const {
    if (closedThroughFrame_) return std::nullopt;
    for (const auto& [push, button] : answers_) {
      if (clickedButton() == push) return button;
    }
    return std::nullopt;
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!hasEscape_) OfferNoClose(*this);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (!hasEscape_ && event->matches(QKeySequence::Cancel)) return;
    QMessageBox::keyPressEvent(event);
  }

  // A close that the window system asks for (its frame's close button, the
  // manager's close): buttons and Escape end the box without one. Without
  // an Escape answer, the box stays.
  void closeEvent(QCloseEvent* event) override {
    if (!hasEscape_) {
      event->ignore();
      return;
    }
    closedThroughFrame_ = true;
    QMessageBox::closeEvent(event);
  }

 private:
  bool hasEscape_;
  bool closedThroughFrame_ = false;
  std::vector<std::pair<QPushButton*, MessageBoxButton>> answers_;
};

}  // namespace

std::optional<MessageBoxButton> QtDialogs::ShowMessageBox(const std::string& text, const std::string& title,
                                                          const MessageBoxDescription& description) {
  MessageBoxWindow box(description, ToQString(title), ToQString(text));
  KeepEmptyTitle(box);
  box.exec();
  return box.Answer();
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
  // As on the message box, the buttons carry no icons.
  for (QAbstractButton* button : buttons->buttons()) button->setIcon(QIcon());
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
