// The conversion core: one object per entry, transformation matrices, attributes, messages and
// the guard against entries that refer to themselves.
#include <gtest/gtest.h>

#include <string>

#include "IgesTestFile.h"
#include "IgesTestSupport.h"
#include "WyrIGESBehavior.h"
#include "WyrIGESTransformation.h"
#include "WyrON142.h"
#include "WyrONGroup.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polycurve.h"

using iges_test::Contains;
using iges_test::Conversion;
using iges_test::Import;

namespace {

TEST(IgesConversionCore, SharedEntryIsConvertedOnce) {
  IgesTestFile file;
  const int line = file.Add(110, "0.,0.,0.,1.,0.,0.;");
  const int arc = file.Add(100, "0.,1.,0.,2.,0.,1.,1.;");
  const int first = file.Add(102, "2," + std::to_string(line) + "," + std::to_string(arc) + ";");
  const int second = file.Add(102, "1," + std::to_string(line) + ";");
  Conversion run(file.Text());
  ASSERT_EQ(0, run.convertResult) << run.Log();
  const auto* firstCurve = run.As<ON_PolyCurve>(first);
  const auto* secondCurve = run.As<ON_PolyCurve>(second);
  ASSERT_TRUE(firstCurve && secondCurve) << run.Log();
  const ON_Object* lineObject = run.Object(line);
  EXPECT_EQ(lineObject, firstCurve->SegmentCurve(0));
  EXPECT_EQ(lineObject, secondCurve->SegmentCurve(0));
  EXPECT_TRUE(run.IsUsed(line));
  EXPECT_FALSE(run.IsUsed(first));
}

// A point entity with the given transformation pointer, in a file whose first entity is a
// translation by (10, 0, 0) that itself points at a second matrix (a rotation).
ON_3dPoint TransformedPoint(int transformationPointer, std::string* log = nullptr) {
  IgesTestFile file;
  IgesDirectory translated;
  translated.transformation = 3;  // the 124 entity's own matrix pointer: not followed
  file.Add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.;", translated);
  file.Add(124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.;");
  IgesDirectory point;
  point.transformation = transformationPointer;
  const int p = file.Add(116, "1.,2.,3.,0;", point);
  Conversion run(file.Text());
  if (log) *log = run.Log();
  const auto* object = run.As<ON_Point>(p);
  return object ? object->point : ON_3dPoint(-99, -99, -99);
}

TEST(IgesConversionCore, TransformationMatrixOfFieldSeven) {
  EXPECT_EQ(ON_3dPoint(1, 2, 3), TransformedPoint(0));
  EXPECT_EQ(ON_3dPoint(1, 2, 3), TransformedPoint(-1));
  EXPECT_EQ(ON_3dPoint(11, 2, 3), TransformedPoint(1));  // that matrix alone
  EXPECT_EQ(ON_3dPoint(-2, 1, 3), TransformedPoint(3));
  std::string log;
  EXPECT_EQ(ON_3dPoint(-99, -99, -99), TransformedPoint(5, &log));  // points at the point itself
  EXPECT_TRUE(Contains(log, "ERROR: Can not prepare transformation for entity\n")) << log;
}

// A point geometry that records whether it was made deformable before a transformation.
class DeformableSpy : public ON_Point {
 public:
  bool MakeDeformable() override {
    madeDeformable = true;
    return true;
  }
  bool madeDeformable = false;
};

TEST(IgesConversionCore, NonSimilaritiesMakeTheObjectDeformableFirst) {
  struct Case {
    const char* matrix;
    bool deformable;
  };
  const Case cases[] = {
      {"2.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;", true},   // scale 2 in x only
      {"0.,-1.,0.,5.,1.,0.,0.,0.,0.,0.,1.,0.;", false},  // rotation and translation
      {"2.,0.,0.,0.,0.,2.,0.,0.,0.,0.,2.,0.;", false},  // uniform scale
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    file.Add(124, c.matrix);
    IgesDirectory point;
    point.transformation = 1;
    file.Add(116, "1.,1.,1.,0;", point);
    Conversion run(file.Text());
    WyrIGESTransformation transformation;
    int index = 1;
    ASSERT_EQ(0, transformation.Prepare(&run.Driver(), run.Driver().GetReader()->GetEntity(&index)));
    DeformableSpy spy;
    EXPECT_TRUE(transformation.Apply(&spy)) << c.matrix;
    EXPECT_EQ(c.deformable, spy.madeDeformable) << c.matrix;
  }
}

TEST(IgesConversionCore, CurvesOnSurfacesAreNotTransformed) {
  ON_String log;
  ON_TextLog textLog(log);
  WyrIGESBehavior behavior(&textLog);
  IgesTestFile file;
  file.Add(124, "1.,0.,0.,1.,0.,1.,0.,0.,0.,0.,1.,0.;");
  IgesDirectory point;
  point.transformation = 1;
  file.Add(116, "0.,0.,0.,0;", point);
  Conversion run(file.Text());
  int index = 1;
  WyrIGESTransformation transformation;
  ASSERT_EQ(0, transformation.Prepare(&run.Driver(), run.Driver().GetReader()->GetEntity(&index)));
  ON_Point first(ON_3dPoint(0, 0, 0)), last(ON_3dPoint(0, 0, 0));
  WyrON142 record;
  WyrONGroup group;
  group.Append(&first);
  group.Append(&record);
  group.Append(&last);
  EXPECT_FALSE(behavior.ApplyTransformation(transformation, &group));
  EXPECT_EQ(ON_3dPoint(1, 0, 0), first.point);
  EXPECT_EQ(ON_3dPoint(0, 0, 0), last.point);  // after the failing member: untransformed
  EXPECT_STREQ("ERROR: We do not provide transformation for Entity::142\n", log.Array());
}

TEST(IgesConversionCore, Colours) {
  struct Case {
    int color;  // 0, a colour number, or -1 for the colour definition entity
    bool set;
    int r, g, b;
    const char* warning;
  };
  const Case cases[] = {
      {0, false, 0, 0, 0, nullptr},       {1, true, 0, 0, 0, nullptr},     {2, true, 255, 0, 0, nullptr},
      {3, true, 0, 255, 0, nullptr},      {4, true, 0, 0, 255, nullptr},   {5, true, 255, 255, 0, nullptr},
      {6, true, 255, 0, 255, nullptr},    {7, true, 0, 255, 255, nullptr}, {8, true, 255, 255, 255, nullptr},
      {9, true, 127, 127, 127, nullptr},
      {-1, true, 255, 127, 0, nullptr},   // colour definition 100 %, 50 %, 0 %
      {-3, false, 0, 0, 0, nullptr},      // points at a line: no colour, no message
      {-99, false, 0, 0, 0, "WARNING: Could not find entity::314(color)\n"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    file.Add(314, "100.,50.,0.;");
    file.Add(110, "0.,0.,0.,1.,1.,1.;");
    IgesDirectory directory;
    directory.color = c.color;
    file.Add(116, "1.,2.,3.,0;", directory);
    Import run(file.Text());
    ASSERT_EQ(1, run.result);
    ASSERT_EQ(2, run.ObjectCount()) << run.Log();  // the line and the point; the definition is empty
    const ON_3dmObjectAttributes& attributes = run.Attributes(1);
    EXPECT_EQ(c.set, attributes.ColorSource() == ON::color_from_object) << c.color;
    if (c.set) {
      EXPECT_EQ(ON_Color(c.r, c.g, c.b), attributes.m_color) << c.color;
    }
    EXPECT_EQ(c.warning ? std::string(c.warning) : std::string(), run.Log()) << c.color;
  }
}

TEST(IgesConversionCore, NamesAndLayers) {
  struct Case {
    const char* label;
    int level;
    const wchar_t* name;
    const wchar_t* layer;  // null: the model's first layer (none made)
    const char* log;
  };
  const Case cases[] = {
      {"   ABC  ", 12, L"ABC  ", L"12", ""},
      {"        ", 0, L"", L"0", ""},
      {"Edge", -3, L"Edge    ", nullptr, "WARNING: Entity::406 doe not supported for level-processing\n"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    IgesDirectory directory;
    directory.label = c.label;
    directory.level = c.level;
    file.Add(116, "1.,2.,3.,0;", directory);
    Import run(file.Text());
    ASSERT_EQ(1, run.ObjectCount());
    EXPECT_EQ(ON_wString(c.name), run.Attributes(0).m_name) << c.label;
    if (c.layer) {
      ASSERT_EQ(1, run.model.m_layer_table.Count());
      EXPECT_EQ(ON_wString(c.layer), run.model.m_layer_table[0].LayerName());
    } else {
      EXPECT_EQ(0, run.model.m_layer_table.Count());
    }
    EXPECT_EQ(c.log, run.Log()) << c.label;
  }
}

TEST(IgesConversionCore, MessagesAreWrittenUnchanged) {
  ON_String log;
  ON_TextLog textLog(log);
  WyrIGESBehavior behavior(&textLog);
  int warning = 1, error = 2, other = 7;
  behavior.Message(&warning, "50%d %s done");
  behavior.Message(&error, "failed");
  behavior.Message(&other, "plain");
  behavior.Message(&error, nullptr);
  EXPECT_STREQ("WARNING: 50%d %s done\nERROR: failed\nplain\n", log.Array());
  WyrIGESBehavior silent(nullptr);
  silent.Message(&error, "nobody hears this");
  // Without a log an import runs the same.
  IgesTestFile file;
  file.Add(116, "1.,2.,3.,0;");
  file.Add(999, "1;");
  ScratchDirectory scratch;
  scratch.Write("a.igs", file.Text());
  ONX_Model model;
  EXPECT_EQ(1, WyrIGES::ConvertIGESToModel(CString(scratch.Path("a.igs").c_str()), model, nullptr));
  EXPECT_EQ(1, model.m_object_table.Count());
}

TEST(IgesConversionCore, EntriesThatReferToThemselves) {
  struct Case {
    const char* name;
    int type;
    const char* parameters;
  };
  // Each is entity 3 (pointer 5) after a line (1) and a point (3).
  const Case cases[] = {
      {"composite containing itself", 102, "2,1,5;"},
      {"subfigure containing itself", 308, "0,1HS,2,1,5;"},
      {"instance of itself", 408, "5,0.,0.,0.,1.;"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    file.Add(110, "0.,0.,0.,1.,0.,0.;");
    file.Add(116, "0.,0.,0.,0;");
    file.Add(c.type, c.parameters);
    Import run(file.Text());
    EXPECT_EQ(1, run.result) << c.name;
    EXPECT_TRUE(Contains(run.Log(), "refers to itself through the entities it uses")) << c.name << run.Log();
  }
  // Two composites that contain each other.
  IgesTestFile pair;
  pair.Add(102, "1,3;");
  pair.Add(102, "1,1;");
  Import run(pair.Text());
  EXPECT_EQ(1, run.result);
  EXPECT_EQ(0, run.ObjectCount());
}

TEST(IgesConversionCore, DeepChainsAreCutOff) {
  // Composite curves each holding the next: deeper than any model needs.
  IgesTestFile file;
  const int depth = 400;
  for (int i = 0; i < depth; ++i) file.Add(102, "1," + std::to_string(2 * i + 3) + ";");
  file.Add(110, "0.,0.,0.,1.,0.,0.;");
  Import run(file.Text());
  EXPECT_EQ(1, run.result);
  EXPECT_TRUE(Contains(run.Log(), "ERROR: Entity::102 is nested too deeply in other entities")) << run.Log().substr(0, 500);
  EXPECT_GT(run.ObjectCount(), 0);  // the inner composites, converted on their own turn
}

TEST(IgesConversionCore, NestingIsCutOffAtTwoHundredEntriesInConversion) {
  // Containers each holding the next, around one line: the line is converted inside all of them.
  // Two hundred entries may be in conversion at once, so the line inside 199 containers is reached
  // and inside 200 it is not.
  struct Kind {
    const char* name;
    int type;
    std::string (*holding)(int pointer);
  };
  const Kind kinds[] = {
      {"composite curves", 102, [](int p) { return "1," + std::to_string(p) + ";"; }},
      {"subfigure definitions", 308, [](int p) { return "0,1HS,1," + std::to_string(p) + ";"; }},
  };
  for (const Kind& kind : kinds) {
    for (const int containers : {199, 200}) {
      SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(containers));
      IgesTestFile file;
      for (int i = 0; i < containers; ++i) file.Add(kind.type, kind.holding(2 * i + 3));
      file.Add(110, "0.,0.,0.,1.,0.,0.;");
      Import run(file.Text());
      EXPECT_EQ(1, run.result);
      const std::string tooDeep = "nested too deeply in other entities";
      EXPECT_EQ(containers == 200, Contains(run.Log(), tooDeep)) << run.Log().substr(0, 500);
    }
  }
}

TEST(IgesConversionCore, SharedFailingChildrenAreNotRetriedWithoutEnd) {
  // Each composite holds the next one twice; the last one lacks its member. Retrying failures
  // would take 2^60 conversions.
  IgesTestFile file;
  const int levels = 60;
  for (int i = 0; i < levels; ++i) {
    const std::string next = std::to_string(2 * i + 3);
    file.Add(102, "2," + next + "," + next + ";");
  }
  file.Add(102, "1,999;");
  Import run(file.Text());
  EXPECT_EQ(1, run.result);
  EXPECT_EQ(0, run.ObjectCount());
  // The missing member is reported once.
  const std::string log = run.Log();
  EXPECT_EQ(log.find("Can not get curve-entity for compose curve"), log.rfind("Can not get curve-entity for compose curve"));
}

}  // namespace
