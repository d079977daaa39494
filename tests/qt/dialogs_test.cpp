/*
 * Opens real message and input boxes through QtDialogs and checks both what the user would see and
 * what the program gets back. Each call blocks until its dialog closes, so a DialogAnswer is set
 * up first; its timer fires in the dialog's own event loop, where a callback records the widgets
 * and then clicks, presses a key or closes. The show helpers hand back that record together with
 * the answer once the call has returned. A table of style words drives the general message box
 * tests, and the helpers go through WindowDialogs with one run window shared by the whole file.
 */
#include "qt/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "tests/qt/dialog_answer.h"
#include "window/headless_backend.h"
#include "window/window_dialogs.h"

namespace corvane {
namespace {

using enum MessageBoxButton;

// The run window that the dialogs tell what a box means for the run.
frmRun& RunWindowModel() {
  // Built at the first call and then shared by every test here, so state left in the window
  // carries over. The backend comes first because the window is constructed on it.
  static HeadlessBackend backend;
  static frmRun window(backend);
  return window;
}

// A button as the user sees it: its text without the mark of its letter.
struct ShownButton {
  QString text;
  bool hasIcon = false;

  bool operator==(const ShownButton&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison of button lists
// prints the texts instead of raw bytes.
void PrintTo(const ShownButton& button, std::ostream* out) {
  *out << button.text.toStdString() << (button.hasIcon ? " (with an icon)" : "");
}

// What a message box showed, and the answer it gave back.
struct Seen {
  std::vector<ShownButton> buttons;  // left to right
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString defaultButton;
  QString text;
  QString title;
  Qt::TextFormat format = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  MessageBoxButton answer = Ok;
};

// Qt marks the shortcut letter with an ampersand, so "&Retry" reads "Retry" here. A null button,
// as in a box without a default, gives an empty text.
QString Shown(const QAbstractButton* button) { return button ? button->text().remove(u'&') : QString(); }

// The list from buttons() is not promised to be in screen order, so it is sorted by x. A button's
// own x() counts from its parent widget, hence the mapping into the box. The positions mean
// something only once the box is laid out, which holds inside a DialogAnswer callback.
std::vector<ShownButton> ButtonsLeftToRight(QMessageBox& box) {
  QList<QAbstractButton*> buttons = box.buttons();
  std::ranges::sort(buttons, {}, [&](QAbstractButton* b) { return b->mapTo(&box, QPoint()).x(); });
  std::vector<ShownButton> shown;
  for (QAbstractButton* button : buttons) shown.push_back({Shown(button), !button->icon().isNull()});
  return shown;
}

// Compares texts without the shortcut mark, so a test names a button the same way whichever letter
// is marked.
QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons()) {
    if (Shown(button) == text) return button;
  }
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

// Shows one box for a style word, records it, then lets `press` end it. `press` must close the
// box, or DialogAnswer fails the test and closes it itself.
Seen ShowMessageBox(int32_t style, const std::function<void(QMessageBox*)>& press,
                    const std::string& text = "Saved", const std::string& title = "Note") {
  Seen seen;
  DialogAnswer answer([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    // An ASSERT returns from this lambda alone, and the box is then still open. DialogAnswer
    // notices that and closes it, so MessageBox below still returns.
    ASSERT_NE(box, nullptr);
    seen.buttons = ButtonsLeftToRight(*box);
    seen.icon = box->icon();
    seen.defaultButton = Shown(box->defaultButton());
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.format = box->textFormat();
    seen.modality = box->windowModality();
    // Comes last because it normally closes the box, while the fields above describe it as it was
    // shown.
    press(box);
  });
  QtDialogs backend;
  WindowDialogs dialogs(backend, RunWindowModel());
  // Blocks until the callback above has run, so the other fields of `seen` are already filled when
  // the answer is stored.
  seen.answer = dialogs.MessageBox(text, style, title);
  return seen;
}

// Captures the text by value, since the returned function is called after this one has ended.
std::function<void(QMessageBox*)> Click(const QString& button) {
  return [button](QMessageBox* box) { ButtonNamed(box, button)->click(); };
}

// Sends the key to the box and not to a button, so the box itself has to find the button that the
// key stands for.
std::function<void(QMessageBox*)> Press(Qt::Key key) {
  return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

// A close as the frame's close button asks for it: not through a button.
void CloseThroughFrame(QMessageBox* box) { box->close(); }

struct BoxCase {
  // A sum of three parts: the button group, the icon in steps of 16, and the default button in
  // steps of 256.
  int32_t style;
  std::vector<std::pair<QString, MessageBoxButton>> buttons;  // left to right
  QMessageBox::Icon icon;
  QString defaultButton;
  std::optional<MessageBoxButton> onEscape;  // none: Escape and a close do nothing
};

// For example 3 + 48 + 256 is group 3 (Yes, No, Cancel) with the warning icon and the second
// button, No, as default. Escape answers Cancel where the group has it and OK where OK stands
// alone; Abort/Retry/Ignore and Yes/No have no Escape answer.
const std::vector<BoxCase> kBoxCases = {
    {0, {{"OK", Ok}}, QMessageBox::NoIcon, "OK", Ok},
    {1, {{"OK", Ok}, {"Cancel", Cancel}}, QMessageBox::NoIcon, "OK", Cancel},
    {2 + 16 + 512, {{"Abort", Abort}, {"Retry", Retry}, {"Ignore", Ignore}}, QMessageBox::Critical, "Ignore",
     std::nullopt},
    {3 + 48 + 256, {{"Yes", Yes}, {"No", No}, {"Cancel", Cancel}}, QMessageBox::Warning, "No", Cancel},
    {4 + 32, {{"Yes", Yes}, {"No", No}}, QMessageBox::Question, "Yes", std::nullopt},
    {5, {{"Retry", Retry}, {"Cancel", Cancel}}, QMessageBox::NoIcon, "Retry", Cancel},
    {2, {{"Abort", Abort}, {"Retry", Retry}, {"Ignore", Ignore}}, QMessageBox::NoIcon, "Abort", std::nullopt},
    {64, {{"OK", Ok}}, QMessageBox::Information, "OK", Ok},
    // an unknown button group shows OK alone
    {7, {{"OK", Ok}}, QMessageBox::NoIcon, "OK", Ok},
    // a default past the group's end falls on its last button
    {5 + 512, {{"Retry", Retry}, {"Cancel", Cancel}}, QMessageBox::NoIcon, "Cancel", Cancel},
    // an unknown icon shows none, and bits above the default's are ignored
    {1 + 80 + 4096 + 65536, {{"OK", Ok}, {"Cancel", Cancel}}, QMessageBox::NoIcon, "OK", Cancel},
};

// Turns the default's text into the code that Return should give. Each row's default is among its
// own buttons, so the last line is there only to complete the function.
MessageBoxButton DefaultOf(const BoxCase& c) {
  for (const auto& [text, code] : c.buttons) {
    if (text == c.defaultButton) return code;
  }
  return Ok;
}

TEST(MessageBox, ShowsTheStyleWordsButtonsInOrderWithoutIconsAndItsIconAndDefault) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    std::vector<ShownButton> expected;
    for (const auto& button : c.buttons) expected.push_back({button.first, false});
    // The first button is clicked merely to end the box; the answer is not looked at here.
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
      // A click ends the box, so each button gets a fresh one.
      EXPECT_EQ(ShowMessageBox(c.style, Click(button)).answer, code);
    }
  }
}

// A box without an Escape answer is still open after the key or the close,
// and then answers its default button.
TEST(MessageBox, ReturnPressesTheDefaultAndEscapeAndTheFramesCloseGiveEscapesAnswer) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    EXPECT_EQ(ShowMessageBox(c.style, Press(Qt::Key_Return)).answer, DefaultOf(c));
    // The frame's close is wrapped in std::function so that both pairs have the same type, which
    // the braced list needs.
    for (const auto& [how, act] : {std::pair{"Escape", Press(Qt::Key_Escape)},
                                   std::pair{"the frame's close", std::function<void(QMessageBox*)>(CloseThroughFrame)}}) {
      SCOPED_TRACE(how);
      bool stayedOpen = false;
      const Seen seen = ShowMessageBox(c.style, [&](QMessageBox* box) {
        act(box);
        stayedOpen = box->isVisible();
        // Ends a box that ignored the key or the close. Without it the box would be left open and
        // DialogAnswer would report a failure.
        if (stayedOpen) QTest::keyClick(box, Qt::Key_Return);
      });
      EXPECT_EQ(stayedOpen, !c.onEscape.has_value());
      // Style 5 gives Cancel at once. Style 4 + 32 stays open after Escape, and the Return that
      // follows gives its default, Yes.
      EXPECT_EQ(seen.answer, c.onEscape.value_or(DefaultOf(c)));
    }
  }
}

// The backend tells the frame's close apart from OK and Escape, so that the
// "Error" box can end a program whose window is hidden.
TEST(MessageBox, TellsTheFramesCloseApartFromItsButtonsAndEscape) {
  // Calls the backend directly because the difference shows in its optional result. Through
  // WindowDialogs, the frame's close of a box with OK alone gives Ok, as the table expects.
  const auto show = [](const std::function<void(QMessageBox*)>& act) {
    DialogAnswer answer([&](QWidget* dialog) { act(qobject_cast<QMessageBox*>(dialog)); });
    QtDialogs backend;
    return backend.ShowMessageBox("Division by zero", "Error", DescribeMessageBox(kWarningStyle));
  };
  EXPECT_EQ(show(CloseThroughFrame), std::nullopt);
  EXPECT_EQ(show(Press(Qt::Key_Escape)), Ok);
  EXPECT_EQ(show(Press(Qt::Key_Return)), Ok);
  EXPECT_EQ(show(Click("OK")), Ok);
}

TEST(MessageBox, ShowsTextAndTitleAsGivenInAModalWindow) {
  // The bytes 0x80 and 0xE9 are the euro sign and e acute in the Windows code page, so this also
  // checks that text and title are converted before Qt shows them.
  const Seen seen = ShowMessageBox(48, Click("OK"), "Price: 5\x80 <b>now</b>", "Shop \xE9");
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

// The input box's counterpart of ShowMessageBox: records the dialog, then `act` has to close it.
InputSeen ShowInputBox(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                       const std::function<void(QLineEdit*, QDialogButtonBox*)>& act) {
  InputSeen seen;
  DialogAnswer answer([&](QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>();
    auto* edit = dialog->findChild<QLineEdit*>();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // The widgets are looked up by type alone, and findChild gives null where there is none, so
    // all three are checked before use.
    ASSERT_TRUE(label && edit && buttons);
    seen.prompt = label->text();
    seen.title = dialog->windowTitle();
    // Read before `act` can type, so it holds the default answer as first shown.
    seen.field = edit->text();
    act(edit, buttons);
  });
  QtDialogs backend;
  WindowDialogs dialogs(backend, RunWindowModel());
  seen.answer = dialogs.InputBox(prompt, title, defaultAnswer);
  return seen;
}

void ClickOk(QDialogButtonBox* buttons) { buttons->button(QDialogButtonBox::Ok)->click(); }

TEST(InputBox, ShowsPromptTitleAndDefaultAnswer) {
  const InputSeen seen = ShowInputBox("Name?", "Ask \xE9", "Bob", [](QLineEdit*, QDialogButtonBox* buttons) {
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    for (QAbstractButton* button : buttons->buttons()) EXPECT_TRUE(button->icon().isNull());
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
    // End drops the selection of the default answer, so "by" is added to "Bob" and does not
    // replace it.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "by");
    QTest::keyClick(edit, Qt::Key_Return);
  };
  EXPECT_EQ(ShowInputBox("Name?", "Ask", "Bob", typeAndReturn).answer, "Bobby");
}

TEST(InputBox, CancelGivesTheEmptyText) {
  const auto typeAndCancel = [](QLineEdit* edit, QDialogButtonBox* buttons) {
    // Text is typed first, to show that Cancel drops it and does not fall back on the default
    // answer either.
    QTest::keyClicks(edit, "Ann");
    buttons->button(QDialogButtonBox::Cancel)->click();
  };
  EXPECT_EQ(ShowInputBox("Name?", "Ask", "Bob", typeAndCancel).answer, "");
  const auto escape = [](QLineEdit* edit, QDialogButtonBox*) { QTest::keyClick(edit, Qt::Key_Escape); };
  EXPECT_EQ(ShowInputBox("Name?", "Ask", "Bob", escape).answer, "");
}

}  // namespace
}  // namespace corvane
