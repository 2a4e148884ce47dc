// Files our writer makes, in versions 2, 3 and 4: read by rhino3dm and by our reader with the same
// values, and the version 2 rules.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ModelDescription.h"
#include "ModelFixture.h"
#include "TempDir.h"
#include "opennurbs.h"

namespace {

bool ReadModel(const std::string& path, ONX_Model& model, std::string* log_text = nullptr) {
  ON_String log;
  ON_TextLog text_log(log);
  const bool rc = model.Read(path.c_str(), &text_log);
  if (log_text) *log_text = log.Array();
  return rc;
}

class WrittenFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillModelWithEveryClass(m_model);
    for (int version = 2; version <= 4; version++) {
      const std::string path = m_dir.File("every_class_v" + std::to_string(version) + ".3dm");
      ON_String log;
      ON_TextLog text_log(log);
      ASSERT_TRUE(m_model.Write(path.c_str(), version, "written by a test", &text_log)) << log.Array();
      m_paths.push_back(path);
    }
  }

  TempDir m_dir;
  ONX_Model m_model;
  std::vector<std::string> m_paths;  // versions 2, 3, 4
};

// rhino3dm reads every class we write, in every version, with the values our reader reads.
TEST_F(WrittenFilesTest, Rhino3dmReadsWhatWeRead) {
  std::string error;
  const std::vector<QJsonObject> theirs = DescribeWithRhino3dm(m_paths, &error);
  ASSERT_EQ(theirs.size(), m_paths.size()) << error;
  for (size_t i = 0; i < m_paths.size(); i++) {
    ONX_Model back;
    std::string log;
    ASSERT_TRUE(ReadModel(m_paths[i], back, &log)) << log;
    const std::vector<std::string> differences = CompareDescriptions(DescribeModel(back), theirs[i]);
    EXPECT_TRUE(differences.empty()) << "version " << (i + 2) << ":\n" << JoinDifferences(differences);
  }
}

// Versions 3 and 4 keep every object as it was.
TEST_F(WrittenFilesTest, Versions3And4RoundTripEveryClass) {
  for (int version = 3; version <= 4; version++) {
    ONX_Model back;
    std::string log;
    ASSERT_TRUE(ReadModel(m_paths[version - 2], back, &log)) << log;
    m_model.m_3dm_file_version = version;  // the description depends on it
    const QJsonObject expected = DescribeModel(m_model);
    const std::vector<std::string> differences = CompareDescriptions(DescribeModel(back), expected);
    EXPECT_TRUE(differences.empty()) << "version " << version << ":\n" << JoinDifferences(differences);
    ASSERT_EQ(back.m_object_table.Count(), m_model.m_object_table.Count());
    for (int j = 0; j < m_model.m_object_table.Count(); j++)
      EXPECT_STREQ(back.m_object_table[j].m_object->ClassId()->ClassName(),
                   m_model.m_object_table[j].m_object->ClassId()->ClassName());
    EXPECT_EQ(back.m_font_table.Count(), m_model.m_font_table.Count());
    EXPECT_EQ(back.m_properties.m_Notes.m_notes, m_model.m_properties.m_Notes.m_notes);
    // The comment block also names the writer.
    EXPECT_EQ(back.m_sStartSectionComments.Left(17), ON_String("written by a test"));
    EXPECT_NE(back.m_sStartSectionComments.Find("OpenNURBS toolkit version 200612060"), -1);
  }
}

struct V2Form {
  const char* class_name;
  int count;
};

// Version 2 archives hold NURBS curves in place of other curves, points in place of point clouds,
// the version 2 annotation classes, and no instance definitions or references.
TEST_F(WrittenFilesTest, Version2HoldsTheVersion2Forms) {
  ONX_Model back;
  std::string log;
  ASSERT_TRUE(ReadModel(m_paths[0], back, &log)) << log;
  const V2Form forms[] = {
      {"ON_NurbsCurve", 5},       {"ON_LineCurve", 0},         {"ON_PolylineCurve", 0},
      {"ON_ArcCurve", 0},         {"ON_PolyCurve", 0},
      {"ON_Point", 6},            {"ON_PointCloud", 0},        {"ON_TextEntity", 2},
      {"ON_TextEntity2", 0},      {"ON_LinearDimension", 1},   {"ON_RadialDimension", 1},
      {"ON_AngularDimension", 1}, {"ON_Leader", 1},            {"ON_AnnotationTextDot", 1},
      {"ON_TextDot", 0},          {"ON_InstanceRef", 0},       {"ON_Mesh", 1},
      {"ON_AnnotationArrow", 1},  {"ON_InstanceDefinition", 0},
  };
  for (const V2Form& form : forms)
    EXPECT_EQ(CountObjectsOfClass(back, form.class_name), form.count) << form.class_name;
  EXPECT_EQ(back.m_idef_table.Count(), 0);
  EXPECT_EQ(FindObjectByName(back, L"Block member"), nullptr);
  // The points of the cloud are separate objects with ids of their own in the file (ids a reader
  // has to make up would differ from read to read).
  ONX_Model again;
  ASSERT_TRUE(ReadModel(m_paths[0], again));
  ASSERT_EQ(again.m_object_table.Count(), back.m_object_table.Count());
  for (int i = 0; i < back.m_object_table.Count(); i++)
    EXPECT_EQ(back.m_object_table[i].m_attributes.m_uuid, again.m_object_table[i].m_attributes.m_uuid) << i;

  // The NURBS forms pass through the same points.
  const ON_Curve* line = ON_Curve::Cast(FindObjectByName(back, L"ON_LineCurve"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->PointAtStart(), ON_3dPoint(0, 0, 0));
  EXPECT_EQ(line->PointAtEnd(), ON_3dPoint(3, 4, 0));
  const ON_AngularDimension* angular = ON_AngularDimension::Cast(FindObjectByName(back, L"ON_AngularDimension2"));
  ASSERT_NE(angular, nullptr);
  EXPECT_EQ(angular->Angle(), 0.5 * ON_PI);
  EXPECT_EQ(angular->Point(3), ON_2dPoint(1, 1));  // the text point moves last
  const ON_TextEntity* text = ON_TextEntity::Cast(FindObjectByName(back, L"ON_TextEntity2"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->m_usertext, ON_wString(L"Hello \u00e9t\u00e9"));
  EXPECT_EQ(text->Height(), 2.5);
  const ON_AnnotationTextDot* dot = ON_AnnotationTextDot::Cast(FindObjectByName(back, L"ON_TextDot"));
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->point, ON_3dPoint(7, 8, 9));
}


// The tables stand at the top level of the file in the order other readers expect: each version
// has its own set, in one fixed order, and the end mark holds the file's length.
TEST_F(WrittenFilesTest, TablesFollowEachOtherInTheFixedOrder) {
  const std::vector<uint32_t> expected[3] = {
      {TCODE_COMMENTBLOCK, TCODE_PROPERTIES_TABLE, TCODE_SETTINGS_TABLE, TCODE_BITMAP_TABLE, TCODE_MATERIAL_TABLE,
       TCODE_LAYER_TABLE, TCODE_GROUP_TABLE, TCODE_LIGHT_TABLE, TCODE_OBJECT_TABLE, TCODE_ENDOFFILE},
      {TCODE_COMMENTBLOCK, TCODE_PROPERTIES_TABLE, TCODE_SETTINGS_TABLE, TCODE_BITMAP_TABLE, TCODE_MATERIAL_TABLE,
       TCODE_LAYER_TABLE, TCODE_GROUP_TABLE, TCODE_FONT_TABLE, TCODE_DIMSTYLE_TABLE, TCODE_LIGHT_TABLE,
       TCODE_INSTANCE_DEFINITION_TABLE, TCODE_OBJECT_TABLE, TCODE_ENDOFFILE},
      {TCODE_COMMENTBLOCK, TCODE_PROPERTIES_TABLE, TCODE_SETTINGS_TABLE, TCODE_BITMAP_TABLE,
       TCODE_TEXTURE_MAPPING_TABLE, TCODE_MATERIAL_TABLE, TCODE_LINETYPE_TABLE, TCODE_LAYER_TABLE, TCODE_GROUP_TABLE,
       TCODE_FONT_TABLE, TCODE_DIMSTYLE_TABLE, TCODE_LIGHT_TABLE, TCODE_HATCHPATTERN_TABLE,
       TCODE_INSTANCE_DEFINITION_TABLE, TCODE_OBJECT_TABLE, TCODE_HISTORYRECORD_TABLE, TCODE_ENDOFFILE},
  };
  // The codes as the format fixes them, not as the header spells them.
  EXPECT_EQ(TCODE_LAYER_TABLE, 0x10000011u);
  EXPECT_EQ(TCODE_GROUP_TABLE, 0x10000018u);
  EXPECT_EQ(TCODE_OBJECT_TABLE, 0x10000013u);
  for (int version = 2; version <= 4; version++) {
    SCOPED_TRACE(version);
    std::ifstream in(m_paths[version - 2], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(0, 32), "3D Geometry File Format        " + std::to_string(version));
    auto u32 = [&](size_t at) {
      uint32_t v = 0;
      for (int i = 3; i >= 0; i--) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
      return v;
    };
    std::vector<uint32_t> codes;
    size_t at = 32;
    uint32_t endValue = 0;
    while (at + 8 <= bytes.size()) {
      const uint32_t code = u32(at), value = u32(at + 4);
      codes.push_back(code);
      at += 8;
      if (code == TCODE_ENDOFFILE) endValue = u32(at);
      if (ON_IsLongChunkTypecode(code)) at += value;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(codes, expected[version - 2]);
    EXPECT_EQ(endValue, bytes.size());
  }
}

}  // namespace
