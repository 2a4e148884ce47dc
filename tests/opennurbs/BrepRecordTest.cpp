// 3DM records of surfaces and breps: the example files read as rhino3dm reads them, and what we
// write in versions 2, 3 and 4 reads back in rhino3dm and in our reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BrepTestSupport.h"
#include "opennurbs.h"

using namespace brep_test;

namespace {

std::string DataFile(const char* name) { return std::string(WYR_TEST_DATA_DIR) + "/3dm/" + name; }

QJsonValue RunFileCheck(const char* script, const std::string& path) {
  const Rhino3dmCheckResult r = RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/" + script, {path});
  EXPECT_TRUE(r.ran) << r.output;
  if (!r.ran) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.output));
  return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

int FacesWithRenderMeshes(const ON_Brep& b) {
  int count = 0;
  for (int fi = 0; fi < b.m_F.Count(); fi++)
    if (b.m_F[fi].Mesh(ON::render_mesh)) count++;
  return count;
}

std::vector<const ON_Brep*> Breps(const ONX_Model& model) {
  std::vector<const ON_Brep*> breps;
  for (int i = 0; i < model.m_object_table.Count(); i++)
    if (const ON_Brep* b = ON_Brep::Cast(model.m_object_table[i].m_object)) breps.push_back(b);
  return breps;
}

ON_NurbsCurve* ArcProfile(const ON_3dPoint& center, double radius, double a0, int quarters) {
  ON_NurbsCurve* c = new ON_NurbsCurve(3, true, 3, 2 * quarters + 1);
  for (int i = 0; i <= quarters; i++) c->m_knot[2 * i] = c->m_knot[2 * i + 1] = i;
  const double w = std::sqrt(0.5);
  for (int i = 0; i <= 2 * quarters; i++) {
    const double a = a0 + i * ON_PI / 4;
    const double r = (i % 2) ? radius / w : radius;
    const double weight = (i % 2) ? w : 1.0;
    const ON_3dPoint p = center + ON_3dVector(r * std::cos(a), 0.0, r * std::sin(a));
    c->SetCV(i, ON_4dPoint(weight * p.x, weight * p.y, weight * p.z, weight));
  }
  return c;
}

// Surfaces and breps of every class, each owned by the model.
void AddObjects(ONX_Model& model) {
  auto add = [&](ON_Object* o) {
    ONX_Model_Object& mo = model.m_object_table.AppendNew();
    mo.m_object = o;
    mo.m_bDeleteObject = true;
  };
  add(new ON_NurbsSurface(surface_test::MakeRationalPatch()));
  ON_PlaneSurface* plane = new ON_PlaneSurface(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 1, 1)));
  plane->SetExtents(0, ON_Interval(-2, 5));
  plane->SetDomain(0, 0, 1);
  add(plane);
  ON_RevSurface* torus = ON_RevSurface::New();
  torus->m_curve = new ON_ArcCurve(ON_Circle(ON_Plane(ON_3dPoint(3, 0, 0), ON_3dVector(0, 1, 0)), 1.0));
  torus->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  torus->SetAngleRadians(0.0, 1.5 * ON_PI);
  add(torus);
  ON_SumSurface* sum = ON_SumSurface::New();
  sum->Create(static_cast<ON_Curve*>(ArcProfile({0, 0, 0}, 1.0, 0.0, 2)), ON_3dVector(0, 3, 1));
  add(sum);
  const ON_Mesh cube = MakeMesh(Cube());
  add(ON_BrepFromMesh(cube.Topology(), true));
  ON_RevSurface sphere;
  sphere.m_curve = ArcProfile({0, 0, 0}, 2.0, -ON_PI / 2, 2);
  add(sphere.BrepForm());
  ON_SimpleArray<ON_Curve*> boundary;
  ON_ArcCurve circle(ON_Circle(ON_Plane::World_xy, 1.5));
  boundary.Append(&circle);
  add(ON_BrepTrimmedPlane(ON_Plane::World_xy, boundary));
  add(torus->BrepForm());
}

}  // namespace

TEST(BrepRecordTest, ExampleBrepsReadValidWithTheCountsRhino3dmReads) {
  for (const char* name : {"v2_my_brep.3dm", "v2_my_trimmed_surface.3dm", "v3_my_brep.3dm", "v4_MechPartB.3dm",
                           "v4_example_file.3dm"}) {
    SCOPED_TRACE(name);
    ONX_Model model;
    ON_String log;
    ON_TextLog text_log(log);
    ASSERT_TRUE(model.Read(DataFile(name).c_str(), &text_log)) << log.Array();
    const QJsonArray theirs = RunFileCheck("file_breps.js", DataFile(name)).toObject()["breps"].toArray();
    const std::vector<const ON_Brep*> ours = Breps(model);
    ASSERT_GT(theirs.size(), 0);
    ASSERT_EQ(static_cast<int>(ours.size()), theirs.size());
    for (size_t i = 0; i < ours.size(); i++) {
      EXPECT_TRUE(IsValidBrep(*ours[i])) << i;
      EXPECT_TRUE(theirs.at(static_cast<int>(i)).toObject()["valid"].toBool()) << i;
      ExpectSameCounts(*ours[i], theirs.at(static_cast<int>(i)).toObject());
      EXPECT_EQ(FacesWithRenderMeshes(*ours[i]), theirs.at(static_cast<int>(i)).toObject()["renderMeshes"].toInt()) << i;
    }
  }
}

TEST(BrepRecordTest, ExampleBrepWithRenderMeshesWrittenAgainKeepsThem) {
  ONX_Model model;
  ASSERT_TRUE(model.Read(DataFile("v4_MechPartB.3dm").c_str()));
  ASSERT_EQ(Breps(model).size(), 1u);
  const ON_Brep& original = *Breps(model)[0];
  ASSERT_EQ(FacesWithRenderMeshes(original), 14);
  for (int version : {2, 4}) {
    SCOPED_TRACE(version);
    const std::string path = surface_test::WriteTempFile("", ".3dm");
    ASSERT_TRUE(model.Write(path.c_str(), version));
    const QJsonArray theirs = RunFileCheck("file_breps.js", path).toObject()["breps"].toArray();
    ONX_Model back;
    ASSERT_TRUE(back.Read(path.c_str()));
    std::remove(path.c_str());
    ASSERT_EQ(theirs.size(), 1);
    ASSERT_EQ(Breps(back).size(), 1u);
    const QJsonObject r = theirs.at(0).toObject();
    EXPECT_TRUE(r["valid"].toBool());
    ExpectSameCounts(original, r);
    ExpectSameCounts(*Breps(back)[0], r);
    EXPECT_EQ(r["renderMeshes"].toInt(), 14);
    EXPECT_EQ(FacesWithRenderMeshes(*Breps(back)[0]), 14);
    EXPECT_TRUE(IsValidBrep(*Breps(back)[0]));
  }
}

TEST(BrepRecordTest, ExampleSurfacesReadLikeRhino3dm) {
  for (const char* name : {"v2_my_surfaces.3dm", "v3_my_surfaces.3dm"}) {
    SCOPED_TRACE(name);
    ONX_Model model;
    ASSERT_TRUE(model.Read(DataFile(name).c_str()));
    const QJsonArray theirs = RunFileCheck("file_objects.js", DataFile(name)).toArray();
    ASSERT_EQ(model.m_object_table.Count(), theirs.size());
    for (int i = 0; i < theirs.size(); i++) {
      const ON_Surface* s = ON_Surface::Cast(model.m_object_table[i].m_object);
      ASSERT_TRUE(s);
      EXPECT_TRUE(s->IsValid());
      const QJsonObject r = theirs.at(i).toObject();
      const QJsonArray d = r["domain"].toArray();
      for (int dir = 0; dir < 2; dir++) {
        EXPECT_EQ(s->Domain(dir)[0], d.at(dir).toArray().at(0).toDouble());
        EXPECT_EQ(s->Domain(dir)[1], d.at(dir).toArray().at(1).toDouble());
      }
      EXPECT_LE(s->PointAt(s->Domain(0).Mid(), s->Domain(1).Mid()).DistanceTo(surface_test::JsonPoint(r["mid"])), 1e-12);
    }
  }
}

TEST(BrepRecordTest, WrittenSurfacesAndBrepsReadBackInEveryVersion) {
  ONX_Model source;
  AddObjects(source);
  for (int i = 0; i < source.m_object_table.Count(); i++) ASSERT_TRUE(source.m_object_table[i].m_object->IsValid()) << i;
  for (int version : {2, 3, 4}) {
    SCOPED_TRACE(version);
    const std::string path = surface_test::WriteTempFile("", ".3dm");
    ASSERT_FALSE(path.empty());
    ON_String log;
    ON_TextLog text_log(log);
    ASSERT_TRUE(source.Write(path.c_str(), version, nullptr, &text_log)) << log.Array();

    // The independent reader.
    const QJsonArray theirs = RunFileCheck("file_objects.js", path).toArray();
    ASSERT_EQ(theirs.size(), source.m_object_table.Count());
    // Our reader.
    ONX_Model back;
    ASSERT_TRUE(back.Read(path.c_str(), &text_log)) << log.Array();
    ASSERT_EQ(back.m_object_table.Count(), source.m_object_table.Count());
    std::remove(path.c_str());

    for (int i = 0; i < source.m_object_table.Count(); i++) {
      SCOPED_TRACE(i);
      const ON_Object* written = source.m_object_table[i].m_object;
      const ON_Object* read = back.m_object_table[i].m_object;
      const QJsonObject r = theirs.at(i).toObject();
      ASSERT_TRUE(read);
      EXPECT_TRUE(r["valid"].toBool());
      EXPECT_TRUE(read->IsValid());
      if (const ON_Brep* b = ON_Brep::Cast(written)) {
        ASSERT_TRUE(ON_Brep::Cast(read));
        const ON_Brep& rb = *ON_Brep::Cast(read);
        EXPECT_TRUE(IsValidBrep(rb));
        ExpectSameCounts(*b, r["brep"].toObject());
        ExpectSameCounts(rb, r["brep"].toObject());
        if (version == 2) {
          EXPECT_TRUE(rb.IsValidForV2());
        }
        for (int vi = 0; vi < b->m_V.Count(); vi++) EXPECT_LE(rb.m_V[vi].point.DistanceTo(b->m_V[vi].point), 1e-12);
        continue;
      }
      const ON_Surface* ws = ON_Surface::Cast(written);
      const ON_Surface* rs = ON_Surface::Cast(read);
      ASSERT_TRUE(ws && rs);
      // Version 2 knows NURBS surfaces only.
      EXPECT_EQ(std::string(rs->ClassId()->ClassName()),
                version == 2 ? std::string("ON_NurbsSurface") : std::string(ws->ClassId()->ClassName()));
      if (version > 2 || ws->HasNurbForm() == 1) {
        // Same parameters: the middle point agrees with ours and with the other reader's.
        const double u = ws->Domain(0).Mid(), v = ws->Domain(1).Mid();
        EXPECT_LE(rs->PointAt(u, v).DistanceTo(ws->PointAt(u, v)), 1e-12);
        EXPECT_LE(surface_test::JsonPoint(r["mid"]).DistanceTo(ws->PointAt(u, v)), 1e-9);
      }
    }
  }
}

TEST(BrepRecordTest, DamagedRecordsAreRefusedOrReadWithoutHarm) {
  ONX_Model source;
  AddObjects(source);
  const std::string path = surface_test::WriteTempFile("", ".3dm");
  ASSERT_TRUE(source.Write(path.c_str(), 4));
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  ASSERT_GT(bytes.size(), 1000u);
  // Counts and indices replaced by large, negative or shifted values, and cut-off files: the
  // reader must refuse or read something, never crash or run away (AddressSanitizer runs catch
  // the rest in the fuzz target).
  const int values[] = {-1, 0x7FFFFFFF, 0x40000000, -100000, 3};
  int reads = 0;
  for (size_t at = bytes.size() / 3; at + 4 < bytes.size(); at += 37) {
    for (int value : values) {
      std::vector<char> damaged = bytes;
      std::memcpy(&damaged[at], &value, 4);
      ON_Read3dmBufferArchive archive(damaged.size(), damaged.data());
      ONX_Model model;
      if (model.Read(archive)) reads++;
      for (const ON_Brep* b : Breps(model)) b->IsValid();  // never indexes out of range
    }
  }
  for (size_t cut : {bytes.size() / 2, bytes.size() - 100, bytes.size() - 5}) {
    ON_Read3dmBufferArchive archive(cut, bytes.data());
    ONX_Model model;
    EXPECT_FALSE(model.Read(archive)) << cut;
  }
  EXPECT_GE(reads, 0);
}
