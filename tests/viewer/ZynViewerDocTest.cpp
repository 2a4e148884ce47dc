#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <vtkActor.h>
#include <vtkPolyData.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vtkProperty.h>

#include <fstream>
#include <functional>

#include "ModalDialogDriver.h"
#include "ModelPreload.h"
#include "QelGUIUtils.h"
#include "RecentFileList.h"
#include "Resource.h"
#include "ScratchDirectory.h"
#include "StlTestFiles.h"
#include "WyrPasswordDlg.h"
#include "WyrSTL.h"
#include "WyrSTLExportOptionsDlg.h"
#include "WyrZyn.h"
#include "ZynViewerTestSupport.h"

namespace {

// Accepts a message box after checking it is the document's warning with the text.
ModalDialogDriver::Action ExpectWarning(const QString& text) {
  return [text](QDialog& d) {
    auto& box = dynamic_cast<QMessageBox&>(d);
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(box.windowTitle(), "Zyn Viewer 1.0");
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
    d.accept();
  };
}

// Types the name into the save dialog, as a user does, and confirms.
ModalDialogDriver::Action SaveAs(const QString& name, QString* initialName = nullptr) {
  return [name, initialName](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Select file to save");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), "zyn");
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    if (initialName) *initialName = edit->text();
    // The dialog lists its folder on another thread and selects the initial name once that is
    // done, over anything typed before: type only after that.
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    const QModelIndex folder = files->index(dialog.directory().absolutePath());
    EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(folder) > 0 && !files->canFetchMore(folder); }, 5000));
    QTest::qWait(20);
    edit->setText(name);
    d.accept();
  };
}

double SurfaceOpacity(const CZynViewerDoc& document, size_t i = 0) {
  return document.MeshActors().at(i)->SurfaceActor()->GetProperty()->GetOpacity();
}

}  // namespace

TEST_F(ZynViewerTest, OpeningReadsByTheExtensionAndAFailureLeavesNoWindow) {
  Start();
  ScratchDirectory noDots;  // a folder whose path has no "." anywhere
  ASSERT_EQ(QString::fromStdString(noDots.Path()).indexOf('.'), -1) << "TMPDIR must have no '.' for this test";
  noDots.Write("NoExtension", BinaryCubeStl());
  const QString noExtension = QString::fromStdString(noDots.Path("NoExtension"));

  ON_Mesh cube;
  ASSERT_TRUE(WyrSTL::STLToMesh(WriteFile("source.stl", BinaryCubeStl()).toUtf8().constData(), cube));
  const QString locked = m_files.filePath("locked.zyn");
  ASSERT_TRUE(WyrZyn::MeshToZyn(cube, locked.toUtf8().constData(), "secret")) << WyrZyn::GetError().GetString();

  struct Case {
    const char* what;
    QString path;
    int displayObjects;  // -1: the open fails
    QString message;
    bool cancelPassword;
  } cases[] = {
      {"upper-case extension", WriteFile("CUBE.STL", BinaryCubeStl()), 1, "", false},
      {"two solids", WriteFile("two.stl", AsciiCubesStl({0, 10})), 2, "", false},
      {"no dot", noExtension, -1, "Unsupported file extension: " + noExtension.toLower(), false},
      {"other type", WriteFile("model.OBJ", "v 0 0 0\n"), -1, "Unsupported file extension: obj", false},
      // A file without facets says so and does not open.
      {"no complete facet", WriteFile("cut.stl", "solid x\n facet normal 0 0 1\n  outer loop\n"), -1,
       "STL file holds no facets", false},
      {"binary, header only", WriteFile("header.stl", BinaryStl({})), -1, "STL file holds no facets", false},
      {"degenerate facets only", WriteFile("flat.stl", "solid\n facet normal 0 0 0\n outer loop\n vertex 1 1 1\n"
                                                       " vertex 1 1 1\n vertex 2 2 2\n endloop\n endfacet\nendsolid\n"),
       -1, "STL file holds no valid facets", false},
      {"binary, header of 12 facets only", WriteFile("gone.stl", BinaryCubeStl().substr(0, 84)), -1,
       "STL file is cut short: it holds 0 of the 12 facets its header gives", false},
      {"empty file", WriteFile("empty.stl", ""), -1, "Unable to read STL file", false},
      {"protected, prompt cancelled", locked, -1, "Operation cancelled", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModalDialogDriver driver;
    if (c.cancelPassword) driver.Then([](QDialog& d) { ClickButton(d, IDCANCEL); });
    if (!c.message.isEmpty()) driver.Then(ExpectWarning(c.message));
    CZynViewerDoc* document = Open(c.path);
    EXPECT_EQ(driver.Failures(), "");
    if (c.displayObjects < 0) {
      EXPECT_EQ(document, nullptr);
      EXPECT_TRUE(Frame().GetMdiClient()->subWindowList().isEmpty());
      EXPECT_EQ(m_app->GetDocTemplates().front()->GetDocuments().size(), 0u);
      continue;
    }
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->MeshActors().size(), static_cast<size_t>(c.displayObjects));
    // In file order: the first solid at x 0..1, the second at x 10..11.
    for (size_t i = 0; i < document->MeshActors().size(); ++i)
      EXPECT_DOUBLE_EQ(document->MeshActors()[i]->GetInput()->GetBounds()[0], 10.0 * static_cast<double>(i));
    EXPECT_TRUE(Command(ID_FILE_CLOSE));
  }
}

TEST_F(ZynViewerTest, ABinaryFileCutShortOpensWithAWarningAndIsNoRecentFile) {
  Start();
  const QString whole = WriteFile("whole.stl", BinaryCubeStl());
  const QString cut = WriteFile("cut.stl", BinaryCubeStl().substr(0, 84 + 5 * 50 + 30));
  ASSERT_NE(Open(whole), nullptr);
  CZynViewerDoc* document = nullptr;
  {
    ModalDialogDriver driver;
    driver.Then(ExpectWarning("STL file is cut short: it holds 5 of the 12 facets its header gives"));
    document = Open(cut);
    EXPECT_EQ(driver.Handled(), 1);
    EXPECT_EQ(driver.Failures(), "");
  }
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->Meshes().Count(), 1);
  EXPECT_EQ(document->Meshes()[0].FaceCount(), 5);
  EXPECT_EQ(QString::fromUtf8(document->GetPathName()), cut);
  const CRecentFileList& recent = *m_app->GetRecentFileList();
  ASSERT_EQ(recent.GetCount(), 1);
  EXPECT_EQ(QString::fromUtf8(recent[0]), whole);

  // What it holds, saved, is a whole file.
  ModalDialogDriver save;
  save.Then(SaveAs(m_files.filePath("kept.stl")));
  save.Then([](QDialog& d) { ClickButton(d, IDOK); });  // export options
  EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_EQ(save.Failures(), "");
  EXPECT_EQ(QString::fromUtf8(document->GetPathName()), m_files.filePath("kept.stl"));
  ASSERT_EQ(recent.GetCount(), 2);
  EXPECT_EQ(QString::fromUtf8(recent[0]), m_files.filePath("kept.stl"));
}

TEST_F(ZynViewerTest, AFailedOpenLeavesTheDocumentThatWasActiveActiveAndInFront) {
  Start();
  ON_Mesh cube;
  ASSERT_TRUE(WyrSTL::STLToMesh(WriteFile("source.stl", BinaryCubeStl()).toUtf8().constData(), cube));
  const QString locked = m_files.filePath("locked.zyn");
  ASSERT_TRUE(WyrZyn::MeshToZyn(cube, locked.toUtf8().constData(), "secret")) << WyrZyn::GetError().GetString();
  // Neither the first nor the last document opened is the active one.
  std::vector<CMDIChildWnd*> frames;
  for (const char* name : {"first.stl", "middle.stl", "last.stl"}) {
    ASSERT_NE(Open(WriteFile(name, BinaryCubeStl())), nullptr);
    frames.push_back(Frame().MDIGetActive());
  }
  CMDIChildWnd* middle = frames[1];
  const ModalDialogDriver::Action acceptMessage = [](QDialog& d) {
    EXPECT_NE(dynamic_cast<QMessageBox*>(&d), nullptr);
    d.accept();
  };
  struct Case {
    const char* what;
    QString path;
    std::vector<ModalDialogDriver::Action> dialogs;
  } cases[] = {
      {"damaged Zyn file", WriteFile("damaged.zyn", "not a Zyn file at all"), {acceptMessage}},
      {"wrong password", locked,
       {[](QDialog& d) {
          SetEditText(d, WyrPasswordDlg::IDC_PASSWORD, "wrong");
          ClickButton(d, IDOK);
        },
        ExpectWarning("The password is wrong.")}},
      {"password prompt cancelled", locked,
       {[](QDialog& d) { ClickButton(d, IDCANCEL); }, ExpectWarning("Operation cancelled")}},
      {"missing file", m_files.filePath("missing.stl"), {acceptMessage}},
      {"unsupported type", WriteFile("model.obj", "v 0 0 0\n"), {acceptMessage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    middle->MDIActivate();
    QTest::qWait(50);
    ASSERT_EQ(Frame().MDIGetActive(), middle);
    ModalDialogDriver driver;
    for (const auto& action : c.dialogs) driver.Then(action);
    EXPECT_EQ(Open(c.path), nullptr);
    EXPECT_EQ(driver.Handled(), static_cast<int>(c.dialogs.size()));
    EXPECT_EQ(driver.Failures(), "");
    QTest::qWait(100);  // activation that follows the message box, if any
    EXPECT_EQ(Frame().MDIGetActive(), middle);
    EXPECT_EQ(Frame().GetMdiClient()->activeSubWindow(), middle);
    EXPECT_EQ(Frame().GetMdiClient()->subWindowList(QMdiArea::StackingOrder).last(), middle) << "in front";
    EXPECT_EQ(Frame().windowTitle(), "Zyn Viewer 1.0 - middle.stl");
    EXPECT_EQ(Frame().GetChildFrames().size(), 3u);
  }
}

TEST_F(ZynViewerTest, SendHandsTheFileToXdgEmailAndSaysSoWhenNoMailProgramIsSetUp) {
  Start();
  const QString path = WriteFile("cube.stl", BinaryCubeStl());
  ASSERT_NE(Open(path), nullptr);
  QTemporaryDir bin;  // the only folder on the search path: holds a stand-in xdg-email or nothing
  const QString mailer = bin.filePath("xdg-email"), record = bin.filePath("arguments");
  struct Case {
    const char* what;
    int exitCode;  // of the stand-in; -1: there is no xdg-email
    const char* message;
  } cases[] = {
      {"xdg-email missing", -1, kMailerMissingText},
      {"no mail program set up", 3, kNoMailProgramText},
      {"the mail program takes the file", 0, nullptr},
  };
  const QByteArray searchPath = qgetenv("PATH");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(mailer);
    QFile::remove(record);
    if (c.exitCode >= 0) {
      QFile script(mailer);
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(record).arg(c.exitCode).toUtf8());
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin.path().toUtf8());
    ModalDialogDriver driver;
    if (c.message)
      driver.Then([&c](QDialog& d) {
        EXPECT_EQ(dynamic_cast<QMessageBox&>(d).text(), c.message);
        d.accept();
      });
    EXPECT_TRUE(Command(ID_FILE_SEND_MAIL));
    if (c.exitCode >= 0) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000));
      QFile arguments(record);
      EXPECT_TRUE(QTest::qWaitFor([&] { return arguments.size() > 0; }, 5000));
      ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromUtf8(arguments.readAll()), "--attach\n" + path + "\n");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Handled() == (c.message ? 1 : 0); }, 10000));
    QTest::qWait(300);  // no message comes later
    EXPECT_EQ(driver.Handled(), c.message ? 1 : 0);
    EXPECT_EQ(driver.Failures(), "");
  }
  qputenv("PATH", searchPath);
}

TEST_F(ZynViewerTest, AProtectedZynFileOpensWithItsPassword) {
  Start();
  ON_Mesh cube;
  ASSERT_TRUE(WyrSTL::STLToMesh(WriteFile("source.stl", BinaryCubeStl()).toUtf8().constData(), cube));
  const QString locked = m_files.filePath("locked.zyn");
  ASSERT_TRUE(WyrZyn::MeshToZyn(cube, locked.toUtf8().constData(), "secret"));
  ModalDialogDriver driver;
  driver.Then([](QDialog& d) {
    SetEditText(d, WyrPasswordDlg::IDC_PASSWORD, "secret");
    ClickButton(d, IDOK);
  });
  CZynViewerDoc* document = Open(locked);
  EXPECT_EQ(driver.Failures(), "");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->MeshActors().size(), 1u);
  EXPECT_EQ(document->Meshes()[0].FaceCount(), 12);
}

TEST_F(ZynViewerTest, SaveAsWritesTheChosenTypeAndCancellingWritesNothing) {
  Start();
  const QString source = WriteFile("cube.stl", BinaryCubeStl());
  CZynViewerDoc* document = Open(source);
  ASSERT_NE(document, nullptr);

  // A name without extension is saved as Zyn, after the password prompt.
  {
    ModalDialogDriver driver;
    QString initialName;
    const QString saved = m_files.filePath("saved.zyn");
    driver.Then(SaveAs("saved", &initialName));
    driver.Then([&saved](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Zyn Password");
      EXPECT_EQ(ControlText(d, QelGUIUtils::IDC_PROMPT), "Password for " + saved);
      SetEditText(d, QelGUIUtils::IDC_PASSWORD, "pw");
      ClickButton(d, IDOK);
    });
    EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_EQ(driver.Failures(), "");
    EXPECT_EQ(QFileInfo(initialName).fileName(), "cube");  // the current name without its extension
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(QString::fromUtf8(document->GetPathName()), saved);
    EXPECT_EQ(Frame().MDIGetActive()->windowTitle(), "saved.zyn");
    ON_Mesh back;
    EXPECT_TRUE(WyrZyn::ZynToMesh(saved.toUtf8().constData(), back, "pw", 0, nullptr)) << WyrZyn::GetError().GetString();
    EXPECT_EQ(back.FaceCount(), 12);
  }

  // ".stl" asks for the STL export options, Binary preset.
  {
    ModalDialogDriver driver;
    driver.Then(SaveAs(m_files.filePath("copy.stl")));
    driver.Then([](QDialog& d) {
      auto* binary = Control<QRadioButton>(d, WyrSTLExportOptionsDlg::IDC_BINARY);
      ASSERT_NE(binary, nullptr);
      EXPECT_TRUE(binary->isChecked());
      ClickButton(d, IDOK);
    });
    EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_EQ(driver.Failures(), "");
    EXPECT_EQ(QFileInfo(m_files.filePath("copy.stl")).size(), 84 + 50 * 12);  // binary, 12 facets
  }

  // Cancelling the password prompt or the export options writes nothing and shows no message.
  struct Cancelled {
    const char* name;
  } cancelled[] = {{"nothing.zyn"}, {"nothing.stl"}};
  for (const Cancelled& c : cancelled) {
    SCOPED_TRACE(c.name);
    ModalDialogDriver driver;
    driver.Then(SaveAs(m_files.filePath(c.name)));
    driver.Then([](QDialog& d) { ClickButton(d, IDCANCEL); });
    EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_EQ(driver.Handled(), 2);
    EXPECT_EQ(driver.Failures(), "");
    EXPECT_FALSE(QFileInfo::exists(m_files.filePath(c.name)));
    EXPECT_EQ(QString::fromUtf8(document->GetPathName()), m_files.filePath("copy.stl"));
  }
}

TEST_F(ZynViewerTest, AFailedSaveShowsTheConverterError) {
  Start();
  CZynViewerDoc* document = Open(WriteFile("cube.stl", BinaryCubeStl()));
  ASSERT_NE(document, nullptr);
  ModalDialogDriver driver;
  driver.Then([](QDialog& d) { ClickButton(d, IDOK); });  // export options
  driver.Then(ExpectWarning("Unable to write to STL file"));
  EXPECT_FALSE(document->OnSaveDocument(m_files.filePath("missing-folder/out.stl").toUtf8().constData()));
  EXPECT_EQ(driver.Failures(), "");
  EXPECT_EQ(driver.Handled(), 2);
}

TEST_F(ZynViewerTest, TheOptionsTransparencyReachesNewDocumentsAndViewSettingsStayWithTheDocument) {
  {
    QSettings settings("Varnek", "ZynViewer");
    settings.setValue("Options/Transparency", 3);  // the Options list's "30%"
  }
  Start();
  CZynViewerDoc* first = Open(WriteFile("a.stl", BinaryCubeStl()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Options().transparency, 30);
  EXPECT_DOUBLE_EQ(SurfaceOpacity(*first), 0.7);
  EXPECT_DOUBLE_EQ(first->MeshActors()[0]->SurfaceActor()->GetBackfaceProperty()->GetOpacity(), 0.7);
  Frame().UpdateCommandUI();
  for (int step = 0; step <= 10; ++step)
    EXPECT_EQ(Frame().FindCommandAction(ID_VIEW_TRANSPARENCY0 + step)->isChecked(), step == 3) << step;

  // Changes from the View menu are the document's: the settings and new documents keep theirs.
  const QByteArray settingsBefore = [] {
    QFile file(QSettings("Varnek", "ZynViewer").fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  for (UINT id : {ID_VIEW_TRANSPARENCY0 + 4, UINT(ID_VIEW_WIREFRAME), UINT(ID_VIEW_ORTHOGRAPHIC)})
    EXPECT_TRUE(Command(id)) << id;
  EXPECT_DOUBLE_EQ(SurfaceOpacity(*first), 0.6);
  EXPECT_EQ(first->Options().model, ModelWireframe);
  EXPECT_EQ(first->Options().projection, ProjectionOrthographic);
  EXPECT_FALSE(first->IsModified());
  for (int step = 0; step <= 10; ++step)
    EXPECT_EQ(Frame().FindCommandAction(ID_VIEW_TRANSPARENCY0 + step)->isChecked(), step == 4) << step;
  EXPECT_TRUE(Frame().FindCommandAction(ID_VIEW_WIREFRAME)->isChecked());
  EXPECT_FALSE(Frame().FindCommandAction(ID_VIEW_SOLIDFEATURES)->isChecked());

  QFile file(QSettings("Varnek", "ZynViewer").fileName());
  EXPECT_EQ(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), settingsBefore);
  EXPECT_EQ(m_app->Options().transparency, 3);
  CZynViewerDoc* second = Open(WriteFile("b.stl", BinaryCubeStl()));
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(SurfaceOpacity(*second), 0.7);
  EXPECT_EQ(second->Options().model, ModelSolidFeatures);
  EXPECT_DOUBLE_EQ(SurfaceOpacity(*first), 0.6);
}

namespace {

// Rewrites the file in place and gives it back its modification time: to the preloading it is the
// same file.
void RewriteKeepingStamp(const QString& path, const std::string& bytes) {
  struct stat before;
  ASSERT_EQ(::stat(path.toUtf8().constData(), &before), 0);
  {
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.toUtf8().constData(), times, 0), 0);
}

}  // namespace

TEST_F(ZynViewerTest, TheFileReadAtStartIsShownUnlessAnotherFileOrAChangedFileIsOpened) {
  Start();
  // The same size as the cube at x 0: only the contents tell which one was read.
  const std::string cubeAtFive = BinaryCubeStl(1.0f, 5.0f);
  struct Case {
    const char* what;
    QStringList commandLine;  // {file} stands for the model's path
    std::function<void(const QString& model)> afterReading;
    bool openOther;       // another file is opened first
    double shownX;        // the smallest x of the document's first display object
    size_t displayObjects;
  } cases[] = {
      {"read at start and unchanged since", {"{file}"}, [&](const QString& m) { RewriteKeepingStamp(m, cubeAtFive); },
       false, 0.0, 1},
      {"changed after the reading", {"{file}"}, [&](const QString& m) { WriteFile(QFileInfo(m).fileName(), AsciiCubesStl({3, 7})); },
       false, 3.0, 2},
      {"another file opened first", {"{file}"}, [&](const QString& m) { RewriteKeepingStamp(m, cubeAtFive); }, true,
       5.0, 1},
      {"print command: nothing read at start", {"/p", "{file}"},
       [&](const QString& m) { RewriteKeepingStamp(m, cubeAtFive); }, false, 5.0, 1},
      {"a switch after the file", {"{file}", "-x"}, [&](const QString& m) { RewriteKeepingStamp(m, cubeAtFive); },
       false, 0.0, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString model = WriteFile(QString("model%1.stl").arg(++n), BinaryCubeStl());
    QStringList arguments;
    for (const QString& argument : c.commandLine) arguments << (argument == "{file}" ? model : argument);
    CModelPreload preload(arguments);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preload.Finished(); }, 10000));
    c.afterReading(model);
    if (c.openOther) {
      CZynViewerDoc* other = Open(WriteFile("other.stl", AsciiCubesStl({20})));
      ASSERT_NE(other, nullptr);
      EXPECT_EQ(other->MeshActors().at(0)->GetInput()->GetBounds()[0], 20.0);
      EXPECT_TRUE(Command(ID_FILE_CLOSE));
    }
    CZynViewerDoc* document = Open(model);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->MeshActors().size(), c.displayObjects);
    EXPECT_EQ(document->Meshes().Count(), static_cast<int>(c.displayObjects));
    EXPECT_EQ(document->MeshActors()[0]->GetInput()->GetBounds()[0], c.shownX);
    EXPECT_EQ(document->MeshActors()[0]->GetInput()->GetNumberOfPoints(), 8);
    // What was read at start is handed over once.
    EXPECT_EQ(CModelPreload::Take(CString(QFileInfo(model).absoluteFilePath().toUtf8().constData())), nullptr);
    EXPECT_TRUE(Command(ID_FILE_CLOSE));
  }
}

TEST_F(ZynViewerTest, OnlyAnStlFileNamedOnTheCommandLineIsReadAtStart) {
  const QString stl = WriteFile("cube.stl", BinaryCubeStl());
  const CString absolute(QFileInfo(stl).absoluteFilePath().toUtf8().constData());
  ON_Mesh cube;
  ASSERT_TRUE(WyrSTL::STLToMesh(stl.toUtf8().constData(), cube));
  const QString zyn = m_files.filePath("cube.zyn");
  ASSERT_TRUE(WyrZyn::MeshToZyn(cube, zyn.toUtf8().constData(), ""));
  struct Case {
    const char* what;
    QStringList commandLine;
    bool read;
  } cases[] = {
      {"an STL file", {stl}, true},
      {"relative to the working folder", {QDir::current().relativeFilePath(stl)}, true},
      {"a Zyn file (it may ask for a password)", {zyn}, false},
      {"no file", {}, false},
      {"a missing file", {m_files.filePath("missing.stl")}, false},
      {"a folder", {m_files.path() + "/folder.stl"}, false},
  };
  ASSERT_TRUE(QDir(m_files.path()).mkdir("folder.stl"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CModelPreload preload(c.commandLine);
    std::unique_ptr<PreloadedModel> model = CModelPreload::Take(absolute);
    ASSERT_EQ(model != nullptr, c.read);
    if (!model) continue;
    EXPECT_EQ(model->converted, 1);
    ASSERT_EQ(model->meshes.Count(), 1);
    EXPECT_EQ(model->meshes[0].FaceCount(), 12);
    // What the document tells the user about the file comes with it.
    EXPECT_EQ(model->counts.inHeader, 12);
    EXPECT_EQ(model->counts.read, 12);
    ASSERT_EQ(model->surfaces.size(), 1u);
    EXPECT_EQ(model->surfaces[0]->GetNumberOfPoints(), 8);
    EXPECT_EQ(model->surfaces[0]->GetNumberOfPolys(), 12);
  }
}

TEST_F(ZynViewerTest, TheZynPasswordPromptTakesTypingAtOnce) {
  Start();
  ON_Mesh cube;
  ASSERT_TRUE(WyrSTL::STLToMesh(WriteFile("source.stl", BinaryCubeStl()).toUtf8().constData(), cube));
  const QString locked = m_files.filePath("locked.zyn");
  ASSERT_TRUE(WyrZyn::MeshToZyn(cube, locked.toUtf8().constData(), "secret"));
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  ModalDialogDriver driver;
  // Typed on the keyboard, without a click anywhere: the keys go to the focus.
  driver.Then([](QDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, Control<QLineEdit>(d, WyrPasswordDlg::IDC_PASSWORD));
    QTest::keyClicks(focus, "secret");
    QTest::keyClick(focus, Qt::Key_Return);
  });
  CZynViewerDoc* document = Open(locked);
  EXPECT_EQ(driver.Failures(), "");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->Meshes().Count(), 1);
}
