// Answers the next modal dialog from inside the event loop that the dialog
// under test waits in.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace corvane {

class DialogAnswer {
 public:
  explicit DialogAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerWhenShown(); });
    timer_.start(10);
  }

 private:
  void AnswerWhenShown() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    timer_.stop();
    answer_(dialog);
    // A failed check inside the answer must not leave the test waiting.
    if (QApplication::activeModalWidget() == dialog) {
      ADD_FAILURE() << "the answer left the dialog open";
      dialog->close();
    }
  }

  std::function<void(QWidget*)> answer_;
  QTimer timer_;
};

}  // namespace corvane
