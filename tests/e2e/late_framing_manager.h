// The smallest window manager that frames windows: it maps each new window
// inside a frame of its own and shows the frame a moment later, as a busy
// manager does. Until then the window is mapped but cannot be seen.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

struct _XDisplay;

namespace corvane::e2e {

class LateFramingManager {
 public:
  // Has taken over the display when made; gives it back when gone.
  LateFramingManager(const std::string& display, std::chrono::milliseconds lateBy);
  ~LateFramingManager();
  LateFramingManager(const LateFramingManager&) = delete;
  LateFramingManager& operator=(const LateFramingManager&) = delete;

 private:
  void Manage();
  void Frame(unsigned long window);
  void Configure(unsigned long window, unsigned long changes, int width, int height);

  _XDisplay* display_ = nullptr;
  std::chrono::milliseconds lateBy_;
  std::map<unsigned long, unsigned long> frames_;  // window to its frame, for the manager's thread
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace corvane::e2e
