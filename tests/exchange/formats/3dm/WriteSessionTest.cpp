// The write session: the session rules, layers, objects with their attributes, instance
// definitions and the file written at the end, checked with the read session and with rhino3dm.
#include <gtest/gtest.h>

#include <QJsonArray>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "TestObjects.h"
#include "ThreeDmTestSupport.h"
#include "Wyr3DM.h"

namespace {

using namespace wyr3dm_test;

class WriteSessionTest : public ::testing::Test {
 protected:
  void TearDown() override { Wyr3DM::ReadEnd(); }

  // Ends the session into a file of the scratch directory; the file's path.
  std::string End(const std::string& name, int version = 4) {
    const std::string path = m_dir.Path(name);
    EXPECT_EQ(Wyr3DM::WriteEnd(path.c_str(), version, nullptr), 1) << Wyr3DM::GetError();
    return path;
  }

  // Opens the read session on the file; its object count.
  static int Open(const std::string& path) {
    ON_3dmProperties properties;
    int count = -1;
    EXPECT_EQ(Wyr3DM::ReadStart(path.c_str(), properties, count), 1) << Wyr3DM::GetError();
    return count;
  }

  static QJsonObject Rhino(const std::string& path) {
    const std::vector<QJsonObject> d = DescribeWithRhino3dmChecked({path});
    return d.empty() ? QJsonObject() : d[0];
  }

  ScratchDirectory m_dir;
};

ON_UUID NewId() {
  ON_UUID id;
  ON_CreateUuid(id);
  return id;
}

TEST_F(WriteSessionTest, SecondStartIsRefusedAndTheOpenSessionStays) {
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  const ON_Point point(1, 2, 3);
  ASSERT_EQ(Wyr3DM::WriteObject(&point, nullptr), 1);
  Wyr3DM::SetError("%s", "before");
  EXPECT_EQ(Wyr3DM::WriteStart(), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "A 3DM write process is already active");
  EXPECT_EQ(Open(End("first.3dm")), 1);  // the point was kept
  Wyr3DM::ReadEnd();

  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  EXPECT_EQ(Open(End("second.3dm")), 0);
}

// Layers are found by their exact name, appended once with their colour, index and a UUID of their
// own, and the colour comes back as it was given (without an alpha byte).
TEST_F(WriteSessionTest, LayersAreFoundByExactNameAndKeepTheirColours) {
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  const struct {
    const char* name;
    uint32_t color;
    uint32_t returned;
  } layers[] = {
      {"Walls", 0x000000FF, 0x000000FF},   {"Doors", 0x0000FF00, 0x0000FF00},      {"Roof", 0x00FF0000, 0x00FF0000},
      {"W\xC3\xA4nde", 0x00123456, 0x00123456}, {"Glass", 0x80FFFFFF, 0x00FFFFFF}, {"Black", 0, 0},
  };
  for (int i = 0; i < 6; i++) EXPECT_EQ(Wyr3DM::WriteGetLayerIndex(layers[i].name, 1, layers[i].color), i);
  EXPECT_EQ(Wyr3DM::WriteGetLayerIndex("Walls", 1, 0x00FFFFFF), 0);
  int index = -1;
  EXPECT_EQ(Wyr3DM::WriteLayer("Roof", 0x00FFFFFF, index), 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Wyr3DM::WriteLayer("roof", 0x00ABCDEF, index), 1);
  EXPECT_EQ(index, 6);
  for (const char* missing : {"walls", "W\xC3\x84NDE", "Walls ", ""}) {
    EXPECT_EQ(Wyr3DM::WriteGetLayerIndex(missing, 0, 0), -1) << missing;
  }
  for (int i = 0; i < 6; i++) EXPECT_EQ(Wyr3DM::WriteGetLayerColor(i), layers[i].returned) << layers[i].name;
  EXPECT_EQ(Wyr3DM::WriteGetLayerColor(6), 0x00ABCDEFu);
  for (int outside : {-1, 7}) {
    Wyr3DM::SetError("%s", "before");
    EXPECT_EQ(Wyr3DM::WriteGetLayerColor(outside), 0u);
    EXPECT_EQ(Wyr3DM::GetError(), "Invalid layer index");
  }
  const std::string path = End("layers.3dm");

  ASSERT_EQ(Open(path), 0);
  ASSERT_EQ(Wyr3DM::ReadGetLayerTableSize(), 7);
  std::set<std::string> ids;
  for (int i = 0; i < 6; i++) {
    ON_Layer layer;
    ASSERT_EQ(Wyr3DM::ReadGetLayer(i, layer), 1);
    EXPECT_EQ(ON_String(layer.m_name), ON_String(layers[i].name));
    EXPECT_EQ(static_cast<unsigned int>(layer.m_color), layers[i].color);
    EXPECT_EQ(layer.m_layer_index, i);
    char id[37];
    EXPECT_TRUE(ON_UuidIsNotNil(layer.m_layer_id));
    ids.insert(ON_UuidToString(layer.m_layer_id, id));
  }
  EXPECT_EQ(ids.size(), 6u);
  const QJsonArray theirs = Rhino(path)["layers"].toArray();
  ASSERT_EQ(theirs.size(), 7);
  EXPECT_EQ(theirs[3].toObject()["name"].toString(), QString::fromUtf8("W\xC3\xA4nde"));
  EXPECT_EQ(theirs[3].toObject()["color"].toArray(), (QJsonArray{0x56, 0x34, 0x12, 255}));
}

// A URL names the object's layer, created black when missing; the URL stays with the object.
// Objects without attributes get the default ones.
TEST_F(WriteSessionTest, UrlsPutObjectsOnTheirLayers) {
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  int walls = -1;
  Wyr3DM::WriteLayer("Walls", 0x000000FF, walls);
  ON_3dmObjectAttributes attributes;
  attributes.m_url = L"Doors";
  attributes.m_layer_index = walls;
  attributes.m_name = L"first door";
  const ON_Point point(1, 2, 3);
  ASSERT_EQ(Wyr3DM::WriteObject(&point, &attributes), 1);
  attributes.m_name = L"second door";
  ASSERT_EQ(Wyr3DM::WriteObject(&point, &attributes), 1);
  ON_3dmObjectAttributes on_walls;
  on_walls.m_layer_index = walls;
  on_walls.m_name = L"wall";
  ASSERT_EQ(Wyr3DM::WriteObject(&point, &on_walls), 1);
  ON_Mesh mesh = MakeMesh();
  ASSERT_EQ(Wyr3DM::WriteObject(&mesh, nullptr), 1);
  mesh.Destroy();  // the session holds its own copy
  EXPECT_EQ(Wyr3DM::WriteGetLayerIndex("Doors", 0, 0), 1);
  EXPECT_EQ(Wyr3DM::WriteGetLayerColor(1), 0u);
  const std::string path = End("urls.3dm");

  ASSERT_EQ(Open(path), 4);
  const struct {
    const wchar_t* name;
    const wchar_t* url;
    int layer;
  } expected[] = {{L"first door", L"Doors", 1}, {L"second door", L"Doors", 1}, {L"wall", L"", 0}, {L"", L"", 0}};
  for (int i = 0; i < 4; i++) {
    ON_3dmObjectAttributes read;
    ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(i, read), 1);
    EXPECT_EQ(read.m_name, ON_wString(expected[i].name)) << i;
    EXPECT_EQ(read.m_url, ON_wString(expected[i].url)) << i;
    EXPECT_EQ(read.m_layer_index, expected[i].layer) << i;
  }
  ON_3dmObjectAttributes defaults, read;
  ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(3, read), 1);
  defaults.m_uuid = read.m_uuid;  // given to the object when the file was written
  EXPECT_TRUE(ON_UuidIsNotNil(read.m_uuid));
  EXPECT_EQ(read, defaults);
  EXPECT_EQ(Wyr3DM::ReadGetMesh(3).VertexCount(), 5);

  const QJsonObject theirs = Rhino(path);
  EXPECT_EQ(theirs["layers"].toArray()[1].toObject()["name"].toString(), "Doors");
  EXPECT_EQ(theirs["layers"].toArray()[1].toObject()["color"].toArray(), (QJsonArray{0, 0, 0, 255}));
  EXPECT_EQ(theirs["objects"].toArray()[1].toObject()["url"].toString(), "Doors");
  EXPECT_EQ(theirs["objects"].toArray()[1].toObject()["layer"].toInt(), 1);
}

TEST_F(WriteSessionTest, NullObjectsAreRefused) {
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  ON_3dmObjectAttributes attributes;
  Wyr3DM::SetError("%s", "before");
  EXPECT_EQ(Wyr3DM::WriteObject(nullptr, &attributes), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "Unable to write object");
  EXPECT_EQ(Wyr3DM::WriteObject(nullptr, nullptr), 0);
  EXPECT_EQ(Open(End("nothing.3dm")), 0);
}

// Definitions are kept under their exact names, each with a UUID of its own.
TEST_F(WriteSessionTest, InstanceDefinitionsHaveUniqueNamesAndFreshIds) {
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  ON_InstanceDefinition idef;
  idef.SetName(L"Block");
  idef.m_uuid = NewId();
  idef.m_bbox = ON_BoundingBox(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1));
  EXPECT_EQ(Wyr3DM::WriteInstanceDefinition(idef), 1);
  Wyr3DM::SetError("%s", "before");
  EXPECT_EQ(Wyr3DM::WriteInstanceDefinition(idef), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "before");
  idef.SetName(L"block");
  EXPECT_EQ(Wyr3DM::WriteInstanceDefinition(idef), 1);

  EXPECT_EQ(Wyr3DM::WriteGetInstanceDefinitionIndex("Block"), 0);
  EXPECT_EQ(Wyr3DM::WriteGetInstanceDefinitionIndex("block"), 1);
  EXPECT_EQ(Wyr3DM::WriteGetInstanceDefinitionIndex("BLOCK"), -1);
  ON_InstanceDefinition copy;
  ASSERT_EQ(Wyr3DM::WriteGetInstanceDefinition("block", copy), 1);
  EXPECT_EQ(copy.m_name, ON_wString(L"block"));
  EXPECT_TRUE(ON_UuidIsNotNil(copy.m_uuid));
  EXPECT_NE(copy.m_uuid, idef.m_uuid);
  EXPECT_NE(copy.m_uuid, Wyr3DM::WriteGetInstanceDefinition(0)->m_uuid);
  copy.SetName(L"untouched");
  EXPECT_EQ(Wyr3DM::WriteGetInstanceDefinition("Nope", copy), 0);
  EXPECT_EQ(copy.m_name, ON_wString(L"untouched"));
  for (int outside : {-1, 2}) {
    Wyr3DM::SetError("%s", "before");
    EXPECT_EQ(Wyr3DM::WriteGetInstanceDefinition(outside), nullptr);
    EXPECT_EQ(Wyr3DM::GetError(), "Invalid instance definition index");
  }
  ON_ClassArray<ON_InstanceDefinition> table;
  for (int i = 0; i < 5; i++) table.AppendNew().SetName(L"stale");
  Wyr3DM::WriteGetInstanceDefinitionTable(table);
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table[0].m_name, ON_wString(L"Block"));
  EXPECT_EQ(table[1].m_uuid, copy.m_uuid);

  ASSERT_EQ(Open(End("blocks.3dm")), 0);
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinitionTableSize(), 2);
  ON_InstanceDefinition read;
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinition(1, read), 1);
  EXPECT_EQ(read.m_uuid, copy.m_uuid);
}

// Members are written as instance definition objects and listed by their attributes' UUIDs.
TEST_F(WriteSessionTest, MembersOfInstanceDefinitions) {
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  ON_InstanceDefinition idef;
  idef.SetName(L"Block");
  idef.m_bbox = ON_BoundingBox(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1));
  ASSERT_EQ(Wyr3DM::WriteInstanceDefinition(idef), 1);
  idef.SetName(L"No id");
  ASSERT_EQ(Wyr3DM::WriteInstanceDefinition(idef), 1);
  Wyr3DM::WriteGetInstanceDefinition(1)->m_uuid = ON_nil_uuid;

  const ON_Point point(1, 1, 1);
  ON_3dmObjectAttributes named;
  named.m_uuid = NewId();
  named.m_name = L"named member";
  named.SetMode(ON::hidden_object);
  ON_3dmObjectAttributes unnamed;  // nil UUID: one is made for it
  unnamed.m_name = L"member without id";
  ASSERT_EQ(Wyr3DM::WriteObjectToInstanceDefinition(0, &point, &named), 1);
  ASSERT_EQ(Wyr3DM::WriteObjectToInstanceDefinition(0, &point, &unnamed), 1);

  const struct {
    int index;
    const ON_Object* object;
    const ON_3dmObjectAttributes* attributes;
    const char* error;  // "before": the text is left alone
  } refused[] = {
      {2, &point, &named, "Invalid instance definition index"},
      {-1, &point, &named, "Invalid instance definition index"},
      {1, &point, &named, "before"},
      {0, &point, nullptr, "Invalid object attributes"},
      {0, nullptr, &named, "Unable to write object"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.error);
    Wyr3DM::SetError("%s", "before");
    EXPECT_EQ(Wyr3DM::WriteObjectToInstanceDefinition(r.index, r.object, r.attributes), 0);
    EXPECT_EQ(Wyr3DM::GetError(), r.error);
  }
  EXPECT_EQ(Wyr3DM::WriteGetInstanceDefinition(0)->m_object_uuid.Count(), 2);
  EXPECT_EQ(Wyr3DM::WriteGetInstanceDefinition(1)->m_object_uuid.Count(), 0);
  const std::string path = End("members.3dm");

  ASSERT_EQ(Open(path), 2);
  ON_InstanceDefinition read;
  ASSERT_EQ(Wyr3DM::ReadGetInstanceDefinition(L"Block", read), 1);
  ASSERT_EQ(read.m_object_uuid.Count(), 2);
  for (int i = 0; i < 2; i++) {
    ON_3dmObjectAttributes attributes;
    ASSERT_EQ(Wyr3DM::ReadGetObjectAttributes(i, attributes), 1);
    EXPECT_EQ(attributes.Mode(), ON::idef_object);
    EXPECT_TRUE(attributes.IsVisible());
    EXPECT_EQ(read.m_object_uuid[i], attributes.m_uuid);
  }
  EXPECT_EQ(read.m_object_uuid[0], named.m_uuid);

  const QJsonObject theirs = Rhino(path);
  const QJsonArray objects = theirs["idefs"].toArray()[0].toObject()["objects"].toArray();
  ASSERT_EQ(objects.size(), 2);
  char id[37];
  EXPECT_EQ(objects[0].toString(), QString(ON_UuidToString(named.m_uuid, id)).toLower());
  for (const QJsonValue& object : theirs["objects"].toArray()) EXPECT_EQ(object.toObject()["mode"].toInt(), 3);
}

// WriteEnd writes every archive version asked for (4 for values outside 2 to 4), an empty session
// too, and the properties given.
TEST_F(WriteSessionTest, WriteEndWritesTheVersionAndProperties) {
  const int versions[][2] = {{2, 2}, {3, 3}, {4, 4}, {7, 4}, {0, 4}, {-1, 4}};
  std::vector<std::string> paths;
  for (const auto& v : versions) {
    ASSERT_EQ(Wyr3DM::WriteStart(), 1);
    paths.push_back(End("empty_" + std::to_string(v[0]) + ".3dm", v[0]));
  }
  const std::vector<QJsonObject> theirs = DescribeWithRhino3dmChecked(paths);
  ASSERT_EQ(theirs.size(), paths.size());
  for (size_t i = 0; i < paths.size(); i++) {
    EXPECT_FALSE(theirs[i].contains("error")) << paths[i];
    EXPECT_EQ(theirs[i]["version"].toInt(), versions[i][1]) << paths[i];
    EXPECT_EQ(theirs[i]["objects"].toArray().size(), 0);
  }

  ON_3dmProperties properties;
  properties.m_Notes.m_notes = L"Notes of the caller";
  properties.m_Application.m_application_name = L"Session test";
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  const std::string path = m_dir.Path("properties.3dm");
  ASSERT_EQ(Wyr3DM::WriteEnd(path.c_str(), 4, &properties), 1);
  EXPECT_EQ(properties.m_Application.m_application_name, ON_wString(L"Session test"));
  ON_3dmProperties read;
  ASSERT_EQ(Wyr3DM::Get3DMProperties(path.c_str(), read), 1);
  EXPECT_EQ(read.m_Notes.m_notes, ON_wString(L"Notes of the caller"));
  EXPECT_EQ(read.m_Application.m_application_name, ON_wString(L"Session test"));
  EXPECT_EQ(Rhino(path)["application"].toString(), "Session test");
}

// A write that fails (the file cannot be created, or its bytes do not reach the disk) is a failure;
// the session is closed and its model emptied either way.
TEST_F(WriteSessionTest, FailedWritesAreFailuresAndCloseTheSession) {
  const std::string unwritable[] = {m_dir.Path("missing/model.3dm"), m_dir.Path(""), special_files::FullDeviceIn(m_dir.Path())};
  for (const std::string& path : unwritable) {
    SCOPED_TRACE(path);
    ASSERT_EQ(Wyr3DM::WriteStart(), 1);
    int layer = -1;
    Wyr3DM::WriteLayer("Lost", 0x000000FF, layer);
    const ON_Point point(1, 2, 3);
    ASSERT_EQ(Wyr3DM::WriteObject(&point, nullptr), 1);
    Wyr3DM::SetError("%s", "before");
    EXPECT_EQ(Wyr3DM::WriteEnd(path.c_str(), 4, nullptr), 0);
    EXPECT_EQ(Wyr3DM::GetError(), "Unable to write to 3DM file");

    // Nothing of the failed session is left: no layer, no object.
    EXPECT_EQ(Wyr3DM::WriteGetLayerIndex("Lost", 0, 0), -1);
    ASSERT_EQ(Wyr3DM::WriteStart(), 1);
    EXPECT_EQ(Open(End("after.3dm")), 0);
    EXPECT_EQ(Wyr3DM::ReadGetLayerTableSize(), 1);  // the default layer a written model gets
    Wyr3DM::ReadEnd();
  }
}

}  // namespace
