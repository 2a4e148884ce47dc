#include "ThreeDmTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "ModelDescription.h"
#include "Rhino3dmCheck.h"

namespace wyr3dm_test {

namespace {

template <class T, int (*Get)(int, T&, ON_3dmObjectAttributes&)>
std::unique_ptr<ON_Object> CopyWithAttributes(int index, ON_3dmObjectAttributes& attributes) {
  auto object = std::make_unique<T>();
  if (!Get(index, *object, attributes)) return nullptr;
  return object;
}

template <class T, T (*Get)(int)>
std::unique_ptr<ON_Object> CopyByValue(int index) {
  return std::make_unique<T>(Get(index));
}

#define WYR_TEST_GETTERS(Name)                                                             \
  {                                                                                        \
    "ON_" #Name, {                                                                         \
      CopyWithAttributes<ON_##Name, &Wyr3DM::ReadGet##Name>, CopyByValue<ON_##Name, &Wyr3DM::ReadGet##Name> \
    }                                                                                      \
  }

QJsonObject WithoutSettings(QJsonObject description) {
  description.remove("unitSystem");
  description.remove("absoluteTolerance");
  return description;
}

// rhino3dm reads plane and sum surfaces as "Surface" and curves on surfaces as "Curve": those
// objects of theirs take the class of our object with the same id when it is one of these.
void NameGenericClasses(const QJsonObject& ours, QJsonObject* theirs) {
  const std::map<QString, std::vector<QString>> generic = {{"Surface", {"PlaneSurface", "SumSurface"}},
                                                          {"Curve", {"CurveOnSurface"}}};
  std::map<QString, QString> our_classes;
  for (const QJsonValue& object : ours["objects"].toArray())
    our_classes[object.toObject()["id"].toString()] = object.toObject()["class"].toString();
  QJsonArray objects = (*theirs)["objects"].toArray();
  for (int i = 0; i < objects.size(); i++) {
    QJsonObject object = objects[i].toObject();
    const auto names = generic.find(object["class"].toString());
    const auto ours_class = our_classes.find(object["id"].toString());
    if (names == generic.end() || ours_class == our_classes.end()) continue;
    for (const QString& name : names->second)
      if (ours_class->second == name) object["class"] = name;
    objects[i] = object;
  }
  (*theirs)["objects"] = objects;
}

void ReadSessionModel(const std::string& path, int version, ONX_Model& model) {
  ON_3dmProperties properties;
  ASSERT_EQ(Wyr3DM::ReadStart(path.c_str(), properties), 1) << path << ": " << Wyr3DM::GetError();
  CopyReadSession(properties, version, model);
  Wyr3DM::ReadEnd();
}

}  // namespace

std::string DataFile(const std::string& name) { return std::string(WYR_TEST_DATA_DIR) + "/3dm/" + name; }

const std::map<std::string, TypedGetter>& TypedGetters() {
  static const std::map<std::string, TypedGetter> getters = {
      WYR_TEST_GETTERS(Point),
      WYR_TEST_GETTERS(PointCloud),
      WYR_TEST_GETTERS(LineCurve),
      WYR_TEST_GETTERS(PolylineCurve),
      WYR_TEST_GETTERS(ArcCurve),
      WYR_TEST_GETTERS(NurbsCurve),
      WYR_TEST_GETTERS(CurveOnSurface),
      WYR_TEST_GETTERS(PolyCurve),
      WYR_TEST_GETTERS(PlaneSurface),
      WYR_TEST_GETTERS(NurbsSurface),
      WYR_TEST_GETTERS(RevSurface),
      WYR_TEST_GETTERS(SumSurface),
      WYR_TEST_GETTERS(Brep),
      WYR_TEST_GETTERS(Mesh),
      WYR_TEST_GETTERS(TextEntity),
      WYR_TEST_GETTERS(Leader),
      WYR_TEST_GETTERS(RadialDimension),
      WYR_TEST_GETTERS(LinearDimension),
      WYR_TEST_GETTERS(AngularDimension),
      WYR_TEST_GETTERS(TextEntity2),
      WYR_TEST_GETTERS(Leader2),
      WYR_TEST_GETTERS(RadialDimension2),
      WYR_TEST_GETTERS(LinearDimension2),
      WYR_TEST_GETTERS(AngularDimension2),
      WYR_TEST_GETTERS(TextDot),
      WYR_TEST_GETTERS(AnnotationTextDot),
      WYR_TEST_GETTERS(AnnotationArrow),
      {"ON_InstanceDefinition",
       {CopyWithAttributes<ON_InstanceDefinition, &Wyr3DM::ReadGetInstanceDefinition>, nullptr}},
      WYR_TEST_GETTERS(InstanceRef),
  };
  return getters;
}

std::vector<unsigned char> Fingerprint(const ON_Object& object) {
  ON_Write3dmBufferArchive archive;
  EXPECT_TRUE(archive.Write3dmStartSection(4, "fingerprint"));
  EXPECT_TRUE(object.Write(archive)) << object.ClassId()->ClassName();
  return archive.Bytes();
}

void CopyReadSession(const ON_3dmProperties& properties, int version, ONX_Model& model) {
  model.Destroy();
  model.m_3dm_file_version = version;
  model.m_properties = properties;
  Wyr3DM::ReadGetLayerTable(model.m_layer_table);
  Wyr3DM::ReadGetGroupTable(model.m_group_table);
  Wyr3DM::ReadGetMaterialTable(model.m_material_table);
  Wyr3DM::ReadGetDimStyleTable(model.m_dimstyle_table);
  Wyr3DM::ReadGetFontTable(model.m_font_table);
  Wyr3DM::ReadGetInstanceDefinitionTable(model.m_idef_table);
  for (int i = 0; i < Wyr3DM::ReadGetObjectTableSize(); i++) {
    ONX_Model_Object& record = model.m_object_table.AppendNew();
    record.m_object = Wyr3DM::ReadGetObject(i)->DuplicateObject();
    record.m_bDeleteObject = true;
    EXPECT_EQ(Wyr3DM::ReadGetObjectAttributes(i, record.m_attributes), 1);
  }
}

QJsonObject DescribeThroughReadSession(const std::string& path, int version) {
  ONX_Model model;
  ReadSessionModel(path, version, model);
  return WithoutSettings(DescribeModel(model));
}

std::vector<QJsonObject> DescribeWithRhino3dmChecked(const std::vector<std::string>& paths) {
  std::string error;
  std::vector<QJsonObject> descriptions = DescribeWithRhino3dm(paths, &error);
  EXPECT_EQ(descriptions.size(), paths.size()) << error;
  for (QJsonObject& description : descriptions) description = WithoutSettings(description);
  return descriptions;
}

std::string DifferencesFromRhino3dm(const std::string& path, int version, const QJsonObject& theirs) {
  ONX_Model model, again;
  ReadSessionModel(path, version, model);
  ReadSessionModel(path, version, again);
  QJsonObject ours = WithoutSettings(DescribeModel(model)), rhino = theirs;
  DropGeneratedIds(DescribeModel(again), &ours, &rhino);
  DropMadeUpDimStyles(model, &ours, &rhino);
  NameGenericClasses(ours, &rhino);
  return JoinDifferences(CompareDescriptions(ours, rhino));
}

std::vector<Rhino3dmCounts> CountWithRhino3dm(const std::vector<std::string>& paths) {
  const std::string script = std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/object_counts.js";
  // Always an array: a second path that cannot be read makes the script answer for each.
  std::vector<std::string> args = paths;
  if (args.size() == 1) args.push_back(paths[0]);
  const Rhino3dmCheckResult r = RunRhino3dmCheck(script, args);
  std::vector<Rhino3dmCounts> counts;
  EXPECT_TRUE(r.ran) << "the rhino3dm checker did not run: " << r.output;
  if (!r.ran) return counts;
  const QJsonArray results = QJsonDocument::fromJson(QByteArray::fromStdString(r.output)).array();
  for (int i = 0; i < static_cast<int>(paths.size()) && i < results.size(); i++) {
    const QJsonObject result = results[i].toObject();
    Rhino3dmCounts c;
    c.read = !result.contains("error");
    c.objects = result["objects"].toInt(-1);
    c.layers = result["layers"].toInt(-1);
    counts.push_back(c);
  }
  EXPECT_EQ(counts.size(), paths.size()) << r.output;
  return counts;
}

}  // namespace wyr3dm_test
