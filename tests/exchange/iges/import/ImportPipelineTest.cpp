// The import pipeline: the driver's object and attribute bookkeeping, the writer into the model,
// and the release of what a run made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IgesTestFile.h"
#include "IgesTestSupport.h"
#include "WyrDriver.h"
#include "WyrON142.h"
#include "WyrONGroup.h"
#include "WyrONWriter.h"
#include "WyrObjectRelease.h"
#include "opennurbs_brep.h"
#include "opennurbs_extensions.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polycurve.h"

using iges_test::Contains;
using iges_test::Import;

namespace {

// Takes the import apart into its stages and tests each with objects registered by hand, then runs
// whole files through it. Objects enter the driver under an entry number, attribute records are
// attached by that number or by the object itself, and Store passes what is not marked as used to
// the writer, which fills the model. The order in which records are set matters, because a group's
// record also reaches its members. The later tests cover the header, the shared error text,
// truncated files, the release of objects that have several holders, and the 3DM output.
WyrEntityAttributes Attributes(int red, const char* layer, const char* name) {
  WyrEntityAttributes attributes;
  if (red >= 0) attributes.SetColor(static_cast<unsigned char>(red), 0, 0);
  attributes.SetLayerName(layer);
  attributes.SetName(ON_wString(name));
  return attributes;
}

struct Expected {
  int red;  // -1: no colour
  const char* layer;
  const char* name;
};

// A missing record is fatal, since the checks that follow read from it. The text in "what" names
// the failing case, because several calls share these lines.
void ExpectAttributes(WyrDriver& driver, const ON_Object* object, const Expected& expected, const char* what) {
  const WyrEntityAttributes* attributes = driver.GetAttributes(object);
  ASSERT_NE(nullptr, attributes) << what;
  EXPECT_EQ(expected.red >= 0, attributes->HasColor()) << what;
  // Without a colour the stored red has no meaning, so it is not compared.
  if (expected.red >= 0) {
    EXPECT_EQ(expected.red, attributes->Red()) << what;
  }
  EXPECT_STREQ(expected.layer, attributes->LayerName()) << what;
  EXPECT_EQ(ON_wString(expected.name), attributes->Name()) << what;
}

TEST(IgesImportDriver, GroupAttributesReachTheMembers) {
  WyrDriver driver(nullptr);
  ON_Point before, bare, nameOnly, after, nested;
  WyrONGroup inner, group;
  inner.Append(&nested);
  group.SetName("G");
  for (ON_Object* member : {static_cast<ON_Object*>(&before), static_cast<ON_Object*>(&bare),
                            static_cast<ON_Object*>(&nameOnly), static_cast<ON_Object*>(&after),
                            static_cast<ON_Object*>(&inner)})
    group.Append(member);
  // The members "bare" and "inner", and the point nested in "inner", get no entry of their own.
  // Whatever attributes they show later can have come from the group alone.
  ASSERT_TRUE(driver.AddObject(&before, 0));
  ASSERT_TRUE(driver.AddObject(&nameOnly, 1));
  ASSERT_TRUE(driver.AddObject(&group, 2));
  ASSERT_TRUE(driver.AddObject(&after, 3));

  // Entries are processed in directory order: two members come before the group, one after.
  driver.SetAttributes(0, Attributes(10, "7", "M"));
  driver.SetAttributes(1, Attributes(-1, "8", "N"));
  // This record has an empty name, so the "G" that members take is the group's own name. The
  // group's record itself keeps the empty one.
  driver.SetAttributes(2, Attributes(90, "5", ""));
  // This record arrives after the group's. Of red 30, layer "9" and name "A", the layer alone is
  // taken; colour 90 and name "G" from the group stay.
  driver.SetAttributes(3, Attributes(30, "9", "A"));

  ExpectAttributes(driver, &group, {90, "5", ""}, "group");
  // For a record set before the group's it is the other way round: colour 10 and name "M" stay,
  // and the layer changes from "7" to the group's "5".
  ExpectAttributes(driver, &before, {10, "5", "M"}, "member before the group keeps colour and name");
  ExpectAttributes(driver, &bare, {90, "5", "G"}, "member without a record");
  ExpectAttributes(driver, &nameOnly, {90, "5", "N"}, "member without colour");
  ExpectAttributes(driver, &after, {90, "9", "G"}, "member after the group: its own layer");
  ExpectAttributes(driver, &nested, {90, "5", "G"}, "member of a nested group");
}

TEST(IgesImportDriver, RegisteringObjects) {
  WyrDriver driver(nullptr);
  ON_Point point, other;
  EXPECT_FALSE(driver.AddObject(nullptr, 0));
  EXPECT_TRUE(driver.AddObject(&point, 4));
  // An entry holds one object. The second registration is refused and the first object stays in
  // place.
  EXPECT_FALSE(driver.AddObject(&other, 4));
  EXPECT_EQ(&point, driver.GetObject(4));
  EXPECT_EQ(nullptr, driver.GetObject(5));
  EXPECT_FALSE(driver.IsUsed(&point));
  driver.MarkUsed(4);
  driver.MarkUsed(5);  // no object: nothing happens
  EXPECT_TRUE(driver.IsUsed(&point));
  // Null counts as used, so a caller that skips used objects skips an empty slot as well.
  EXPECT_TRUE(driver.IsUsed(nullptr));
  // Registering an object does not create a record; that takes a call to SetAttributes.
  EXPECT_EQ(nullptr, driver.GetAttributes(&point));
  driver.SetAttributes(9, Attributes(1, "1", ""));  // no object there
  EXPECT_EQ(1, driver.Convert() + 2);               // no reader: -1
}

// The writer with objects registered by hand.
struct WriterFixture {
  WyrDriver driver{nullptr};
  ONX_Model model;
  // Members are destroyed in reverse order, so the model outlives the writer that points at it.
  WyrONWriter writer{&model};
  int Store() { return driver.Store(&writer); }
};

TEST(IgesImportWriter, GroupsBecomeOneModelGroupEach) {
  WriterFixture f;
  ON_Point a(ON_3dPoint(1, 0, 0)), b(ON_3dPoint(2, 0, 0)), c(ON_3dPoint(3, 0, 0));
  WyrONGroup inner, outer, empty;
  inner.Append(&b);
  inner.Append(&c);
  outer.SetName("Sub");
  outer.Append(&a);
  outer.Append(&inner);
  f.driver.AddObject(&outer, 0);
  f.driver.AddObject(&empty, 1);
  f.driver.AddObject(&inner, 2);
  f.driver.MarkUsed(2);  // consumed by the outer group
  ASSERT_EQ(0, f.Store());
  // Three groups were registered and one is written. The empty group leaves no trace, and the
  // inner one dissolves into the outer group, whose name is used.
  ASSERT_EQ(1, f.model.m_group_table.Count());
  EXPECT_EQ(ON_wString(L"Sub"), f.model.m_group_table[0].GroupName());
  ASSERT_EQ(3, f.model.m_object_table.Count());
  for (int i = 0; i < 3; ++i) {
    const ON_Point* point = ON_Point::Cast(f.model.m_object_table[i].m_object);
    ASSERT_NE(nullptr, point);
    // Members are written depth first: a, then b and c from the inner group, which gives x = 1, 2,
    // 3.
    EXPECT_EQ(i + 1.0, point->point.x);
    EXPECT_NE(static_cast<const ON_Object*>(&a), f.model.m_object_table[i].m_object);  // a duplicate
    // Points from the inner group belong to the outer group's model group, too.
    EXPECT_TRUE(f.model.m_object_table[i].m_attributes.IsInGroup(0));
  }
}

TEST(IgesImportWriter, LayersColoursAndNames) {
  WriterFixture f;
  ON_Layer existing;
  existing.SetLayerName(L"Caller");
  f.model.m_layer_table.Append(existing);
  ON_Point p0, p1, p2, consumed, member;
  WyrONGroup group;
  group.Append(&member);
  f.driver.AddObject(&p0, 0);
  f.driver.AddObject(&consumed, 1);
  f.driver.AddObject(&p1, 2);
  f.driver.AddObject(&group, 3);
  f.driver.AddObject(&p2, 4);
  // The consumed point has level "3". It is not written, so no layer "3" may appear in the table
  // below.
  f.driver.MarkUsed(1);
  f.driver.SetAttributes(0, Attributes(200, "5", "First"));
  f.driver.SetAttributes(1, Attributes(-1, "3", ""));
  f.driver.SetAttributes(2, Attributes(-1, "7", ""));
  f.driver.SetAttributes(3, Attributes(-1, "5", ""));
  // The member has no entry number, so its record is attached through the object. It has to follow
  // the group's record, which would otherwise replace level "11" with "5".
  f.driver.SetAttributes(&member, Attributes(-1, "11", ""));  // the member's own level, after its group
  f.driver.SetAttributes(4, Attributes(-1, "5", ""));
  ASSERT_EQ(0, f.Store());

  // The caller's layer stays first; the levels follow in order of first appearance.
  ASSERT_EQ(4, f.model.m_layer_table.Count());
  EXPECT_EQ(ON_wString(L"Caller"), f.model.m_layer_table[0].LayerName());
  EXPECT_EQ(ON_wString(L"5"), f.model.m_layer_table[1].LayerName());
  EXPECT_EQ(ON_wString(L"7"), f.model.m_layer_table[2].LayerName());
  EXPECT_EQ(ON_wString(L"11"), f.model.m_layer_table[3].LayerName());
  for (int i = 1; i < 4; ++i) {
    // Each layer's own index must equal its place in the table, because objects refer to layers by
    // that number.
    EXPECT_EQ(i, f.model.m_layer_table[i].LayerIndex());
    EXPECT_TRUE(f.model.m_layer_table[i].IsVisible());
  }
  ASSERT_EQ(4, f.model.m_object_table.Count());  // the consumed point is not written
  const ON_3dmObjectAttributes& first = f.model.m_object_table[0].m_attributes;
  EXPECT_EQ(ON::color_from_object, first.ColorSource());
  EXPECT_EQ(ON_Color(200, 0, 0), first.m_color);
  EXPECT_EQ(ON_wString(L"First"), first.m_name);
  EXPECT_EQ(1, first.m_layer_index);
  EXPECT_EQ(2, f.model.m_object_table[1].m_attributes.m_layer_index);
  // Without a colour in the record the object must not claim one of its own.
  EXPECT_NE(ON::color_from_object, f.model.m_object_table[1].m_attributes.ColorSource());
  EXPECT_EQ(3, f.model.m_object_table[2].m_attributes.m_layer_index);  // the group member
  // The last point has level "5" again and must reuse layer 1 instead of adding a second layer
  // with that name.
  EXPECT_EQ(1, f.model.m_object_table[3].m_attributes.m_layer_index);
}

TEST(IgesImportWriter, HeaderWithoutReader) {
  WriterFixture f;
  // The model starts with one revision, and the writer must add to this history: 1 + 1 = 2.
  f.model.m_properties.m_RevisionHistory.NewRevision();
  ASSERT_EQ(0, f.Store());
  EXPECT_EQ(2, f.model.m_properties.m_RevisionHistory.m_revision_count);
  EXPECT_EQ(ON_wString(L"WyrONWriter"), f.model.m_properties.m_Application.m_application_name);
  EXPECT_EQ(ON_wString(L"Converter to OpenNURBS"), f.model.m_properties.m_Application.m_application_details);
  // With no reader to ask, each of the four source fields falls back to the same placeholder.
  EXPECT_EQ(ON_wString(L"Source file authority:\n\nAuthor: NoName\nOrganization: NoName\nVendor: NoName\n"
                       L"PreProcessor: NoName"),
            f.model.m_properties.m_Notes.m_notes);
  EXPECT_EQ(1, f.model.m_properties.m_Notes.m_bVisible);
  const ON_3dmUnitsAndTolerances& units = f.model.m_settings.m_ModelUnitsAndTolerances;
  EXPECT_EQ(ON::meters, units.m_unit_system.m_unit_system);
  EXPECT_DOUBLE_EQ(1e-6, units.m_absolute_tolerance);
  // One degree in radians: pi / 180 = 0.01745329...
  EXPECT_DOUBLE_EQ(0.017453292519943295, units.m_angle_tolerance);
  EXPECT_DOUBLE_EQ(0.01, units.m_relative_tolerance);

  WyrONWriter noModel(nullptr);
  // Missing input is answered with -1: first a writer without a model, then a null object.
  EXPECT_EQ(-1, noModel.WriteHeader(&f.driver));
  EXPECT_EQ(-1, f.writer.WriteObject(nullptr, -1));
}

TEST(IgesImport, HeaderFromTheFile) {
  struct Case {
    const char* units;
    ON::unit_system system;
  };
  // Each text supplies two neighbouring global fields, the unit flag and the unit name as a
  // counted string: "1,2HIN" is flag 1 with the two-character name IN. Flags 3 and 42 show the
  // fallback to metres when a name is given but not matched.
  const Case cases[] = {{"1,2HIN", ON::inches},   {"2,2HMM", ON::millimeters}, {"4,2HFT", ON::feet},
                        {"5,2HMI", ON::miles},    {"7,2HKM", ON::kilometers},  {"8,3HMIL", ON::mils},
                        {"9,2HUM", ON::microns},  {"10,2HCM", ON::centimeters}, {"11,3HUIN", ON::microinches},
                        {"6,1HM", ON::meters},    {"3,2HYD", ON::meters},      {"42,2HXX", ON::meters},
                        // a flag outside the table with no name: the coordinates are in inches
                        {"0,", ON::inches}};
  for (const Case& c : cases) {
    IgesTestFile file;
    // The organization contains "%d" to show that text from the file is never used as a format
    // string. The 0.025 after the first date field must come out as the absolute tolerance.
    file.SetGlobal(std::string("1H,,1H;,4HTEST,8Htest.igs,5HMaker,4HV2.5,32,38,6,308,15,4HTEST,1.0,") + c.units +
                   ",1,0.1,13H20240101.1200,0.025,100.0,3HAnn,6HAcme%d,11,0;");
    // This entity yields no object, yet the import succeeds and the header is still written.
    file.Add(999, "1;");
    Import run(file.Text());
    ASSERT_EQ(1, run.result) << c.units << run.Log();
    EXPECT_EQ(c.system, run.model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system) << c.units;
    EXPECT_DOUBLE_EQ(0.025, run.model.m_settings.m_ModelUnitsAndTolerances.m_absolute_tolerance);
    EXPECT_EQ(ON_wString(L"Source file authority:\n\nAuthor: Ann\nOrganization: Acme%d\nVendor: Maker\n"
                         L"PreProcessor: V2.5"),
              run.model.m_properties.m_Notes.m_notes);
  }
}

TEST(IgesImport, FailuresLeaveTheirText) {
  // The error text is shared by all conversions. A known value is put there first, so that the
  // replacement below can be seen.
  WyrIGES::SetError("%s", "before");
  // A file that is not IGES: nothing reaches the model.
  ONX_Model model;
  model.m_properties.m_Notes.m_notes = L"mine";
  Import bad("not an IGES file\n", &model);
  EXPECT_EQ(0, bad.result);
  EXPECT_EQ(CString("Unable to read IGES file"), WyrIGES::GetError());
  // The failure comes before the header is written, so the caller's notes survive and no revision
  // is counted.
  EXPECT_EQ(ON_wString(L"mine"), model.m_properties.m_Notes.m_notes);
  EXPECT_EQ(0, model.m_properties.m_RevisionHistory.m_revision_count);
  EXPECT_EQ("ERROR: Wrong source-file format\n", bad.Log());

  // A file whose entities give nothing still succeeds, and the error text stays as it was.
  IgesTestFile file;
  file.Add(999, "1;");
  Import nothing(file.Text());
  EXPECT_EQ(1, nothing.result);
  EXPECT_EQ(0, nothing.ObjectCount());
  // The new revision shows that the header was written although there was no object to store.
  EXPECT_EQ(1, nothing.model.m_properties.m_RevisionHistory.m_revision_count);
  // Success does not clear the text of an earlier failure, so a caller has to look at the result
  // before reading the error.
  EXPECT_EQ(CString("Unable to read IGES file"), WyrIGES::GetError());
}

// A file cut short fails with the text that says so, whatever it still gives, and the model keeps
// what was read; a cut before the Parameter Data leaves nothing to read.
TEST(IgesImport, FilesCutShortAreReported) {
  const std::string whole = ScratchDirectory::ReadFile(std::string(WYR_TEST_DATA_DIR) + "/iges/cylinder_trimmed.igs");
  // The first sequence mark of the Parameter Data section decides which error text a cut must
  // give. If it were not found, no cut could lie behind it, hence the check on the next line.
  const size_t firstP = whole.find("P0000001");
  ASSERT_NE(std::string::npos, firstP);
  for (int percent = 50; percent <= 90; percent += 5) {
    // The cut falls at a share of the byte count, so it may land in the middle of a record.
    const size_t cut = whole.size() * static_cast<size_t>(percent) / 100;
    Import run(whole.substr(0, cut));
    EXPECT_EQ(0, run.result) << percent << "%: " << run.ObjectCount() << " objects";
    const char* text = cut > firstP ? "IGES file has errors" : "Unable to read IGES file";
    EXPECT_EQ(CString(text), WyrIGES::GetError()) << percent;
  }

  // What was read before the cut reaches the model.
  IgesTestFile file;
  file.Add(110, "0.,0.,0.,1.,0.,0.;");
  file.Add(110, "0.,0.,0.,0.,1.,0.;");
  const std::string text = file.Text();
  // The mark of the second parameter record starts in column 73. Going back 72 characters reaches
  // the start of that line, so the text ends right after the first record: the first line keeps
  // its data and the second loses it.
  Import cut(text.substr(0, text.find("P      2\n") - 72));
  EXPECT_EQ(0, cut.result);
  EXPECT_EQ(CString("IGES file has errors"), WyrIGES::GetError());
  ASSERT_EQ(1, cut.ObjectCount());
  EXPECT_EQ(ON_3dPoint(1, 0, 0), ON_LineCurve::Cast(cut.Object(0))->m_line.to);
  EXPECT_EQ("ERROR: T-section is missing: the file ends early\n", cut.Log());
}

// Release ---------------------------------------------------------------------------------------

// A line that counts how often line objects of its kind are destroyed.
class CountedLine : public ON_LineCurve {
 public:
  // Construction and destruction balance to zero. A line that is leaked leaves the count above
  // zero, and a second destruction would push it below.
  CountedLine() : ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)) { ++alive; }
  ~CountedLine() override { --alive; }
  static int alive;
};
int CountedLine::alive = 0;

TEST(IgesImportRelease, SharedObjectsAreDeletedOnce) {
  CountedLine::alive = 0;
  auto* segment1 = new CountedLine;
  auto* segment2 = new CountedLine;
  auto* ownedByPolyCurve = new CountedLine;
  auto* polyCurve = new ON_PolyCurve;
  // The poly-curve and the Brep delete the curves they hold, while the group and the record do not
  // own theirs. Sharing curves among them means that plain deletion of each container would free
  // some lines twice and miss others.
  polyCurve->Append(segment1);
  polyCurve->Append(segment2);
  polyCurve->Append(ownedByPolyCurve);
  auto* group = new WyrONGroup;
  group->Append(segment1);
  auto* groupOnly = new CountedLine;
  group->Append(groupOnly);
  auto* record = new WyrON142;
  record->SetModelCurve(segment2);
  // This line and the group's extra one are not among the roots. They can be reached only through
  // holders that do not own them, so the release has to walk into those holders.
  auto* recordOnly = new CountedLine;
  record->SetParameterCurve(recordOnly);
  auto* brep = new ON_Brep;
  brep->AddEdgeCurve(segment1);      // shared with the poly-curve and the group
  brep->AddEdgeCurve(new CountedLine);  // the brep's own
  // The roots also hold a null and the first segment a second time; neither may upset the release.
  const std::vector<ON_Object*> roots = {segment1, polyCurve, group, record, brep, segment2, nullptr, segment1};
  // The six lines are two shared segments, the poly-curve's own, the group's, the record's and the
  // Brep's own.
  EXPECT_EQ(6, CountedLine::alive);
  ReleaseObjectGraph(roots);
  EXPECT_EQ(0, CountedLine::alive);
}

}  // namespace

// IGES to a 3DM file ------------------------------------------------------------------------------

TEST(IgesTo3dm, TheFileHoldsWhatTheImportGivesAndFailuresSaySo) {
  ScratchDirectory scratch;
  const std::string source = std::string(WYR_TEST_DATA_DIR) + "/iges/curves.igs";
  ONX_Model imported;
  // The import into memory is the reference for what the 3DM file must contain.
  ASSERT_EQ(1, WyrIGES::ConvertIGESToModel(CString(source.c_str()), imported, nullptr));
  ASSERT_GT(imported.m_object_table.Count(), 0);

  const std::string target = scratch.Path("curves.3dm");
  ASSERT_EQ(1, WyrIGES::ConvertIGESTo3DM(CString(source.c_str()), CString(target.c_str())));
  ONX_Model written;
  ASSERT_TRUE(written.Read(target.c_str()));
  ASSERT_EQ(imported.m_object_table.Count(), written.m_object_table.Count());
  EXPECT_EQ(imported.m_layer_table.Count(), written.m_layer_table.Count());
  for (int i = 0; i < written.m_object_table.Count(); ++i) {
    const ON_Object* object = written.m_object_table[i].m_object;
    ASSERT_NE(nullptr, object) << i;
    EXPECT_STREQ(imported.m_object_table[i].m_object->ClassId()->ClassName(), object->ClassId()->ClassName()) << i;
  }

  const std::string unread = scratch.Path("unread.3dm");
  // When the source cannot be read, the conversion stops before it creates the target file.
  EXPECT_EQ(0, WyrIGES::ConvertIGESTo3DM(CString(scratch.Path("missing.igs").c_str()), CString(unread.c_str())));
  EXPECT_EQ(CString("Unable to read IGES file"), WyrIGES::GetError());
  EXPECT_FALSE(std::filesystem::exists(unread));

  // A file cut short: the 3DM file holds what was read, and the conversion says the file has errors.
  IgesTestFile file;
  file.Add(110, "0.,0.,0.,1.,0.,0.;");
  file.Add(110, "0.,0.,0.,0.,1.,0.;");
  const std::string text = file.Text();
  // The same cut as in the truncation test above: the text ends before the second parameter
  // record, so one line can be read.
  scratch.Write("cut.igs", text.substr(0, text.find("P      2\n") - 72));
  const std::string partial = scratch.Path("cut.3dm");
  // A result of 0 does not mean that there is no output. The partial file is written and can be
  // read back with its one object.
  EXPECT_EQ(0, WyrIGES::ConvertIGESTo3DM(CString(scratch.Path("cut.igs").c_str()), CString(partial.c_str())));
  EXPECT_EQ(CString("IGES file has errors"), WyrIGES::GetError());
  ONX_Model cut;
  ASSERT_TRUE(cut.Read(partial.c_str()));
  EXPECT_EQ(1, cut.m_object_table.Count());

  // The folder does not exist, so reading succeeds and writing fails. The error text then names
  // the target path.
  const std::string unwritable = scratch.Path("no-such-folder/curves.3dm");
  EXPECT_EQ(0, WyrIGES::ConvertIGESTo3DM(CString(source.c_str()), CString(unwritable.c_str())));
  EXPECT_EQ(CString(("Unable to write 3DM file " + unwritable).c_str()), WyrIGES::GetError());
}
