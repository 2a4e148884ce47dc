#pragma once
// Breps for the brep tests and the bridge to the rhino3dm brep checker.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SurfaceTestSupport.h"
#include "opennurbs.h"

namespace brep_test {

using surface_test::CurveJson;
using surface_test::Num;
using surface_test::PointJson;
using surface_test::SurfaceJson;

struct MeshData {
  std::vector<ON_3dPoint> vertices;
  std::vector<std::vector<int>> faces;  // 3 or 4 corners
};

inline ON_Mesh MakeMesh(const MeshData& d) {
  ON_Mesh mesh;
  for (const ON_3dPoint& p : d.vertices) mesh.m_V.Append(ON_3fPoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)));
  for (const std::vector<int>& f : d.faces) {
    ON_MeshFace face;
    face.vi[0] = f[0];
    face.vi[1] = f[1];
    face.vi[2] = f[2];
    face.vi[3] = (f.size() == 4) ? f[3] : f[2];
    mesh.m_F.Append(face);
  }
  return mesh;
}

// A unit cube of six outward quads.
inline MeshData Cube() {
  return {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
          {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}};
}

// An open sheet of two quads and two triangles, one of them non-planar.
inline MeshData Sheet() {
  return {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0.3}, {0, 1, 0}, {1, 1, 0.2}, {2, 1, 0}, {1, 2, 0}},
          {{0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 6}, {4, 5, 6}}};
}

inline std::string MeshJson(const MeshData& d, bool trimmed) {
  std::ostringstream os;
  os << "{\"type\":\"mesh\",\"trimmed\":" << (trimmed ? "true" : "false") << ",\"vertices\":[";
  for (size_t i = 0; i < d.vertices.size(); i++) os << (i ? "," : "") << PointJson(d.vertices[i]);
  os << "],\"faces\":[";
  for (size_t i = 0; i < d.faces.size(); i++) {
    os << (i ? ",[" : "[");
    for (size_t k = 0; k < d.faces[i].size(); k++) os << (k ? "," : "") << d.faces[i][k];
    os << "]";
  }
  os << "]}";
  return os.str();
}

inline std::string SurfaceBrepJson(const ON_Surface& srf) { return "{\"type\":\"surface\",\"surface\":" + SurfaceJson(srf) + "}}"; }

inline std::string TrimmedPlaneJson(const ON_3dPoint& origin, const ON_NurbsCurve& curve) {
  return "{\"type\":\"trimmedPlane\",\"origin\":" + PointJson(origin) + ",\"curve\":" + CurveJson(curve) + "}";
}

// Runs a checker script on a JSON text written to a temporary file.
inline QJsonValue RunJsonCheck(const char* script, const std::string& json) {
  const std::string path = surface_test::WriteTempFile(json, ".json");
  EXPECT_FALSE(path.empty());
  const Rhino3dmCheckResult r = RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/" + script, {path});
  std::remove(path.c_str());
  EXPECT_TRUE(r.ran) << r.output;
  if (!r.ran) return {};
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.output), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << r.output;
  return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Our counts against a checker report (see scripts/lib/brep_report.js).
inline void ExpectSameCounts(const ON_Brep& b, const QJsonObject& r) {
  EXPECT_EQ(b.m_F.Count(), r["F"].toInt()) << "faces";
  EXPECT_EQ(b.m_E.Count(), r["E"].toInt()) << "edges";
  EXPECT_EQ(b.m_V.Count(), r["V"].toInt()) << "vertices";
  EXPECT_EQ(b.m_T.Count(), r["T"].toInt()) << "trims";
  EXPECT_EQ(b.m_L.Count(), r["L"].toInt()) << "loops";
  EXPECT_EQ(b.m_S.Count(), r["surfaces"].toInt()) << "surfaces";
}

// rhino3dm's validity of each brep, in order, read from one 3DM file written with them.
inline std::vector<bool> Rhino3dmValidity(const std::vector<const ON_Brep*>& breps) {
  ONX_Model model;
  for (const ON_Brep* brep : breps) {
    ONX_Model_Object& record = model.m_object_table.AppendNew();
    record.m_object = brep->Duplicate();
    record.m_bDeleteObject = true;
  }
  model.Polish();
  const std::string path = surface_test::WriteTempFile("", ".3dm");
  EXPECT_TRUE(model.Write(path.c_str(), 4));
  const Rhino3dmCheckResult r =
      RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/file_breps.js", {path});
  std::remove(path.c_str());
  EXPECT_TRUE(r.ran) << r.output;
  const QJsonArray found = QJsonDocument::fromJson(QByteArray::fromStdString(r.output)).object()["breps"].toArray();
  EXPECT_EQ(found.size(), static_cast<int>(breps.size())) << r.output;
  std::vector<bool> valid;
  for (const QJsonValue& brep : found) valid.push_back(brep.toObject()["valid"].toBool());
  valid.resize(breps.size(), false);
  return valid;
}

// Validity with the log shown when it fails.
inline ::testing::AssertionResult IsValidBrep(const ON_Brep& b) {
  ON_String text;
  ON_TextLog log(text);
  if (b.IsValid(&log)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not valid: " << text.Array();
}

}  // namespace brep_test
