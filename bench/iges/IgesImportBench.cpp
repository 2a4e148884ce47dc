// Imports IGES files with our import and with Open CASCADE (IGESControl_Reader, ReadFile and
// TransferRoots) in one process, taking turns on the same file, and prints the median times side by
// side with their ratio. Arguments other than the options below are ignored (scripts/bench passes
// Google Benchmark options to every program).
//   --runs=N     timed runs of each reader per file (default 7)
//   FILE.igs     files to import (default: the SolidWorks part of the project's test data,
//                tests/data/iges/sw06_motor_case_back_speed.igs, and Open CASCADE's samples bearing.iges
//                and hammer.iges of the Debian package occt-misc, which scripts/setup-bench installs)
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "WyrIGES.h"
#include "opennurbs_brep.h"
#include "opennurbs_extensions.h"

namespace {

const char* const kDefaultFiles[] = {WYR_IGES_DATA_DIR "/sw06_motor_case_back_speed.igs",
                                     "/usr/share/opencascade/data/iges/bearing.iges",
                                     "/usr/share/opencascade/data/iges/hammer.iges"};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Faces of the breps (and single surfaces) the import made; -1 when it failed.
int ImportOurs(const std::string& path) {
  ONX_Model model;
  if (!WyrIGES::ConvertIGESToModel(CString(path.c_str()), model, nullptr)) return -1;
  int faces = 0;
  for (int i = 0; i < model.m_object_table.Count(); i++) {
    const ON_Object* object = model.m_object_table[i].m_object;
    if (const ON_Brep* brep = ON_Brep::Cast(object)) faces += brep->m_F.Count();
  }
  return faces;
}

int ImportOcct(const std::string& path) {
  IGESControl_Reader reader;
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return -1;
  reader.TransferRoots();
  int faces = 0;
  for (int i = 1; i <= reader.NbShapes(); i++)
    for (TopExp_Explorer face(reader.Shape(i), TopAbs_FACE); face.More(); face.Next()) faces++;
  return faces;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  ON::Begin();
  IGESControl_Controller::Init();
  // Open CASCADE reports every file it loads on standard output.
  Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  int runs = 7;
  std::vector<std::string> files;
  for (int i = 1; i < argc; i++) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      runs = std::max(1, std::atoi(argv[i] + 7));
    } else if (argv[i][0] != '-') {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    for (const char* path : kDefaultFiles)
      if (std::filesystem::exists(path)) files.push_back(path);
  }
  if (files.empty()) {
    std::printf("IGES import: no files (install occt-misc with scripts/setup-bench, or name files)\n");
    return 0;
  }

  std::printf("IGES import, median of %d runs each, in turns  %10s %10s %8s %12s\n", runs, "ours", "OCCT", "ratio",
              "faces o/OCCT");
  for (const std::string& path : files) {
    // One untimed run each: the file in the page cache, both readers' first-use setup done.
    const int ours_faces = ImportOurs(path);
    const int occt_faces = ImportOcct(path);
    std::vector<double> ours, occt;
    for (int r = 0; r < runs; r++) {
      auto t0 = std::chrono::steady_clock::now();
      ImportOurs(path);
      ours.push_back(Seconds(t0));
      t0 = std::chrono::steady_clock::now();
      ImportOcct(path);
      occt.push_back(Seconds(t0));
    }
    const double a = Median(ours), b = Median(occt);
    std::printf("%-46s %8.3f s %8.3f s %8.2f %6d/%d\n", std::filesystem::path(path).filename().c_str(), a, b, a / b,
                ours_faces, occt_faces);
  }
  return 0;
}
