// The import's own object classes: registration, casts, duplication and the group's members.
#include <gtest/gtest.h>

#include <memory>

#include "WyrON142.h"
#include "WyrONEdge.h"
#include "WyrONFace.h"
#include "WyrONGroup.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_xform.h"

namespace {

// Checks the four object classes that the import adds to the kernel's class system: they can be
// found by name and by UUID, created from their class id, and told apart by their casts.
// Duplication follows two rules. Edges, curve records and faces come back with default fields,
// while a group copies its whole tree of members. Groups do not own those members, so the last
// test has to delete the copies itself.
TEST(IgesImportObjectClasses, RegisteredWithTheKernel) {
  struct Case {
    const char* name;
    const char* uuid;
    const ON_ClassId* id;
  };
  const Case cases[] = {
      {"WyrONGroup", "4DA6B100-37E9-4020-93C1-AF8E63FB9D00", &WyrONGroup::m_WyrONGroup_class_id},
      {"WyrON142", "8256F1CB-2905-4533-A59E-A4DCC3BDD0C2", &WyrON142::m_WyrON142_class_id},
      {"WyrONEdge", "6078278A-7204-4e64-B482-BE0E75FBE942", &WyrONEdge::m_WyrONEdge_class_id},
      {"WyrONFace", "CCBD488D-5BD1-4ce4-996C-01F242716B1C", &WyrONFace::m_WyrONFace_class_id},
  };
  for (const Case& c : cases) {
    const ON_ClassId* id = ON_ClassId::ClassId(c.name);
    // A name that is not registered gives null, which differs from the expected id, so the test
    // stops here before the pointer is used.
    ASSERT_EQ(c.id, id) << c.name;
    EXPECT_STREQ("ON_Object", id->BaseClassName()) << c.name;
    EXPECT_EQ(ON_UuidFromString(c.uuid), id->Uuid()) << c.name;
    EXPECT_EQ(id, ON_ClassId::ClassId(ON_UuidFromString(c.uuid))) << c.name;
    std::unique_ptr<ON_Object> created(id->Create());
    ASSERT_NE(nullptr, created) << c.name;
    EXPECT_EQ(id, created->ClassId()) << c.name;
    EXPECT_TRUE(created->IsValid()) << c.name;  // valid without content
  }
}

TEST(IgesImportObjectClasses, CastsRecogniseOnlyTheirClass) {
  WyrONEdge edge;
  ON_LineCurve line;
  WyrON142 record;
  EXPECT_EQ(nullptr, WyrON142::Cast(&edge));
  EXPECT_EQ(nullptr, WyrON142::Cast(&line));
  EXPECT_EQ(&record, WyrON142::Cast(&record));
  EXPECT_EQ(nullptr, WyrONFace::Cast(&record));
  EXPECT_EQ(nullptr, WyrONGroup::Cast(&edge));
  // The const pointer selects the const form of the cast.
  const ON_Object* constEdge = &edge;
  EXPECT_EQ(&edge, WyrONEdge::Cast(constEdge));
}

TEST(IgesImportObjectClasses, DuplicatesStartOver) {
  WyrONEdge edge;
  // Every field gets a value other than its default, so a field that was copied by mistake would
  // show up in the duplicate.
  edge.SetStartVertex(3, 1);
  edge.SetEndVertex(3, 2);
  edge.SetCurve(7, false);
  edge.AddPCurve(9, true);
  std::unique_ptr<ON_Object> copy(edge.DuplicateObject());
  const WyrONEdge* duplicate = WyrONEdge::Cast(copy.get());
  ASSERT_NE(nullptr, duplicate);
  // Starting from 0 shows that the call really writes -1 into both variables.
  int list = 0, index = 0;
  duplicate->GetStartVertex(list, index);
  EXPECT_EQ(-1, list);
  EXPECT_EQ(-1, index);
  duplicate->GetEndVertex(list, index);
  EXPECT_EQ(-1, list);
  EXPECT_EQ(-1, duplicate->GetCurve());
  // The orientation was set to false together with curve 7; true is the default of a new edge.
  EXPECT_TRUE(duplicate->GetOrientation());
  EXPECT_EQ(0, duplicate->GetPCurveCount());
  EXPECT_EQ(9, edge.GetPCurve(0));  // the original keeps its fields

  // One curve on the stack fills both places of the record, so the record must not delete what it
  // points at.
  ON_LineCurve curve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0));
  WyrON142 record;
  record.SetModelCurve(&curve);
  record.SetParameterCurve(&curve);
  std::unique_ptr<ON_Object> recordCopy(record.DuplicateObject());
  EXPECT_EQ(nullptr, WyrON142::Cast(recordCopy.get())->GetModelCurve());
  EXPECT_EQ(nullptr, WyrON142::Cast(recordCopy.get())->GetParameterCurve());

  WyrONGroup loop;
  WyrONFace face;
  face.SetSurface(5);
  face.SetOuter(true);
  face.AddLoop(&loop);
  std::unique_ptr<ON_Object> faceCopy(face.DuplicateObject());
  EXPECT_EQ(0, WyrONFace::Cast(faceCopy.get())->GetLoopCount());
  EXPECT_EQ(0, WyrONFace::Cast(faceCopy.get())->GetSurface());
  EXPECT_FALSE(WyrONFace::Cast(faceCopy.get())->IsOuter());
  EXPECT_EQ(&loop, face.GetLoop(0));
  // With one loop the valid index is 0. One past the end and a negative index both give null.
  EXPECT_EQ(nullptr, face.GetLoop(1));  // the loop count
  EXPECT_EQ(nullptr, face.GetLoop(-1));
}

TEST(IgesImportObjectClasses, GroupsDuplicateTheirMembers) {
  ON_Point point(ON_3dPoint(1, 2, 3));
  WyrONGroup inner;
  inner.Append(&point);
  WyrONGroup group;
  group.SetName("Outer");
  group.Append(&inner);
  group.Append(nullptr);  // ignored
  ASSERT_EQ(1, group.ObjectCount());
  EXPECT_EQ(nullptr, group.Object(1));

  // The copy goes down through the nested group to the point, so each level below must be a new
  // object with equal content.
  std::unique_ptr<ON_Object> copy(group.DuplicateObject());
  WyrONGroup* duplicate = WyrONGroup::Cast(copy.get());
  ASSERT_NE(nullptr, duplicate);
  EXPECT_STREQ("Outer", duplicate->Name());
  WyrONGroup* innerCopy = WyrONGroup::Cast(duplicate->Object(0));
  ASSERT_NE(nullptr, innerCopy);
  EXPECT_NE(&inner, innerCopy);
  const ON_Point* pointCopy = ON_Point::Cast(innerCopy->Object(0));
  ASSERT_NE(nullptr, pointCopy);
  EXPECT_NE(&point, pointCopy);
  EXPECT_EQ(ON_3dPoint(1, 2, 3), pointCopy->point);

  // Transforming a group moves the members of nested groups too; other objects stay.
  WyrONEdge edge;
  // The edge has no position to move. It must neither stop the walk nor turn the result to false.
  duplicate->Append(&edge);
  ON_Xform move;
  move.Translation(10, 0, 0);
  EXPECT_TRUE(duplicate->Transform(move));
  EXPECT_EQ(ON_3dPoint(11, 2, 3), pointCopy->point);
  // The copy moved from x = 1 to 11 while the original stayed, so the two share no data.
  EXPECT_EQ(ON_3dPoint(1, 2, 3), point.point);
  // The group does not own its members: release the duplicates here.
  delete pointCopy;
  // The inner group goes after its member has been read from it and deleted. The outer duplicate
  // is freed by its smart pointer, and the edge lives on the stack.
  delete innerCopy;
}

}  // namespace
