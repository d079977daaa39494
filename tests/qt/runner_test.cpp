// The runner started as a process where no display can be opened.
#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct NoDisplay {
  const char* name;
  const char* display;  // null: no DISPLAY at all
  const char* platform;  // null: Qt chooses
};

TEST(Runner, WithoutADisplaySaysSoInOneLineAndEndsWithStatus2) {
  const NoDisplay cases[] = {
      {"no display named", nullptr, nullptr},
      {"a display that is not there", ":4711", nullptr},
      {"the X11 platform asked for", nullptr, "xcb"},
  };
  for (const NoDisplay& test : cases) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The session's own display and platform settings go first: a display inherited from it, or a
    // platform such as offscreen that needs none, would let the runner start.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    if (test.display) environment.insert("DISPLAY", test.display);
    if (test.platform) environment.insert("QT_QPA_PLATFORM", test.platform);

    QProcess runner;
    runner.setProcessEnvironment(environment);
    runner.start(CORVANE_RUNNER, {});
    ASSERT_TRUE(runner.waitForFinished(60000)) << test.name;
    // Qt by itself aborts the process when no platform plugin loads, which would be a crash exit
    // here, not status 2.
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit) << test.name;
    EXPECT_EQ(runner.exitCode(), 2) << test.name;
    // Compared whole, so a message of Qt's own beside this line fails the test.
    EXPECT_EQ(runner.readAllStandardError(), "corvane: cannot open a display\n") << test.name;
    EXPECT_TRUE(runner.readAllStandardOutput().isEmpty()) << test.name;
  }
}

TEST(Runner, ShowsQtsPluginDiagnosticsWhenAskedFor) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("QT_DEBUG_PLUGINS", "1");

  QProcess runner;
  runner.setProcessEnvironment(environment);
  runner.start(CORVANE_RUNNER, {});
  ASSERT_TRUE(runner.waitForFinished(60000));
  EXPECT_EQ(runner.exitCode(), 2);
  const QByteArray errors = runner.readAllStandardError();
  // QT_DEBUG_PLUGINS makes Qt log how it looks for plugins, under a category whose name contains
  // "factoryloader". That output must get through when asked for, and the runner's own line must
  // still come last.
  EXPECT_TRUE(errors.contains("factoryloader")) << errors.constData();
  EXPECT_TRUE(errors.endsWith("corvane: cannot open a display\n")) << errors.constData();
}

}  // namespace
