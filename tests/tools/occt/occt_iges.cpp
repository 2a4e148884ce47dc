// An independent IGES reader and writer for the tests, on Open CASCADE:
//   occt_iges read FILE          reads FILE and prints the geometry it finds
//   occt_iges write MODE FILE    writes a fixed set of shapes (MODE faces or brep) and prints them
// The geometry is printed as sample points, one block per face, free edge or free vertex:
//   FACE / EDGE / VERTEX, then "P x y z" lines, then END.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintPoint(const gp_Pnt& p) { std::printf("P %.12g %.12g %.12g\n", p.X(), p.Y(), p.Z()); }

// Bounds beyond this are those of unbounded surfaces: such faces are not sampled.
constexpr double kHuge = 1e6;

void DumpFace(const TopoDS_Face& face) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  if (std::fabs(u0) > kHuge || std::fabs(u1) > kHuge || std::fabs(v0) > kHuge || std::fabs(v1) > kHuge) return;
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

int Read(const char* path) {
  IGESControl_Controller::Init();
  IGESControl_Reader reader;
  if (reader.ReadFile(path) != IFSelect_RetDone) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 1;
  }
  reader.TransferRoots();
  std::printf("SHAPES %d\n", reader.NbShapes());
  for (int i = 1; i <= reader.NbShapes(); ++i) Dump(reader.Shape(i));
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
  if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
  std::fprintf(stderr, "usage: occt_iges read FILE | occt_iges write faces|brep FILE\n");
  return 2;
}
