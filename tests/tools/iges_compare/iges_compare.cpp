// Compares the IGES import with Open CASCADE on real files, one table row per file:
//   iges_compare [--faces] FILE...
// Open CASCADE (occt_iges area: IGESControl_Reader, TransferRoots) gives its faces and their total
// area by BRepGProp and by a fine mesh (the two differ where BRepGProp's integration is unsure);
// our import (WyrIGES::ConvertIGESToModel) gives its faces (brep faces and untrimmed surfaces),
// their total area (BrepFaceArea.h) and how many of its breps our kernel's IsValid accepts; then
// WyrIGES::ConvertIGESTo3DM writes the file as a 3DM file, whose breps rhino3dm (a current
// OpenNURBS build) checks with its own IsValid. --faces adds the face areas, largest first, under
// each row.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "BrepFaceArea.h"
#include "CString.h"
#include "ExternalTool.h"
#include "WyrIGES.h"
#include "opennurbs_brep.h"
#include "opennurbs_extensions.h"
#include "opennurbs_textlog.h"

namespace {

struct OcctFigures {
  bool ran = false;
  std::string error;
  std::vector<double> faces, meshFaces;
  double area = 0.0, meshArea = 0.0;
  int unbounded = 0;
};

OcctFigures RunOcct(const std::string& path) {
  OcctFigures figures;
  const ExternalToolRun run = RunExternalTool(std::string(WYR_BIN_DIR) + "/occt_iges", {"area", path});
  if (!run.ran) {
    figures.error = run.output;
    return figures;
  }
  figures.ran = true;
  std::istringstream in(run.output);
  std::string word;
  while (in >> word) {
    if (word == "AREA") in >> figures.area;
    else if (word == "MESHAREA") in >> figures.meshArea;
    else if (word == "UNBOUNDED") in >> figures.unbounded;
    else if (word == "FACEAREA") {
      double a = 0.0, m = 0.0;
      in >> a >> m;
      figures.faces.push_back(a);
      figures.meshFaces.push_back(m);
    }
  }
  return figures;
}

struct OurFigures {
  bool imported = false;
  std::vector<double> faces;
  double area = 0.0;
  int breps = 0, validBreps = 0;
};

OurFigures RunImport(const std::string& path) {
  OurFigures figures;
  ONX_Model model;
  figures.imported = WyrIGES::ConvertIGESToModel(CString(path.c_str()), model, nullptr) == 1;
  for (int i = 0; i < model.m_object_table.Count(); ++i) {
    const ON_Object* object = model.m_object_table[i].m_object;
    if (const ON_Brep* brep = ON_Brep::Cast(object)) {
      ++figures.breps;
      if (brep->IsValid()) ++figures.validBreps;
      for (int f = 0; f < brep->m_F.Count(); ++f) figures.faces.push_back(brep_area::FaceArea(brep->m_F[f]));
    } else if (const ON_Surface* surface = ON_Surface::Cast(object)) {
      figures.faces.push_back(brep_area::SurfaceArea(*surface));
    }
  }
  for (double a : figures.faces) figures.area += a;
  return figures;
}

struct WrittenFigures {
  bool written = false;
  std::string error;
  std::string rhino;  // "valid/breps" as rhino3dm reads the file, or why it could not
};

// Counts of "valid":true among the breps rhino3dm reports.
std::string RhinoValidity(const std::string& json) {
  if (json.find("\"error\"") != std::string::npos) return "unreadable";
  int valid = 0, invalid = 0;
  for (size_t at = json.find("\"valid\":"); at != std::string::npos; at = json.find("\"valid\":", at + 1))
    (json.compare(at + 8, 4, "true") == 0 ? valid : invalid)++;
  return std::to_string(valid) + "/" + std::to_string(valid + invalid);
}

WrittenFigures RunWrite(const std::string& path, const std::string& directory) {
  WrittenFigures figures;
  const std::string target = directory + "/written.3dm";
  std::remove(target.c_str());
  figures.written = WyrIGES::ConvertIGESTo3DM(CString(path.c_str()), CString(target.c_str())) == 1;
  if (!figures.written) figures.error = WyrIGES::GetError().GetString();
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    figures.rhino = "no file";
    return figures;
  }
  const ExternalToolRun run =
      RunExternalTool("node", {std::string(WYR_TOOLS_DIR) + "/rhino3dm/check.js",
                               std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/file_breps.js", target});
  figures.rhino = run.ran ? RhinoValidity(run.output) : "rhino3dm did not run";
  std::remove(target.c_str());
  return figures;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Figure(const std::vector<double>& values, size_t i) {
  if (i >= values.size()) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", values[i]);
  return text;
}

// The faces' areas, largest first (Open CASCADE's sorted by their BRepGProp area).
void PrintFaces(const OcctFigures& occt, std::vector<double> ours) {
  std::vector<size_t> order(occt.faces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&occt](size_t a, size_t b) { return occt.faces[a] > occt.faces[b]; });
  std::vector<double> areas, meshAreas;
  for (size_t i : order) {
    areas.push_back(occt.faces[i]);
    meshAreas.push_back(occt.meshFaces[i]);
  }
  std::sort(ours.rbegin(), ours.rend());
  for (size_t i = 0; i < std::max(areas.size(), ours.size()); ++i)
    std::printf("|   | face %zu | %s | %s | | %s |\n", i + 1, Figure(areas, i).c_str(), Figure(meshAreas, i).c_str(),
                Figure(ours, i).c_str());
}

std::string Difference(double ours, double theirs) {
  if (!(theirs > 0.0)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%+.3f %%", 100.0 * (ours - theirs) / theirs);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  bool faces = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--faces") == 0) faces = true;
    else files.push_back(argv[i]);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: iges_compare [--faces] FILE...\n");
    return 2;
  }
  char pattern[] = "/tmp/iges_compare.XXXXXX";
  const char* directory = ::mkdtemp(pattern);
  if (!directory) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  std::printf(
      "| file | OCCT faces | OCCT area | OCCT mesh area | our faces | our area | diff to area | diff to mesh "
      "| our valid breps | rhino3dm valid breps | 3DM written |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const std::string& path : files) {
    const OcctFigures occt = RunOcct(path);
    const OurFigures ours = RunImport(path);
    const WrittenFigures written = RunWrite(path, directory);
    std::string occtFaces = occt.ran ? std::to_string(occt.faces.size()) : "failed";
    if (occt.unbounded > 0) occtFaces += " (+" + std::to_string(occt.unbounded) + " unbounded)";
    std::printf("| %s | %s | %.10g | %.10g | %s | %.10g | %s | %s | %d/%d | %s | %s |\n", BaseName(path).c_str(),
                occtFaces.c_str(), occt.area, occt.meshArea,
                ours.imported ? std::to_string(ours.faces.size()).c_str() : "import failed", ours.area,
                Difference(ours.area, occt.area).c_str(), Difference(ours.area, occt.meshArea).c_str(), ours.validBreps,
                ours.breps, written.rhino.c_str(), written.written ? "yes" : ("no: " + written.error).c_str());
    if (!occt.ran) std::fprintf(stderr, "%s: %s\n", path.c_str(), occt.error.c_str());
    if (faces) PrintFaces(occt, ours.faces);
    std::fflush(stdout);
  }
  ::rmdir(directory);
  return 0;
}
