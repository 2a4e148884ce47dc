#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

#include "QelFileTypeAccess.h"
#include "QelShellCommand.h"
#include "TempXdgHome.h"

namespace {

const TempXdgHome kXdgHome;

QString DataHome() { return QString::fromStdString(kXdgHome.DataHome()); }

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FileState {
  QByteArray contents;
  QDateTime modified;
  bool operator==(const FileState& o) const { return contents == o.contents && modified == o.modified; }
};

// Every file under the data home with its contents and time.
std::map<QString, FileState> Snapshot() {
  std::map<QString, FileState> files;
  QDirIterator it(DataHome(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path] = {ReadAll(path), QFileInfo(path).lastModified()};
  }
  return files;
}

// The two file types as the viewer registers them.
struct FileType {
  const char* extension;
  const char* className;
  const char* description;
};
const FileType kZyn{"ZYN", "ZynViewer.ZynDocument", "Zyn Viewer Zyn Document"};
const FileType kStl{"STL", "ZynViewer.STLModel", "Zyn Viewer STL Document"};

void SetUp(QelFileTypeAccess& access, const FileType& type, const QString& program) {
  const QByteArray command = (qel::QuoteShellArgument(program) + QStringLiteral(" \"%1\"")).toUtf8();
  access.SetExtension(type.extension);
  access.SetShellOpenCommand(command.constData());
  access.SetDocumentShellOpenCommand(command.constData());
  access.SetDocumentClassName(type.className);
  access.SetDocumentDescription(type.description);
  access.SetDocumentDefaultIcon("");
}

void SetUpZyn(QelFileTypeAccess& access, const QString& program = QStringLiteral("/opt/Zyn Viewer/ZynViewer")) {
  SetUp(access, kZyn, program);
}

class FileTypeAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { kXdgHome.Clear(); }
  QString PackagePath() const { return DataHome() + "/mime/packages/zynviewer-zyndocument.xml"; }
  QString DesktopPath() const { return DataHome() + "/applications/zynviewer-zyndocument.desktop"; }
};

}  // namespace

TEST_F(FileTypeAccessTest, WritesAMimePackageAndADesktopEntryUnderTheDataHome) {
  QelFileTypeAccess access;
  SetUpZyn(access);
  EXPECT_EQ(access.MimeType(), "application/x-zynviewer-zyndocument");
  ASSERT_EQ(access.RegSetAllInfo(), 1);

  const QByteArray package = ReadAll(PackagePath());
  EXPECT_TRUE(package.contains("<mime-type type=\"application/x-zynviewer-zyndocument\">")) << package.constData();
  EXPECT_TRUE(package.contains("<glob pattern=\"*.zyn\"/>")) << package.constData();
  EXPECT_TRUE(package.contains("<comment>Zyn Viewer Zyn Document</comment>")) << package.constData();

  const QString entry = QString::fromUtf8(ReadAll(DesktopPath()));
  EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
  for (const char* line : {"\nType=Application\n", "\nName=ZynViewer\n", "\nComment=Zyn Viewer Zyn Document\n",
                           "\nExec=\"/opt/Zyn Viewer/ZynViewer\" %f\n", "\nMimeType=application/x-zynviewer-zyndocument;\n"})
    EXPECT_TRUE(entry.contains(line)) << line << " missing in\n" << entry.toStdString();
  EXPECT_FALSE(entry.contains("NoDisplay")) << "the program's only entry shows it in the menus";
  EXPECT_FALSE(entry.contains("\nIcon=")) << "no icon was given";
}

TEST_F(FileTypeAccessTest, TheDesktopToolsAcceptWhatIsWritten) {
  for (const char* tool : {"desktop-file-validate", "update-mime-database"})
    ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is missing: run scripts/setup";
  QelFileTypeAccess access;
  // A path with every character that needs quoting in an Exec line.
  SetUpZyn(access, QStringLiteral("/tmp/a b\"c$d`e\\f%g/ZynViewer"));
  ASSERT_EQ(access.RegSetAllInfo(), 1);

  QProcess validate;
  validate.start(QStandardPaths::findExecutable("desktop-file-validate"), {DesktopPath()});
  ASSERT_TRUE(validate.waitForFinished(30000));
  EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().constData()
                                    << validate.readAllStandardError().constData();
  // The MIME cache was rebuilt from the package: its glob list maps *.zyn to the new type.
  EXPECT_TRUE(ReadAll(DataHome() + "/mime/globs2").contains("application/x-zynviewer-zyndocument:*.zyn"));
}

TEST_F(FileTypeAccessTest, ASecondRegistrationChangesNothing) {
  QelFileTypeAccess first;
  SetUpZyn(first);
  ASSERT_EQ(first.RegSetAllInfo(), 1);
  const auto before = Snapshot();
  ASSERT_FALSE(before.empty());
  QelFileTypeAccess second;
  SetUpZyn(second);
  EXPECT_EQ(second.RegSetAllInfo(), 1);
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(FileTypeAccessTest, IncompleteOrInvalidSettingsWriteNothing) {
  struct Case {
    const char* what;
    const char* extension;
    const char* className;
    const char* command;
  } cases[] = {
      {"no extension", "", "ZynViewer.ZynDocument", "prog %1"},
      {"extension with a path", "../x", "ZynViewer.ZynDocument", "prog %1"},
      {"extension with a blank", "z n", "ZynViewer.ZynDocument", "prog %1"},
      {"no class name", "zyn", "", "prog %1"},
      {"class name without letters", "zyn", "...", "prog %1"},
      {"no command", "zyn", "ZynViewer.ZynDocument", ""},
      {"open quote", "zyn", "ZynViewer.ZynDocument", "\"prog %1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QelFileTypeAccess access;
    access.SetExtension(c.extension);
    access.SetDocumentClassName(c.className);
    access.SetShellOpenCommand(c.command);
    EXPECT_EQ(access.RegSetAllInfo(), 0);
    EXPECT_TRUE(Snapshot().empty());
  }
}

TEST_F(FileTypeAccessTest, AnUnwritableDataHomeFailsWithoutHarm) {
  const QString blocker = DataHome() + "/not-a-folder";
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", blocker.toUtf8());
  QelFileTypeAccess access;
  SetUpZyn(access);
  const int result = access.RegSetAllInfo();
  qputenv("XDG_DATA_HOME", saved);
  EXPECT_EQ(result, 0);
}

TEST_F(FileTypeAccessTest, TheDefaultIconIsTheProgramsOwnOrAnImageFile) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::red);
  QApplication::setWindowIcon(QIcon(pixmap));
  const QString image = DataHome() + "/../icon.png";
  ASSERT_TRUE(pixmap.save(image));
  const QString ownIcon = DataHome() + "/icons/hicolor/48x48/mimetypes/application-x-zynviewer-zyndocument.png";
  struct Case {
    QString icon;
    QString expectedLine;  // empty: no Icon line
  } cases[] = {
      {QCoreApplication::applicationFilePath() + ",0", "Icon=" + ownIcon},
      {image + ",0", "Icon=" + QFileInfo(image).absoluteFilePath()},
      {"/no/such/file,0", ""},
      {DataHome() + "/../../, 3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon.toStdString());
    kXdgHome.Clear();
    QelFileTypeAccess access;
    SetUpZyn(access);
    access.SetDocumentDefaultIcon(c.icon.toUtf8().constData());
    ASSERT_EQ(access.RegSetAllInfo(), 1);
    const QString entry = QString::fromUtf8(ReadAll(DesktopPath()));
    if (c.expectedLine.isEmpty()) {
      EXPECT_FALSE(entry.contains("\nIcon=")) << entry.toStdString();
    } else {
      EXPECT_TRUE(entry.contains("\n" + c.expectedLine + "\n")) << entry.toStdString();
    }
  }
  kXdgHome.Clear();
  QelFileTypeAccess access;
  SetUpZyn(access);
  access.SetDocumentDefaultIcon((QCoreApplication::applicationFilePath() + ",0").toUtf8().constData());
  ASSERT_EQ(access.RegSetAllInfo(), 1);
  const QImage written(ownIcon);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.size(), QSize(48, 48));
  EXPECT_EQ(written.pixelColor(24, 24), QColor(Qt::red));
  QApplication::setWindowIcon(QIcon());
}

namespace {

// Registers the STL files for the program, as the viewer does.
int RegisterStl(const QString& program = QStringLiteral("/opt/Zyn Viewer/ZynViewer")) {
  QelFileTypeAccess access;
  SetUp(access, kStl, program);
  return access.RegSetAllInfo();
}

}  // namespace

TEST_F(FileTypeAccessTest, AnExtensionTheDesktopAlreadyTypesKeepsItsTypeAndGetsNoPackageOfOurs) {
  ASSERT_FALSE(QMimeDatabase().mimeTypeForName("model/stl").isDefault()) << "shared-mime-info is missing";
  const QString ownPackage = DataHome() + "/mime/packages/zynviewer-stlmodel.xml";
  const QString globs = DataHome() + "/mime/globs2";
  // An earlier registration declared a type of its own for *.stl: the next one takes it back.
  const QByteArray earlier =
      "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "<mime-type type=\"application/x-zynviewer-stlmodel\"><glob pattern=\"*.stl\"/></mime-type>\n</mime-info>\n";
  for (bool earlierPackage : {false, true}) {
    SCOPED_TRACE(earlierPackage ? "after an earlier package" : "first registration");
    kXdgHome.Clear();
    if (earlierPackage) {
      QDir().mkpath(QFileInfo(ownPackage).path());
      QFile file(ownPackage);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(earlier);
      file.close();
      ASSERT_EQ(QProcess::execute("update-mime-database", {DataHome() + "/mime"}), 0);
      ASSERT_TRUE(ReadAll(globs).contains(":*.stl"));
    }
    ASSERT_EQ(RegisterStl(), 1);
    EXPECT_FALSE(QFileInfo::exists(ownPackage));
    EXPECT_FALSE(ReadAll(globs).contains(":*.stl")) << ReadAll(globs).constData();
    const QString entry = QString::fromUtf8(ReadAll(DataHome() + "/applications/zynviewer-stlmodel.desktop"));
    EXPECT_TRUE(entry.contains("\nMimeType=model/stl;\n")) << entry.toStdString();
  }
}

TEST_F(FileTypeAccessTest, TheEntryIsShownInMenusUnlessAnotherEntryShowsTheSameProgram) {
  const QString program = QCoreApplication::applicationFilePath();
  QTemporaryDir system;  // stands for /usr/share
  const QString installed = system.filePath("applications/zynviewer.desktop");
  const QString ownEntry = DataHome() + "/applications/zynviewer-zyndocument.desktop";
  auto entry = [](const QString& exec, const char* more = "") {
    return "[Desktop Entry]\nType=Application\nName=Zyn Viewer\nExec=" + exec.toUtf8() + " %f\n" + more;
  };
  const QByteArray execLine = qel::DesktopExecLine({program}).toUtf8();
  struct Case {
    const char* what;
    QByteArray installedEntry;  // empty: none
    QByteArray userEntry;       // the user's entry of the same id; empty: none
    bool stlFirst;              // the STL files were registered for the program before
    bool hidden;
  } cases[] = {
      {"the only entry", "", "", false, false},
      {"an installed entry shows the program", entry(execLine), "", false, true},
      {"an installed entry by a name on the search path", entry(QFileInfo(program).fileName().toUtf8()), "", false,
       true},
      {"an installed entry of another program", entry("/usr/bin/true"), "", false, false},
      {"an installed entry not shown", entry(execLine, "NoDisplay=true\n"), "", false, false},
      {"an installed entry deleted", entry(execLine, "Hidden=true\n"), "", false, false},
      {"an installed entry the user deleted", entry(execLine), entry(execLine, "Hidden=true\n"), false, false},
      {"another extension's entry shows the program", "", "", true, true},
  };
  const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS"), searchPath = qgetenv("PATH");
  qputenv("XDG_DATA_DIRS", system.path().toUtf8());
  qputenv("PATH", QFileInfo(program).path().toUtf8() + ":" + searchPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kXdgHome.Clear();
    QFile::remove(installed);
    auto write = [](const QString& path, const QByteArray& contents) {
      QDir().mkpath(QFileInfo(path).path());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(contents);
    };
    if (!c.installedEntry.isEmpty()) write(installed, c.installedEntry);
    if (!c.userEntry.isEmpty()) write(DataHome() + "/applications/zynviewer.desktop", c.userEntry);
    if (c.stlFirst) {
      ASSERT_EQ(RegisterStl(program), 1);
    }
    QelFileTypeAccess access;
    SetUpZyn(access, program);
    ASSERT_EQ(access.RegSetAllInfo(), 1);
    EXPECT_EQ(ReadAll(ownEntry).contains("\nNoDisplay=true\n"), c.hidden) << ReadAll(ownEntry).constData();
  }
  qputenv("XDG_DATA_DIRS", dataDirs);
  qputenv("PATH", searchPath);
}
