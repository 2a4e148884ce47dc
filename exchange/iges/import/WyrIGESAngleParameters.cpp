#include "WyrIGESAngleParameters.h"

#include <algorithm>
#include <cmath>

#include "opennurbs_arccurve.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_revsurface.h"

namespace {

using Mapping = WyrIGESAngleParameters::Mapping;

const double kDegreesToRadians = ON_PI / 180.0;
// Curves may run past a side of the domain by this much of its length and still fit it.
const double kRangeSlack = 1.0e-3;
// Angles that agree to this relative precision are the same angle interval.
const double kSameAngle = 1.0e-9;
// Model-space curves, and points along each of their pieces, whose surface parameters propose
// origins for an angle coordinate.
const size_t kOriginCurves = 16;
const int kOriginSamples = 8;
// Boundary curves, and points along each of their pieces, whose images are compared with their
// model-space curves.
const size_t kComparedCurves = 64;
const int kComparedSamples = 8;
// Another mapping is taken when its images miss the model-space curves by less, by this much of
// their size.
const double kClearlyBetter = 1.0e-3;

bool SameInterval(const ON_Interval& a, const ON_Interval& b) {
  const double scale = std::max({1.0, std::fabs(a[0]), std::fabs(a[1])});
  return std::fabs(a[0] - b[0]) <= kSameAngle * scale && std::fabs(a[1] - b[1]) <= kSameAngle * scale;
}

// The directions in which the surface's parameter is an angle in radians.
void AngleDirections(const ON_Surface& surface, bool angular[2]) {
  angular[0] = angular[1] = false;
  const ON_RevSurface* revolved = ON_RevSurface::Cast(&surface);
  if (revolved == nullptr) return;
  const int around = revolved->m_bTransposed ? 1 : 0;
  angular[around] = SameInterval(revolved->m_t, revolved->m_angle);
  const ON_ArcCurve* profile = ON_ArcCurve::Cast(revolved->m_curve);
  if (profile != nullptr) angular[1 - around] = SameInterval(profile->Domain(), profile->m_arc.DomainRadians());
}

ON_Interval Apply(const Mapping& m, const ON_Interval& range) {
  return ON_Interval(m.factor * range[0] + m.offset, m.factor * range[1] + m.offset);
}

// Whether curves covering range can be curves of the domain: no wider than it, and inside it, or a
// period beside it in a closed direction.
bool Fits(const ON_Interval& range, const ON_Interval& domain, bool closed) {
  const double length = domain.Length(), slack = kRangeSlack * length;
  if (range.Length() > length + slack) return false;
  const double shift = closed ? length : 0.0;
  return range[0] >= domain[0] - shift - slack && range[1] <= domain[1] + shift + slack;
}

// The offset moved by whole turns so that the mapped range starts inside the domain.
Mapping InFirstTurn(Mapping m, const ON_Interval& range, const ON_Interval& domain) {
  const double start = Apply(m, range)[0];
  const double slack = kRangeSlack * domain.Length();
  m.offset -= 2.0 * ON_PI * std::floor((start - domain[0] + slack) / (2.0 * ON_PI));
  return m;
}

ON_3dPoint MappedPoint(const Mapping mapping[2], const ON_3dPoint& uv) {
  return ON_3dPoint(mapping[0].factor * uv.x + mapping[0].offset, mapping[1].factor * uv.y + mapping[1].offset, 0.0);
}

// Points along a curve, samples + 1 along each piece of a poly-curve: a boundary's
// parameter curve and model-space curve need not share a parameterization, but their pieces cover
// the same stretches.
template <typename Visit>
void VisitSamples(const ON_Curve& curve, int samples, Visit visit) {
  const ON_PolyCurve* poly = ON_PolyCurve::Cast(&curve);
  const int pieces = poly ? poly->Count() : 1;
  for (int i = 0; i < pieces; i++) {
    const ON_Curve* piece = poly ? poly->SegmentCurve(i) : &curve;
    if (piece == nullptr) continue;
    for (int k = 0; k <= samples; k++)
      visit(piece->PointAt(piece->Domain().ParameterAt(static_cast<double>(k) / samples)));
  }
}

// The boxes of the surface images of the parameter curves, with the coordinates mapped, and of
// their model-space curves, over the boundary curves that have both: how well the images follow
// the model-space curves, whichever end each closed loop starts at.
void ImageBoxes(const ON_Surface& surface, const std::vector<WyrBoundary>& boundaries, const Mapping mapping[2],
                ON_BoundingBox& images, ON_BoundingBox& curves) {
  images.Destroy();
  curves.Destroy();
  size_t compared = 0;
  for (const WyrBoundary& boundary : boundaries) {
    for (const WyrBoundaryCurve& c : boundary) {
      if (c.pcurve == nullptr || c.curve3d == nullptr || compared == kComparedCurves) continue;
      compared++;
      VisitSamples(*c.pcurve, kComparedSamples, [&](const ON_3dPoint& p) {
        const ON_3dPoint uv = MappedPoint(mapping, p);
        images.Set(surface.PointAt(uv.x, uv.y), images.IsValid());
      });
      VisitSamples(*c.curve3d, kComparedSamples, [&](const ON_3dPoint& p) { curves.Set(p, curves.IsValid()); });
    }
  }
}

// How far the box of the mapped curves' images lies from the box of the model-space curves (the
// distances of their corners); 0 when there is nothing to compare.
double ImageMismatch(const ON_Surface& surface, const std::vector<WyrBoundary>& boundaries, const Mapping mapping[2]) {
  ON_BoundingBox images, curves;
  ImageBoxes(surface, boundaries, mapping, images, curves);
  if (!images.IsValid() || !curves.IsValid()) return 0.0;
  return images.m_min.DistanceTo(curves.m_min) + images.m_max.DistanceTo(curves.m_max);
}

ON_BoundingBox ParameterRange(const std::vector<WyrBoundary>& boundaries) {
  ON_BoundingBox box;
  for (const WyrBoundary& boundary : boundaries)
    for (const WyrBoundaryCurve& c : boundary)
      if (c.pcurve != nullptr) c.pcurve->GetBoundingBox(box, box.IsValid());
  return box;
}

// Origins for coordinate dir, with the given factor, that line the parameter curves' range up with
// the range of the surface parameters of points along the model-space curves, at either end.
std::vector<double> ProposedOffsets(const ON_Surface& surface, const std::vector<WyrBoundary>& boundaries, int dir,
                                    double factor, const ON_Interval& range) {
  ON_Interval found = ON_Interval::EmptyInterval;
  size_t curves = 0;
  for (const WyrBoundary& boundary : boundaries) {
    for (const WyrBoundaryCurve& c : boundary) {
      if (c.pcurve == nullptr || c.curve3d == nullptr || curves == kOriginCurves) continue;
      curves++;
      VisitSamples(*c.curve3d, kOriginSamples, [&](const ON_3dPoint& p) {
        double st[2] = {0.0, 0.0};
        if (surface.GetClosestPoint(p, &st[0], &st[1])) found.Union(st[dir]);
      });
    }
  }
  if (found.IsEmptyInterval()) return {};
  return {found[0] - factor * range[0], found[1] - factor * range[1]};
}

// The mappings of one coordinate worth trying, the most plausible first: the curves as given when
// they fit the domain, in degrees when that fits; when the curves as given cannot lie in the
// domain, also the origins the model-space curves propose.
std::vector<Mapping> Candidates(const ON_Surface& surface, const std::vector<WyrBoundary>& boundaries, int dir,
                                bool angular, const ON_Interval& range) {
  const Mapping as_given;
  if (!angular) return {as_given};
  const ON_Interval domain = surface.Domain(dir);
  const bool closed = surface.IsClosed(dir);
  const bool given_fits = Fits(range, domain, closed);
  std::vector<Mapping> candidates;
  if (given_fits) candidates.push_back(as_given);
  for (const double factor : {1.0, kDegreesToRadians}) {
    std::vector<double> offsets{0.0};
    if (!given_fits) {
      const std::vector<double> proposed = ProposedOffsets(surface, boundaries, dir, factor, range);
      offsets.insert(offsets.end(), proposed.begin(), proposed.end());
    }
    for (const double offset : offsets) {
      const Mapping m = InFirstTurn({factor, offset}, range, domain);
      if ((m.factor != 1.0 || m.offset != 0.0) && Fits(Apply(m, range), domain, closed)) candidates.push_back(m);
    }
  }
  if (candidates.empty()) candidates.push_back(as_given);
  return candidates;
}

}  // namespace

WyrIGESAngleParameters::WyrIGESAngleParameters(const ON_Surface& surface, const std::vector<WyrBoundary>& boundaries) {
  bool angular[2];
  AngleDirections(surface, angular);
  if (!angular[0] && !angular[1]) return;
  const ON_BoundingBox box = ParameterRange(boundaries);
  if (!box.IsValid()) return;
  std::vector<Mapping> candidates[2];
  for (int dir = 0; dir < 2; dir++)
    candidates[dir] = Candidates(surface, boundaries, dir, angular[dir], ON_Interval(box.m_min[dir], box.m_max[dir]));
  // The first candidates are taken unless the model-space curves are clearly followed better by
  // others (by more than rounding: a closed loop's images agree under every scale).
  m_mapping[0] = candidates[0].front();
  m_mapping[1] = candidates[1].front();
  ON_BoundingBox images, curves;
  ImageBoxes(surface, boundaries, m_mapping, images, curves);
  if (!curves.IsValid()) return;
  const double margin = kClearlyBetter * curves.Diagonal().Length();
  double best = ImageMismatch(surface, boundaries, m_mapping);
  for (const Mapping& u : candidates[0]) {
    for (const Mapping& v : candidates[1]) {
      const Mapping tried[2] = {u, v};
      const double d = ImageMismatch(surface, boundaries, tried);
      if (d < best - margin) {
        best = d;
        m_mapping[0] = u;
        m_mapping[1] = v;
      }
    }
  }
}

bool WyrIGESAngleParameters::NeedsMapping() const {
  for (const Mapping& m : m_mapping)
    if (m.factor != 1.0 || m.offset != 0.0) return true;
  return false;
}

ON_Curve* WyrIGESAngleParameters::Mapped(const ON_Curve& pcurve) const {
  ON_Xform map;
  map.Identity();
  map.Scale(m_mapping[0].factor, m_mapping[1].factor, 1.0);
  ON_Xform shift;
  shift.Translation(m_mapping[0].offset, m_mapping[1].offset, 0.0);
  map = shift * map;
  std::unique_ptr<ON_Curve> copy(pcurve.DuplicateCurve());
  if (copy && copy->Transform(map)) return copy.release();
  // A curve that keeps its shape under every transform (an arc) maps as its NURBS form.
  copy.reset(pcurve.NurbsCurve());
  return (copy && copy->Transform(map)) ? copy.release() : nullptr;
}

std::vector<WyrBoundary> BoundariesInSurfaceParameters(const ON_Surface& surface,
                                                       const std::vector<WyrBoundary>& boundaries,
                                                       std::vector<std::unique_ptr<ON_Curve>>& copies) {
  const WyrIGESAngleParameters angles(surface, boundaries);
  if (!angles.NeedsMapping()) return boundaries;
  std::vector<WyrBoundary> mapped = boundaries;
  for (WyrBoundary& boundary : mapped) {
    for (WyrBoundaryCurve& c : boundary) {
      if (c.pcurve == nullptr) continue;
      copies.emplace_back(angles.Mapped(*c.pcurve));
      c.pcurve = copies.back().get();
    }
  }
  return mapped;
}
