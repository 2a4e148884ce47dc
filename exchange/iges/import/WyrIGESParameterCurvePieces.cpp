#include "WyrIGESParameterCurvePieces.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "opennurbs_polycurve.h"
#include "opennurbs_surface.h"

namespace {

const int kSearchSamples = 256;  // intervals along the parameter curve searched for a joint
const int kGoldenSteps = 60;     // narrowing steps of the search around the nearest sample
// How far, as a fraction of its length, the model-space curve may stray from the parameter curve's
// image at its joints: writers close such boundaries only roughly.
const double kJointSlack = 1.0e-3;
// A cut this near a break of the parameter curve (as a fraction of its domain) is made at the break.
const double kBreakSnap = 1.0e-9;
const int kSliverSamples = 8;  // intervals along a parameter piece measuring the length of its image
// The most a sliver's parameter piece spans, as a fraction of the diagonal of the surface's domain.
const double kSliverExtent = 1.0e-3;

double DistanceAt(const ON_Surface& surface, const ON_Curve& pcurve, double t, const ON_3dPoint& point) {
  const ON_3dPoint uv = pcurve.PointAt(t);
  return surface.PointAt(uv.x, uv.y).DistanceTo(point);
}

// The parameter of the parameter curve whose image lies nearest to the point: the nearest of evenly
// spread samples, then a golden-section search between its neighbours. distance is set.
double NearestParameter(const ON_Surface& surface, const ON_Curve& pcurve, const ON_3dPoint& point,
                        double& distance) {
  const ON_Interval domain = pcurve.Domain();
  int best = 0;
  distance = DistanceAt(surface, pcurve, domain[0], point);
  for (int i = 1; i <= kSearchSamples; ++i) {
    const double d = DistanceAt(surface, pcurve, domain.ParameterAt(static_cast<double>(i) / kSearchSamples), point);
    if (d < distance) {
      distance = d;
      best = i;
    }
  }
  double a = domain.ParameterAt(static_cast<double>(std::max(best - 1, 0)) / kSearchSamples);
  double b = domain.ParameterAt(static_cast<double>(std::min(best + 1, kSearchSamples)) / kSearchSamples);
  const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int step = 0; step < kGoldenSteps; ++step) {
    const double c = b - ratio * (b - a), d = a + ratio * (b - a);
    if (DistanceAt(surface, pcurve, c, point) < DistanceAt(surface, pcurve, d, point)) {
      b = d;
    } else {
      a = c;
    }
  }
  const double t = 0.5 * (a + b);
  const double d = DistanceAt(surface, pcurve, t, point);
  if (d < distance) {
    distance = d;
    return t;
  }
  return domain.ParameterAt(static_cast<double>(best) / kSearchSamples);
}

// The parameter, or the break of the curve's spans within kBreakSnap of it.
double SnappedToBreak(const ON_Curve& curve, double t) {
  const int spans = curve.SpanCount();
  std::vector<double> breaks(static_cast<size_t>(std::max(spans, 0)) + 1);
  if (spans < 1 || !curve.GetSpanVector(breaks.data())) return t;
  const double reach = kBreakSnap * curve.Domain().Length();
  for (const double b : breaks)
    if (std::fabs(t - b) <= reach) return b;
  return t;
}

// The allowance for the model-space curve's joints off the parameter curve's image: distance, or a
// thousandth of the curve's length where that is more.
double JointAllowance(const ON_Curve& curve, double distance) {
  double length = 0.0;
  if (curve.GetLength(&length)) distance = std::max(distance, kJointSlack * length);
  return distance;
}

// The pieces of a curve: a poly-curve's segments, or the curve itself.
std::vector<const ON_Curve*> PiecesOf(const ON_Curve& curve) {
  const ON_PolyCurve* poly = ON_PolyCurve::Cast(&curve);
  std::vector<const ON_Curve*> pieces;
  if (!poly) return {&curve};
  for (int i = 0; i < poly->Count(); ++i) pieces.push_back(poly->SegmentCurve(i));
  return pieces;
}

// The parameter of the curve nearest to the point when the point lies within distance of the
// curve and further than distance from both its ends: where the curve is to be cut for it.
bool InnerCut(const ON_Curve& curve, const ON_3dPoint& point, double distance, double& t) {
  if (!(point.DistanceTo(curve.PointAtStart()) > distance) || !(point.DistanceTo(curve.PointAtEnd()) > distance)) {
    return false;
  }
  return curve.GetClosestPoint(point, &t) && curve.PointAt(t).DistanceTo(point) <= distance &&
         curve.Domain().Includes(t, true);
}

ON_3dPoint ImageOf(const ON_Surface& surface, const ON_3dPoint& uv) { return surface.PointAt(uv.x, uv.y); }

// Whether the image of the parameter piece starts and ends within distance of the piece's ends.
bool PiecesMeet(const ON_Surface& surface, const ON_Curve& ppiece, const ON_Curve& piece, double distance) {
  return ImageOf(surface, ppiece.PointAtStart()).DistanceTo(piece.PointAtStart()) <= distance &&
         ImageOf(surface, ppiece.PointAtEnd()).DistanceTo(piece.PointAtEnd()) <= distance;
}

// Whether the parameter piece is a sliver: its image no longer than the distance along samples of
// it, and the piece itself short in the domain and off any collapsed side (a piece along a pole
// has an image of no length but is no sliver).
bool ParameterSliver(const ON_Surface& surface, const ON_Curve& ppiece, double distance) {
  const double extent = ON_2dVector(surface.Domain(0).Length(), surface.Domain(1).Length()).Length();
  // Chords first: they are no longer than the lengths, and rule out most pieces at once.
  if (ppiece.PointAtStart().DistanceTo(ppiece.PointAtEnd()) > kSliverExtent * extent ||
      ImageOf(surface, ppiece.PointAtStart()).DistanceTo(ImageOf(surface, ppiece.PointAtEnd())) > distance) {
    return false;
  }
  const ON_Interval domain = ppiece.Domain();
  const ON_3dPoint middle = ppiece.PointAt(domain.Mid());
  double length = 0.0;
  if (!ppiece.GetLength(&length) || length > kSliverExtent * extent || surface.IsAtSingularity(middle.x, middle.y, false))
    return false;
  double image = 0.0;
  ON_3dPoint previous = ImageOf(surface, ppiece.PointAtStart());
  for (int i = 1; i <= kSliverSamples && image <= distance; ++i) {
    const ON_3dPoint p = ImageOf(surface, ppiece.PointAt(domain.ParameterAt(static_cast<double>(i) / kSliverSamples)));
    image += previous.DistanceTo(p);
    previous = p;
  }
  return image <= distance;
}

bool LengthWithin(const ON_Curve& piece, double distance) {
  if (piece.PointAtStart().DistanceTo(piece.PointAtEnd()) > distance) return false;
  double length = 0.0;
  return piece.GetLength(&length) && length <= distance;
}

// Copies of the pieces in one poly-curve (null when a piece cannot be copied).
ON_PolyCurve* PolyCurveOf(const std::vector<const ON_Curve*>& pieces) {
  auto poly = std::make_unique<ON_PolyCurve>(static_cast<int>(pieces.size()));
  for (const ON_Curve* piece : pieces) {
    std::unique_ptr<ON_Curve> copy(piece->DuplicateCurve());
    if (!copy || !poly->Append(copy.get())) return nullptr;
    copy.release();
  }
  return poly.release();
}

// Pairs parameter pieces with model-space pieces in their order, end to end, leaving out slivers:
// two slivers side by side, or one that has no partner.
struct PieceWalk {
  const ON_Surface& surface;
  double sliver;     // what a sliver's length is within
  double allowance;  // how far paired ends may lie apart

  bool Pair(const std::vector<const ON_Curve*>& ps, const std::vector<const ON_Curve*>& cs,
            std::vector<const ON_Curve*>& pairedP, std::vector<const ON_Curve*>& pairedC, bool& leftOut) const {
    size_t i = 0, j = 0;
    while (i < ps.size() || j < cs.size()) {
      const bool pSliver = i < ps.size() && ParameterSliver(surface, *ps[i], sliver);
      const bool cSliver = j < cs.size() && LengthWithin(*cs[j], sliver);
      if (pSliver && cSliver) {
        ++i;
        ++j;
        leftOut = true;
      } else if (i < ps.size() && j < cs.size() && PiecesMeet(surface, *ps[i], *cs[j], allowance)) {
        pairedP.push_back(ps[i++]);
        pairedC.push_back(cs[j++]);
      } else if (pSliver || cSliver) {
        i += pSliver ? 1 : 0;
        j += cSliver ? 1 : 0;
        leftOut = true;
      } else {
        return false;
      }
    }
    return true;
  }
};

}  // namespace

bool PiecesPairedWithoutSlivers(const ON_Surface& surface, const ON_Curve& pcurve, const ON_Curve& curve,
                                double sliver, double distance, ON_PolyCurve*& ppieces, ON_PolyCurve*& pieces) {
  const std::vector<const ON_Curve*> ps = PiecesOf(pcurve), cs = PiecesOf(curve);
  const PieceWalk walk{surface, sliver, JointAllowance(curve, distance)};
  // A closed curve may start at another of its pieces than the other curve does.
  const bool closed = curve.PointAtStart().DistanceTo(curve.PointAtEnd()) <= walk.allowance;
  const size_t starts = closed ? cs.size() : 1;
  for (size_t start = 0; start < starts; ++start) {
    std::vector<const ON_Curve*> rotated(cs.begin() + static_cast<long>(start), cs.end());
    rotated.insert(rotated.end(), cs.begin(), cs.begin() + static_cast<long>(start));
    std::vector<const ON_Curve*> pairedP, pairedC;
    bool leftOut = false;
    if (!walk.Pair(ps, rotated, pairedP, pairedC, leftOut)) continue;
    if ((start == 0 && !leftOut) || pairedP.empty()) return false;
    std::unique_ptr<ON_PolyCurve> p(PolyCurveOf(pairedP)), c(PolyCurveOf(pairedC));
    if (!p || !c) return false;
    ppieces = p.release();
    pieces = c.release();
    return true;
  }
  return false;
}

ON_PolyCurve* ModelCurveInPieces(const ON_Surface& surface, const ON_Curve& pcurve, const ON_Curve& curve,
                                 double distance) {
  distance = JointAllowance(curve, distance);
  const std::vector<const ON_Curve*> pieces = PiecesOf(curve);
  std::vector<std::vector<double>> cuts(pieces.size());
  bool cut = false;
  for (const ON_Curve* ppiece : PiecesOf(pcurve)) {
    const ON_3dPoint uv = ppiece->PointAtStart();
    const ON_3dPoint joint = surface.PointAt(uv.x, uv.y);
    for (size_t k = 0; k < pieces.size(); ++k) {
      double t = 0.0;
      if (!InnerCut(*pieces[k], joint, distance, t)) continue;
      // A joint met twice (the ends of a piece of no length, at a pole) cuts once.
      const bool known = std::any_of(cuts[k].begin(), cuts[k].end(), [&](double c) {
        return pieces[k]->PointAt(c).DistanceTo(pieces[k]->PointAt(t)) <= distance;
      });
      if (!known) cuts[k].push_back(t);
      cut = true;
    }
  }
  if (!cut) return nullptr;
  auto result = std::make_unique<ON_PolyCurve>();
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::vector<double> at = cuts[k];
    at.push_back(pieces[k]->Domain()[0]);
    at.push_back(pieces[k]->Domain()[1]);
    std::sort(at.begin(), at.end());
    for (size_t i = 0; i + 1 < at.size(); ++i) {
      std::unique_ptr<ON_Curve> part(pieces[k]->DuplicateCurve());
      if (!(at[i] < at[i + 1]) || !part || !part->Trim(ON_Interval(at[i], at[i + 1]))) return nullptr;
      if (!result->Append(part.get())) return nullptr;
      part.release();
    }
  }
  return result.release();
}

ON_PolyCurve* ParameterCurveInPieces(const ON_Surface& surface, const ON_Curve& pcurve, const ON_PolyCurve& curve,
                                     double distance) {
  const int count = curve.Count();
  distance = JointAllowance(curve, distance);
  const bool closed = curve.PointAtStart().DistanceTo(curve.PointAtEnd()) <= distance;
  if (count < 2 || pcurve.IsClosed() != closed) return nullptr;
  std::unique_ptr<ON_Curve> whole(pcurve.DuplicateCurve());
  if (!whole) return nullptr;
  double d = 0.0;
  if (whole->IsClosed()) {
    const double seam = SnappedToBreak(*whole, NearestParameter(surface, *whole, curve.PointAtStart(), d));
    if (!(d <= distance) || !whole->ChangeClosedCurveSeam(seam)) return nullptr;
  }
  // The cuts: the joints between the segments, in the order they fall on the parameter curve.
  std::vector<double> cuts{whole->Domain()[0], whole->Domain()[1]};
  for (int i = 1; i < count; ++i) {
    cuts.push_back(SnappedToBreak(*whole, NearestParameter(surface, *whole, curve.SegmentCurve(i)->PointAtStart(), d)));
    if (!(d <= distance)) return nullptr;
  }
  std::sort(cuts.begin(), cuts.end());
  auto pieces = std::make_unique<ON_PolyCurve>(count);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    std::unique_ptr<ON_Curve> piece(whole->DuplicateCurve());
    if (!(cuts[i] < cuts[i + 1]) || !piece || !piece->Trim(ON_Interval(cuts[i], cuts[i + 1]))) return nullptr;
    if (!pieces->Append(piece.get())) return nullptr;
    piece.release();
  }
  return pieces.release();
}
