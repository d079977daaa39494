// The Windows tests, run under Wine; the same program is also the program
// that the tests of "shell" start.
#include "win32/windows_api.h"
#include <gtest/gtest.h>

#include "tests/win32/recorder.h"

int main(int argc, char** argv) {
  if (corvane::testing::RecordIfAsked()) return 0;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
