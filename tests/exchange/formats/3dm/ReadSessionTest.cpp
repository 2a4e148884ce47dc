// The read session: real example files, files it cannot read, the session rules and the getters'
// index checks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ThreeDmTestSupport.h"
#include "Wyr3DM.h"

namespace {

using namespace wyr3dm_test;

// Copies the raw bytes without converting fields. Both types are 16 bytes long, so the result
// names the same object as long as they keep the same field layout.
GUID ToGuid(const ON_UUID& uuid) {
  GUID guid;
  std::memcpy(&guid, &uuid, sizeof guid);
  return guid;
}

class ReadSessionTest : public ::testing::Test {
 protected:
  // The session is static state of Wyr3DM and outlives a test. Ending it here also covers a test
  // left early by a failed ASSERT, which would otherwise make the next ReadStart be refused.
  void TearDown() override { Wyr3DM::ReadEnd(); }

  // For tests that need just the result and the object count; the properties are dropped. The
  // count begins at -1, so a caller sees -1 if ReadStart returned without setting it.
  static int Start(const std::string& path, int* count = nullptr) {
    ON_3dmProperties properties;
    int object_count = -1;
    const int rc = Wyr3DM::ReadStart(path.c_str(), properties, object_count);
    if (count) *count = object_count;
    return rc;
  }

  // Sizes of all tables of the read model.
  static std::vector<int> TableSizes() {
    // Eight sizes in a fixed order. Tests compare this with eight zeros, so a table added here
    // needs a longer expected vector there.
    return {Wyr3DM::ReadGetBitmapTableSize(),         Wyr3DM::ReadGetDimStyleTableSize(),
            Wyr3DM::ReadGetFontTableSize(),           Wyr3DM::ReadGetGroupTableSize(),
            Wyr3DM::ReadGetInstanceDefinitionTableSize(), Wyr3DM::ReadGetLayerTableSize(),
            Wyr3DM::ReadGetMaterialTableSize(),       Wyr3DM::ReadGetObjectTableSize()};
  }

  ScratchDirectory m_dir;
};

struct ExampleFile {
  const char* name;
  // The version the comparison with rhino3dm expects for this file; it is passed on explicitly and
  // not taken from the name.
  int version;
};

const ExampleFile kExampleFiles[] = {
    {"v2_23_points.3dm", 2},      {"v2_my_brep.3dm", 2},           {"v2_my_curves.3dm", 2},
    {"v2_my_mesh.3dm", 2},        {"v2_my_mesh_with_material.3dm", 2}, {"v2_my_surfaces.3dm", 2},
    {"v2_my_trimmed_surface.3dm", 2}, {"v2_point_with_user_Data.3dm", 2}, {"v3_my_brep.3dm", 3},
    {"v3_my_curves.3dm", 3},      {"v3_my_mesh.3dm", 3},           {"v3_my_mesh_with_material.3dm", 3},
    {"v3_my_points.3dm", 3},      {"v3_my_surfaces.3dm", 3},       {"v4_MechPartB.3dm", 4},
    {"v4_example_file.3dm", 4},
};

// Every example file of versions 2 to 4 opens a session whose properties, tables, objects and
// attributes are those rhino3dm reads, and every object comes out of the typed getter of its class.
TEST_F(ReadSessionTest, ExampleFilesReadAsRhino3dmReadsThem) {
  std::vector<std::string> paths;
  for (const ExampleFile& f : kExampleFiles) paths.push_back(DataFile(f.name));
  // All files are described in one call and matched to paths by position, so the size check must
  // come before theirs[i] is used.
  const std::vector<QJsonObject> theirs = DescribeWithRhino3dmChecked(paths);
  ASSERT_EQ(theirs.size(), paths.size());
  for (size_t i = 0; i < paths.size(); i++) {
    SCOPED_TRACE(kExampleFiles[i].name);
    // An empty string means no difference. This call must leave no session open, because Start on
    // the same path follows and would be refused.
    EXPECT_EQ(DifferencesFromRhino3dm(paths[i], kExampleFiles[i].version, theirs[i]), "");

    int count = -1;
    ASSERT_EQ(Start(paths[i], &count), 1) << Wyr3DM::GetError();
    EXPECT_EQ(count, Wyr3DM::ReadGetObjectTableSize());
    int typed = 0;
    for (int j = 0; j < count; j++) {
      const ON_Object* object = Wyr3DM::ReadGetObject(j);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(Wyr3DM::ReadGetObjectClassName(j), object->ClassId()->ClassName());
      // Classes without a typed getter are skipped here but not forgiven: typed then stays below
      // count, and the check after the loop fails.
      const auto getter = TypedGetters().find(object->ClassId()->ClassName());
      if (getter == TypedGetters().end()) continue;
      typed++;
      ON_3dmObjectAttributes attributes, expected;
      ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(j, expected), 1);
      // The getter returns a new object owned by this test and fills attributes as a side result.
      // Fingerprints compare the content of the copy and the session's object, since their
      // addresses tell nothing.
      const std::unique_ptr<ON_Object> copy = getter->second.copy(j, attributes);
      ASSERT_NE(copy, nullptr) << j;
      EXPECT_EQ(Fingerprint(*copy), Fingerprint(*object)) << j;
      EXPECT_EQ(attributes, expected) << j;
    }
    EXPECT_EQ(typed, count) << "objects of classes without typed getters";
    // Needed inside the loop, because the next file's Start is refused while this session is open.
    Wyr3DM::ReadEnd();
  }
}

// A file that cannot be read opens no session and leaves nothing of itself for the getters, even
// when part of it could be read; the next ReadStart works without a ReadEnd.
TEST_F(ReadSessionTest, UnreadableFilesLeaveNoSessionAndNoModel) {
  const std::string points = ScratchDirectory::ReadFile(DataFile("v2_23_points.3dm"));
  // Keeps the first nine tenths, so the start of the file is intact and reading fails part way.
  // The product is taken before the division: 1005 bytes would leave 9045 / 10 = 904.
  m_dir.Write("truncated.3dm", points.substr(0, points.size() * 9 / 10));
  m_dir.Write("text.3dm", "solid cube\nfacet normal 0 0 1\n");
  m_dir.Write("empty.3dm", "");
  const std::string files[] = {
      m_dir.Path("truncated.3dm"), m_dir.Path("text.3dm"), m_dir.Path("empty.3dm"), m_dir.Path("missing.3dm"),
      DataFile("v1_three_points.3dm"), DataFile("v5_my_mesh.3dm"), m_dir.Path(""),
  };
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    ON_3dmProperties properties;
    properties.m_Notes.m_notes = L"untouched";
    // 99 differs both from an empty count of 0 and from the 3 of the good file, so any write by
    // the failed call shows.
    int count = 99;
    // Every pass expects the same error text, so the old one is overwritten first. Otherwise the
    // text of the previous pass could satisfy the check.
    Wyr3DM::SetError("%s", "before");
    EXPECT_EQ(Wyr3DM::ReadStart(path.c_str(), properties, count), 0);
    EXPECT_EQ(Wyr3DM::GetError(), "Unable to read file");
    EXPECT_EQ(count, 99);
    EXPECT_EQ(properties.m_Notes.m_notes, ON_wString(L"untouched"));
    EXPECT_EQ(TableSizes(), std::vector<int>(8, 0));
    EXPECT_EQ(Wyr3DM::ReadGetObject(0), nullptr);

    // Called with no ReadEnd in between: a failed start that still marked the session active would
    // be refused here.
    ASSERT_EQ(Start(DataFile("v3_my_points.3dm"), &count), 1) << Wyr3DM::GetError();
    EXPECT_EQ(count, 3);
    Wyr3DM::ReadEnd();
  }
}

// A second ReadStart is refused with the error text and leaves the open session as it is.
TEST_F(ReadSessionTest, SecondStartIsRefusedAndTheOpenSessionStays) {
  int count = 0;
  ASSERT_EQ(Start(DataFile("v2_23_points.3dm"), &count), 1);
  ASSERT_EQ(count, 23);
  // Attributes of object 5 are taken before the refused call and compared afterwards, which shows
  // that the model's content stayed and not just its size of 23.
  ON_3dmObjectAttributes fifth;
  ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(5, fifth), 1);

  Wyr3DM::SetError("%s", "before");
  ON_3dmProperties properties;
  properties.m_Notes.m_notes = L"untouched";
  int second_count = 99;
  EXPECT_EQ(Wyr3DM::ReadStart(DataFile("v3_my_points.3dm").c_str(), properties, second_count), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "Wyr3DM::ReadStart(): A read is already active");
  EXPECT_EQ(second_count, 99);
  EXPECT_EQ(properties.m_Notes.m_notes, ON_wString(L"untouched"));
  EXPECT_EQ(Wyr3DM::ReadGetObjectTableSize(), 23);
  ON_3dmObjectAttributes again;
  ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(5, again), 1);
  EXPECT_EQ(again, fifth);

  // Ending the session lifts the refusal, so the same file that was turned away above now opens
  // with its 3 points.
  EXPECT_EQ(Wyr3DM::ReadEnd(), 1);
  EXPECT_EQ(Start(DataFile("v3_my_points.3dm"), &second_count), 1);
  EXPECT_EQ(second_count, 3);
}

// Objects are found by the UUIDs of their attributes; the nil UUID finds nothing.
TEST_F(ReadSessionTest, ObjectsAreFoundByTheirIds) {
  ASSERT_EQ(Start(DataFile("v2_23_points.3dm")), 1);
  // First, an inner and the last index of the 23 objects.
  for (int i : {0, 5, 22}) {
    ON_3dmObjectAttributes attributes;
    ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(i, attributes), 1);
    EXPECT_EQ(Wyr3DM::ReadGetObjectIndex(ToGuid(attributes.m_uuid)), i);
  }
  EXPECT_EQ(Wyr3DM::ReadGetObjectIndex(ToGuid(ON_nil_uuid)), -1);
  // A fresh UUID tests a miss that is not nil, so the lookup cannot pass by treating nil as a
  // special case.
  ON_UUID unknown;
  ON_CreateUuid(unknown);
  EXPECT_EQ(Wyr3DM::ReadGetObjectIndex(ToGuid(unknown)), -1);
}

// Instance definitions by index, UUID and name (case ignored); misses fail with their texts.
TEST_F(ReadSessionTest, InstanceDefinitionsByIdAndName) {
  ASSERT_EQ(Start(DataFile("v4_example_file.3dm")), 1);
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinitionTableSize(), 2);
  ON_InstanceDefinition second;
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinition(1, second), 1);
  EXPECT_EQ(second.m_name, ON_wString(L"Block 02"));

  const struct {
    // The declared type matters for the nullptr row: a typed null pointer selects the overload
    // that takes a name, although another overload takes a GUID.
    const wchar_t* name;
    int index;
  } names[] = {{L"Block 01", 0}, {L"BLOCK 02", 1}, {L"block 01", 0}, {L"Block 03", -1}, {L"", -1}, {nullptr, -1}};
  for (const auto& n : names) EXPECT_EQ(Wyr3DM::ReadGetInstanceDefinitionIndex(n.name), n.index) << n.index;
  EXPECT_EQ(Wyr3DM::ReadGetInstanceDefinitionIndex(ToGuid(second.m_uuid)), 1);
  EXPECT_EQ(Wyr3DM::ReadGetInstanceDefinitionIndex(ToGuid(ON_nil_uuid)), -1);

  ON_InstanceDefinition found;
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinition(ToGuid(second.m_uuid), found), 1);
  EXPECT_EQ(found.m_name, second.m_name);
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinition(L"bLoCk 02", found), 1);
  EXPECT_EQ(found.m_uuid, second.m_uuid);

  // Both failing calls share this element, so its name at the end shows that neither the miss by
  // UUID nor the miss by name wrote to it.
  ON_InstanceDefinition untouched;
  untouched.SetName(L"untouched");
  EXPECT_EQ(Wyr3DM::ReadGetInstanceDefinition(ToGuid(ON_nil_uuid), untouched), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "Invalid instance definition ID");
  EXPECT_EQ(Wyr3DM::ReadGetInstanceDefinition(L"Block 03", untouched), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "Invalid instance definition name");
  EXPECT_EQ(untouched.m_name, ON_wString(L"untouched"));
}

// One by-index getter and its index text.
struct IndexGetter {
  const char* text;
  std::function<int(int)> get;  // the getter's result; -1 when it failed but changed the caller's element
};

// A getter run on an element whose name is "untouched".
template <class T>
IndexGetter NamedGetter(const char* text, int (*get)(int, T&), ON_wString T::*name) {
  // Folds two checks into one number. A getter that returns 0 but cleared the name gives -1, so a
  // caller expecting 0 fails; a clean refusal stays 0 and a success stays 1.
  return {text, [get, name](int index) {
            T element;
            element.*name = L"untouched";
            const int rc = get(index, element);
            return rc == 0 && element.*name != ON_wString(L"untouched") ? -1 : rc;
          }};
}

// The order must match the sizes vector in IndicesOutsideTheTablesAreRefused, which pairs the two
// by position. The explicit template argument also picks the overload taking an index, as
// ReadGetInstanceDefinition has others for a UUID and a name.
std::vector<IndexGetter> IndexGetters() {
  return {
      NamedGetter<ON_DimStyle>("Invalid dim style index", &Wyr3DM::ReadGetDimStyle, &ON_DimStyle::m_dimstyle_name),
      NamedGetter<ON_Font>("Invalid font index", &Wyr3DM::ReadGetFont, &ON_Font::m_font_name),
      NamedGetter<ON_Group>("Invalid group index", &Wyr3DM::ReadGetGroup, &ON_Group::m_group_name),
      NamedGetter<ON_Layer>("Invalid layer index", &Wyr3DM::ReadGetLayer, &ON_Layer::m_name),
      NamedGetter<ON_Material>("Invalid material index", &Wyr3DM::ReadGetMaterial, &ON_Material::m_material_name),
      NamedGetter<ON_InstanceDefinition>("Invalid instance definition index", &Wyr3DM::ReadGetInstanceDefinition,
                                         &ON_InstanceDefinition::m_name),
      NamedGetter<ON_3dmObjectAttributes>("Invalid object index", &Wyr3DM::ReadGetObjectAttributes,
                                          &ON_3dmObjectAttributes::m_name),
      {"Invalid object index",
       [](int index) {
         // This getter fills two elements and so does not fit NamedGetter. The point starts at 1,
         // 2, 3 rather than at the origin, so a reset to zero counts as a change.
         ON_Point point(1, 2, 3);
         ON_3dmObjectAttributes attributes;
         attributes.m_name = L"untouched";
         const int rc = Wyr3DM::ReadGetPoint(index, point, attributes);
         const bool changed = point.point != ON_3dPoint(1, 2, 3) || attributes.m_name != ON_wString(L"untouched");
         return rc == 0 && changed ? -1 : rc;
       }},
  };
}

// Every by-index getter refuses the index -1 and the table size with its table's text, leaving the
// caller's element as it was; between sessions every table is empty.
TEST_F(ReadSessionTest, IndicesOutsideTheTablesAreRefused) {
  ASSERT_EQ(Start(DataFile("v4_example_file.3dm")), 1);
  // Same order as IndexGetters. The object table size stands twice at the end because the
  // attributes getter and the point getter both index that table.
  const std::vector<int> sizes = {Wyr3DM::ReadGetDimStyleTableSize(), Wyr3DM::ReadGetFontTableSize(),
                                  Wyr3DM::ReadGetGroupTableSize(),    Wyr3DM::ReadGetLayerTableSize(),
                                  Wyr3DM::ReadGetMaterialTableSize(), Wyr3DM::ReadGetInstanceDefinitionTableSize(),
                                  Wyr3DM::ReadGetObjectTableSize(),   Wyr3DM::ReadGetObjectTableSize()};
  const std::vector<IndexGetter> getters = IndexGetters();
  // Pass 0 runs with the file open and pass 1 after the ReadEnd that closes pass 0.
  for (int session = 0; session < 2; session++) {
    for (size_t g = 0; g < getters.size(); g++) {
      SCOPED_TRACE(std::string(getters[g].text) + (session ? " after ReadEnd" : ""));
      // With no session the size is 0, so the indices tried below become -1, 0 and 1 << 30, and
      // even index 0 must be refused.
      const int size = session ? 0 : sizes[g];
      if (!session) {
        ASSERT_GT(size, 0);
        // The point getter needs a point: the file's first objects are not all points.
        if (g + 1 < getters.size()) {
          // The last valid index must succeed, which together with the refusal of size itself pins
          // the bound exactly.
          EXPECT_EQ(getters[g].get(size - 1), 1);
        }
      }
      // Just below the range, just past its end, and far outside it.
      for (int index : {-1, size, 1 << 30}) {
        Wyr3DM::SetError("%s", "before");
        EXPECT_EQ(getters[g].get(index), 0) << index;
        EXPECT_EQ(Wyr3DM::GetError(), getters[g].text) << index;
      }
    }
    // These getters return pointers, strings or a mesh instead of a result code, so a bad index
    // shows as null, an empty string or an empty mesh.
    EXPECT_EQ(Wyr3DM::ReadGetBitmap(-1), nullptr);
    EXPECT_EQ(Wyr3DM::ReadGetBitmap(Wyr3DM::ReadGetBitmapTableSize()), nullptr);
    EXPECT_EQ(Wyr3DM::ReadGetObject(-1), nullptr);
    EXPECT_EQ(Wyr3DM::ReadGetObject(Wyr3DM::ReadGetObjectTableSize()), nullptr);
    EXPECT_EQ(Wyr3DM::ReadGetObjectClassName(Wyr3DM::ReadGetObjectTableSize()), "");
    EXPECT_EQ(Fingerprint(Wyr3DM::ReadGetMesh(-1)), Fingerprint(ON_Mesh()));
    // Pass 1 calls this with no session open, and it must still return 1.
    EXPECT_EQ(Wyr3DM::ReadEnd(), 1);
    EXPECT_EQ(TableSizes(), std::vector<int>(8, 0));
  }
  EXPECT_EQ(Wyr3DM::GetObjectClassName(nullptr), "");
}

// The table getters replace what the caller's array held.
TEST_F(ReadSessionTest, TableCopiesReplaceTheCallersElements) {
  ON_ClassArray<ON_Layer> layers;
  // Stale entries make both mistakes visible: appending would give a count 12 too high, and
  // leftover elements would keep the name "stale".
  for (int i = 0; i < 12; i++) layers.AppendNew().m_name = L"stale";
  ON_ObjectArray<ON_DimStyle> dimstyles;
  for (int i = 0; i < 12; i++) dimstyles.AppendNew().m_dimstyle_name = L"stale";
  ON_ClassArray<ON_InstanceDefinition> idefs;
  idefs.AppendNew().m_name = L"stale";
  ON_SimpleArray<ON_Bitmap*> bitmaps;
  // A null entry stands for old content here; if it stayed, the count below would be one too high.
  bitmaps.Append(nullptr);

  ASSERT_EQ(Start(DataFile("v4_example_file.3dm")), 1);
  Wyr3DM::ReadGetLayerTable(layers);
  Wyr3DM::ReadGetDimStyleTable(dimstyles);
  Wyr3DM::ReadGetInstanceDefinitionTable(idefs);
  Wyr3DM::ReadGetBitmapTable(bitmaps);
  ASSERT_EQ(layers.Count(), Wyr3DM::ReadGetLayerTableSize());
  for (int i = 0; i < layers.Count(); i++) {
    ON_Layer layer;
    ASSERT_EQ(Wyr3DM::ReadGetLayer(i, layer), 1);
    EXPECT_EQ(layers[i].m_name, layer.m_name);
    EXPECT_EQ(layers[i].m_layer_id, layer.m_layer_id);
  }
  ASSERT_EQ(dimstyles.Count(), Wyr3DM::ReadGetDimStyleTableSize());
  for (int i = 0; i < dimstyles.Count(); i++) EXPECT_NE(dimstyles[i].m_dimstyle_name, ON_wString(L"stale"));
  ASSERT_EQ(idefs.Count(), 2);
  EXPECT_EQ(idefs[1].m_name, ON_wString(L"Block 02"));
  ASSERT_EQ(bitmaps.Count(), Wyr3DM::ReadGetBitmapTableSize());
  // The array receives the same pointers ReadGetBitmap returns, not copies of the bitmaps, so this
  // comparison belongs before ReadEnd.
  for (int i = 0; i < bitmaps.Count(); i++) EXPECT_EQ(bitmaps[i], Wyr3DM::ReadGetBitmap(i));

  Wyr3DM::ReadEnd();
  // The arrays are still full from the first copy. Copying from the now empty tables has to clear
  // them, not leave them as they were.
  Wyr3DM::ReadGetLayerTable(layers);
  Wyr3DM::ReadGetInstanceDefinitionTable(idefs);
  EXPECT_EQ(layers.Count(), 0);
  EXPECT_EQ(idefs.Count(), 0);
}

}  // namespace
