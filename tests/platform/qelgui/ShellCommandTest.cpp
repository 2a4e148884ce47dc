#include <gtest/gtest.h>

#include "QelShellCommand.h"
#include "QtPrinters.h"

TEST(ShellCommandTest, AQuotedProgramPathSurvivesSplittingWhateverItHolds) {
  const char* paths[] = {"/usr/bin/ZynViewer", "/opt/Zyn Viewer/ZynViewer", "/a\"b/ZynViewer", "/a\\b\\/c",
                         "/x$HOME/`id`/v", "/100%/%1/v", ""};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    const QString command = qel::QuoteShellArgument(QString::fromUtf8(path)) + QStringLiteral(" \"%1\"");
    EXPECT_EQ(qel::SplitShellCommand(command), (QStringList{QString::fromUtf8(path), QStringLiteral("%1")}));
  }
}

TEST(ShellCommandTest, SplitsOnBlanksOutsideQuotesAndRejectsAnOpenQuote) {
  struct Case {
    const char* command;
    QStringList expected;
  } cases[] = {
      {"prog %1", {"prog", "%1"}},
      {"  prog   -x\t\"%1\"  ", {"prog", "-x", "%1"}},
      {"\"a b\"c d", {"a bc", "d"}},
      {"prog \"\"", {"prog", ""}},
      {"\"prog %1", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(qel::SplitShellCommand(QString::fromUtf8(c.command)), c.expected);
  }
}

TEST(ShellCommandTest, ExecLinesFollowTheDesktopEntryQuotingRules) {
  // Expected texts are as they stand in the .desktop file: quoting first, then the string escapes
  // (a literal backslash inside quotes is written as four).
  struct Case {
    QStringList arguments;
    const char* exec;
  } cases[] = {
      {{"/usr/bin/ZynViewer", "%1"}, "/usr/bin/ZynViewer %f"},
      {{"/opt/Zyn Viewer/ZynViewer", "%1"}, "\"/opt/Zyn Viewer/ZynViewer\" %f"},
      {{"/x$HOME/v", "%1"}, "\"/x\\\\$HOME/v\" %f"},
      {{"/a\"b/v", "%1"}, "\"/a\\\\\"b/v\" %f"},
      {{"/a\\b/v"}, "\"/a\\\\\\\\b/v\""},
      {{"/`id`/v"}, "\"/\\\\`id\\\\`/v\""},
      {{"/100%/v", "%1"}, "/100%%/v %f"},
      {{"/a;b/v", "--", "%1"}, "\"/a;b/v\" -- %f"},
      {{"/new\nline"}, "\"/new\\nline\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join('|').toStdString());
    EXPECT_EQ(qel::DesktopExecLine(c.arguments), QString::fromUtf8(c.exec));
  }
}

TEST(ShellCommandTest, TheProgramOfAnExecLineIsItsFirstArgumentUnquoted) {
  // Whatever an Exec line is written with comes back.
  for (const char* program : {"/usr/bin/ZynViewer", "/opt/Zyn Viewer/ZynViewer", "/x$HOME/v", "/a\"b/v", "/a\\b/v",
                              "/`id`/v", "/100%/v", "/a;b/v", "/new\nline"}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(qel::DesktopExecProgram(qel::DesktopExecLine({QString::fromUtf8(program), "%1"})),
              QString::fromUtf8(program));
  }
  // Lines as other programs' entries have them.
  struct Case {
    const char* exec;
    const char* program;
  } cases[] = {
      {"firefox %u", "firefox"},
      {"  gimp-2.10   %U", "gimp-2.10"},
      {"\"/opt/a b/c\" --x %f", "/opt/a b/c"},
      {"\"/opt/a\\\\\\\\b/c\"", "/opt/a\\b/c"},
      {"\"/open quote %f", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exec);
    EXPECT_EQ(qel::DesktopExecProgram(QString::fromUtf8(c.exec)), QString::fromUtf8(c.program));
  }
}
