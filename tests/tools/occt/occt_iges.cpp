// An independent IGES reader and writer for the tests, on Open CASCADE:
//   occt_iges read FILE          reads FILE and prints the geometry it finds
//   occt_iges write MODE FILE    writes a fixed set of shapes (MODE faces or brep) and prints them
//   occt_iges area FILE          reads FILE and prints the area of each face it makes
// The geometry is printed as sample points, one block per face, free edge or free vertex:
//   FACE / EDGE / VERTEX, then "P x y z" lines, then END.
// The areas: "FACES n", "AREA total" and "MESHAREA total", then one "FACEAREA a m" line per face
// in the order of the shapes: a by BRepGProp's adaptive integration, m the area of a fine mesh of
// the face (BRepMesh), a second figure where the integration is unsure. A face that cannot be
// meshed has m = -1, is counted under "UNMESHED n", and adds a to the mesh total. Faces on
// unbounded surfaces (no finite bounds) are counted under "UNBOUNDED n" instead.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopLoc_Location.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void PrintPoint(const gp_Pnt& p) { std::printf("P %.12g %.12g %.12g\n", p.X(), p.Y(), p.Z()); }

// Bounds beyond this are those of unbounded surfaces: such faces are not sampled.
constexpr double kHuge = 1e6;

bool IsUnbounded(const TopoDS_Face& face) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  return std::fabs(u0) > kHuge || std::fabs(u1) > kHuge || std::fabs(v0) > kHuge || std::fabs(v1) > kHuge;
}

void DumpFace(const TopoDS_Face& face) {
  if (IsUnbounded(face)) return;
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  BRepAdaptor_Surface surface(face, false);  // the underlying surface: samples of the parameter box
  std::printf("FACE\n");
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) PrintPoint(surface.Value(u0 + (u1 - u0) * i / 4.0, v0 + (v1 - v0) * j / 4.0));
  std::printf("END\n");
}

void DumpEdge(const TopoDS_Edge& edge) {
  if (BRep_Tool::Degenerated(edge)) return;
  BRepAdaptor_Curve curve(edge);
  const double t0 = curve.FirstParameter(), t1 = curve.LastParameter();
  if (std::fabs(t0) > kHuge || std::fabs(t1) > kHuge) return;
  std::printf("EDGE\n");
  for (int i = 0; i <= 8; ++i) PrintPoint(curve.Value(t0 + (t1 - t0) * i / 8.0));
  std::printf("END\n");
}

// Faces; edges that belong to no face; vertices that belong to no edge.
void Dump(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape faceEdges, edgeVertices;
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
    DumpFace(TopoDS::Face(f.Current()));
    TopExp::MapShapes(f.Current(), TopAbs_EDGE, faceEdges);
  }
  for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
    TopExp::MapShapes(e.Current(), TopAbs_VERTEX, edgeVertices);
    if (!faceEdges.Contains(e.Current())) DumpEdge(TopoDS::Edge(e.Current()));
  }
  for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next()) {
    if (edgeVertices.Contains(v.Current())) continue;
    std::printf("VERTEX\n");
    PrintPoint(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())));
    std::printf("END\n");
  }
}

bool Transfer(const char* path, IGESControl_Reader& reader) {
  IGESControl_Controller::Init();
  if (reader.ReadFile(path) != IFSelect_RetDone) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return false;
  }
  reader.TransferRoots();
  return true;
}

int Read(const char* path) {
  IGESControl_Reader reader;
  if (!Transfer(path, reader)) return 1;
  std::printf("SHAPES %d\n", reader.NbShapes());
  for (int i = 1; i <= reader.NbShapes(); ++i) Dump(reader.Shape(i));
  return 0;
}

// The area of a mesh of the face fine enough for about five significant digits; -1 when the face
// cannot be meshed.
double MeshArea(const TopoDS_Face& face, double area) {
  try {
    BRepMesh_IncrementalMesh mesh(face, 1e-4 * std::sqrt(std::fabs(area)), false, 0.2);
  } catch (const Standard_Failure&) {
    return -1.0;
  }
  TopLoc_Location location;
  const Handle(Poly_Triangulation) triangles = BRep_Tool::Triangulation(face, location);
  double sum = 0.0;
  if (triangles.IsNull()) return -1.0;
  for (int k = 1; k <= triangles->NbTriangles(); ++k) {
    int n1 = 0, n2 = 0, n3 = 0;
    triangles->Triangle(k).Get(n1, n2, n3);
    const gp_Pnt p1 = triangles->Node(n1), p2 = triangles->Node(n2), p3 = triangles->Node(n3);
    sum += 0.5 * gp_Vec(p1, p2).Crossed(gp_Vec(p1, p3)).Magnitude();
  }
  return sum;
}

// The area of every face, by the adaptive integration of BRepGProp and by a mesh.
int Area(const char* path) {
  IGESControl_Reader reader;
  if (!Transfer(path, reader)) return 1;
  std::vector<double> areas, meshAreas;
  int unbounded = 0;
  for (int i = 1; i <= reader.NbShapes(); ++i) {
    for (TopExp_Explorer f(reader.Shape(i), TopAbs_FACE); f.More(); f.Next()) {
      const TopoDS_Face& face = TopoDS::Face(f.Current());
      if (IsUnbounded(face)) {
        ++unbounded;
        continue;
      }
      GProp_GProps properties;
      BRepGProp::SurfaceProperties(face, properties, 1e-7);
      areas.push_back(properties.Mass());
      meshAreas.push_back(MeshArea(face, properties.Mass()));
    }
  }
  // Faces that cannot be meshed count with their integrated area in the mesh total.
  double total = 0.0, meshTotal = 0.0;
  int unmeshed = 0;
  for (size_t k = 0; k < areas.size(); ++k) {
    total += areas[k];
    meshTotal += meshAreas[k] >= 0.0 ? meshAreas[k] : areas[k];
    unmeshed += meshAreas[k] >= 0.0 ? 0 : 1;
  }
  std::printf("FACES %d\nUNBOUNDED %d\nAREA %.12g\nMESHAREA %.12g\nUNMESHED %d\n", static_cast<int>(areas.size()),
              unbounded, total, meshTotal, unmeshed);
  for (size_t k = 0; k < areas.size(); ++k) std::printf("FACEAREA %.12g %.12g\n", areas[k], meshAreas[k]);
  return 0;
}

// The shapes written: five solids of the analytic surfaces and free curves of each kind.
TopoDS_Shape TestShapes() {
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  builder.Add(compound, BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 20, 30).Shape());
  builder.Add(compound, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 0, 0), gp_Dir(0, 0, 1)), 3, 7).Shape());
  builder.Add(compound, BRepPrimAPI_MakeSphere(gp_Pnt(40, 0, 0), 4).Shape());
  builder.Add(compound, BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(60, 0, 0), gp_Dir(0, 1, 1)), 3, 1, 5).Shape());
  builder.Add(compound, BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(80, 0, 0), gp_Dir(1, 0, 0)), 5, 1).Shape());
  builder.Add(compound, BRepBuilderAPI_MakeEdge(gp_Pnt(0, -10, 0), gp_Pnt(10, -12, 3)).Edge());
  const gp_Circ circle(gp_Ax2(gp_Pnt(20, -10, 1), gp_Dir(0, 0, 1)), 2.5);
  builder.Add(compound, BRepBuilderAPI_MakeEdge(circle).Edge());
  builder.Add(compound, BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(circle, 0.3, 2.1, true).Value()).Edge());
  const gp_Elips ellipse(gp_Ax2(gp_Pnt(40, -10, 2), gp_Dir(0, 0, 1), gp_Dir(1, 1, 0)), 4, 1.5);
  builder.Add(compound, BRepBuilderAPI_MakeEdge(GC_MakeArcOfEllipse(ellipse, 0.2, 2.5, true).Value()).Edge());
  TColgp_Array1OfPnt poles(1, 5);
  const double xyz[5][3] = {{50, -10, 0}, {52, -8, 1}, {55, -12, 2}, {57, -9, 0}, {60, -10, 1}};
  for (int i = 0; i < 5; ++i) poles.SetValue(i + 1, gp_Pnt(xyz[i][0], xyz[i][1], xyz[i][2]));
  TColStd_Array1OfReal weights(1, 5);
  const double w[5] = {1, 0.5, 2, 1, 1};
  for (int i = 0; i < 5; ++i) weights.SetValue(i + 1, w[i]);
  TColStd_Array1OfReal knots(1, 3);
  knots.SetValue(1, 0.0);
  knots.SetValue(2, 0.4);
  knots.SetValue(3, 1.0);
  TColStd_Array1OfInteger multiplicities(1, 3);
  multiplicities.SetValue(1, 4);
  multiplicities.SetValue(2, 1);
  multiplicities.SetValue(3, 4);
  Handle(Geom_BSplineCurve) spline = new Geom_BSplineCurve(poles, weights, knots, multiplicities, 3);
  builder.Add(compound, BRepBuilderAPI_MakeEdge(spline).Edge());
  builder.Add(compound, BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex());
  return compound;
}

int Write(const char* mode, const char* path) {
  IGESControl_Controller::Init();
  const int brep = std::strcmp(mode, "brep") == 0 ? 1 : 0;
  Interface_Static::SetIVal("write.iges.brep.mode", brep);
  IGESControl_Writer writer("MM", brep);
  const TopoDS_Shape shapes = TestShapes();
  writer.AddShape(shapes);
  writer.ComputeModel();
  if (!writer.Write(path)) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  Dump(shapes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "area") == 0) return Area(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
  std::fprintf(stderr, "usage: occt_iges read FILE | occt_iges area FILE | occt_iges write faces|brep FILE\n");
  return 2;
}
