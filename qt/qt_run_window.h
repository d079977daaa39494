// The Linux run window: the toolkit-free frmRun carried out by its Qt
// backend, one object that is both the QWidget and the window of the
// run-window operations.
#pragma once

#include "qt/qt_window.h"
#include "window/frm_run.h"

class QtRunWindow : public corvane::QtWindow, public frmRun {
 public:
  // The backend is made first, so the window is made on a complete widget.
  QtRunWindow() : frmRun(static_cast<corvane::QtWindow&>(*this)) {}
};
