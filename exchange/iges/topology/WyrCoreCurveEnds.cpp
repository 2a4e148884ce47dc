#include "WyrCoreCurveEnds.h"

#include <vector>

#include "opennurbs_arccurve.h"

bool MoveCurveEnd(std::unique_ptr<ON_Curve>& curve, int end, const ON_3dPoint& p) {
  if ((end ? curve->PointAtEnd() : curve->PointAtStart()) == p) return true;
  // An arc would be made again from its other end and tangent there: one nearly closed would turn
  // into a short arc. It moves in its NURBS form.
  if (!ON_ArcCurve::Cast(curve.get()) && (end ? curve->SetEndPoint(p) : curve->SetStartPoint(p))) return true;
  std::unique_ptr<ON_Curve> nurbs(curve->NurbsCurve());
  if (!nurbs || !(end ? nurbs->SetEndPoint(p) : nurbs->SetStartPoint(p))) return false;
  curve = std::move(nurbs);
  return true;
}

ON_3dPoint MeetingPoint(const ON_Surface& surface, const ON_3dPoint& a, const ON_3dPoint& b) {
  ON_3dPoint p = 0.5 * (a + b);
  for (int dir = 0; dir < 2; dir++) {
    const ON_Interval d = surface.Domain(dir);
    for (const ON_3dPoint& end : {a, b}) {
      if (end[dir] == d[0] || end[dir] == d[1]) p[dir] = end[dir];
    }
  }
  p.z = 0.0;
  return p;
}

void RemoveClosedSegments(ON_Curve& curve) {
  ON_PolyCurve* poly = ON_PolyCurve::Cast(&curve);
  if (poly == nullptr || poly->Count() < 2) return;
  poly->RemoveNesting();
  std::vector<int> closed;
  for (int i = 0; i < poly->Count(); i++) {
    const ON_Curve* segment = poly->SegmentCurve(i);
    if (segment != nullptr && segment->IsClosed()) closed.push_back(i);
  }
  if (closed.empty() || closed.size() == static_cast<size_t>(poly->Count())) return;
  for (auto i = closed.rbegin(); i != closed.rend(); ++i) poly->Remove(*i);
}
