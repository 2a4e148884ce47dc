// The one-call converters: what each writer puts into the file (checked with rhino3dm and read
// back), what each reader takes out, and how they fail.
#include <gtest/gtest.h>

#include <QJsonArray>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "TestObjects.h"
#include "ThreeDmTestSupport.h"
#include "Wyr3DM.h"

// A mesh class of the test's own, derived from ON_Mesh.
class TestDerivedMesh : public ON_Mesh {
  ON_OBJECT_DECLARE(TestDerivedMesh);

 public:
  TestDerivedMesh() = default;
  explicit TestDerivedMesh(const ON_Mesh& mesh) : ON_Mesh(mesh) {}
};
ON_OBJECT_IMPLEMENT(TestDerivedMesh, ON_Mesh, "5B8A6C0E-2F0B-4C33-9B6E-8E2A1D7F4C11")

namespace {

using namespace wyr3dm_test;

class ConverterTest : public ::testing::Test {
 protected:
  void TearDown() override { Wyr3DM::ReadEnd(); }

  // rhino3dm's classes of the file's objects, in order.
  static std::vector<std::string> RhinoClasses(const QJsonObject& description) {
    std::vector<std::string> classes;
    for (const QJsonValue& object : description["objects"].toArray())
      classes.push_back(object.toObject()["class"].toString().toStdString());
    return classes;
  }
  static QJsonObject Rhino(const std::string& path) {
    const std::vector<QJsonObject> d = DescribeWithRhino3dmChecked({path});
    return d.empty() ? QJsonObject() : d[0];
  }

  // Writes the objects through a write session (no attributes).
  std::string WriteFile(const std::string& name, const std::vector<const ON_Object*>& objects) {
    EXPECT_EQ(Wyr3DM::WriteStart(), 1);
    for (const ON_Object* object : objects) EXPECT_EQ(Wyr3DM::WriteObject(object, nullptr), 1);
    const std::string path = m_dir.Path(name);
    EXPECT_EQ(Wyr3DM::WriteEnd(path.c_str(), 4, nullptr), 1) << Wyr3DM::GetError();
    return path;
  }

  ScratchDirectory m_dir;
};

ON_3dPointArray Points(int count, double z = 0.0) {
  ON_3dPointArray points;
  for (int i = 0; i < count; i++) points.Append(ON_3dPoint(i, 2.0 * i, z));
  return points;
}

TEST_F(ConverterTest, MeshesAreWrittenOneByOneOrJoined) {
  const struct {
    int meshes;
    int join;
    std::vector<int> vertices;  // of each mesh object written
  } cases[] = {
      {1, 0, {5}}, {1, 1, {5}}, {3, 1, {15}}, {3, 0, {5, 5, 5}}, {3, 7, {15}}, {0, 0, {}}, {0, 1, {}},
  };
  std::vector<std::string> paths;
  for (const auto& c : cases) {
    ON_ClassArray<ON_Mesh> meshes;
    for (int i = 0; i < c.meshes; i++) meshes.Append(MakeMesh(3.0 * i));
    paths.push_back(m_dir.Path("meshes" + std::to_string(paths.size()) + ".3dm"));
    ASSERT_EQ(Wyr3DM::MeshTo3DM(meshes, paths.back().c_str(), c.join, 4), 1) << Wyr3DM::GetError();
  }
  const std::vector<QJsonObject> theirs = DescribeWithRhino3dmChecked(paths);
  ASSERT_EQ(theirs.size(), paths.size());
  for (size_t k = 0; k < paths.size(); k++) {
    const auto& c = cases[k];
    SCOPED_TRACE(std::to_string(c.meshes) + " meshes, join " + std::to_string(c.join));
    const QJsonArray objects = theirs[k]["objects"].toArray();
    ASSERT_EQ(objects.size(), static_cast<int>(c.vertices.size()));
    ON_ClassArray<ON_Mesh> back;
    ASSERT_EQ(Wyr3DM::_3DMToMesh(paths[k].c_str(), back), 1);
    ASSERT_EQ(back.Count(), static_cast<int>(c.vertices.size()));
    for (size_t i = 0; i < c.vertices.size(); i++) {
      EXPECT_EQ(objects[static_cast<int>(i)].toObject()["class"].toString(), "Mesh");
      EXPECT_EQ(objects[static_cast<int>(i)].toObject()["vertices"].toInt(), c.vertices[i]);
      EXPECT_EQ(back[static_cast<int>(i)].VertexCount(), c.vertices[i]);
    }
  }
  const std::string path = m_dir.Path("one_mesh.3dm");
  ASSERT_EQ(Wyr3DM::MeshTo3DM(MakeMesh(), path.c_str(), 3), 1);
  EXPECT_EQ(RhinoClasses(Rhino(path)), std::vector<std::string>{"Mesh"});
}

TEST_F(ConverterTest, PointsAreWrittenAsOneCloudOrAsPoints) {
  const struct {
    int points;
    int cloud_flag;
    std::vector<std::string> classes;
  } cases[] = {
      {5, 1, {"PointCloud"}},
      {5, 0, std::vector<std::string>(5, "Point")},
      {5, 2, std::vector<std::string>(5, "Point")},
      {1, -1, {"Point"}},
      {0, 1, {}},
      {0, 0, {}},
  };
  std::vector<std::string> paths;
  for (const auto& c : cases) {
    paths.push_back(m_dir.Path("points" + std::to_string(paths.size()) + ".3dm"));
    ASSERT_EQ(Wyr3DM::PointsTo3DM(Points(c.points, 1.5), paths.back().c_str(), 3, c.cloud_flag), 1)
        << Wyr3DM::GetError();
  }
  const std::vector<QJsonObject> theirs = DescribeWithRhino3dmChecked(paths);
  ASSERT_EQ(theirs.size(), paths.size());
  for (size_t k = 0; k < paths.size(); k++) {
    const auto& c = cases[k];
    SCOPED_TRACE(std::to_string(c.points) + " points, flag " + std::to_string(c.cloud_flag));
    EXPECT_EQ(RhinoClasses(theirs[k]), c.classes);
    if (c.cloud_flag == 1 && c.points > 0) {
      EXPECT_EQ(theirs[k]["objects"].toArray()[0].toObject()["count"].toInt(), c.points);
    }
    ON_3dPointArray back;
    ASSERT_EQ(Wyr3DM::_3DMToPoints(paths[k].c_str(), back, 0), 1);
    ASSERT_EQ(back.Count(), c.points);
    for (int i = 0; i < c.points; i++) EXPECT_EQ(back[i], Points(c.points, 1.5)[i]);
  }
}

// Lines written alone keep the default domain [0, 1]; among other objects they get [0, length].
// Polylines have one parameter per point.
TEST_F(ConverterTest, LinesAndPolylinesRoundTrip) {
  ON_ClassArray<ON_Line> lines;
  lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0)));
  lines.Append(ON_Line(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 3)));
  const std::string lines_path = m_dir.Path("lines.3dm");
  ASSERT_EQ(Wyr3DM::LinesTo3DM(lines, lines_path.c_str(), 4), 1);
  ON_ClassArray<ON_Polyline> polylines;
  polylines.Append(ON_Polyline(Points(4)));
  polylines.Append(ON_Polyline(Points(2, 5.0)));
  const std::string polylines_path = m_dir.Path("polylines.3dm");
  ASSERT_EQ(Wyr3DM::PolylinesTo3DM(polylines, polylines_path.c_str(), 4), 1);
  ON_3dPointArray no_points;
  ON_ClassArray<ON_Polyline> no_polylines;
  ON_ClassArray<ON_Circle> no_circles;
  ON_ClassArray<ON_Arc> no_arcs;
  ON_ClassArray<ON_NurbsCurve> no_curves;
  ON_ClassArray<ON_Mesh> no_meshes;
  ON_ClassArray<ON_TextEntity2> no_texts;
  const std::string objects_path = m_dir.Path("objects.3dm");
  ASSERT_EQ(Wyr3DM::ObjectsTo3DM(no_points, lines, no_polylines, no_circles, no_arcs, no_curves, no_meshes, no_texts,
                                 objects_path.c_str(), 4),
            1);

  const std::vector<QJsonObject> theirs = DescribeWithRhino3dmChecked({lines_path, objects_path, polylines_path});
  ASSERT_EQ(theirs.size(), 3u);
  const double lengths[2] = {5.0, 2.0};
  for (int i = 0; i < 2; i++) {
    const QJsonObject alone = theirs[0]["objects"].toArray()[i].toObject();
    const QJsonObject among = theirs[1]["objects"].toArray()[i].toObject();
    EXPECT_EQ(alone["class"].toString(), "LineCurve");
    EXPECT_EQ(alone["domain"].toArray(), (QJsonArray{0.0, 1.0}));
    EXPECT_EQ(among["domain"].toArray(), (QJsonArray{0.0, lengths[i]}));
    EXPECT_EQ(alone["end"].toArray(), among["end"].toArray());
    const QJsonObject polyline = theirs[2]["objects"].toArray()[i].toObject();
    EXPECT_EQ(polyline["class"].toString(), "PolylineCurve");
    EXPECT_EQ(polyline["domain"].toArray(), (QJsonArray{0.0, polylines[i].Count() - 1.0}));
  }

  // The readers append to what their arrays held.
  ON_ClassArray<ON_Line> lines_back;
  lines_back.Append(ON_Line(ON_3dPoint(9, 9, 9), ON_3dPoint(8, 8, 8)));
  ASSERT_EQ(Wyr3DM::_3DMToLines(lines_path.c_str(), lines_back), 1);
  ASSERT_EQ(Wyr3DM::_3DMToLines(objects_path.c_str(), lines_back), 1);
  ASSERT_EQ(lines_back.Count(), 5);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(lines_back[1 + i].from, lines[i % 2].from);
    EXPECT_EQ(lines_back[1 + i].to, lines[i % 2].to);
  }
  ON_ClassArray<ON_Polyline> polylines_back;
  polylines_back.Append(ON_Polyline(Points(3)));
  ASSERT_EQ(Wyr3DM::_3DMToPolylines(polylines_path.c_str(), polylines_back), 1);
  ASSERT_EQ(polylines_back.Count(), 3);
  EXPECT_EQ(polylines_back[1].Count(), 4);
  EXPECT_EQ(polylines_back[2][1], ON_3dPoint(1, 2, 5));
}

TEST_F(ConverterTest, ObjectsAreWrittenInTheirOrder) {
  ON_3dPointArray points = Points(2);
  ON_ClassArray<ON_Line> lines;
  lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 2)));
  ON_ClassArray<ON_Polyline> polylines;
  polylines.Append(ON_Polyline(Points(3)));
  ON_ClassArray<ON_Circle> circles;
  circles.Append(ON_Circle(ON_3dPoint(1, 1, 0), 2.0));
  ON_ClassArray<ON_Arc> arcs;
  arcs.Append(ON_Arc(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(2, 0, 0)));
  ON_ClassArray<ON_NurbsCurve> curves;
  curves.Append(MakeRationalCubic());
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(MakeMesh());
  ON_ClassArray<ON_TextEntity2> texts;
  texts.Append(MakeText2());
  const std::string path = m_dir.Path("objects.3dm");
  ASSERT_EQ(Wyr3DM::ObjectsTo3DM(points, lines, polylines, circles, arcs, curves, meshes, texts, path.c_str(), 4), 1);
  const QJsonObject theirs = Rhino(path);
  EXPECT_EQ(RhinoClasses(theirs), (std::vector<std::string>{"Point", "Point", "LineCurve", "PolylineCurve", "ArcCurve",
                                                            "ArcCurve", "NurbsCurve", "Mesh", "Text"}));
  const QJsonArray objects = theirs["objects"].toArray();
  EXPECT_EQ(objects[4].toObject()["domain"].toArray(), (QJsonArray{0.0, 4.0 * ON_PI}));  // the length
  EXPECT_EQ(objects[5].toObject()["end"].toArray(), (QJsonArray{2.0, 0.0, 0.0}));
  for (const QJsonValue& object : objects) EXPECT_EQ(object.toObject()["layer"].toInt(), 0);

  // The curves come back in their NURBS forms, ends where they were; the former ones are gone.
  ON_ClassArray<ON_NurbsCurve> back;
  back.Append(MakeDegree1Curve());
  ASSERT_EQ(Wyr3DM::_3DMToCurves(path.c_str(), back), 1);
  const ON_3dPoint ends[5][2] = {{{0, 0, 0}, {0, 0, 2}}, {{0, 0, 0}, {2, 4, 0}}, {{3, 1, 0}, {3, 1, 0}},
                                 {{0, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {4, 0, 2}}};
  ASSERT_EQ(back.Count(), 5);
  for (int i = 0; i < 5; i++) {
    EXPECT_LT(back[i].PointAtStart().DistanceTo(ends[i][0]), 1e-12) << i;
    EXPECT_LT(back[i].PointAtEnd().DistanceTo(ends[i][1]), 1e-12) << i;
  }
  EXPECT_TRUE(back[2].IsClosed());
  EXPECT_TRUE(back[4].IsRational());
}

// Point objects and (unless only points are asked for) the points of clouds are appended; a text dot
// of version 2, derived from the point class, is not a point.
TEST_F(ConverterTest, PointReaderTakesPointsAndClouds) {
  const ON_Point first(1, 1, 1), second(2, 2, 2);
  ON_PointCloud cloud;
  cloud.m_P = Points(10, 7.0);
  ON_AnnotationTextDot dot;
  dot.point = ON_3dPoint(5, 5, 5);
  dot.m_text = L"dot";
  const std::string path = WriteFile("points.3dm", {&first, &cloud, &dot, &second});
  const struct {
    int points_only;
    int count;
  } cases[] = {{0, 12}, {1, 2}, {2, 2}};
  for (const auto& c : cases) {
    ON_3dPointArray points = Points(3, -1.0);
    ASSERT_EQ(Wyr3DM::_3DMToPoints(path.c_str(), points, c.points_only), 1);
    ASSERT_EQ(points.Count(), 3 + c.count) << c.points_only;
    EXPECT_EQ(points[2], ON_3dPoint(2, 4, -1));
    EXPECT_EQ(points[3], first.point);
    EXPECT_EQ(points[points.Count() - 1], second.point);
    if (c.points_only == 0) {
      EXPECT_EQ(points[13], ON_3dPoint(9, 18, 7));
    }
  }
}

TEST_F(ConverterTest, PolylineReaderTakesDegree1NurbsCurves) {
  const ON_NurbsCurve cubic = MakeRationalCubic(), degree1 = MakeDegree1Curve();
  const ON_PolylineCurve polyline = MakePolylineCurve();
  const ON_LineCurve line(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
  const std::string path = WriteFile("curves.3dm", {&cubic, &degree1, &line, &polyline});
  ON_ClassArray<ON_Polyline> polylines;
  ASSERT_EQ(Wyr3DM::_3DMToPolylines(path.c_str(), polylines), 1);
  ASSERT_EQ(polylines.Count(), 2);
  ASSERT_EQ(polylines[0].Count(), 4);
  for (int i = 0; i < 4; i++) {
    ON_3dPoint cv;
    degree1.GetCV(i, cv);
    EXPECT_EQ(polylines[0][i], cv);
  }
  EXPECT_EQ(polylines[1].Count(), 3);
  EXPECT_EQ(polylines[1][2], ON_3dPoint(1, 2, 0));
}

TEST_F(ConverterTest, CurveReaderTakesEveryCurveClassAsNurbs) {
  const ON_LineCurve line(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
  const ON_ArcCurve arc = MakeArcCurve();
  const ON_PolylineCurve polyline = MakePolylineCurve();
  const ON_PolyCurve poly = MakePolyCurve();
  const ON_Point point(1, 1, 1);
  const ON_Mesh mesh = MakeMesh();
  const std::string path = WriteFile("curves.3dm", {&line, &point, &arc, &mesh, &polyline, &poly});
  ON_ClassArray<ON_NurbsCurve> curves;
  for (int i = 0; i < 4; i++) curves.Append(MakeRationalCubic());
  ASSERT_EQ(Wyr3DM::_3DMToCurves(path.c_str(), curves), 1);
  const ON_Curve* written[] = {&line, &arc, &polyline, &poly};
  ASSERT_EQ(curves.Count(), 4);
  for (int i = 0; i < 4; i++) {
    EXPECT_LT(curves[i].PointAtStart().DistanceTo(written[i]->PointAtStart()), 1e-12) << i;
    EXPECT_LT(curves[i].PointAtEnd().DistanceTo(written[i]->PointAtEnd()), 1e-12) << i;
    EXPECT_EQ(curves[i].Domain(), written[i]->Domain()) << i;
  }
  EXPECT_TRUE(curves[1].IsRational());
}

// The mesh readers take meshes of derived classes too and read while a read session is open; the
// single-mesh form replaces the caller's mesh with a file's only mesh and appends several.
TEST_F(ConverterTest, MeshReaders) {
  const ON_Mesh plain = MakeMesh();
  const TestDerivedMesh derived(MakeMesh(10.0));
  const ON_Point point(1, 1, 1);
  const std::string two = WriteFile("two.3dm", {&plain, &point, &derived});
  const std::string one = WriteFile("one.3dm", {&point, &derived});
  const std::string none = WriteFile("none.3dm", {&point});
  ON_3dmProperties properties;
  ASSERT_EQ(Wyr3DM::ReadStart(DataFile("v2_23_points.3dm").c_str(), properties), 1);

  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(MakeMesh());
  ASSERT_EQ(Wyr3DM::_3DMToMesh(two.c_str(), meshes), 1);
  ASSERT_EQ(meshes.Count(), 2);
  EXPECT_EQ(meshes[1].m_V[0], ON_3fPoint(10, 0, 0));
  ASSERT_EQ(Wyr3DM::_3DMToMesh(none.c_str(), meshes), 1);
  EXPECT_EQ(meshes.Count(), 0);

  const struct {
    std::string path;
    int vertices, faces;
  } cases[] = {{two, 3 + 10, 1 + 4}, {one, 5, 2}, {none, 3, 1}};
  for (const auto& c : cases) {
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    ASSERT_EQ(Wyr3DM::_3DMToMesh(c.path.c_str(), mesh), 1) << c.path;
    EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.path;
    EXPECT_EQ(mesh.FaceCount(), c.faces) << c.path;
    EXPECT_TRUE(mesh.IsValid()) << c.path;
  }
  EXPECT_EQ(Wyr3DM::ReadGetObjectTableSize(), 23);
}

// Points, curves, breps and meshes of exactly those classes replace what the four outputs held;
// derived classes (a version 2 text dot is a point, the test's mesh class) and surfaces are skipped.
TEST_F(ConverterTest, ObjectReaderTakesPointsCurvesBrepsAndMeshes) {
  const ON_Point point(1, 2, 3);
  ON_PointCloud cloud;
  cloud.m_P = Points(4);
  ON_AnnotationTextDot dot;
  dot.point = ON_3dPoint(5, 5, 5);
  dot.m_text = L"dot";
  const ON_LineCurve line(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
  const ON_ArcCurve arc = MakeArcCurve();
  const ON_NurbsCurve cubic = MakeRationalCubic();
  const ON_Brep brep = MakeBrep();
  const ON_Mesh mesh = MakeMesh();
  const TestDerivedMesh derived(MakeMesh(10.0));
  const ON_PlaneSurface plane = MakePlaneSurface();
  const std::string path =
      WriteFile("objects.3dm", {&point, &cloud, &dot, &line, &brep, &derived, &arc, &plane, &mesh, &cubic});

  ON_3dPointArray points = Points(3);
  ON_ClassArray<ON_NurbsCurve> curves;
  curves.Append(cubic);
  ON_ClassArray<ON_Brep> breps;
  breps.Append(brep);
  breps.Append(brep);
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(derived);
  ASSERT_EQ(Wyr3DM::_3DMToObjects(path.c_str(), points, curves, breps, meshes), 1);
  ASSERT_EQ(points.Count(), 1);
  EXPECT_EQ(points[0], point.point);
  ASSERT_EQ(curves.Count(), 3);
  EXPECT_EQ(curves[0].PointAtEnd(), ON_3dPoint(1, 0, 0));
  EXPECT_LT(curves[1].PointAtEnd().DistanceTo(arc.PointAtEnd()), 1e-12);
  EXPECT_EQ(Fingerprint(curves[2]), Fingerprint(cubic));
  ASSERT_EQ(breps.Count(), 1);
  EXPECT_EQ(breps[0].m_F.Count(), brep.m_F.Count());
  EXPECT_TRUE(breps[0].IsValid());
  ASSERT_EQ(meshes.Count(), 1);
  EXPECT_EQ(meshes[0].m_V[0], ON_3fPoint(0, 0, 0));

  // A file without any of them empties all four.
  const std::string empty = WriteFile("nothing.3dm", {&plane});
  ASSERT_EQ(Wyr3DM::_3DMToObjects(empty.c_str(), points, curves, breps, meshes), 1);
  EXPECT_EQ(points.Count() + curves.Count() + breps.Count() + meshes.Count(), 0);
}

TEST_F(ConverterTest, WritersRunTheirOwnSessions) {
  const ON_Point point(1, 2, 3);
  for (int i = 0; i < 2; i++) {
    const std::string path = m_dir.Path("geometry" + std::to_string(i) + ".3dm");
    ASSERT_EQ(Wyr3DM::GeometryTo3DM(&point, path.c_str(), 4), 1);
    EXPECT_EQ(RhinoClasses(Rhino(path)), std::vector<std::string>{"Point"});
  }
  // Nothing to write is a failure, and no file.
  const std::string nothing = m_dir.Path("nothing.3dm");
  Wyr3DM::SetError("%s", "before");
  EXPECT_EQ(Wyr3DM::GeometryTo3DM(nullptr, nothing.c_str(), 4), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "Unable to write object");
  EXPECT_FALSE(std::filesystem::exists(nothing));
  ASSERT_EQ(Wyr3DM::WriteStart(), 1);
  EXPECT_EQ(Wyr3DM::WriteEnd(m_dir.Path("after.3dm").c_str(), 4, nullptr), 1);
}

// Every writer, with one object to write, into the given path.
std::vector<std::pair<const char*, std::function<int(const std::string&)>>> Writers() {
  static const ON_Point point(1, 2, 3);
  return {
      {"GeometryTo3DM", [](const std::string& p) { return Wyr3DM::GeometryTo3DM(&point, p.c_str(), 4); }},
      {"MeshTo3DM", [](const std::string& p) { return Wyr3DM::MeshTo3DM(MakeMesh(), p.c_str(), 4); }},
      {"MeshTo3DM array",
       [](const std::string& p) {
         ON_ClassArray<ON_Mesh> meshes;
         meshes.Append(MakeMesh());
         meshes.Append(MakeMesh(1));
         return Wyr3DM::MeshTo3DM(meshes, p.c_str(), 0, 4);
       }},
      {"PointsTo3DM", [](const std::string& p) { return Wyr3DM::PointsTo3DM(Points(3), p.c_str(), 4, 1); }},
      {"LinesTo3DM",
       [](const std::string& p) {
         ON_ClassArray<ON_Line> lines;
         lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
         return Wyr3DM::LinesTo3DM(lines, p.c_str(), 4);
       }},
      {"PolylinesTo3DM",
       [](const std::string& p) {
         ON_ClassArray<ON_Polyline> polylines;
         polylines.Append(ON_Polyline(Points(3)));
         return Wyr3DM::PolylinesTo3DM(polylines, p.c_str(), 4);
       }},
      {"ObjectsTo3DM",
       [](const std::string& p) {
         ON_3dPointArray points = Points(1);
         ON_ClassArray<ON_Line> lines;
         ON_ClassArray<ON_Polyline> polylines;
         ON_ClassArray<ON_Circle> circles;
         ON_ClassArray<ON_Arc> arcs;
         ON_ClassArray<ON_NurbsCurve> curves;
         ON_ClassArray<ON_Mesh> meshes;
         ON_ClassArray<ON_TextEntity2> texts;
         return Wyr3DM::ObjectsTo3DM(points, lines, polylines, circles, arcs, curves, meshes, texts, p.c_str(), 4);
       }},
  };
}

// A writer fails without touching a write session a caller holds open, and fails with the text when
// the file cannot be written.
TEST_F(ConverterTest, WritersFailWhileASessionIsOpenAndOnUnwritablePaths) {
  for (const auto& [name, write] : Writers()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Wyr3DM::WriteStart(), 1);
    const ON_Point mine(7, 7, 7);
    ASSERT_EQ(Wyr3DM::WriteObject(&mine, nullptr), 1);
    const std::string refused = m_dir.Path("refused.3dm");
    EXPECT_EQ(write(refused), 0);
    EXPECT_EQ(Wyr3DM::GetError(), "A 3DM write process is already active");
    EXPECT_FALSE(std::filesystem::exists(refused));
    const std::string mine_path = m_dir.Path("mine.3dm");
    ASSERT_EQ(Wyr3DM::WriteEnd(mine_path.c_str(), 4, nullptr), 1);
    ON_3dPointArray mine_back;
    ASSERT_EQ(Wyr3DM::_3DMToPoints(mine_path.c_str(), mine_back, 0), 1);
    ASSERT_EQ(mine_back.Count(), 1);
    EXPECT_EQ(mine_back[0], mine.point);

    for (const std::string& path : {m_dir.Path("missing/file.3dm"), special_files::FullDeviceIn(m_dir.Path())}) {
      Wyr3DM::SetError("%s", "before");
      EXPECT_EQ(write(path), 0) << path;
      EXPECT_EQ(Wyr3DM::GetError(), "Unable to write to 3DM file") << path;
    }
    ASSERT_EQ(write(m_dir.Path("works.3dm")), 1);
  }
}

// Every session reader, reading the path into outputs it reports the sizes of.
struct SessionReader {
  const char* name;
  std::function<int(const std::string&, std::vector<int>& sizes)> read;
};

std::vector<SessionReader> SessionReaders() {
  return {
      {"_3DMToPoints",
       [](const std::string& p, std::vector<int>& sizes) {
         ON_3dPointArray points = Points(2);
         const int rc = Wyr3DM::_3DMToPoints(p.c_str(), points, 0);
         sizes = {points.Count()};
         return rc;
       }},
      {"_3DMToLines",
       [](const std::string& p, std::vector<int>& sizes) {
         ON_ClassArray<ON_Line> lines;
         lines.AppendNew();
         const int rc = Wyr3DM::_3DMToLines(p.c_str(), lines);
         sizes = {lines.Count()};
         return rc;
       }},
      {"_3DMToPolylines",
       [](const std::string& p, std::vector<int>& sizes) {
         ON_ClassArray<ON_Polyline> polylines;
         polylines.AppendNew();
         const int rc = Wyr3DM::_3DMToPolylines(p.c_str(), polylines);
         sizes = {polylines.Count()};
         return rc;
       }},
      {"_3DMToCurves",
       [](const std::string& p, std::vector<int>& sizes) {
         ON_ClassArray<ON_NurbsCurve> curves;
         curves.Append(MakeRationalCubic());
         const int rc = Wyr3DM::_3DMToCurves(p.c_str(), curves);
         sizes = {curves.Count()};
         return rc;
       }},
      {"_3DMToObjects",
       [](const std::string& p, std::vector<int>& sizes) {
         ON_3dPointArray points = Points(1);
         ON_ClassArray<ON_NurbsCurve> curves;
         curves.Append(MakeRationalCubic());
         ON_ClassArray<ON_Brep> breps;
         breps.AppendNew();
         ON_ClassArray<ON_Mesh> meshes;
         meshes.Append(MakeMesh());
         const int rc = Wyr3DM::_3DMToObjects(p.c_str(), points, curves, breps, meshes);
         sizes = {points.Count(), curves.Count(), breps.Count(), meshes.Count()};
         return rc;
       }},
      {"Get3DMProperties",
       [](const std::string& p, std::vector<int>& sizes) {
         ON_3dmProperties properties;
         properties.m_RevisionHistory.m_revision_count = 77;
         const int rc = Wyr3DM::Get3DMProperties(p.c_str(), properties);
         sizes = {properties.m_RevisionHistory.m_revision_count};
         return rc;
       }},
  };
}

// A session reader fails without touching a read session a caller holds open, fails with the read
// session's text on a file it cannot read, and leaves its outputs as they were in both cases.
TEST_F(ConverterTest, SessionReadersFailWhileASessionIsOpenAndOnUnreadableFiles) {
  m_dir.Write("text.3dm", "not a 3DM file\n");
  for (const SessionReader& reader : SessionReaders()) {
    SCOPED_TRACE(reader.name);
    std::vector<int> before, after;
    reader.read(m_dir.Path("missing.3dm"), before);  // the sizes the outputs start with
    ON_3dmProperties properties;
    ASSERT_EQ(Wyr3DM::ReadStart(DataFile("v3_my_curves.3dm").c_str(), properties), 1);
    const CString first_class = Wyr3DM::ReadGetObjectClassName(0);
    EXPECT_EQ(reader.read(DataFile("v2_23_points.3dm"), after), 0);
    EXPECT_EQ(Wyr3DM::GetError(), "Wyr3DM::ReadStart(): A read is already active");
    EXPECT_EQ(after, before);
    EXPECT_EQ(Wyr3DM::ReadGetObjectTableSize(), 4);
    EXPECT_EQ(Wyr3DM::ReadGetObjectClassName(0), first_class);
    Wyr3DM::ReadEnd();

    for (const std::string& path : {m_dir.Path("missing.3dm"), m_dir.Path("text.3dm")}) {
      Wyr3DM::SetError("%s", "before");
      EXPECT_EQ(reader.read(path, after), 0);
      EXPECT_EQ(Wyr3DM::GetError(), "Unable to read file");
      EXPECT_EQ(after, before);
    }
    // A reader closes its own session.
    ASSERT_EQ(reader.read(DataFile("v3_my_curves.3dm"), after), 1);
    ASSERT_EQ(Wyr3DM::ReadStart(DataFile("v2_23_points.3dm").c_str(), properties), 1);
    Wyr3DM::ReadEnd();
  }
  for (const std::string& path : {m_dir.Path("missing.3dm"), m_dir.Path("text.3dm")}) {
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(MakeMesh());
    ON_Mesh mesh = MakeMesh();
    Wyr3DM::SetError("%s", "before");
    EXPECT_EQ(Wyr3DM::_3DMToMesh(path.c_str(), meshes), 0);
    EXPECT_EQ(Wyr3DM::GetError(), "Unable to read 3DM file");
    EXPECT_EQ(Wyr3DM::_3DMToMesh(path.c_str(), mesh), 0);
    EXPECT_EQ(meshes.Count(), 1);
    EXPECT_EQ(mesh.VertexCount(), 5);
  }
}

// The properties of a file, with no session left open.
TEST_F(ConverterTest, PropertiesOfAFile) {
  const std::string path = DataFile("v3_my_points.3dm");
  ON_3dmProperties properties;
  ASSERT_EQ(Wyr3DM::Get3DMProperties(path.c_str(), properties), 1);
  const QJsonObject theirs = Rhino(path);
  EXPECT_EQ(QString::fromStdString(ON_String(properties.m_Application.m_application_name).Array()),
            theirs["application"].toString());
  EXPECT_EQ(QString::fromStdString(ON_String(properties.m_RevisionHistory.m_sCreatedBy).Array()),
            theirs["createdBy"].toString());
  EXPECT_EQ(Wyr3DM::ReadGetObjectTableSize(), 0);
  ASSERT_EQ(Wyr3DM::ReadStart(path.c_str(), properties), 1);
}

}  // namespace
