// The hand-written fixture files (tests/data/iges): every converted entity type, read by us and by
// Open CASCADE.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "IgesTestSupport.h"
#include "OcctCheck.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_brep.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_polylinecurve.h"
#include "opennurbs_revsurface.h"
#include "opennurbs_sumsurface.h"

using iges_test::Import;

namespace {

// Imports the hand-written fixture files and holds each resulting model against tables of expected
// objects, or against a second import or another reader of the same file. ReadFixture turns a
// fixture name into text, Import converts that text, and ExpectObjects walks the model's object
// table in step with a test's rows. What the rows cannot express, such as groups, units, gaps and
// edges, is checked after that walk. Open CASCADE is given the path of the fixture instead of its
// text, so it reads the file independently.
std::string Fixture(const char* name) { return std::string(WYR_TEST_DATA_DIR) + "/iges/" + name; }

std::string ReadFixture(const char* name) { return ScratchDirectory::ReadFile(Fixture(name)); }

// One row of a table that is matched by position: row i describes object i, so the order of the
// rows is the order in which the model must hold the objects. A red of 0 still demands a colour of
// the object's own, because the test for "no own colour" is a negative value.
struct ExpectedObject {
  const char* className;
  const wchar_t* name;
  const wchar_t* layer;
  ON_3dPoint start;  // curves: the start point; points: the point; surfaces: a point on them
  int red = -1;      // -1: the colour is not the object's own
};

// Compares by position, so the count is settled first and the loop cannot index past the object
// table. A fatal assertion in here ends this helper alone; the calling test carries on after it.
void ExpectObjects(const Import& run, const ExpectedObject* expected, int count) {
  ASSERT_EQ(count, run.ObjectCount()) << run.Log();
  for (int i = 0; i < count; ++i) {
    const ExpectedObject& e = expected[i];
    const ON_Object* object = run.Object(i);
    const ON_3dmObjectAttributes& attributes = run.Attributes(i);
    EXPECT_STREQ(e.className, object->ClassId()->ClassName()) << i;
    EXPECT_EQ(ON_wString(e.name), attributes.m_name) << i;
    // The index must lie inside the layer table before it is used to look up the layer's name two
    // lines further down.
    ASSERT_GE(attributes.m_layer_index, 0) << i;
    ASSERT_LT(attributes.m_layer_index, run.model.m_layer_table.Count()) << i;
    EXPECT_EQ(ON_wString(e.layer), run.model.m_layer_table[attributes.m_layer_index].LayerName()) << i;
    EXPECT_EQ(e.red >= 0, attributes.ColorSource() == ON::color_from_object) << i;
    if (e.red >= 0) {
      EXPECT_EQ(e.red, attributes.m_color.Red()) << i;
    }
    // The class of the object decides what the start point means. A Brep is none of these three
    // kinds, so its row's point is not compared at all.
    if (const auto* curve = ON_Curve::Cast(object)) {
      EXPECT_LT(curve->PointAtStart().DistanceTo(e.start), 1e-9) << i << " " << e.className;
    } else if (const auto* point = ON_Point::Cast(object)) {
      EXPECT_EQ(e.start, point->point) << i;
    } else if (const auto* surface = ON_Surface::Cast(object)) {
      // A surface has no single start, so the expected point is projected onto it and the distance
      // to the projection measured. For the sphere's row, (100, 0, 3) must lie within 1e-6 of the
      // surface; the wider limit than the curves' 1e-9 leaves room for the numerical search.
      double u = 0, v = 0;
      ASSERT_TRUE(surface->GetClosestPoint(e.start, &u, &v)) << i;
      EXPECT_LT(surface->PointAt(u, v).DistanceTo(e.start), 1e-6) << i << " " << e.className;
    }
  }
}

TEST(IgesFixtures, Curves) {
  Import run(ReadFixture("curves.igs"));
  ASSERT_EQ(1, run.result) << run.Log();
  // An empty log rules out warnings too, which a result of 1 alone would not show.
  EXPECT_EQ("", run.Log());
  const ExpectedObject expected[] = {
      {"ON_LineCurve", L"LINE    ", L"1", ON_3dPoint(0, 0, 0), 255},
      {"ON_ArcCurve", L"ARC     ", L"1", ON_3dPoint(25, 0, 0)},
      {"ON_ArcCurve", L"CIRCLE  ", L"1", ON_3dPoint(43, 0, 2)},
      {"ON_NurbsCurve", L"ELLIPSE ", L"0", ON_3dPoint(4, 0, 10)},  // moved up by its matrix
      {"ON_NurbsCurve", L"CUBIC   ", L"0", ON_3dPoint(50, 0, 0)},
      {"ON_NurbsCurve", L"QUARTER ", L"0", ON_3dPoint(65, 10, 0)},
      {"ON_PolylineCurve", L"PATH    ", L"0", ON_3dPoint(70, 0, 0)},
      {"ON_PolylineCurve", L"CLOSED  ", L"0", ON_3dPoint(80, 0, 1)},
      {"ON_Point", L"POINT   ", L"0", ON_3dPoint(90, 1, 2), 255},  // the colour definition's
      {"ON_LineCurve", L"MOVED   ", L"0", ON_3dPoint(100, 0, 10)},
      {"ON_PolyCurve", L"CHAIN   ", L"0", ON_3dPoint(110, 0, 0)},
      {"ON_LineCurve", L"OFFSET  ", L"0", ON_3dPoint(0, 1, 0)},
      // the members of a named group take its name
      {"ON_LineCurve", L"Center Line", L"0", ON_3dPoint(130, 0, 0)},
      {"ON_LineCurve", L"Center Line", L"0", ON_3dPoint(130, 2, 0)},
      {"ON_Point", L"UP      ", L"0", ON_3dPoint(0, 0, 1)},
  };
  ExpectObjects(run, expected, static_cast<int>(sizeof expected / sizeof expected[0]));
  ASSERT_EQ(1, run.model.m_group_table.Count());
  EXPECT_EQ(ON_wString(L"Center Line"), run.model.m_group_table[0].GroupName());
  // The table compares red alone, and the first row's line has 255 there as well. The full value
  // shows that object 8 took its colour from the definition.
  EXPECT_EQ(ON_Color(255, 127, 0), run.Attributes(8).m_color);
  EXPECT_EQ(ON::millimeters, run.model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system);
  EXPECT_DOUBLE_EQ(0.0001, run.model.m_settings.m_ModelUnitsAndTolerances.m_absolute_tolerance);
  // The closed curve is closed; the chain has no gap; the ellipse has semi-axes 4 and 2.
  EXPECT_TRUE(ON_Curve::Cast(run.Object(7))->IsClosed());
  EXPECT_FALSE(ON_PolyCurve::Cast(run.Object(10))->HasGap());
  // The table has already placed the start at (4, 0, 10), on the first axis. The middle of the
  // parameter range must fall on the second axis at (0, 2, 10), where 10 is the lift from the
  // matrix.
  EXPECT_LT(ON_Curve::Cast(run.Object(3))->PointAt(ON_Curve::Cast(run.Object(3))->Domain().Mid()).DistanceTo(
                ON_3dPoint(0, 2, 10)),
            1e-9);
}

TEST(IgesFixtures, Surfaces) {
  Import run(ReadFixture("surfaces.igs"));
  ASSERT_EQ(1, run.result) << run.Log();
  EXPECT_EQ("", run.Log());
  // The row for the Brep carries a default point because ExpectObjects does not look at it. The
  // last four rows are one point and one line placed twice, at y = 10 and at y = 20.
  const ExpectedObject expected[] = {
      {"ON_NurbsSurface", L"RULED   ", L"0", ON_3dPoint(5, 0.5, 2.5)},
      {"ON_RevSurface", L"REVOLVED", L"0", ON_3dPoint(20, 2.5, 2)},
      {"ON_SumSurface", L"EXTRUDED", L"0", ON_3dPoint(40, 3, 6)},
      {"ON_NurbsSurface", L"PATCH   ", L"0", ON_3dPoint(52, 2, 1.25)},
      {"ON_Brep", L"FLAT    ", L"0", ON_3dPoint()},
      {"ON_RevSurface", L"CYLINDER", L"0", ON_3dPoint(80, 2, 0.5)},
      {"ON_RevSurface", L"CONE    ", L"0", ON_3dPoint(90, -2.5, 0.8660254037844386)},
      {"ON_RevSurface", L"SPHERE  ", L"0", ON_3dPoint(100, 0, 3)},
      {"ON_RevSurface", L"TORUS   ", L"0", ON_3dPoint(115, -5, 1)},
      {"ON_PlaneSurface", L"PLANE   ", L"0", ON_3dPoint(130.5, 0.5, 0)},
      {"ON_Point", L"PART", L"0", ON_3dPoint(140, 10, 0)},
      {"ON_LineCurve", L"PART", L"0", ON_3dPoint(140, 10, 0)},
      {"ON_Point", L"PART", L"0", ON_3dPoint(140, 20, 0)},
      {"ON_LineCurve", L"PART", L"0", ON_3dPoint(140, 20, 0)},
  };
  ExpectObjects(run, expected, static_cast<int>(sizeof expected / sizeof expected[0]));
  // The subfigure's two instances are two model groups named after the definition.
  ASSERT_EQ(2, run.model.m_group_table.Count());
  EXPECT_EQ(ON_wString(L"PART"), run.model.m_group_table[1].GroupName());
  // The table settles this object's class, name, layer and colour source but not its shape, so its
  // validity and edge count are checked here.
  const auto* flat = ON_Brep::Cast(run.Object(4));
  ASSERT_NE(nullptr, flat);
  EXPECT_TRUE(flat->IsValid());
  EXPECT_EQ(4, flat->m_E.Count());
}

// The fixtures read the same when CR alone ends their lines (old Mac files) and after a UTF-8 byte
// order mark: the same objects in the same places.
TEST(IgesFixtures, CrLineEndsAndAByteOrderMarkReadTheSame) {
  for (const char* name : {"curves.igs", "surfaces.igs"}) {
    const std::string lf = ReadFixture(name);
    std::string cr = lf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    // The import with LF line ends is the reference; both variants below must reproduce it.
    const Import expected(lf);
    ASSERT_EQ(1, expected.result) << name;
    for (const std::string& text : {cr, "\xEF\xBB\xBF" + cr}) {
      // The loop runs over copies of the two texts, so comparing with cr tells which variant is
      // running and labels its failures.
      SCOPED_TRACE(std::string(name) + (text == cr ? ", CR" : ", byte order mark and CR"));
      const Import run(text);
      ASSERT_EQ(1, run.result) << run.Log();
      ASSERT_EQ(expected.ObjectCount(), run.ObjectCount());
      for (int i = 0; i < run.ObjectCount(); ++i) {
        EXPECT_STREQ(expected.Object(i)->ClassId()->ClassName(), run.Object(i)->ClassId()->ClassName()) << i;
        const ON_Geometry* geometry = ON_Geometry::Cast(run.Object(i));
        // Objects that are not geometry have no bounding box; for them the class name is the whole
        // comparison.
        if (!geometry) continue;
        const ON_BoundingBox box = geometry->BoundingBox();
        const ON_BoundingBox expectedBox = ON_Geometry::Cast(expected.Object(i))->BoundingBox();
        // Exact equality is intended: line ends and a byte order mark must not change a single
        // number that is read, so the same arithmetic has to give the same boxes.
        EXPECT_EQ(expectedBox.m_min, box.m_min) << i;
        EXPECT_EQ(expectedBox.m_max, box.m_max) << i;
      }
    }
  }
}

// A file the import's fuzz target made: the trimmed surface's directrix is a B-spline curve whose
// knots are out of order. The curve is refused, and with it everything built on it: no face.
TEST(IgesFixtures, KnotsOutOfOrderGiveNoFace) {
  Import run(ReadFixture("iges_import_timeout_9e811bb6.igs"));
  // A refused entity is reported in the log and does not fail the import, so the result is still
  // 1.
  EXPECT_EQ(1, run.result);
  // Other objects may remain in the model, and their number is left open; what must not appear is
  // a Brep.
  for (int i = 0; i < run.ObjectCount(); ++i) EXPECT_EQ(nullptr, ON_Brep::Cast(run.Object(i))) << i;
  EXPECT_TRUE(iges_test::Contains(run.Log(), "ERROR: Can not make nurbs-curve by OpenNURBS\n")) << run.Log();
}

TEST(IgesFixtures, OpenCascadeFindsTheSameGeometry) {
  for (const char* name : {"curves.igs", "surfaces.igs"}) {
    const auto blocks = occt_check::ParseDump(occt_check::RunOcct({"read", Fixture(name)}));
    // An empty dump would leave the comparison below with nothing to hold the model against, and
    // the test would prove nothing.
    ASSERT_FALSE(blocks.empty()) << name;
    Import run(ReadFixture(name));
    ASSERT_EQ(1, run.result) << name;
    const occt_check::ModelGeometry geometry(run.model);
    occt_check::ExpectModelHolds(geometry, blocks, 1e-6, name);
  }
}

}  // namespace
