// Placement by transformation matrices and subfigure instances.
#include <cmath>

#include "Iges2DTestSupport.h"

using namespace iges2d_test;

namespace {

// A quarter turn about z followed by the translation (10, 0, 0).
const char kQuarterTurn[] = "0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,0.";

// Status digits 3 and 4 are the subordinate switch, and "01" marks an entity that belongs to
// another one. The tests below rely on such an entity being drawn through its owner and not a
// second time by itself.
IgesEntity Dependent(int type, const std::string& parameters) {
  IgesEntity e;
  e.type = type;
  e.parameters = parameters;
  e.status = "00010000";
  return e;
}

// Keeps the order in which All returns the objects, because ExpectPoints compares by index.
std::vector<ON_3dPoint> PointObjects(const Conversion& conversion) {
  std::vector<ON_3dPoint> points;
  for (const ON_Point* point : conversion.All<ON_Point>()) points.push_back(point->point);
  return points;
}

// Order counts as well as position: the i-th point is held against the i-th expected one. An empty
// expected list demands that no points were written.
void ExpectPoints(const std::vector<ON_3dPoint>& expected, const std::vector<ON_3dPoint>& got) {
  // Stops the helper on a size mismatch, so that the loop cannot index past the end of the shorter
  // list.
  ASSERT_EQ(expected.size(), got.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    EXPECT_POINT_NEAR(expected[i], got[i], 1e-9);
  }
}

}  // namespace

// The quarter turn sends (x, y, z) to (10 - y, x, z), and each case's expected points follow from
// that. The arc has its centre at (1, 0), its start at (2, 0) and its end at (1, 1), so the start
// lands on (10, 2, 0) and the end on (9, 1, 0).
TEST(Iges2DPlacement, MatricesPlaceEveryKindOfGeometry) {
  struct Case {
    const char* name;
    int type;
    std::string parameters;
    int form;
    ON_3dPoint start, end;  // of the object written (the text's origin for notes)
  };
  const Case cases[] = {
      {"point", 116, "1.,2.,3.", 0, {8, 1, 3}, {8, 1, 3}},
      {"line", 110, "1.,0.,0.,2.,0.,0.", 0, {10, 1, 0}, {10, 2, 0}},
      {"arc", 100, "0.,1.,0.,2.,0.,1.,1.", 0, {10, 2, 0}, {9, 1, 0}},
      {"copious data", 106, "1,2,0.,1.,0.,2.,0.", 11, {10, 1, 0}, {10, 2, 0}},
      {"B-spline curve", 126, "1,1,0,0,0,0,0.,0.,1.,1.,1.,1.,1.,0.,0.,2.,0.,0.,0.,1.", 0, {10, 1, 0}, {10, 2, 0}},
      {"note", 212, "1,1,1.,1.,1,0.,0.,0,0,1.,0.,0.,1HA", 0, {10, 1, 0}, {10, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    // Added first because Add returns the directory pointer that the geometry must store in its
    // matrix field.
    const int matrix = d.Add(124, kQuarterTurn);
    IgesEntity e;
    e.type = c.type;
    e.parameters = c.parameters;
    e.form = c.form;
    e.matrix = matrix;
    d.Add(e);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    const ON_Object* object = conversion.Object(0).m_object;
    if (const ON_Curve* curve = ON_Curve::Cast(object)) {
      EXPECT_POINT_NEAR(c.start, curve->PointAtStart(), 1e-12);
      EXPECT_POINT_NEAR(c.end, curve->PointAtEnd(), 1e-12);
    } else if (const ON_Point* point = ON_Point::Cast(object)) {
      EXPECT_POINT_NEAR(c.start, point->point, 1e-12);
    } else if (const ON_TextEntity2* text = ON_TextEntity2::Cast(object)) {
      EXPECT_POINT_NEAR(c.start, text->Plane().origin, 1e-12);
      // The origin alone would not show whether the writing direction turned too: the x axis (1,
      // 0, 0) must become (0, 1, 0).
      EXPECT_LE((text->Plane().xaxis - ON_3dVector(0, 1, 0)).Length(), 1e-12);
    } else {
      // Without this branch an object of another class would pass with nothing compared.
      ADD_FAILURE() << "unexpected object";
    }
  }
}

TEST(Iges2DPlacement, MatricesThatCannotBeReadLeaveGeometryWhereItIs) {
  struct Case {
    const char* name;
    int matrix_pointer;
  };
  // The drawing has two entities and so four directory lines: 41 lies beyond them, while 3 is the
  // first line of the second entity, the matrix.
  const Case cases[] = {{"pointer past the directory", 41}, {"matrix record without its end", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    IgesEntity line;
    line.type = 110;
    line.parameters = "1.,0.,0.,2.,0.,0.";
    // Set as a raw number, since the matrix has to be added after the line to be the last record.
    line.matrix = c.matrix_pointer;
    d.Add(line);
    d.Add(124, "1.,0.,0.,5.");  // the last record: without its ";" it runs past the last P line
    std::string text = d.Text();
    // Both strings are 16 characters long, so the columns after them, with the section letter and
    // sequence number, stay in place.
    text.replace(text.find("124,1.,0.,0.,5.;"), 16, "124,1.,0.,0.,5.,");
    ScratchDirectory dir;
    const Conversion conversion = ConvertText(dir, text);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    // The tolerance is zero because the end must keep the coordinates from the record, with no
    // transformation applied.
    EXPECT_POINT_NEAR(ON_3dPoint(2, 0, 0), End(conversion.As<ON_LineCurve>(0)), 0.0);
  }
}

// The line's end (2, 0, 0) tells replacing from combining. The turn alone gives (10, 2, 0) and the
// shift alone (8, 0, 0), whereas shift then turn would give (10, 8, 0) and turn then shift (16, 2,
// 0).
TEST(Iges2DPlacement, MembersTakeTheMatrixOfTheEntityThatReadsThem) {
  struct Case {
    const char* name;
    bool composite_matrix, member_matrix;
    ON_3dPoint end;
  };
  const Case cases[] = {
      {"the composite's matrix replaces the member's", true, true, {10, 2, 0}},
      {"the composite's matrix", true, false, {10, 2, 0}},
      {"the member's own matrix", false, true, {8, 0, 0}},
      {"none", false, false, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    const int turn = d.Add(124, kQuarterTurn);
    const int shift = d.Add(124, "1.,0.,0.,6.,0.,1.,0.,0.,0.,0.,1.,0.");
    IgesEntity line = Dependent(110, "1.,0.,0.,2.,0.,0.");
    // A matrix pointer of 0 means that the entity has no matrix.
    line.matrix = c.member_matrix ? shift : 0;
    const int member = d.Add(line);
    IgesEntity composite;
    composite.type = 102;
    composite.parameters = "1," + std::to_string(member);
    composite.matrix = c.composite_matrix ? turn : 0;
    d.Add(composite);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    EXPECT_POINT_NEAR(c.end, End(conversion.As<ON_LineCurve>(0)), 1e-12);
  }
}

// The last case fixes the order of the steps. The matrix takes (1, 2, 0) to (8, 1, 0), the scale 2
// makes it (16, 2, 0) and the translation (10, 0, 1) ends at (26, 2, 1). Scaling before the matrix
// would give (16, 2, 1).
TEST(Iges2DPlacement, SingularSubfigureInstances) {
  struct Case {
    const char* name;
    std::string instance;  // after the definition pointer: X, Y, Z, S
    bool turned;           // the instance has the quarter-turn matrix
    ON_3dPoint point;      // where the member point (1, 2, 0) lands
  };
  const Case cases[] = {
      {"translated and scaled", "10.,0.,0.,2.", false, {12, 4, 0}},
      {"scale left out: 1", "10.,0.,0.", false, {11, 2, 0}},
      {"scale left empty: 1", "10.,0.,0.,", false, {11, 2, 0}},
      {"matrix, then scale, then translation", "10.,0.,1.,2.", true, {26, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    const int turn = d.Add(124, kQuarterTurn);
    // Dependent, so the single point expected below is the instance's copy and not the member
    // drawn in its own right.
    const int point = d.Add(Dependent(116, "1.,2.,0."));
    const int definition = d.Add(308, "0,4HPART,1," + std::to_string(point));
    IgesEntity instance;
    instance.type = 408;
    instance.parameters = std::to_string(definition) + "," + c.instance;
    instance.matrix = c.turned ? turn : 0;
    d.Add(instance);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ExpectPoints({c.point}, PointObjects(conversion));
  }
}

// Within a column the row index runs first, which sets the order of the expected points. In the
// turned case the column offset (5, 0) becomes (0, 5), so the second copy is at (1, 6, 3); the
// scale 2 enlarges the member, not the spacing. Arrays with a zero count write nothing and still
// succeed.
TEST(Iges2DPlacement, ArrayInstances) {
  struct Case {
    const char* name;
    int type;
    std::string parameters;  // after the base pointer
    std::vector<ON_3dPoint> points;
  };
  // Radius 2 at 45 degrees gives x = y = 2 cos 45°, the square root of 2.
  const double r = std::sqrt(2.0);
  const Case cases[] = {
      {"rectangular: columns, then rows", 412, "1.,0.,0.,0.,2,3,5.,1.,0.,0,0",
       {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {5, 0, 0}, {5, 1, 0}, {5, 2, 0}}},
      {"rectangular, turned about its base point and scaled", 412, "2.,1.,1.,3.,2,1,5.,1.,1.5707963267948966,0,0",
       {{1, 1, 3}, {1, 6, 3}}},
      {"rectangular, scale left out", 412, ",7.,0.,0.,1,1,5.,1.,0.,0,0", {{7, 0, 0}}},
      {"rectangular, no rows", 412, "1.,0.,0.,0.,2,0,5.,1.,0.,0,0", {}},
      {"circular", 414, "4,1.,1.,0.,2.,0.,1.5707963267948966,0,0", {{3, 1, 0}, {1, 3, 0}, {-1, 1, 0}, {1, -1, 0}}},
      {"circular, starting at an angle", 414, "2,0.,0.,1.,2.,0.7853981633974483,3.141592653589793,0,0",
       {{r, r, 1}, {-r, -r, 1}}},
      {"circular, no copies", 414, "0,0.,0.,0.,2.,0.,1.,0,0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    // The definition holds the origin, so each copy shows where it was placed.
    const int point = d.Add(Dependent(116, "0.,0.,0."));
    const int definition = d.Add(308, "0,4HMARK,1," + std::to_string(point));
    d.Add(c.type, std::to_string(definition) + "," + c.parameters);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ExpectPoints(c.points, PointObjects(conversion));
  }
}

TEST(Iges2DPlacement, NestedInstancesArePlacedByEveryLevel) {
  // Inner definition: the point (1, 0, 0). Outer definition: the inner one placed at (5, 0, 0).
  IgesDrawing d;
  const int point = d.Add(Dependent(116, "1.,0.,0."));
  const int inner = d.Add(308, "0,5HINNER,1," + std::to_string(point));
  // Dependent, because as an independent entity it would add a point of its own at (6, 0, 0).
  const int inner_instance = d.Add(Dependent(408, std::to_string(inner) + ",5.,0.,0.,1."));
  const int outer = d.Add(308, "1,5HOUTER,1," + std::to_string(inner_instance));
  d.Add(408, std::to_string(outer) + ",100.,0.,0.,2.");                       // 100 + 2 (5 + 1)
  d.Add(412, std::to_string(outer) + ",1.,0.,50.,0.,1,2,0.,10.,0.,0,0");      // (6, 50) and (6, 60)
  d.Add(414, std::to_string(outer) + ",1,0.,0.,0.,1.,0.,0.,0,0");             // (1, 0) + (6, 0)
  ScratchDirectory dir;
  const Conversion conversion = Convert(dir, d);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  // The points come in the order of the three outer instances in the directory, with the two rows
  // of the rectangular array side by side.
  ExpectPoints({{112, 0, 0}, {6, 50, 0}, {6, 60, 0}, {7, 0, 0}}, PointObjects(conversion));
}
