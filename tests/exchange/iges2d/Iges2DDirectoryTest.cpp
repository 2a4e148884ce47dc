// Directory entries of the 2-D IGES reader: layers and colours, status, and how a record's
// parameters reach the entity.
#include "Iges2DTestSupport.h"
#include "TestLocale.h"

using namespace iges2d_test;

TEST(Iges2DDirectory, LevelsBecomeLayersAndColourNumbersColours) {
  struct Case {
    int level, color;
    const char* layer;
    bool from_layer;
    unsigned int object_color;  // 0x00BBGGRR, when from the object
  };
  const Case cases[] = {
      {0, 1, "0", true, 0},            // black is the new layer's own colour
      {300, 2, "0", false, 0x0000FF},  // red
      {12, 3, "12", false, 0x00FF00},
      {12, 4, "12", false, 0xFF0000},
      {255, 5, "255", false, 0x00FFFF},
      {1, 6, "1", false, 0xFF00FF},
      {-4, 7, "0", false, 0xFFFF00},
      {256, 0, "0", false, 0xFFFFFF},  // no colour number: white
      {3, -5, "3", false, 0xFFFFFF},   // a colour definition entity is not read: white
      {3, 8, "3", false, 0xFFFFFF},
  };
  IgesDrawing d;
  for (const Case& c : cases) {
    IgesEntity point;
    point.type = 116;
    point.parameters = "1.,2.,3.";
    point.level = c.level;
    point.color = c.color;
    d.Add(point);
  }
  ScratchDirectory dir;
  const Conversion conversion = Convert(dir, d);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(static_cast<int>(std::size(cases)), conversion.ObjectCount());
  for (int i = 0; i < conversion.ObjectCount(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", colour " << c.color);
    const ON_3dmObjectAttributes& a = conversion.Object(i).m_attributes;
    EXPECT_EQ(c.layer, conversion.LayerName(i));
    if (c.from_layer) {
      EXPECT_EQ(ON::color_from_layer, a.ColorSource());
    } else {
      EXPECT_EQ(ON::color_from_object, a.ColorSource());
      EXPECT_EQ(c.object_color, a.m_color.WindowsRGB());
    }
  }
  // One layer a name, in the order of first use, each created black.
  const ON_ObjectArray<ON_Layer>& layers = conversion.model->m_layer_table;
  std::vector<std::string> names;
  for (int i = 0; i < layers.Count(); ++i) {
    names.push_back(ON_String(layers[i].m_name).Array());
    EXPECT_EQ(0u, layers[i].Color().WindowsRGB()) << names.back();
  }
  EXPECT_EQ((std::vector<std::string>{"0", "12", "255", "1", "3"}), names);
}

TEST(Iges2DDirectory, StatusDecidesWhereAnEntityIsDrawn) {
  // A line of the given status, listed by a composite curve.
  struct Case {
    const char* status;
    int lines;  // line objects written
  };
  const Case cases[] = {
      {"00000000", 2},  // independent: at the top level and as a member
      {"00010000", 1},  // physically dependent: only as a member
      {"00030000", 1},  // logically and physically dependent: likewise
      {"00020000", 2},  // logically dependent only
      {"01000000", 2},  // blanked: still drawn
      {"00000500", 0},  // 2-D parametric: never drawn
      {"00010500", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    IgesDrawing d;
    IgesEntity line;
    line.type = 110;
    line.parameters = "0.,0.,0.,3.,4.,0.";
    line.status = c.status;
    const int de = d.Add(line);
    d.Add(102, "1," + std::to_string(de));
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    EXPECT_EQ(c.lines, conversion.ObjectCount());
  }
}

TEST(Iges2DDirectory, AStatusPairThatIsNotValidKeepsThePreviousEntrysValue) {
  IgesDrawing d;
  auto line = [](const char* status, double x) {
    IgesEntity e;
    e.type = 110;
    e.parameters = "0.,0.,0.," + std::to_string(x) + ",0.,0.";
    e.status = status;
    return e;
  };
  d.Add(line("00010000", 1));  // dependent: skipped
  d.Add(line("00  0000", 2));  // blank subordinate pair: still dependent, skipped
  d.Add(line("00190000", 3));  // 9 is out of range: still dependent, skipped
  d.Add(line("00000000", 4));  // independent again
  d.Add(line("0 0 0 0 ", 5));  // no valid pair at all: independent as before
  ScratchDirectory dir;
  const Conversion conversion = Convert(dir, d);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(2, conversion.ObjectCount());
  EXPECT_POINT_NEAR(ON_3dPoint(4, 0, 0), End(conversion.As<ON_LineCurve>(0)), 1e-12);
  EXPECT_POINT_NEAR(ON_3dPoint(5, 0, 0), End(conversion.As<ON_LineCurve>(1)), 1e-12);
}

TEST(Iges2DDirectory, ParametersReachTheEntityInTheirPlaces) {
  struct Case {
    const char* name;
    std::string parameters;  // of a line (110)
    ON_3dPoint end;
  };
  const Case cases[] = {
      {"plain", "0.,0.,0.,1.,2.,3.", {1, 2, 3}},
      {"an empty parameter keeps its place and reads as 0", "0.,0.,0.,1.,,3.", {1, 0, 3}},
      {"a blank parameter likewise", "0.,0.,0.,1.,   ,3.", {1, 0, 3}},
      {"missing trailing parameters read as 0", "0.,0.,0.,1.", {1, 0, 0}},
      {"double-precision exponents", "0.,0.,0.,1.5D1,2.D0,-1.25d-1", {15, 2, -0.125}},
      {"ordinary exponents and blanks", "0.,0.,0., 1.5E1 , +2.e0,-125E-3", {15, 2, -0.125}},
      {"across several lines",
       "0.000000000000000000000000,0.000000000000000000000000,0.000000000000000000,"
       "1.000000000000000000000000,2.00000000000000000000000,3.0000000000000000000000",
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    d.Add(110, c.parameters);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    EXPECT_POINT_NEAR(c.end, End(conversion.As<ON_LineCurve>(0)), 1e-12);
  }
}

TEST(Iges2DDirectory, NumbersAreReadWithAPointInAnyLocale) {
  const CommaLocale comma;
  IgesDrawing d;
  d.Add(110, "0.5,0.25,0.,1.5,2.75,3.125");
  ScratchDirectory dir;
  const Conversion conversion = Convert(dir, d);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(1, conversion.ObjectCount());
  EXPECT_POINT_NEAR(ON_3dPoint(0.5, 0.25, 0), Start(conversion.As<ON_LineCurve>(0)), 1e-12);
  EXPECT_POINT_NEAR(ON_3dPoint(1.5, 2.75, 3.125), End(conversion.As<ON_LineCurve>(0)), 1e-12);
}

TEST(Iges2DDirectory, APointerDesignatesTheEntryOfItsLine) {
  // Pointers 1 and 2 both designate the first entry; 3 and 4 the second.
  IgesDrawing d;
  IgesEntity first, second;
  first.type = second.type = 116;
  first.parameters = "1.,0.,0.";
  second.parameters = "2.,0.,0.";
  first.status = second.status = "00010000";
  d.Add(first);
  d.Add(second);
  d.Add(102, "4,2,1,4,3");
  ScratchDirectory dir;
  const Conversion conversion = Convert(dir, d);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  std::vector<double> xs;
  for (const ON_Point* point : conversion.All<ON_Point>()) xs.push_back(point->point.x);
  EXPECT_EQ((std::vector<double>{1, 1, 2, 2}), xs);
}
