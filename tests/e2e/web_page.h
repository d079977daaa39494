// A web program opened in the system's Chromium, as a user meets it: the
// page is driven over the DevTools protocol by tests/web/drive_page.js, and
// read the way a screen reader reads it (boxes by their titles, buttons by
// their names) and by screenshots.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/x_client.h"

namespace corvane::e2e {

class WebPage {
 public:
  // Opens the address in a browser context of its own in the run's shared
  // browser (CORVANE_WEB_BROWSER, tests/web/browser.js), through its driver,
  // or else in a new browser with a profile of its own in `folder`; what the page writes to
  // the console as errors goes to `errorFile`, a line each. With a screen ("200x150"), on a touch screen
  // of that many pixels.
  WebPage(const std::string& address, const std::filesystem::path& folder, const std::filesystem::path& errorFile,
          const std::string& screen = "");
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Waits for the open box with this title.
  void WaitForBox(const std::string& title);
  // Keys as the desktop tests name them: "Return", "Escape", "Tab", "ctrl+a".
  void PressKeys(const std::vector<std::string>& keys);
  void Type(const std::string& text);
  // Waits until the run window is shown with this caption.
  void WaitForCaption(const std::string& caption);
  std::string Title();
  // The run window's client area as the page shows it now.
  Screenshot CaptureClient();
  // Presses the run window's close button; the program's exit status.
  int Close();
  // The exit status once the program has ended.
  int WaitForExit();
  // The text of the first element that the selector finds (a field's value).
  std::string Text(const std::string& selector);
  // The addresses that the page asked for besides its own, as JSON.
  std::string Requests();
  // Taps the button of the open box that the name names.
  void Tap(const std::string& button);
  // Clicks it with the mouse; false when the box has no button of that name.
  bool Click(const std::string& button);
  // Clicks the middle of the first element that the selector finds, whatever
  // lies above it.
  void ClickOn(const std::string& selector);
  // What a screen reader finds in the element, as JSON: "role name" for
  // each named part ("modal role name" for a modal one), the element first.
  std::string Accessible(const std::string& selector);
  // The element's box in the page: left, top, right, bottom, as JSON.
  std::string Rect(const std::string& selector);
  // What the script in the page gives, as JSON.
  std::string Evaluate(const std::string& expression);

 private:
  std::string Ask(const std::vector<std::string>& request);

  std::unique_ptr<ChildProcess> driver_;
  int channel_ = -1;
  std::string pending_;
};

// Where the web tests can run: the web runner is built, and Chromium and
// the driver's packages are installed.
bool CanRunWebPrograms();

}  // namespace corvane::e2e
