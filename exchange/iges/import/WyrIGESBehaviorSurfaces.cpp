// The surface, plane and structure converters of the IGES import: plane (108), parametric spline
// surface (114), ruled surface (118), surface of revolution (120), tabulated cylinder (122),
// transformation matrix (124), rational B-spline surface (128), offset surface (140), the analytic
// surfaces (190-198), general note (212), subfigure definition (308), colour definition (314) and
// singular subfigure instance (408).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "CParam_108.h"
#include "CParam_114.h"
#include "CParam_118.h"
#include "CParam_120.h"
#include "CParam_122.h"
#include "CParam_124.h"
#include "CParam_128.h"
#include "CParam_140.h"
#include "CParam_142.h"
#include "CParam_143.h"
#include "CParam_144.h"
#include "CParam_190.h"
#include "CParam_192.h"
#include "CParam_194.h"
#include "CParam_196.h"
#include "CParam_198.h"
#include "CParam_212.h"
#include "CParam_308.h"
#include "CParam_314.h"
#include "CParam_408.h"
#include "WyrDriver.h"
#include "WyrIGESBehavior.h"
#include "WyrIGESCurveBuilders.h"
#include "WyrIGESEntity.h"
#include "WyrIGESOffsetSurface.h"
#include "WyrIGESSplineParts.h"
#include "WyrIGESSurfaceBuilders.h"
#include "WyrIGESTransformation.h"
#include "WyrONGroup.h"
#include "WyrReader.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_brep.h"
#include "opennurbs_curveproxy.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_revsurface.h"
#include "opennurbs_sumsurface.h"
#include "opennurbs_xform.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

int OwnerForm(const CParam_* block) { return block->GetOwner() ? block->GetOwner()->GetForm() : 0; }

}  // namespace

// Plane (108) ---------------------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertPlane(CParam_108* block) {
  if (OwnerForm(block) != 1 || block->PTR() <= 0) {
    // The trimmed surfaces built on an unbounded plane give it its extent (their boundaries'):
    // the entity itself stands for nothing, like a matrix or a colour definition.
    if (IsTrimmedSurfaceBase(block->GetOwner())) return new WyrONGroup;
    Error("Entity::108 only bounded planes could be processed");
    return nullptr;
  }
  std::unique_ptr<ON_PlaneSurface> plane(
      CreatePlaneSurface(ON_3dPoint(block->X(), block->Y(), block->Z()), ON_3dVector(block->A(), block->B(), block->C())));
  if (!plane) {
    Error("Can not make plane by OpenNURBS");
    return nullptr;
  }
  WyrIGESEntity* boundaryEntry = EntityAtPointer(block->PTR());
  if (!boundaryEntry) {
    Error("Can not get curve-entity for boundary of the entity::108");
    return nullptr;
  }
  int boundaryIndex = -1;
  const ON_Curve* boundary = ON_Curve::Cast(ConvertEntity(boundaryEntry, &boundaryIndex));
  if (!boundary) {
    Error("Curve-entity for boundary of the entity::108 is not curve");
    return nullptr;
  }
  MarkUsed(boundaryIndex);
  ON_Brep* brep = CreatePlanarBrep(plane.get(), boundary);
  if (!brep) Error("Can not make face by OpenNURBS");
  return OnlyValidBreps(brep, 108);
}

bool WyrIGESBehavior::IsUnboundedPlane(int pointer) const {
  const WyrIGESEntity* entry = EntityAtPointer(pointer);
  const auto* plane = entry ? dynamic_cast<const CParam_108*>(entry->GetParameters()) : nullptr;
  return plane && (entry->GetForm() != 1 || plane->PTR() <= 0);
}

bool WyrIGESBehavior::IsTrimmedSurfaceBase(const WyrIGESEntity* entry) {
  if (!m_trimmedSurfaceBasesFound) {
    m_trimmedSurfaceBasesFound = true;
    WyrReader* reader = m_driver ? m_driver->GetReader() : nullptr;
    for (int i = 0; reader && i < reader->GetEntityCount(); ++i) {
      int index = i;
      const auto* user = dynamic_cast<const WyrIGESEntity*>(reader->GetEntity(&index));
      const CParam_* parameters = user ? user->GetParameters() : nullptr;
      int surface = 0;
      if (const auto* curveOnSurface = dynamic_cast<const CParam_142*>(parameters)) surface = curveOnSurface->SPTR();
      else if (const auto* bounded = dynamic_cast<const CParam_143*>(parameters)) surface = bounded->SPTR();
      else if (const auto* trimmed = dynamic_cast<const CParam_144*>(parameters)) surface = trimmed->PTS();
      if (const WyrIGESEntity* base = surface > 0 ? EntityAtPointer(surface) : nullptr)
        m_trimmedSurfaceBases.insert(base);
    }
  }
  return entry && m_trimmedSurfaceBases.count(entry) > 0;
}

bool WyrIGESBehavior::UnboundedPlane(int pointer, ON_Plane& plane) {
  WyrIGESEntity* entry = EntityAtPointer(pointer);
  const auto* block = entry ? dynamic_cast<const CParam_108*>(entry->GetParameters()) : nullptr;
  if (!block) return false;
  ON_3dVector normal(block->A(), block->B(), block->C());
  const double length = normal.Length();
  if (!(length > DBL_MIN)) return false;
  normal = normal / length;
  plane = ON_Plane(ON_3dPoint(block->D() / length * normal), normal);
  WyrIGESTransformation transformation;
  if (transformation.Prepare(m_driver, entry) < 0) return false;
  return !transformation.IsActive() || plane.Transform(transformation.GetXform());
}

ON_PlaneSurface* WyrIGESBehavior::UnboundedPlaneSurface(int pointer, const ON_BoundingBox& box) {
  ON_Plane plane;
  return UnboundedPlane(pointer, plane) ? CreatePlaneSurfaceOver(plane, box) : nullptr;
}

// Ruled surface (118) -------------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertRuledSurface(CParam_118* block) {
  if (block->DIRFLG() != 0) {
    Error("Now Entity::118(dirFlag != 0) does not support");
    return nullptr;
  }
  int index1 = -1, index2 = -1;
  ON_Object* object1 =
      FetchEntity(block->DE1(), "Can not get obj1-entity of entity::118", "Obj1-entity of entity::118 is not OpenNURBS", &index1);
  if (!object1) return nullptr;
  ON_Object* object2 =
      FetchEntity(block->DE2(), "Can not get obj2-entity of entity::118", "Obj2-entity of entity::118 is not OpenNURBS", &index2);
  if (!object2) return nullptr;
  const ON_Curve* curve1 = ON_Curve::Cast(object1);
  const ON_Curve* curve2 = ON_Curve::Cast(object2);
  if (!curve1 || !curve2) {
    Error("Now Entity::118 does not supports points");
    return nullptr;
  }
  // The ruling joins equal normalised parameters: both curves seen on [0, 1].
  ON_CurveProxy proxy1(curve1);
  ON_CurveProxy proxy2(curve2);
  proxy1.SetDomain(0.0, 1.0);
  proxy2.SetDomain(0.0, 1.0);
  std::unique_ptr<ON_NurbsSurface> surface(ON_NurbsSurface::New());
  if (!surface->CreateRuledSurface(proxy1, proxy2, nullptr, nullptr)) {
    Error("Can not create ruled surface for Entity::118");
    return nullptr;
  }
  MarkUsed(index1);
  MarkUsed(index2);
  surface->SetDomain(0, 0.0, 1.0);
  surface->SetDomain(1, 0.0, 1.0);
  return surface.release();
}

// Surface of revolution (120) -------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertSurfaceOfRevolution(CParam_120* block) {
  int axisIndex = -1, generatrixIndex = -1;
  ON_Object* axisObject = FetchEntity(block->L(), "Can not get axis-entity of entity::120",
                                      "Axis-entity of entity::120 is not OpenNURBS", &axisIndex);
  if (!axisObject) return nullptr;
  const ON_LineCurve* axis = ON_LineCurve::Cast(axisObject);
  if (!axis) {
    Error("Axis-entity of entity::120 is not ON_LineCurve object");
    return nullptr;
  }
  ON_Object* generatrixObject = FetchEntity(block->C(), "Can not get generatix-entity of entity::120",
                                            "Geneartix-entity of entity::120 is not OpenNURBS", &generatrixIndex);
  if (!generatrixObject) return nullptr;
  const ON_Curve* generatrix = ON_Curve::Cast(generatrixObject);
  if (!generatrix) {
    Error("Generatix-entity of entity::120 is not ON_Curve object");
    return nullptr;
  }
  // Always the full turn: u runs along the generatrix, v around the axis (SA and TA are not used).
  ON_RevSurface* surface = CreateRevSurface(axis, generatrix, 0.0, kTwoPi, true);
  if (!surface) {
    Error("Can not make rev-surface by OpenNURBS");
    return nullptr;
  }
  const ON_Interval domain = generatrix->Domain();
  surface->SetDomain(0, domain[0], domain[1]);
  MarkUsed(axisIndex);
  MarkUsed(generatrixIndex);
  return surface;
}

// Tabulated cylinder (122) -----------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertTabulatedCylinder(CParam_122* block) {
  int directrixIndex = -1;
  ON_Object* object = FetchEntity(block->DE(), "Can not get directix-entity of entity::122",
                                  "Directix-entity of entity::122 is not OpenNURBS", &directrixIndex);
  if (!object) return nullptr;
  const ON_Curve* directrix = ON_Curve::Cast(object);
  if (!directrix) {
    Error("Directix-entity of entity::122 is not ON_Curve object");
    return nullptr;
  }
  const ON_3dVector extrusion = ON_3dPoint(block->LX(), block->LY(), block->LZ()) - directrix->PointAtStart();
  if (Tolerance() > extrusion.Length()) {
    Error("Length of extrusion entity::122 is less then tolerance");
    return nullptr;
  }
  ON_SumSurface* surface = CreateSumSurface(directrix, extrusion);
  if (!surface) {
    Error("Can not make extrusion-surface by OpenNURBS");
    return nullptr;
  }
  surface->SetDomain(0, 0.0, 1.0);
  surface->SetDomain(1, 0.0, 1.0);
  MarkUsed(directrixIndex);
  return surface;
}

// Offset surface (140) ----------------------------------------------------------------------------------

// The base surface moved along its normal by D, made only where it can be made exactly with the
// base's parameters (the trimming curves of the offset are in that parameter space); the offset
// indicator NX NY NZ is not needed for that. The base of an offset that cannot be made stays
// unused, as before.
ON_Object* WyrIGESBehavior::ConvertOffsetSurface(CParam_140* block) {
  int baseIndex = -1;
  ON_Object* object = FetchEntity(block->DE(), "Can not get surface-entity of entity::140",
                                  "Surface-entity of entity::140 is not OpenNURBS", &baseIndex);
  const ON_Surface* base = ON_Surface::Cast(object);
  ON_Surface* offset = base ? CreateOffsetSurface(*base, block->D(), Tolerance()) : nullptr;
  if (!offset) {
    Error("Entity::140 does not implemented yet");
    return nullptr;
  }
  MarkUsed(baseIndex);
  return offset;
}

// Placeholders and refusals -----------------------------------------------------------------------------

// The matrix acts through the entries whose directory field 7 points at it.
ON_Object* WyrIGESBehavior::ConvertTransformationMatrix(CParam_124*) { return new WyrONGroup; }

// The colour acts through the entries whose directory field 13 points at it.
ON_Object* WyrIGESBehavior::ConvertColorDefinition(CParam_314*) { return new WyrONGroup; }

ON_Object* WyrIGESBehavior::ConvertGeneralNote(CParam_212*) {
  Error("Entity::212(Text block) does not supported");
  return nullptr;
}

namespace {

// The net with its two directions exchanged (point(i, j) becomes point(j, i)).
template <class T>
std::vector<T> Transposed(const std::vector<T>& net, int count0, int count1) {
  std::vector<T> transposed(net.size());
  for (int i = 0; i < count0; ++i)
    for (int j = 0; j < count1; ++j)
      transposed[static_cast<size_t>(j) * count0 + i] = net[static_cast<size_t>(i) * count1 + j];
  return transposed;
}

// Joins the pieces of the net in both directions (see JoinSplinePieces).
void JoinSurfacePieces(int degree0, int degree1, std::vector<double> knots[2], int counts[2],
                       std::vector<ON_3dPoint>& points, std::vector<double>& weights, double tolerance) {
  JoinSplinePieces(degree0, knots[0], counts[0], counts[1], points, weights, tolerance);
  std::vector<ON_3dPoint> points1 = Transposed(points, counts[0], counts[1]);
  std::vector<double> weights1 = Transposed(weights, counts[0], counts[1]);
  const int before = counts[1];
  JoinSplinePieces(degree1, knots[1], counts[1], counts[0], points1, weights1, tolerance);
  if (counts[1] == before) return;
  points = Transposed(points1, counts[1], counts[0]);
  weights = Transposed(weights1, counts[1], counts[0]);
}

}  // namespace

// Parametric spline surface (114) -----------------------------------------------------------------------

namespace {

// The highest power of s (dir 0) or t (dir 1) with a coefficient other than 0 in any patch (at
// least 1).
int SplineSurfaceDegree(const CParam_114& block, int dir) {
  int degree = 1;
  for (int i = 0; i < block.M(); ++i)
    for (int j = 0; j < block.N(); ++j)
      for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 4; ++p)
          for (int q = 0; q < 4; ++q)
            if (block.Coefficient(i, j, c, p, q) != 0.0) degree = std::max(degree, dir == 0 ? p : q);
  return degree;
}

// The Bezier net of one coordinate of patch (i, j) at the degrees, over its lengths h (in s) and
// g (in t): net[k][l], k along s.
void PatchBezierNet(const CParam_114& block, int i, int j, int coordinate, const int degree[2], double h, double g,
                    double net[4][4]) {
  double alongS[4][4];  // alongS[q][k]: the coefficient of t^q, converted along s
  for (int q = 0; q <= degree[1]; ++q) {
    double power[4];
    for (int p = 0; p <= degree[0]; ++p) power[p] = block.Coefficient(i, j, coordinate, p, q);
    PowerToBezier(power, degree[0], h, alongS[q]);
  }
  for (int k = 0; k <= degree[0]; ++k) {
    double power[4], bezier[4];
    for (int q = 0; q <= degree[1]; ++q) power[q] = alongS[q][k];
    PowerToBezier(power, degree[1], g, bezier);
    for (int l = 0; l <= degree[1]; ++l) net[k][l] = bezier[l];
  }
}

// The break points of one direction, each as often as the degree: the kernel's knots of a spline
// whose every piece is its own polynomial.
std::vector<double> BreakPointKnots(const CParam_114& block, int dir, int segments, int degree) {
  std::vector<double> knots;
  for (int i = 0; i <= segments; ++i) knots.insert(knots.end(), static_cast<size_t>(degree), block.BreakPoint(dir, i));
  return knots;
}

}  // namespace

// The bicubic patches become one NURBS surface whose knots are the break points, each as often as
// the degree in its direction, so that every patch is exactly its own polynomial; as with the
// parametric spline curve, the degrees are the lowest that hold every patch.
ON_Object* WyrIGESBehavior::ConvertParametricSplineSurface(CParam_114* block) {
  const int segments[2] = {block->M(), block->N()};
  if (segments[0] < 1 || segments[1] < 1 || block->BreakPointCount(0) < segments[0] + 1 ||
      block->BreakPointCount(1) < segments[1] + 1 ||
      block->PatchCount() < static_cast<long long>(segments[0]) * segments[1]) {
    Error("Can not make nurbs-surface by OpenNURBS");
    return nullptr;
  }
  const int degree[2] = {SplineSurfaceDegree(*block, 0), SplineSurfaceDegree(*block, 1)};
  const int count0 = segments[0] * degree[0] + 1, count1 = segments[1] * degree[1] + 1;
  std::vector<ON_3dPoint> points(static_cast<size_t>(count0) * count1);
  for (int i = 0; i < segments[0]; ++i) {
    for (int j = 0; j < segments[1]; ++j) {
      const double h = block->BreakPoint(0, i + 1) - block->BreakPoint(0, i);
      const double g = block->BreakPoint(1, j + 1) - block->BreakPoint(1, j);
      if (!(h > 0.0 && g > 0.0)) {
        Error("Can not make nurbs-surface by OpenNURBS");
        return nullptr;
      }
      double net[3][4][4];
      for (int c = 0; c < 3; ++c) PatchBezierNet(*block, i, j, c, degree, h, g, net[c]);
      // A patch starts where the one before it in each direction ends.
      for (int k = i == 0 ? 0 : 1; k <= degree[0]; ++k)
        for (int l = j == 0 ? 0 : 1; l <= degree[1]; ++l)
          points[static_cast<size_t>(i * degree[0] + k) * count1 + j * degree[1] + l] =
              ON_3dPoint(net[0][k][l], net[1][k][l], net[2][k][l]);
    }
  }
  const std::vector<double> weights(points.size(), 1.0);
  ON_NurbsSurface* surface = CreateNurbsSurface(
      degree[0], degree[1], false, false, false, false, false, BreakPointKnots(*block, 0, segments[0], degree[0]),
      BreakPointKnots(*block, 1, segments[1], degree[1]), count0, count1, points, weights, block->BreakPoint(0, 0),
      block->BreakPoint(0, segments[0]), block->BreakPoint(1, 0), block->BreakPoint(1, segments[1]));
  if (!surface) Error("Can not make nurbs-surface by OpenNURBS");
  return surface;
}

// Rational B-spline surface (128) -----------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertRationalBSplineSurface(CParam_128* block) {
  std::vector<double> knots[2];
  for (int dir = 0; dir < 2; ++dir)
    for (int i = 1; i + 1 < block->KnotCount(dir); ++i) knots[dir].push_back(block->Knot(dir, i));
  const long long count0 = block->PointCount(0);
  const long long count1 = block->PointCount(1);
  // The net must be the one the counts declare; a short record cannot give the surface.
  ON_NurbsSurface* surface = nullptr;
  if (count0 > 0 && count1 > 0 && count0 * count1 == block->NetPointCount()) {
    const bool rational = block->IsRational();
    std::vector<ON_3dPoint> points;
    std::vector<double> weights;
    points.reserve(static_cast<size_t>(count0 * count1));
    for (int i = 0; i < count0; ++i) {
      for (int j = 0; j < count1; ++j) {
        const double w = rational ? block->Weight(i, j) : 1.0;
        points.push_back(block->Point(i, j) * w);
        weights.push_back(w);
      }
    }
    int counts[2] = {static_cast<int>(count0), static_cast<int>(count1)};
    JoinSurfacePieces(block->M1(), block->M2(), knots, counts, points, weights, Tolerance());
    surface = CreateNurbsSurface(block->M1(), block->M2(), block->IsClosed(0), block->IsClosed(1), rational,
                                 block->IsPeriodic(0), block->IsPeriodic(1), knots[0], knots[1], counts[0], counts[1],
                                 points, weights, block->U0(), block->U1(), block->V0(), block->V1());
  }
  if (!surface) Error("Can not make nurbs-surface by OpenNURBS");
  return surface;
}

// Analytic surfaces (190-198) -----------------------------------------------------------------------------

bool WyrIGESBehavior::FetchFramePoint(int pointer, int type, const char* role, const char* title, ON_3dPoint& point) {
  WyrIGESEntity* entry = EntityAtPointer(pointer);
  if (!entry) {
    ErrorFormat("Can not get %s-entity of entity::%d", role, type);
    return false;
  }
  int index = -1;
  ON_Object* object = ConvertEntity(entry, &index);
  if (!object) {
    ErrorFormat("%s-entity of entity::%d is not OpenNURBS", title, type);
    return false;
  }
  MarkUsed(index);
  const ON_Point* found = ON_Point::Cast(object);
  if (!found) {
    ErrorFormat("%s-entity of entity::%d is not ON_Point", title, type);
    return false;
  }
  point = found->point;
  return true;
}

bool WyrIGESBehavior::FetchAnalyticFrame(int type, int locationPointer, int axisPointer, int refDirPointer,
                                         bool unitAxis, AnalyticFrame& frame) {
  ON_3dPoint axisPoint, refDirPoint;
  if (!FetchFramePoint(locationPointer, type, "location", "Location", frame.location)) return false;
  if (!FetchFramePoint(axisPointer, type, "axis", "Axis", axisPoint)) return false;
  const bool hasRefDir = refDirPointer > 0;
  if (hasRefDir && !FetchFramePoint(refDirPointer, type, "refdir", "RefDir", refDirPoint)) return false;
  frame.axis = ON_3dVector(axisPoint);
  if (frame.axis.Length() < DBL_MIN) {
    ErrorFormat("Axis-entity of entity::%d has zero length", type);
    return false;
  }
  if (unitAxis) frame.axis.Unitize();
  if (hasRefDir) {
    const ON_3dVector r(refDirPoint);
    frame.xAxis = r - (r * frame.axis) * frame.axis;
  } else {
    frame.xAxis = ON_Plane(frame.location, frame.axis).xaxis;
  }
  if (frame.xAxis.Length() < DBL_MIN) {
    ErrorFormat("RefDir-entity of entity::%d has zero length", type);
    return false;
  }
  frame.xAxis.Unitize();
  return true;
}

namespace {

// A surface of revolution about the line from `from` to `to` of a generatrix that is built for it
// (and deleted after); not transposed: u is the angle, v runs along the generatrix.
ON_RevSurface* RevolveAbout(const ON_3dPoint& from, const ON_3dPoint& to, const ON_Curve& generatrix, bool transposed) {
  const ON_LineCurve axis(from, to);
  return CreateRevSurface(&axis, &generatrix, 0.0, kTwoPi, transposed);
}

// A line from start to end with the domain [0, 1].
ON_LineCurve UnitLine(const ON_3dPoint& start, const ON_3dPoint& end) {
  ON_LineCurve line(start, end);
  line.SetDomain(0.0, 1.0);
  return line;
}

}  // namespace

ON_Object* WyrIGESBehavior::ConvertPlaneSurface(CParam_190* block) {
  ON_3dPoint location, normalPoint, refDirPoint;
  if (!FetchFramePoint(block->LOCATION(), 190, "location", "Location", location)) return nullptr;
  if (!FetchFramePoint(block->NORMAL(), 190, "normal", "Normal", normalPoint)) return nullptr;
  const bool hasRefDir = block->RefDir() > 0;
  if (hasRefDir && !FetchFramePoint(block->RefDir(), 190, "refdir", "RefDir", refDirPoint)) return nullptr;
  const ON_3dVector normal(normalPoint);
  ON_PlaneSurface* surface = nullptr;
  if (hasRefDir) {
    const ON_3dVector r(refDirPoint);
    const ON_3dVector xAxis = r - (r * normal) * normal;
    const ON_Plane plane(location, xAxis, ON_CrossProduct(normal, xAxis));
    if (!plane.IsValid()) return nullptr;
    surface = new ON_PlaneSurface(plane);
  } else {
    surface = CreatePlaneSurface(location, normal);
    if (!surface) {
      Error("Can not make plane by OpenNURBS");
      return nullptr;
    }
  }
  surface->SetDomain(0, 0.0, 1.0);
  surface->SetDomain(1, 0.0, 1.0);
  return surface;
}

ON_Object* WyrIGESBehavior::ConvertCylindricalSurface(CParam_192* block) {
  AnalyticFrame frame;
  if (!FetchAnalyticFrame(192, block->LOCATION(), block->AXIS(), block->RefDir(), false, frame)) return nullptr;
  const ON_3dVector offset = block->RADIUS() * frame.xAxis;
  const ON_LineCurve generatrix = UnitLine(frame.location + offset, frame.location + frame.axis + offset);
  ON_RevSurface* surface = RevolveAbout(frame.location, frame.location + frame.axis, generatrix, false);
  if (!surface) Error("Can not make cylinder by OpenNURBS");
  return surface;
}

ON_Object* WyrIGESBehavior::ConvertConicalSurface(CParam_194* block) {
  AnalyticFrame frame;
  if (!FetchAnalyticFrame(194, block->LOCATION(), block->AXIS(), block->RefDir(), true, frame)) return nullptr;
  const double angle = block->AngleRadians();
  const ON_3dPoint start = frame.location + block->RADIUS() * frame.xAxis;
  const ON_LineCurve generatrix = UnitLine(start, start + std::cos(angle) * frame.axis + std::sin(angle) * frame.xAxis);
  ON_RevSurface* surface = RevolveAbout(frame.location, frame.location + frame.axis, generatrix, false);
  if (!surface) Error("Can not make cone by OpenNURBS");
  return surface;
}

ON_Object* WyrIGESBehavior::ConvertSphericalSurface(CParam_196* block) {
  AnalyticFrame frame;
  // A sphere of form 0 has no axis pointer: its -1 designates no entry.
  if (!FetchAnalyticFrame(196, block->LOCATION(), block->Axis(), block->RefDir(), false, frame)) return nullptr;
  const ON_Plane plane(frame.location, frame.xAxis, frame.axis);
  std::unique_ptr<ON_ArcCurve> generatrix(CreateArcCurve(plane, block->RADIUS(), -kHalfPi, kHalfPi));
  ON_RevSurface* surface =
      generatrix ? RevolveAbout(frame.location, frame.location + frame.axis, *generatrix, false) : nullptr;
  if (!surface) Error("Can not make sphere by OpenNURBS");
  return surface;
}

ON_Object* WyrIGESBehavior::ConvertToroidalSurface(CParam_198* block) {
  AnalyticFrame frame;
  if (!FetchAnalyticFrame(198, block->LOCATION(), block->AXIS(), block->RefDir(), true, frame)) return nullptr;
  const ON_Plane tubePlane(frame.location + block->MAJRAD() * frame.xAxis, frame.xAxis, frame.axis);
  std::unique_ptr<ON_ArcCurve> tube(CreateArcCurve(tubePlane, block->MINRAD(), 0.0, kTwoPi));
  if (!tube) {
    Error("Can not make arc by OpenNURBS");
    return nullptr;
  }
  // u runs around the tube, v around the axis; the axis points along -A.
  ON_RevSurface* surface = RevolveAbout(frame.location, frame.location - frame.axis, *tube, true);
  if (!surface) Error("Can not make torus by OpenNURBS");
  return surface;
}

// Subfigures (308, 408) ---------------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertSubfigureDefinition(CParam_308* block) {
  if (block->N() <= 0) {
    Error("Entity::308 has not child entities");
    return nullptr;
  }
  auto group = std::make_unique<WyrONGroup>();
  group->SetName(block->NAME());
  // A child that cannot be found or converted is left out of the group, which keeps the others:
  // they are marked used, so the group is the only place they reach the model.
  for (int i = 0; i < block->N(); ++i) {
    const int pointer = block->Child(i);
    WyrIGESEntity* entry = pointer >= 1 ? EntityAtPointer(pointer) : nullptr;
    if (!entry) {
      Error("Can not get child-entity of entity::308");
      continue;
    }
    int childIndex = -1;
    ON_Object* child = ConvertEntity(entry, &childIndex);
    if (!child) {
      Error("Child-entity of entity::308 does not recognize for processing");
      continue;
    }
    MarkUsed(childIndex);
    group->Append(child->DuplicateObject());
  }
  if (group->ObjectCount() == 0) return nullptr;
  return group.release();
}

ON_Object* WyrIGESBehavior::ConvertSingularSubfigureInstance(CParam_408* block) {
  WyrIGESEntity* entry = block->DE() > 0 ? EntityAtPointer(block->DE()) : nullptr;
  if (!entry) {
    Error("Can not get subfigure-entity of entity::408");
    return nullptr;
  }
  int subfigureIndex = -1;
  ON_Object* subfigure = ConvertEntity(entry, &subfigureIndex);
  ON_Object* copy = subfigure ? subfigure->DuplicateObject() : nullptr;
  if (!copy) {
    Error("Subfigure-entity of entity::408 is not OpenNURBS");
    return nullptr;
  }
  if (std::fabs(block->S() - 1.0) > DBL_MIN)
    Error("Now we do not know what exactly we have to do with scale of entity::408. So we do not do nothing.");
  if (std::fabs(block->X()) > DBL_MIN || std::fabs(block->Y()) > DBL_MIN || std::fabs(block->Z()) > DBL_MIN) {
    ON_Xform translation;
    translation.Identity();
    translation.Translation(block->X(), block->Y(), block->Z());
    if (ON_Geometry* geometry = ON_Geometry::Cast(copy)) geometry->Transform(translation);
    else if (WyrONGroup* group = WyrONGroup::Cast(copy)) group->Transform(translation);
  }
  MarkUsed(subfigureIndex);
  return copy;
}
