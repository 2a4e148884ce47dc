// Parameter blocks: each entity type's layout read from its Parameter Data text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CParamFactory.h"
#include "CParam_100.h"
#include "CParam_102.h"
#include "CParam_106.h"
#include "CParam_110.h"
#include "CParam_124.h"
#include "CParam_126.h"
#include "CParam_128.h"
#include "CParam_141.h"
#include "CParam_144.h"
#include "CParam_192.h"
#include "CParam_194.h"
#include "CParam_196.h"
#include "CParam_198.h"
#include "CParam_212.h"
#include "CParam_308.h"
#include "CParam_314.h"
#include "CParam_504.h"
#include "CParam_508.h"
#include "CParam_510.h"
#include "CParam_514.h"
#include "WyrIGESEntity.h"

namespace {

// A block of the type read from text (the parameters after the type number) for an entry of the
// given form. The entry owns the block.
struct ReadBlock {
  // The form goes into the entry, and the entry is linked to the block, before any text is read.
  // The block gets no form of its own, so a layout that depends on the form can find it only
  // through its owner.
  ReadBlock(int type, int form, const std::string& text) {
    gsCValue formValue(form);
    entry.SetField(WyrIGESEntity::kForm, formValue);
    std::unique_ptr<CParam_> created = CreateParameterBlock(type);
    // The raw pointer is taken before the unique_ptr is moved into the entry. It stays usable as
    // long as this object lives, because the entry then owns the block.
    block = created.get();
    if (!block) return;
    block->SetOwner(&entry);
    entry.SetParameters(std::move(created));
    result = block->ReadParameters(text.c_str(), ',', ';');
  }
  // The check is non-fatal, so a wrong or missing block still has to give a valid reference. The
  // function-local static supplies a default block, one per T, and the test reports a failure
  // instead of dereferencing null.
  template <class T>
  const T& As() const {
    const T* typed = dynamic_cast<const T*>(block);
    EXPECT_NE(nullptr, typed);
    static T empty;
    return typed ? *typed : empty;
  }
  WyrIGESEntity entry;
  CParam_* block = nullptr;
  // Stays -2 when no block was created, distinct from the 0 and -1 that the tests expect from a
  // read.
  int result = -2;
};

TEST(IgesParameterBlocks, EveryListedTypeHasABlock) {
  const int types[] = {100, 102, 104, 106, 108, 110, 116, 118, 120, 122, 123, 124, 126, 128, 130, 140, 141, 142,
                       143, 144, 186, 190, 192, 194, 196, 198, 212, 308, 314, 408, 502, 504, 508, 510, 514};
  for (int type : types) EXPECT_NE(nullptr, CreateParameterBlock(type)) << type;
  // A negative number finds no block even where its absolute value, 110 here, is a listed type.
  for (int type : {0, 101, 125, 402, 406, 999, -110}) EXPECT_EQ(nullptr, CreateParameterBlock(type)) << type;
}

TEST(IgesParameterBlocks, MissingFieldsReadAsEmpty) {
  // A line with five coordinates: Z2 = 0.
  ReadBlock line(110, 0, "1.,2.,3.,4.,5.;");
  EXPECT_EQ(0, line.result);
  EXPECT_EQ(ON_3dPoint(4, 5, 0), line.As<CParam_110>().End());
  // Only five values are written, but the absent sixth coordinate still counts as a value.
  EXPECT_EQ(6, line.block->ValueCount());
  // An arc with an empty ZT.
  ReadBlock arc(100, 0, ",1.,2.,3.,4.,5.,6.;");
  EXPECT_DOUBLE_EQ(0.0, arc.As<CParam_100>().ZT());
  EXPECT_DOUBLE_EQ(1.0, arc.As<CParam_100>().X1());
  EXPECT_DOUBLE_EQ(6.0, arc.As<CParam_100>().Y3());
  // A string that is not a Hollerith string is empty and ends the reading.
  ReadBlock definition(308, 0, "0,NAME,2,3,5;");
  EXPECT_STREQ("", definition.As<CParam_308>().NAME());
  // The 2 after the bad string is never reached, so the count keeps its 0.
  EXPECT_EQ(0, definition.As<CParam_308>().N());
}

TEST(IgesParameterBlocks, BSplineCurveLists) {
  // K = 3, M = 3: 8 knots, 4 weights, 4 points, V0 V1, and the normal that is read and dropped.
  ReadBlock curve(126, 0,
                  "3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,1.,0.,2.,1.,0.,3.,0.,0.,"
                  "0.,1.,0.,0.,1.;");
  const auto& block = curve.As<CParam_126>();
  // The list lengths follow from the first two values: 3 + 3 + 2 = 8 knots and 3 + 1 = 4 weights
  // and points.
  EXPECT_EQ(8, block.KnotCount());
  EXPECT_EQ(4, block.WeightCount());
  EXPECT_EQ(4, block.PointCount());
  EXPECT_EQ(ON_3dPoint(2, 1, 0), block.Point(2));
  EXPECT_DOUBLE_EQ(1.0, block.V1());
  EXPECT_FALSE(block.IsRational());
  // The count covers all that was read, 35 values: six leading integers, the lists, the two range
  // ends and also the three normal components that are not kept.
  EXPECT_EQ(6 + 8 + 4 + 12 + 2 + 3, block.ValueCount());
}

TEST(IgesParameterBlocks, BSplineSurfaceNet) {
  // K1 = 2, K2 = 1, M1 = 2, M2 = 1: 6 and 4 knots, 6 weights and points; point (2, 1) is position 5.
  std::string text = "2,1,2,1,0,0,1,0,0,0.,0.,0.,1.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,";
  // Each point's x is its position in the text, so a lookup shows the index it used. The first
  // index runs fastest with three points per row: (2, 1) is 2 + 3 * 1 = 5 and (1, 0) is 1.
  for (int k = 0; k < 6; ++k) text += std::to_string(k) + ".,0.,0.,";
  text += "0.,1.,0.,1.;";
  ReadBlock surface(128, 0, text);
  const auto& block = surface.As<CParam_128>();
  EXPECT_EQ(6, block.KnotCount(0));
  EXPECT_EQ(4, block.KnotCount(1));
  EXPECT_EQ(6, block.NetPointCount());
  EXPECT_EQ(3, block.PointCount(0));
  EXPECT_EQ(2, block.PointCount(1));
  EXPECT_EQ(ON_3dPoint(5, 0, 0), block.Point(2, 1));
  EXPECT_EQ(ON_3dPoint(1, 0, 0), block.Point(1, 0));
  EXPECT_EQ(ON_3dPoint(0, 0, 0), block.Point(3, 0));  // outside the net
  EXPECT_DOUBLE_EQ(1.0, block.V1());
}

TEST(IgesParameterBlocks, CopiousDataTuplesFollowTheForm) {
  struct Case {
    int form;
    const char* text;
    int result;
    int count;
    ON_3dPoint last;
  };
  const Case cases[] = {
      {63, "1,3,5.,0.,0.,1.,0.,1.,1.;", 0, 3, ON_3dPoint(1, 1, 5)},   // ZT then pairs
      {12, "2,2,0.,0.,0.,1.,2.,3.;", 0, 2, ON_3dPoint(1, 2, 3)},      // triples
      {13, "3,2,0.,0.,0.,9.,9.,9.,1.,2.,3.,9.,9.,9.;", 0, 2, ON_3dPoint(1, 2, 3)},  // sextuples
      {4, "1,2,0.,0.,0.,1.,1.,1.;", -1, 0, ON_3dPoint(0, 0, 0)},      // unknown form
  };
  for (const Case& c : cases) {
    ReadBlock data(106, c.form, c.text);
    EXPECT_EQ(c.result, data.result) << c.form;
    const auto& block = data.As<CParam_106>();
    EXPECT_EQ(c.count, block.N()) << c.form;
    // For the unknown form the count is 0, so this asks for point -1 and expects the origin, as
    // for other indices out of range.
    EXPECT_EQ(c.last, block.Point(c.count - 1)) << c.form;
  }
}

TEST(IgesParameterBlocks, ReferenceDirectionsDependOnTheForm) {
  ReadBlock form0(192, 0, "1,3,5.,7;");
  // The text holds a 7 in that place, but form 0 has no such field, so the pointer keeps -1,
  // meaning none.
  EXPECT_EQ(-1, form0.As<CParam_192>().RefDir());
  ReadBlock form1(192, 1, "1,3,5.,7;");
  EXPECT_EQ(7, form1.As<CParam_192>().RefDir());
  EXPECT_DOUBLE_EQ(5.0, form1.As<CParam_192>().RADIUS());
  ReadBlock cone(194, 1, "1,3,2.,45.,9;");
  // The angle is written in degrees: 45 becomes pi / 4.
  EXPECT_NEAR(0.7853981633974483, cone.As<CParam_194>().AngleRadians(), 1e-15);
  EXPECT_EQ(9, cone.As<CParam_194>().RefDir());
  ReadBlock torus(198, 0, "1,3,5.,1.,9;");
  EXPECT_EQ(-1, torus.As<CParam_198>().RefDir());
  EXPECT_DOUBLE_EQ(1.0, torus.As<CParam_198>().MINRAD());
  ReadBlock sphere(196, 1, "1,2.,3,5;");
  EXPECT_EQ(3, sphere.As<CParam_196>().Axis());
  EXPECT_EQ(5, sphere.As<CParam_196>().RefDir());
  ReadBlock sphere0(196, 0, "1,2.,3,5;");
  EXPECT_EQ(-1, sphere0.As<CParam_196>().Axis());
}

TEST(IgesParameterBlocks, IndexedPointersEndAtTheirCount) {
  ReadBlock composite(102, 0, "2,5,7;");
  const auto& curves = composite.As<CParam_102>();
  EXPECT_EQ(2, curves.N());
  EXPECT_EQ(7, curves.Pointer(1));
  // Both one past the end and a negative index give -1 instead of reading outside the list.
  EXPECT_EQ(-1, curves.Pointer(2));
  EXPECT_EQ(-1, curves.Pointer(-1));
  ReadBlock definition(308, 0, "1,3HSUB,2,5,7;");
  const auto& subfigure = definition.As<CParam_308>();
  EXPECT_STREQ("SUB", subfigure.NAME());
  EXPECT_EQ(7, subfigure.Child(1));
  EXPECT_EQ(-1, subfigure.Child(2));
  ReadBlock empty(308, 0, "1,,0;");
  EXPECT_STREQ("", empty.As<CParam_308>().NAME());
}

TEST(IgesParameterBlocks, CountsBeyondTheRecordReadOnlyWhatIsThere) {
  // Counts far beyond the text neither hang nor invent groups.
  ReadBlock composite(102, 0, "2000000000,5,7;");
  // The count reported is the number of pointers found, not the two billion claimed.
  EXPECT_EQ(2, composite.As<CParam_102>().N());
  // The two values left both go to the first knot list, which leaves nothing for the net. The
  // claimed net size, about 4e18 points, would not fit in an int.
  ReadBlock surface(128, 0, "2000000000,2000000000,3,3,0,0,1,0,0,0.,1.;");
  EXPECT_EQ(2, surface.As<CParam_128>().KnotCount(0));
  EXPECT_EQ(0, surface.As<CParam_128>().NetPointCount());
  ReadBlock copious(106, 12, "2,1000000,1.,2.,3.,4.;");
  EXPECT_EQ(2, copious.As<CParam_106>().N());
  EXPECT_EQ(ON_3dPoint(4, 0, 0), copious.As<CParam_106>().Point(1));  // a group is completed
  // Two negative sizes multiply to a positive one, (-3 + 1) * (-3 + 1) = 4, so the product alone
  // would not show that the net is empty.
  ReadBlock negative(128, 0, "-3,-3,1,1,0,0,1,0,0,0.,1.;");
  EXPECT_EQ(0, negative.As<CParam_128>().NetPointCount());
}

TEST(IgesParameterBlocks, RecordsOfBoundariesLoopsAndNotes) {
  // After four leading values come two records of different length: 9,1,1,11 with one parameter
  // curve and 13,2,2,15,17 with two. The second starts in the right place only if the first
  // record's own count was followed.
  ReadBlock boundary(141, 0, "1,1,7,2,9,1,1,11,13,2,2,15,17;");
  const auto& curves = boundary.As<CParam_141>();
  ASSERT_EQ(2, curves.RecordCount());
  EXPECT_EQ(13, curves.Curve(1));
  EXPECT_EQ(2, curves.Sense(1));
  EXPECT_EQ(2, curves.ParameterCurveCount(1));
  EXPECT_EQ(17, curves.ParameterCurve(1, 1));
  EXPECT_EQ(-1, curves.ParameterCurve(1, 2));

  // The first edge is 0,21,3,1,1 followed by one pair, 0,23, whose second value is the curve
  // pointer. The second edge, 1,41,2,0,0, has no pairs.
  ReadBlock loop(508, 0, "2,0,21,3,1,1,0,23,1,41,2,0,0;");
  const auto& edges = loop.As<CParam_508>();
  ASSERT_EQ(2, edges.RecordCount());
  EXPECT_EQ(21, edges.List(0));
  EXPECT_EQ(3, edges.Index(0));
  EXPECT_TRUE(edges.Orientation(0));
  EXPECT_EQ(23, edges.ParameterCurve(0, 0));
  EXPECT_EQ(1, edges.Type(1));
  EXPECT_FALSE(edges.Orientation(1));

  ReadBlock note(212, 0, "1,3,1.,2.,1,0.,0.,0,0,1.,2.,3.,11HHELLO WORLD;");
  const auto& strings = note.As<CParam_212>();
  // Fatal on failure, because the lines below dereference the first string.
  ASSERT_EQ(1, strings.StringCount());
  EXPECT_EQ("HELLO WORLD", strings.String(0)->text);  // longer than NC: kept whole
  EXPECT_EQ(ON_3dPoint(1, 2, 3), strings.String(0)->start);

  // The outer boundary 5 stands between the inner count 2 and the inner pointers 7 and 9, so it is
  // not part of the inner list.
  ReadBlock trimmed(144, 0, "3,1,2,5,7,9;");
  EXPECT_EQ(5, trimmed.As<CParam_144>().PTO());
  EXPECT_EQ(2, trimmed.As<CParam_144>().InnerCount());
  EXPECT_EQ(9, trimmed.As<CParam_144>().Inner(1));

  ReadBlock face(510, 0, "3,2,1,5,7;");
  EXPECT_TRUE(face.As<CParam_510>().IsOuter());
  EXPECT_EQ(7, face.As<CParam_510>().Loop(1));
  // Faces and orientation flags alternate after the count: 5 with 1, then 7 with 0.
  ReadBlock shell(514, 0, "2,5,1,7,0;");
  EXPECT_EQ(7, shell.As<CParam_514>().Face(1));
  EXPECT_FALSE(shell.As<CParam_514>().Orientation(1));
  EXPECT_TRUE(shell.As<CParam_514>().Orientation(0));
  ReadBlock edgeList(504, 0, "1,3,5,1,5,2;");
  // The end vertex is the index 2 in its vertex list. The 5 before it points to that list.
  EXPECT_EQ(2, edgeList.As<CParam_504>().EndVertex(0));
}

TEST(IgesParameterBlocks, MatrixAndColour) {
  ReadBlock matrix(124, 0, "1.,2.,3.,4.,5.,6.,7.,8.,9.,10.,11.,12.;");
  // Twelve values fill three rows of four: (1, 3) is position 1 * 4 + 3 = 7, the eighth value, and
  // (2, 0) is the ninth.
  EXPECT_DOUBLE_EQ(8.0, matrix.As<CParam_124>().Matrix(1, 3));
  EXPECT_DOUBLE_EQ(9.0, matrix.As<CParam_124>().Matrix(2, 0));
  ReadBlock color(314, 0, "100.,50.,0.,4HNAME;");
  // The colour component comes back as the written percentage, not scaled to 0-1 or 0-255.
  EXPECT_DOUBLE_EQ(50.0, color.As<CParam_314>().CC2());
}

}  // namespace
