#include "qt/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <utility>
#include <vector>

#include "tests/qt/dialog_answer.h"
#include "window/window_dialogs.h"

namespace corvane {
namespace {

using StandardButton = QMessageBox::StandardButton;

// What a message box showed, and the answer it gave back.
struct Seen {
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  StandardButton defaultButton = QMessageBox::NoButton;
  QString text;
  QString title;
  Qt::TextFormat format = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  MessageBoxButton answer = MessageBoxButton::Ok;
};

Seen ShowMessageBox(int32_t style, const std::function<void(QMessageBox*)>& press,
                    const std::string& text = "Saved", const std::string& title = "Note") {
  Seen seen;
  DialogAnswer answer([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    seen.buttons = box->standardButtons();
    seen.icon = box->icon();
    seen.defaultButton = box->standardButton(box->defaultButton());
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.format = box->textFormat();
    seen.modality = box->windowModality();
    press(box);
  });
  QtDialogs backend;
  WindowDialogs dialogs(backend);
  seen.answer = dialogs.MessageBox(text, style, title);
  return seen;
}

std::function<void(QMessageBox*)> Click(StandardButton button) {
  return [button](QMessageBox* box) { box->button(button)->click(); };
}

std::function<void(QMessageBox*)> Press(Qt::Key key) {
  return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

struct BoxCase {
  int32_t style;
  std::vector<std::pair<StandardButton, MessageBoxButton>> buttons;  // in the group's order
  QMessageBox::Icon icon;
  StandardButton defaultButton;
  MessageBoxButton onEscape;
};

const std::vector<BoxCase> kBoxCases = {
    {0, {{QMessageBox::Ok, MessageBoxButton::Ok}}, QMessageBox::NoIcon, QMessageBox::Ok, MessageBoxButton::Ok},
    {1,
     {{QMessageBox::Ok, MessageBoxButton::Ok}, {QMessageBox::Cancel, MessageBoxButton::Cancel}},
     QMessageBox::NoIcon, QMessageBox::Ok, MessageBoxButton::Cancel},
    {4 + 32,
     {{QMessageBox::Yes, MessageBoxButton::Yes}, {QMessageBox::No, MessageBoxButton::No}},
     QMessageBox::Question, QMessageBox::Yes, MessageBoxButton::No},
    {3 + 48 + 256,
     {{QMessageBox::Yes, MessageBoxButton::Yes},
      {QMessageBox::No, MessageBoxButton::No},
      {QMessageBox::Cancel, MessageBoxButton::Cancel}},
     QMessageBox::Warning, QMessageBox::No, MessageBoxButton::Cancel},
    {2 + 16 + 512,
     {{QMessageBox::Abort, MessageBoxButton::Abort},
      {QMessageBox::Retry, MessageBoxButton::Retry},
      {QMessageBox::Ignore, MessageBoxButton::Ignore}},
     QMessageBox::Critical, QMessageBox::Ignore, MessageBoxButton::Abort},
    {64, {{QMessageBox::Ok, MessageBoxButton::Ok}}, QMessageBox::Information, QMessageBox::Ok,
     MessageBoxButton::Ok},
    // an unknown button group shows OK alone
    {7, {{QMessageBox::Ok, MessageBoxButton::Ok}}, QMessageBox::NoIcon, QMessageBox::Ok, MessageBoxButton::Ok},
    // a default past the group's end falls on its last button
    {5 + 512,
     {{QMessageBox::Retry, MessageBoxButton::Retry}, {QMessageBox::Cancel, MessageBoxButton::Cancel}},
     QMessageBox::NoIcon, QMessageBox::Cancel, MessageBoxButton::Cancel},
    // an unknown icon shows none, and bits above the default's are ignored
    {1 + 80 + 4096 + 65536,
     {{QMessageBox::Ok, MessageBoxButton::Ok}, {QMessageBox::Cancel, MessageBoxButton::Cancel}},
     QMessageBox::NoIcon, QMessageBox::Ok, MessageBoxButton::Cancel},
};

TEST(MessageBox, ShowsTheStyleWordsButtonsIconAndDefault) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    QMessageBox::StandardButtons expected;
    for (const auto& button : c.buttons) expected |= button.first;
    const Seen seen = ShowMessageBox(c.style, Click(c.buttons.front().first));
    EXPECT_EQ(seen.buttons, expected);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
  }
}

TEST(MessageBox, GivesBackTheButtonClicked) {
  for (const BoxCase& c : kBoxCases) {
    for (const auto& [button, code] : c.buttons) {
      SCOPED_TRACE(testing::Message() << "style " << c.style << ", button " << static_cast<int>(code));
      EXPECT_EQ(ShowMessageBox(c.style, Click(button)).answer, code);
    }
  }
}

TEST(MessageBox, ReturnPressesTheDefaultAndEscapeTheCautiousAnswer) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    MessageBoxButton defaultCode{};
    for (const auto& [button, code] : c.buttons) {
      if (button == c.defaultButton) defaultCode = code;
    }
    EXPECT_EQ(ShowMessageBox(c.style, Press(Qt::Key_Return)).answer, defaultCode);
    EXPECT_EQ(ShowMessageBox(c.style, Press(Qt::Key_Escape)).answer, c.onEscape);
  }
}

TEST(MessageBox, ClosingTheBoxGivesTheCautiousAnswer) {
  const auto close = [](QMessageBox* box) { box->close(); };
  EXPECT_EQ(ShowMessageBox(4, close).answer, MessageBoxButton::No);
  EXPECT_EQ(ShowMessageBox(3, close).answer, MessageBoxButton::Cancel);
  EXPECT_EQ(ShowMessageBox(0, close).answer, MessageBoxButton::Ok);
}

TEST(MessageBox, ShowsTextAndTitleAsGivenInAModalWindow) {
  const Seen seen = ShowMessageBox(48, Click(QMessageBox::Ok), "Price: 5\x80 <b>now</b>", "Shop \xE9");
  EXPECT_EQ(seen.text, QString::fromUtf8("Price: 5\u20ac <b>now</b>"));
  EXPECT_EQ(seen.format, Qt::PlainText);  // no markup is interpreted
  EXPECT_EQ(seen.title, QString::fromUtf8("Shop \u00e9"));
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
}

// What an input box showed; `answer` acts on its edit field and buttons.
struct InputSeen {
  QString prompt;
  QString title;
  QString field;
  std::string answer;
};

InputSeen ShowInputBox(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                       const std::function<void(QLineEdit*, QDialogButtonBox*)>& act) {
  InputSeen seen;
  DialogAnswer answer([&](QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>();
    auto* edit = dialog->findChild<QLineEdit*>();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(label && edit && buttons);
    seen.prompt = label->text();
    seen.title = dialog->windowTitle();
    seen.field = edit->text();
    act(edit, buttons);
  });
  QtDialogs backend;
  WindowDialogs dialogs(backend);
  seen.answer = dialogs.InputBox(prompt, title, defaultAnswer);
  return seen;
}

void ClickOk(QDialogButtonBox* buttons) { buttons->button(QDialogButtonBox::Ok)->click(); }

TEST(InputBox, ShowsPromptTitleAndDefaultAnswer) {
  const InputSeen seen = ShowInputBox("Name?", "Ask \xE9", "Bob", [](QLineEdit*, QDialogButtonBox* buttons) {
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ClickOk(buttons);
  });
  EXPECT_EQ(seen.prompt, "Name?");
  EXPECT_EQ(seen.title, QString::fromUtf8("Ask \u00e9"));
  EXPECT_EQ(seen.field, "Bob");
  EXPECT_EQ(seen.answer, "Bob");
}

TEST(InputBox, GivesBackWhatWasTypedOnOk) {
  const auto typeAndOk = [](QLineEdit* edit, QDialogButtonBox* buttons) {
    QTest::keyClicks(edit, "Ann ");
    edit->insert(QString::fromUtf8("\u00e9\u4e2d"));  // as an input method enters them
    ClickOk(buttons);
  };
  // typing replaces the default answer, and a character the code page lacks becomes "?"
  EXPECT_EQ(ShowInputBox("Name?", "Ask", "Bob", typeAndOk).answer, "Ann \xE9?");
}

TEST(InputBox, ReturnAcceptsTheAnswer) {
  const auto typeAndReturn = [](QLineEdit* edit, QDialogButtonBox*) {
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "by");
    QTest::keyClick(edit, Qt::Key_Return);
  };
  EXPECT_EQ(ShowInputBox("Name?", "Ask", "Bob", typeAndReturn).answer, "Bobby");
}

TEST(InputBox, CancelGivesTheEmptyText) {
  const auto typeAndCancel = [](QLineEdit* edit, QDialogButtonBox* buttons) {
    QTest::keyClicks(edit, "Ann");
    buttons->button(QDialogButtonBox::Cancel)->click();
  };
  EXPECT_EQ(ShowInputBox("Name?", "Ask", "Bob", typeAndCancel).answer, "");
  const auto escape = [](QLineEdit* edit, QDialogButtonBox*) { QTest::keyClick(edit, Qt::Key_Escape); };
  EXPECT_EQ(ShowInputBox("Name?", "Ask", "Bob", escape).answer, "");
}

}  // namespace
}  // namespace corvane
