// The program itself, started as a user starts it: the switches that only print something, and a
// start without a display. Both end before any window exists.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "InformationSwitches.h"
#include "QtPrinters.h"

namespace {

struct ProgramRun {
  int exitCode = -1;  // -1: did not end normally in time
  QString out, err;
};

// Runs ZynViewer with the arguments; display: the DISPLAY it gets (none when null).
ProgramRun RunViewer(const QStringList& arguments, const char* display) {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  if (display) environment.insert("DISPLAY", display);
  environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
  environment.insert("XDG_DATA_HOME", home.filePath("data"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(WYR_BIN_DIR "/ZynViewer"), arguments);
  ProgramRun run;
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace

TEST(ProgramSwitchesTest, HelpAndVersionPrintAndEndWithoutADisplay) {
  struct Case {
    QStringList arguments;
    QString out;
  } cases[] = {
      {{"--help"}, kUsageText},
      {{"-h"}, kUsageText},
      {{"--version"}, "Zyn Viewer 1.0\n"},
      {{"/tmp/model.stl", "--version"}, "Zyn Viewer 1.0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ProgramRun run = RunViewer(c.arguments, nullptr);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(ProgramSwitchesTest, WithoutADisplayOneLineSaysSoAndTheProgramFails) {
  struct Case {
    QStringList arguments;
    const char* display;
  } cases[] = {
      {{}, nullptr},
      {{"/tmp/model.stl"}, nullptr},
      {{"--", "--help"}, nullptr},  // a file named "--help"
      {{"/p", "/tmp/model.stl"}, ""},
      {{}, ":4711"},  // a display nobody serves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString() + " DISPLAY=" + (c.display ? c.display : "(unset)"));
    const ProgramRun run = RunViewer(c.arguments, c.display);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.startsWith("ZynViewer: ") && run.err.endsWith('\n') && run.err.count('\n') == 1)
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("display")) << run.err.toStdString();
  }
}
