// Objects of every class through the write session into archives of versions 2, 3 and 4, and back
// through the read session; rhino3dm reads each file as the read session gives it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "TestObjects.h"
#include "ThreeDmTestSupport.h"
#include "Wyr3DM.h"

namespace {

using namespace wyr3dm_test;

using Maker = std::function<std::unique_ptr<ON_Object>()>;

template <class T>
Maker Make(const T& object) {
  return [object] { return std::make_unique<T>(object); };
}

template <class V2, class T>
Maker MakeV2Form(const T& object) {
  V2 v2;
  object.GetV2Form(v2);
  return Make(v2);
}

struct ClassCase {
  const char* name;       // the object's name in its attributes
  Maker make;
  const char* v2_class;   // its class in a version 2 archive; null: version 2 has no place for it
  int v2_count;           // the objects it becomes there
};

std::vector<ClassCase> ClassCases() {
  ON_PointCloud cloud;
  for (int i = 0; i < 4; i++) cloud.AppendPoint(ON_3dPoint(i, i * i, -i));
  ON_AnnotationTextDot old_dot;
  old_dot.point = ON_3dPoint(4, 5, 6);
  old_dot.m_text = L"Old dot";
  ON_AnnotationArrow arrow;
  arrow.m_tail = ON_3dPoint(1, 1, 1);
  arrow.m_head = ON_3dPoint(2, 3, 1);
  ON_InstanceDefinition idef_object;
  idef_object.SetName(L"Definition object");
  ON_CreateUuid(idef_object.m_uuid);
  idef_object.m_bbox = ON_BoundingBox(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1));
  return {
      {"point", Make(ON_Point(1.5, -2.25, 3)), "ON_Point", 1},
      {"point cloud", Make(cloud), "ON_Point", 4},
      {"line curve", Make(ON_LineCurve(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0)))), "ON_NurbsCurve", 1},
      {"polyline curve", Make(MakePolylineCurve()), "ON_NurbsCurve", 1},
      {"arc curve", Make(MakeArcCurve()), "ON_NurbsCurve", 1},
      {"NURBS curve", Make(MakeRationalCubic()), "ON_NurbsCurve", 1},
      {"poly curve", Make(MakePolyCurve()), "ON_NurbsCurve", 1},
      {"mesh", Make(MakeMesh()), "ON_Mesh", 1},
      {"NURBS surface", Make(MakeRationalPatch()), "ON_NurbsSurface", 1},
      {"plane surface", Make(MakePlaneSurface()), "ON_NurbsSurface", 1},
      {"surface of revolution", Make(MakeRevSurface()), "ON_NurbsSurface", 1},
      {"sum surface", Make(MakeSumSurface()), "ON_NurbsSurface", 1},
      {"brep", Make(MakeBrep()), "ON_Brep", 1},
      {"curve on surface", Make(MakeCurveOnSurface()), "ON_CurveOnSurface", 1},
      {"text", MakeV2Form<ON_TextEntity>(MakeText2()), "ON_TextEntity", 1},
      {"leader", MakeV2Form<ON_Leader>(MakeLeader2()), "ON_Leader", 1},
      {"linear dimension", MakeV2Form<ON_LinearDimension>(MakeLinearDimension2()), "ON_LinearDimension", 1},
      {"radial dimension", MakeV2Form<ON_RadialDimension>(MakeRadialDimension2()), "ON_RadialDimension", 1},
      {"angular dimension", MakeV2Form<ON_AngularDimension>(MakeAngularDimension2()), "ON_AngularDimension", 1},
      {"text 2", Make(MakeText2()), "ON_TextEntity", 1},
      {"leader 2", Make(MakeLeader2()), "ON_Leader", 1},
      {"linear dimension 2", Make(MakeLinearDimension2()), "ON_LinearDimension", 1},
      {"radial dimension 2", Make(MakeRadialDimension2()), "ON_RadialDimension", 1},
      {"angular dimension 2", Make(MakeAngularDimension2()), "ON_AngularDimension", 1},
      {"text dot", Make(MakeTextDot()), "ON_AnnotationTextDot", 1},
      {"old text dot", Make(old_dot), "ON_AnnotationTextDot", 1},
      {"arrow", Make(arrow), "ON_AnnotationArrow", 1},
      {"definition object", Make(idef_object), nullptr, 0},
  };
}

ON_UUID NewId() {
  ON_UUID id;
  ON_CreateUuid(id);
  return id;
}

// What the test wrote, to compare with what it reads.
struct Written {
  std::vector<std::unique_ptr<ON_Object>> objects;  // in the order of ClassCases(), then the reference
  std::vector<ON_UUID> ids;
  ON_UUID member_id;
  ON_UUID idef_id;
};

// Every class case, then a block: a definition "Block" with one point and a reference to it. The
// mesh names its layer "Walls" by its URL.
Written WriteEveryClass(const std::string& path, int version) {
  Written w;
  EXPECT_EQ(Wyr3DM::WriteStart(), 1);
  int default_layer = -1;
  Wyr3DM::WriteLayer("Default", 0x00FFFFFF, default_layer);
  EXPECT_EQ(default_layer, 0);
  for (const ClassCase& c : ClassCases()) {
    ON_3dmObjectAttributes attributes;
    attributes.m_name = c.name;
    attributes.m_uuid = NewId();
    if (std::string(c.name) == "mesh") attributes.m_url = L"Walls";
    w.objects.push_back(c.make());
    w.ids.push_back(attributes.m_uuid);
    EXPECT_EQ(Wyr3DM::WriteObject(w.objects.back().get(), &attributes), 1) << c.name;
  }
  ON_InstanceDefinition idef;
  idef.SetName(L"Block");
  idef.m_bbox = ON_BoundingBox(ON_3dPoint(-1, -2, -3), ON_3dPoint(-1, -2, -3));
  EXPECT_EQ(Wyr3DM::WriteInstanceDefinition(idef), 1);
  w.idef_id = Wyr3DM::WriteGetInstanceDefinition(0)->m_uuid;
  ON_3dmObjectAttributes member;
  member.m_name = L"member";
  member.m_uuid = w.member_id = NewId();
  const ON_Point point(-1, -2, -3);
  EXPECT_EQ(Wyr3DM::WriteObjectToInstanceDefinition(0, &point, &member), 1);

  auto iref = std::make_unique<ON_InstanceRef>();
  iref->m_instance_definition_uuid = w.idef_id;
  iref->m_xform = ON_Xform::IdentityTransformation;
  iref->m_xform[0][3] = 10.5;
  iref->m_bbox = ON_BoundingBox(ON_3dPoint(9.5, -2, -3), ON_3dPoint(9.5, -2, -3));
  ON_3dmObjectAttributes iref_attributes;
  iref_attributes.m_name = L"reference";
  iref_attributes.m_uuid = NewId();
  EXPECT_EQ(Wyr3DM::WriteObject(iref.get(), &iref_attributes), 1);
  w.ids.push_back(iref_attributes.m_uuid);
  w.objects.push_back(std::move(iref));
  EXPECT_EQ(Wyr3DM::WriteEnd(path.c_str(), version, nullptr), 1) << Wyr3DM::GetError();
  return w;
}

std::vector<int> IndicesNamed(const char* name) {
  std::vector<int> indices;
  for (int i = 0; i < Wyr3DM::ReadGetObjectTableSize(); i++) {
    ON_3dmObjectAttributes attributes;
    Wyr3DM::ReadGetObjectAttributes(i, attributes);
    if (attributes.m_name == ON_wString(name)) indices.push_back(i);
  }
  return indices;
}

std::string ClassOf(const ON_Object& object) { return object.ClassId()->ClassName(); }

// The typed getters of the object's class hand out copies equal to what was written, with its
// attributes; a getter of an unrelated class fails and changes nothing.
void CheckTypedGetters(int index, const ON_Object& written, const ON_UUID& id) {
  const auto getter = TypedGetters().find(ClassOf(written));
  ASSERT_NE(getter, TypedGetters().end()) << ClassOf(written);
  // Taken once: writing a brep caches data that a second write includes.
  const std::vector<unsigned char> expected = Fingerprint(written);
  ON_3dmObjectAttributes attributes;
  const std::unique_ptr<ON_Object> copy = getter->second.copy(index, attributes);
  ASSERT_NE(copy, nullptr) << Wyr3DM::GetError().GetString();
  EXPECT_EQ(ClassOf(*copy), ClassOf(written));
  EXPECT_EQ(Fingerprint(*copy), expected);
  EXPECT_EQ(attributes.m_uuid, id);
  if (getter->second.by_value) {
    EXPECT_EQ(Fingerprint(*getter->second.by_value(index)), expected);
  }

  const bool is_reference = ON_InstanceRef::Cast(&written) != nullptr;
  ON_InstanceRef iref;
  iref.m_xform[0][3] = 7.0;
  ON_Mesh mesh = MakeMesh();
  ON_3dmObjectAttributes untouched;
  untouched.m_name = L"untouched";
  Wyr3DM::SetError("%s", "before");
  const int rc = is_reference ? Wyr3DM::ReadGetMesh(index, mesh, untouched)
                              : Wyr3DM::ReadGetInstanceRef(index, iref, untouched);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Wyr3DM::GetError(), "Invalid object class");
  EXPECT_EQ(iref.m_xform[0][3], 7.0);
  EXPECT_EQ(mesh.VertexCount(), 5);
  EXPECT_EQ(untouched.m_name, ON_wString(L"untouched"));
  if (is_reference) {
    EXPECT_EQ(Fingerprint(Wyr3DM::ReadGetMesh(index)), Fingerprint(ON_Mesh()));
  } else {
    EXPECT_EQ(Fingerprint(Wyr3DM::ReadGetInstanceRef(index)), Fingerprint(ON_InstanceRef()));
  }
}

class RoundTripTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { Wyr3DM::ReadEnd(); }
  ScratchDirectory m_dir;
};

// Versions 3 and 4 keep every object, its class and its attributes; the typed getters copy them.
TEST_P(RoundTripTest, EveryClassComesBackThroughTheTypedGetters) {
  const int version = GetParam();
  const std::string path = m_dir.Path("every_class.3dm");
  const Written w = WriteEveryClass(path, version);
  ON_3dmProperties properties;
  int count = 0;
  ASSERT_EQ(Wyr3DM::ReadStart(path.c_str(), properties, count), 1) << Wyr3DM::GetError();
  const std::vector<ClassCase> cases = ClassCases();
  ASSERT_EQ(count, static_cast<int>(cases.size()) + 2);  // the block's member and the reference
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(cases[i].name);
    const std::vector<int> indices = IndicesNamed(cases[i].name);
    ASSERT_EQ(indices.size(), 1u);
    EXPECT_EQ(Wyr3DM::ReadGetObjectClassName(indices[0]), ClassOf(*w.objects[i]).c_str());
    CheckTypedGetters(indices[0], *w.objects[i], w.ids[i]);
  }
  const std::vector<int> reference = IndicesNamed("reference");
  ASSERT_EQ(reference.size(), 1u);
  CheckTypedGetters(reference[0], *w.objects.back(), w.ids.back());

  // The mesh went to the layer its URL names.
  ON_3dmObjectAttributes mesh_attributes;
  ON_Layer layer;
  ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(IndicesNamed("mesh")[0], mesh_attributes), 1);
  ASSERT_EQ(Wyr3DM::ReadGetLayer(mesh_attributes.m_layer_index, layer), 1);
  EXPECT_EQ(layer.m_name, ON_wString(L"Walls"));
  EXPECT_EQ(mesh_attributes.m_url, ON_wString(L"Walls"));

  // The block: found by name in any case, holding its member, which is an instance definition object.
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinitionTableSize(), 1);
  ON_InstanceDefinition idef;
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinition(L"BLOCK", idef), 1);
  EXPECT_EQ(idef.m_uuid, w.idef_id);
  ASSERT_EQ(idef.m_object_uuid.Count(), 1);
  EXPECT_EQ(idef.m_object_uuid[0], w.member_id);
  GUID member_guid;
  std::memcpy(&member_guid, &w.member_id, sizeof member_guid);
  const int member = Wyr3DM::ReadGetObjectIndex(member_guid);
  ON_3dmObjectAttributes member_attributes;
  ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(member, member_attributes), 1);
  EXPECT_EQ(member_attributes.Mode(), ON::idef_object);
  EXPECT_EQ(member_attributes.m_name, ON_wString(L"member"));
}

INSTANTIATE_TEST_SUITE_P(Versions3And4, RoundTripTest, ::testing::Values(3, 4));

// Version 2 archives hold the version 2 forms of the objects, and no blocks.
TEST(RoundTripVersion2Test, ObjectsComeBackInTheirVersion2Forms) {
  ScratchDirectory dir;
  const std::string path = dir.Path("every_class_v2.3dm");
  WriteEveryClass(path, 2);
  ON_3dmProperties properties;
  ASSERT_EQ(Wyr3DM::ReadStart(path.c_str(), properties), 1) << Wyr3DM::GetError();
  for (const ClassCase& c : ClassCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<int> indices = IndicesNamed(c.name);
    ASSERT_EQ(static_cast<int>(indices.size()), c.v2_count);
    for (int index : indices) {
      EXPECT_EQ(Wyr3DM::ReadGetObjectClassName(index), c.v2_class);
      ON_3dmObjectAttributes attributes;
      const auto getter = TypedGetters().find(c.v2_class);
      ASSERT_NE(getter, TypedGetters().end());
      EXPECT_NE(getter->second.copy(index, attributes), nullptr) << Wyr3DM::GetError().GetString();
    }
  }
  EXPECT_TRUE(IndicesNamed("member").empty());
  EXPECT_TRUE(IndicesNamed("reference").empty());
  EXPECT_EQ(Wyr3DM::ReadGetInstanceDefinitionTableSize(), 0);
  Wyr3DM::ReadEnd();
}

// rhino3dm reads the files of every version as the read session gives them: tables, attributes,
// the block and the objects.
TEST(RoundTripRhino3dmTest, Rhino3dmReadsWhatTheReadSessionGives) {
  ScratchDirectory dir;
  std::vector<std::string> paths;
  for (int version = 2; version <= 4; version++) {
    paths.push_back(dir.Path("every_class_v" + std::to_string(version) + ".3dm"));
    WriteEveryClass(paths.back(), version);
  }
  const std::vector<QJsonObject> theirs = DescribeWithRhino3dmChecked(paths);
  ASSERT_EQ(theirs.size(), paths.size());
  for (size_t i = 0; i < paths.size(); i++) {
    const int version = static_cast<int>(i) + 2;
    EXPECT_EQ(theirs[i]["version"].toInt(), version);
    const std::string differences = DifferencesFromRhino3dm(paths[i], version, theirs[i]);
    EXPECT_EQ(differences, "") << "version " << version;
  }
}

}  // namespace
