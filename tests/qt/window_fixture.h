// A fresh run window for each test, with the ways a test looks at it: the
// pixels it shows, and scripts run on it as the runner runs them.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QtTest/QTest>
#include <string>

#include "commands/command_table.h"
#include "engine/cvns.h"
#include "qt/qt_window.h"
#include "qt/qt_images.h"
#include "tests/support/recording_platform.h"
#include "window/frm_run.h"

namespace corvane::testing {

class WindowTest : public ::testing::Test {
 protected:
  // The Qt backend, and the run window that it carries out.
  QtWindow widget;
  frmRun window{widget};

  // Shown, active, and done with the events that showing brings.
  void ShowWindow() {
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    Settle();
  }

  static void Settle() { QCoreApplication::processEvents(); }

  // Runs a script (lines joined with CR LF) on the window; dialogs and
  // program starts are only recorded.
  void RunScript(const std::string& script) {
    QtImages images;
    Platform platform{window, recorder, images, recorder};
    CVNS engine(platform, commands::Table());
    engine.SetScript(script);
    engine.Execute();
  }

  // The colour of a pixel of the client area as the window paints it.
  uint32_t Shown(int x, int y) { return widget.grab().toImage().pixel(x, y) & 0xFFFFFF; }

  uint32_t Background() const { return widget.palette().color(widget.backgroundRole()).rgb() & 0xFFFFFF; }
  uint32_t Ink() const { return widget.palette().color(widget.foregroundRole()).rgb() & 0xFFFFFF; }

  RecordingPlatform recorder;
};

}  // namespace corvane::testing
