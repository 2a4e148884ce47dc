// The B-rep and trimmed-surface converters of the IGES import: boundary (141), curve on a
// parametric surface (142), bounded surface (143), trimmed parametric surface (144), manifold
// solid B-rep object (186), vertex list (502), edge list (504), loop (508), face (510) and shell
// (514). Trimmed surfaces and shells go through the trimmed-face topology and the brep face
// builder.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CParam_141.h"
#include "CParam_142.h"
#include "CParam_143.h"
#include "CParam_144.h"
#include "CParam_186.h"
#include "CParam_502.h"
#include "CParam_504.h"
#include "CParam_508.h"
#include "CParam_510.h"
#include "CParam_514.h"
#include "WyrBrepCheckpoint.h"
#include "WyrCoreEdge.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoop.h"
#include "WyrCoreSeamPlacement.h"
#include "WyrCoreSurfaceExtension.h"
#include "WyrDriver.h"
#include "WyrIGESAngleParameters.h"
#include "WyrIGESBehavior.h"
#include "WyrIGESCurveBuilders.h"
#include "WyrIGESEntity.h"
#include "WyrIGESParameterCurveImage.h"
#include "WyrIGESParameterCurvePieces.h"
#include "WyrIGESSurfaceBuilders.h"
#include "WyrON142.h"
#include "WyrONEdge.h"
#include "WyrONFace.h"
#include "WyrONGroup.h"
#include "WyrTrimmedSurfaceBuilder.h"
#include "opennurbs_brep.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_polycurve.h"

namespace {

// Deletes a poly-curve whose segments belong to others, giving them back first.
void DeleteSharingPolyCurve(ON_PolyCurve* polyCurve) {
  if (!polyCurve) return;
  for (int i = polyCurve->Count() - 1; i >= 0; --i) polyCurve->HarvestSegment(i);
  delete polyCurve;
}

// Puts the curves in the order (and direction) the poly-curve builder's sort gives them, without
// keeping the poly-curve. False when the curves cannot be joined into one.
bool SortLikePolyCurve(std::vector<ON_Curve*>& curves) {
  ON_PolyCurve* polyCurve = CreatePolyCurve(curves);
  if (!polyCurve) return false;
  DeleteSharingPolyCurve(polyCurve);
  return true;
}

// The objects a converter makes before its result is complete; released when it gives up.
struct PendingObjects {
  std::vector<ON_Curve*> copies;             // curves of the converter's own
  std::vector<ON_PolyCurve*> sharingCurves;  // poly-curves over curves of other entities
  std::vector<ON_Object*> records;           // intermediate objects (groups, records)

  ~PendingObjects() {
    for (ON_Object* record : records) delete record;
    for (ON_PolyCurve* polyCurve : sharingCurves) DeleteSharingPolyCurve(polyCurve);
    for (ON_Curve* copy : copies) delete copy;
  }
  // The result holds them now.
  void Release() {
    copies.clear();
    sharingCurves.clear();
    records.clear();
  }
};

// A face made that OpenNURBS does not accept is not written.
const char* const kInvalidFaceText = "Face of entity::%d is not valid for OpenNURBS: it is left out";

}  // namespace

// Curve on a parametric surface (142) -----------------------------------------------------------------

namespace {

const int kParameterCurvePreferred = 1;  // PREF: the parameter-space curve is the one to trust
const int kModelCurvePreferred = 2;      // PREF: the model-space curve is the one to trust
// How many tolerances a model-space curve may lie away from the image of its parameter curve.
const double kModelCurveMismatch = 100.0;

// The pieces a curve is made of: a poly-curve's segments, one for any other curve. The edge's
// parameter-space pieces are paired with its model-space pieces one to one.
int PieceCount(const ON_Curve& curve) {
  const ON_PolyCurve* pieces = ON_PolyCurve::Cast(&curve);
  return pieces ? pieces->Count() : 1;
}

}  // namespace

ON_Object* WyrIGESBehavior::ConvertCurveOnParametricSurface(CParam_142* block) {
  int surfaceIndex = -1;
  ON_Object* object = FetchEntity(block->SPTR(), "Can not get surface-entity of entity::142",
                                  "Surface-entity of entity::142 is not OpenNURBS", &surfaceIndex);
  if (!object) return nullptr;
  // An unbounded plane has no surface of its own: the trimmed surface makes it.
  const ON_Surface* surface = ON_Surface::Cast(object);
  if (!surface && !IsUnboundedPlane(block->SPTR())) {
    Error("Surface-entity of entity::142 is not ON_Surface");
    return nullptr;
  }
  ON_Curve* pcurve = nullptr;
  int pcurveIndex = -1;
  if (block->BPTR() >= 1) {
    object = FetchEntity(block->BPTR(), "Can not get PCurve-entity of entity::142",
                         "PCurve-entity of entity::142 is not OpenNURBS", &pcurveIndex);
    if (!object) return nullptr;
    pcurve = ON_Curve::Cast(object);
    if (!pcurve) {
      Error("PCurve-entity of entity::142 is not ON_Curve");
      return nullptr;
    }
  }
  ON_Curve* curve = nullptr;
  ON_Curve* spare = nullptr;  // the file's parameter curve, kept if the model-space curve is taken alone
  int curveIndex = -1;
  if (block->CPTR() <= 0) {
    // A curve given in parameter space only: its model-space curve is its image on the surface.
    curve = (pcurve && surface) ? ParameterCurveImage(*surface, *pcurve, Tolerance()) : nullptr;
    if (!curve) {
      Error("Entity::142 has not curve3d.");
      return nullptr;
    }
  } else {
    object = FetchEntity(block->CPTR(), "Can not get Curve3d-entity of entity::142",
                         "Curve3d-entity of entity::142 is not OpenNURBS", &curveIndex);
    if (!object) return nullptr;
    curve = ON_Curve::Cast(object);
    if (!curve) {
      Error("Curve3d-entity of entity::142 is not ON_Curve");
      return nullptr;
    }
    spare = pcurve;
    // A parameter curve of one piece against a model-space curve of several is cut where the
    // model-space pieces meet; model-space pieces that hold joints of a parameter curve of more
    // pieces are cut there: so that the pieces pair up.
    if (pcurve && surface && PieceCount(*pcurve) == 1 && PieceCount(*curve) > 1) {
      if (ON_PolyCurve* pieces = ParameterCurveInPieces(*surface, *pcurve, *ON_PolyCurve::Cast(curve),
                                                        kModelCurveMismatch * Tolerance())) {
        pcurve = pieces;
      } else if (block->PREF() == kModelCurvePreferred) {
        pcurve = nullptr;
      }
    } else if (pcurve && surface && PieceCount(*pcurve) > PieceCount(*curve)) {
      if (ON_PolyCurve* pieces = ModelCurveInPieces(*surface, *pcurve, *curve, kModelCurveMismatch * Tolerance())) {
        curve = pieces;
      }
    }
    ON_PolyCurve *ppieces = nullptr, *pieces = nullptr;
    if (pcurve && surface &&
        PiecesPairedWithoutSlivers(*surface, *pcurve, *curve, Tolerance(), kModelCurveMismatch * Tolerance(), ppieces,
                                   pieces)) {
      KeepObject(ppieces);
      KeepObject(pieces);
      pcurve = ppieces;
      curve = pieces;
    }
    // The file prefers the parameter-space curve, and the model-space curve lies elsewhere: the
    // edge follows the parameter curve, as the trim does.
    if (pcurve && surface && block->PREF() == kParameterCurvePreferred &&
        !ImageFollowsCurve(*surface, *pcurve, *curve, kModelCurveMismatch * Tolerance())) {
      if (ON_Curve* image = ParameterCurveImage(*surface, *pcurve, Tolerance())) curve = image;
    }
    // The file prefers the model-space curve, and the parameter curve runs elsewhere on the
    // surface: the edge's parameter curve is found from the model-space curve instead.
    if (pcurve && surface && block->PREF() == kModelCurvePreferred &&
        !ImageFollowsCurve(*surface, *pcurve, *curve, kModelCurveMismatch * Tolerance())) {
      pcurve = nullptr;
    }
  }
  auto* record = new WyrON142;
  record->SetParameterCurve(pcurve);
  record->SetModelCurve(curve);
  if (!pcurve) record->SetSpareParameterCurve(spare);
  // The surface only carries the curve: it is no model object of its own.
  MarkUsed(surfaceIndex);
  if (pcurveIndex >= 0) MarkUsed(pcurveIndex);
  if (curveIndex >= 0) MarkUsed(curveIndex);
  return record;
}

// Boundary (141) ----------------------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertBoundary(CParam_141* block) {
  PendingObjects pending;
  std::vector<ON_Curve*> pcurves, curves;
  for (int i = 0; i < block->RecordCount(); ++i) {
    int index = -1;
    ON_Object* object = FetchEntity(block->Curve(i), "Can not get curve3d-entity of entity::141",
                                    "Curve3d-entity of entity::141 is not OpenNURBS", &index);
    MarkUsed(index);
    if (!object) return nullptr;
    const ON_Curve* curve = ON_Curve::Cast(object);
    if (!curve) {
      Error("Curve3d-entity of entity::141 is not ON_Surface");
      return nullptr;
    }
    ON_Curve* copy = ON_Curve::Cast(curve->DuplicateObject());
    if (!copy) return nullptr;
    pending.copies.push_back(copy);
    if (block->Sense(i) == 2 && !copy->Reverse()) {
      Error("Can not reverse curve3d-object of entity::141");
      return nullptr;
    }
    std::vector<ON_Curve*> parts;
    for (int j = 0; j < block->ParameterCurveCount(i); ++j) {
      object = FetchEntity(block->ParameterCurve(i, j), "Can not get pcurve-entity of entity::141",
                           "PCurve-entity of entity::141 is not OpenNURBS", &index);
      MarkUsed(index);
      if (!object) return nullptr;
      ON_Curve* part = ON_Curve::Cast(object);
      if (!part) {
        Error("PCurve-entity of entity::141 is not ON_Surface");
        return nullptr;
      }
      parts.push_back(part);
    }
    ON_Curve* pcurve = nullptr;
    if (parts.size() == 1) {
      pcurve = parts[0];
    } else if (parts.size() > 1) {
      ON_PolyCurve* polyCurve = CreatePolyCurve(parts);
      if (!polyCurve) {
        Error("Can not make polyPCurve for entity::141");
        return nullptr;
      }
      pending.sharingCurves.push_back(polyCurve);
      pcurve = polyCurve;
    }
    pcurves.push_back(pcurve);
    curves.push_back(copy);
  }
  // Each list is ordered and oriented by its own sort; the pairs are taken by position.
  if (!pcurves.empty() && pcurves[0] && !SortLikePolyCurve(pcurves)) {
    Error("Can not make polyPCurve for entity::141");
    return nullptr;
  }
  if (!curves.empty() && !SortLikePolyCurve(curves)) {
    Error("Can not make polyPCurve for entity::141");
    return nullptr;
  }
  auto* group = new WyrONGroup;
  pending.records.push_back(group);
  for (size_t i = 0; i < curves.size(); ++i) {
    auto* record = new WyrON142;
    record->SetParameterCurve(i < pcurves.size() ? pcurves[i] : nullptr);
    record->SetModelCurve(curves[i]);
    group->Append(record);
    pending.records.push_back(record);
  }
  pending.Release();
  return group;
}

// Bounded surface (143) and trimmed parametric surface (144) ------------------------------------------

namespace {

using ErrorSink = std::function<void(const char*)>;

// A brep of one face bounded by the whole domain of a surface (the kernel closes it over collapsed
// sides and seams); null after the error when it cannot be made.
ON_Brep* WholeSurfaceFace(const ON_Surface& surface, const ErrorSink& error) {
  ON_Surface* copy = surface.DuplicateSurface();
  auto brep = std::make_unique<ON_Brep>();
  if (copy && brep->Create(copy)) return brep.release();
  delete copy;
  error("Can not make trimmed surface by OpenNURBS");
  return nullptr;
}

WyrBoundary BoundaryOf(const std::vector<WyrON142*>& records) {
  WyrBoundary boundary;
  for (const WyrON142* record : records) boundary.push_back({record->GetModelCurve(), record->GetParameterCurve()});
  return boundary;
}

// The box of the boundaries' model-space curves (invalid when they have none).
ON_BoundingBox BoundariesBox(const std::vector<WyrBoundary>& boundaries) {
  ON_BoundingBox box;
  for (const WyrBoundary& boundary : boundaries)
    for (const WyrBoundaryCurve& c : boundary)
      if (c.curve3d) c.curve3d->GetBoundingBox(box, box.IsValid());
  return box;
}

// The boundaries on a plane surface of our own making: the parameter-space curves of the file
// refer to no parameterisation of ours, so the edges' are found from their model-space curves.
std::vector<WyrBoundary> WithoutParameterCurves(std::vector<WyrBoundary> boundaries) {
  for (WyrBoundary& boundary : boundaries)
    for (WyrBoundaryCurve& c : boundary) c.pcurve = nullptr;
  return boundaries;
}

// Parameter-space curves may leave a surface's domain by this much of its length without the
// surface being extended for them.
const double kSeamSlack = 1.0e-3;

// The box of the boundaries' parameter-space curves (invalid when they have none).
ON_BoundingBox ParameterCurvesBox(const std::vector<WyrBoundary>& boundaries) {
  ON_BoundingBox box;
  for (const WyrBoundary& boundary : boundaries)
    for (const WyrBoundaryCurve& c : boundary)
      if (c.pcurve) c.pcurve->GetBoundingBox(box, box.IsValid());
  return box;
}

// A copy of the surface taken on round its seams where the parameter-space curves run across them
// (a closed surface whose trims were written on the far side of its seam); null when the curves
// stay in the domain or the surface cannot be so extended.
std::unique_ptr<ON_Surface> ExtendedOverParameterCurves(const ON_Surface& surface,
                                                        const std::vector<WyrBoundary>& boundaries) {
  const ON_BoundingBox box = ParameterCurvesBox(boundaries);
  if (!box.IsValid()) return nullptr;
  std::unique_ptr<ON_Surface> extended;
  for (int dir = 0; dir < 2; ++dir) {
    const ON_Interval domain = surface.Domain(dir);
    const double slack = kSeamSlack * domain.Length();
    const ON_Interval range(box.m_min[dir], box.m_max[dir]);
    if (range[0] >= domain[0] - slack && range[1] <= domain[1] + slack) continue;
    std::unique_ptr<ON_Surface> copy(extended ? extended->DuplicateSurface() : surface.DuplicateSurface());
    if (copy && ExtendRoundSeam(*copy, dir, range)) extended = std::move(copy);
  }
  return extended;
}

// A copy of a surface of revolution with its seam turned away from boundaries given in model space
// only, so that a boundary across the seam bounds one face; null when not needed (or when any
// boundary curve brings its parameter-space curve, which is written for the seam where it is).
std::unique_ptr<ON_Surface> SeamClearOfModelCurves(const ON_Surface& surface,
                                                   const std::vector<WyrBoundary>& boundaries) {
  std::vector<WyrCoreCurveList> curves;
  for (const WyrBoundary& boundary : boundaries) {
    curves.emplace_back();
    for (const WyrBoundaryCurve& c : boundary) {
      if (c.pcurve) return nullptr;
      curves.back().push_back(c.curve3d);
    }
  }
  return SurfaceWithSeamClearOf(surface, curves);
}

// The boundaries with the parameter-space curves the file set aside for the model-space curves it
// preferred, each with its image on the surface as its model-space curve (kept in images): the
// trims to fall back on when the preferred curves make no loop. Empty when none was set aside.
std::vector<WyrBoundary> SpareParameterBoundaries(const ON_Surface& surface,
                                                  const std::vector<std::vector<WyrON142*>>& records,
                                                  double tolerance, std::vector<std::unique_ptr<ON_Curve>>& images) {
  std::vector<WyrBoundary> boundaries;
  bool anySpare = false;
  for (const std::vector<WyrON142*>& loop : records) {
    boundaries.emplace_back();
    for (const WyrON142* record : loop) {
      WyrBoundaryCurve c{record->GetModelCurve(), record->GetParameterCurve()};
      if (ON_Curve* spare = record->GetSpareParameterCurve()) {
        images.emplace_back(ParameterCurveImage(surface, *spare, tolerance));
        if (!images.back()) return {};
        c = {images.back().get(), spare};
        anySpare = true;
      }
      boundaries.back().push_back(c);
    }
  }
  return anySpare ? boundaries : std::vector<WyrBoundary>{};
}

// The breps of a trimmed surface of the given entity type: one brep for one outer loop, a group of
// the breps made for several; none when the topology fails (after its error) or no face is made.
// When the topology fails on the file's boundaries and fallback is not empty, the face is made of
// fallback instead.
ON_Object* MakeTrimmedSurface(int type, const ON_Surface* given, const std::vector<WyrBoundary>& fileBoundaries,
                              double tolerance, const ErrorSink& error,
                              const std::vector<WyrBoundary>& fallback = {}) {
  std::vector<std::unique_ptr<ON_Curve>> mappedCurves;
  const std::vector<WyrBoundary> boundaries = BoundariesInSurfaceParameters(*given, fileBoundaries, mappedCurves);
  std::unique_ptr<ON_Surface> extended = ExtendedOverParameterCurves(*given, boundaries);
  if (!extended) extended = SeamClearOfModelCurves(*given, boundaries);
  const ON_Surface* surface = extended ? extended.get() : given;
  WyrCoreFace face(surface, tolerance);
  const std::string entity = "Entity::" + std::to_string(type);
  const WyrTrimmedFaceStep step = BuildCoreFace(face, boundaries, tolerance);
  if (step != WyrTrimmedFaceStep::done && !fallback.empty())
    return MakeTrimmedSurface(type, given, fallback, tolerance, error);
  switch (step) {
    case WyrTrimmedFaceStep::edge:
      error(("Can not make edge for " + entity).c_str());
      return nullptr;
    case WyrTrimmedFaceStep::loop:
      error(("Can not make loop for " + entity).c_str());
      return nullptr;
    case WyrTrimmedFaceStep::face:
      error(("Can not make face for " + entity).c_str());
      return nullptr;
    case WyrTrimmedFaceStep::done:
      break;
  }
  const std::vector<ON_Brep*> breps = AddOuterLoopFaces(face, surface, false);
  for (const ON_Brep* brep : breps)
    if (!brep) error("Can not make trimmed surface by OpenNURBS");
  if (breps.empty()) return nullptr;
  if (breps.size() == 1) return breps[0];
  auto* group = new WyrONGroup;
  for (ON_Brep* brep : breps)
    if (brep) group->Append(brep);
  return group;
}

// The same on a plane surface made for the trimmed surface (taken; null when it could not be made).
ON_Object* MakeTrimmedPlane(int type, ON_PlaneSurface* plane, const std::vector<WyrBoundary>& boundaries,
                            double tolerance, const ErrorSink& error) {
  const std::unique_ptr<ON_PlaneSurface> surface(plane);
  if (!surface) {
    error("Can not make plane by OpenNURBS");
    return nullptr;
  }
  return MakeTrimmedSurface(type, surface.get(), WithoutParameterCurves(boundaries), tolerance, error);
}

}  // namespace

ON_Object* WyrIGESBehavior::ConvertBoundedSurface(CParam_143* block) {
  int index = -1;
  ON_Object* object = FetchEntity(block->SPTR(), "Can not get surface-entity of entity::143",
                                  "Surface-entity of entity::143 is not OpenNURBS", &index);
  MarkUsed(index);
  if (!object) return nullptr;
  const bool onPlane = IsUnboundedPlane(block->SPTR());
  ON_Surface* surface = ON_Surface::Cast(object);
  if (!surface && !onPlane) {
    Error("Surface-entity of entity::143 is not ON_Surface");
    return nullptr;
  }
  std::vector<WyrBoundary> boundaries;
  for (int i = 0; i < block->N(); ++i) {
    object = FetchEntity(block->Boundary(i), "Can not get boundary-object of entity::143",
                         "Boundary-object of entity::143 is not OpenNURBS", &index);
    MarkUsed(index);
    if (!object) return nullptr;
    const WyrONGroup* group = WyrONGroup::Cast(object);
    if (!group) {
      Error("Boundary-contour of entity::143 is not WyrONGroup");
      return nullptr;
    }
    std::vector<WyrON142*> records;
    for (int k = 0; k < group->ObjectCount(); ++k) {
      WyrON142* record = WyrON142::Cast(group->Object(k));
      if (!record) {
        Error("Boundary-contour-entity of entity::143 is not WyrON142");
        return nullptr;
      }
      records.push_back(record);
    }
    boundaries.push_back(BoundaryOf(records));
  }
  if (onPlane) {
    return OnlyValidBreps(MakeTrimmedPlane(143, UnboundedPlaneSurface(block->SPTR(), BoundariesBox(boundaries)),
                                           boundaries, Tolerance(), [this](const char* text) { Error(text); }),
                          143);
  }
  return OnlyValidBreps(
      MakeTrimmedSurface(143, surface, boundaries, Tolerance(), [this](const char* text) { Error(text); }), 143);
}

ON_Object* WyrIGESBehavior::ConvertTrimmedParametricSurface(CParam_144* block) {
  int index = -1;
  ON_Object* object = FetchEntity(block->PTS(), "Can not get surface-entity of entity::144",
                                  "Surface-entity of entity::144 is not OpenNURBS", &index);
  MarkUsed(index);
  if (!object) return nullptr;
  const bool onPlane = IsUnboundedPlane(block->PTS());
  ON_Surface* surface = ON_Surface::Cast(object);
  if (!surface && !onPlane) {
    Error("Surface-entity of entity::144 is not ON_Surface");
    return nullptr;
  }
  // N1 = 0 and no outer curve: the face is the surface's whole domain (an unbounded plane has none).
  if (block->N1() == 0 && block->PTO() == 0 && block->InnerCount() == 0 && surface && !onPlane)
    return OnlyValidBreps(WholeSurfaceFace(*surface, [this](const char* text) { Error(text); }), 144);
  if (block->PTO() <= 0) {
    Error("Can not get outBoundary-entity of entity::144");
    return nullptr;
  }
  object = FetchEntity(block->PTO(), "Can not get outBoundary-entity of entity::144",
                       "outBoundary-entity of entity::144 is not OpenNURBS", &index);
  MarkUsed(index);
  if (!object) return nullptr;
  WyrON142* outer = WyrON142::Cast(object);
  if (!outer) {
    Error("outBoundary-entity of entity::144 is not entity::142");
    return nullptr;
  }
  std::vector<std::vector<WyrON142*>> records{{outer}};
  for (int i = 0; i < block->InnerCount(); ++i) {
    object = FetchEntity(block->Inner(i), "Can not get innerBoundary-entity of entity::144",
                         "innerBoundary-entity of entity::144 is not OpenNURBS", &index);
    MarkUsed(index);
    if (!object) return nullptr;
    WyrON142* inner = WyrON142::Cast(object);
    if (!inner) {
      Error("innerBoundary-entity of entity::144 is not entity::142");
      return nullptr;
    }
    records.push_back({inner});
  }
  std::vector<WyrBoundary> boundaries;
  for (const std::vector<WyrON142*>& loop : records) boundaries.push_back(BoundaryOf(loop));
  if (onPlane) {
    return OnlyValidBreps(MakeTrimmedPlane(144, UnboundedPlaneSurface(block->PTS(), BoundariesBox(boundaries)),
                                           boundaries, Tolerance(), [this](const char* text) { Error(text); }),
                          144);
  }
  std::vector<std::unique_ptr<ON_Curve>> images;
  const std::vector<WyrBoundary> fallback = SpareParameterBoundaries(*surface, records, Tolerance(), images);
  return OnlyValidBreps(MakeTrimmedSurface(144, surface, boundaries, Tolerance(),
                                           [this](const char* text) { Error(text); }, fallback),
                        144);
}

ON_Object* WyrIGESBehavior::OnlyValidBreps(ON_Object* object, int type) {
  ON_Brep* brep = ON_Brep::Cast(object);
  WyrONGroup* group = WyrONGroup::Cast(object);
  if (!brep && !group) return object;
  if (brep && brep->IsValid()) return brep;
  auto kept = std::make_unique<WyrONGroup>();
  if (brep) {
    delete brep;
    WarningFormat(kInvalidFaceText, type);
  } else {
    for (int i = 0; i < group->ObjectCount(); ++i) {
      ON_Object* member = OnlyValidBreps(group->Object(i), type);
      const WyrONGroup* left = WyrONGroup::Cast(member);
      if (left && left->ObjectCount() == 0) delete member;
      else kept->Append(member);
    }
    delete group;  // not its members
  }
  return kept.release();
}

// Manifold solid B-rep object (186) ---------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertManifoldSolidBRep(CParam_186* block) {
  int index = -1;
  ON_Object* shell = FetchEntity(block->SHELL(), "Can not get shell-entity of entity::186",
                                 "Shell-entity of entity::186 is not OpenNURBS", &index);
  if (!shell) return nullptr;
  if (!ON_Brep::Cast(shell) && !WyrONGroup::Cast(shell)) {
    Error("Shell-entity of entity::186 is not ON_Brep");
    return nullptr;
  }
  auto* group = new WyrONGroup;
  group->Append(shell);
  MarkUsed(index);
  if (block->N() > 0) Warning("Entity::186 contain more then 1 shell. It does not supported by OpenNURBS");
  return group;
}

// Vertex list (502) and edge list (504) -----------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertVertexList(CParam_502* block) {
  if (block->N() <= 0) {
    Error("Entity::502 has not any vertex");
    return nullptr;
  }
  // Vertex positions are taken from the model-space curves, never from the list.
  return new WyrONGroup;
}

ON_Object* WyrIGESBehavior::ConvertEdgeList(CParam_504* block) {
  if (block->N() <= 0) {
    Error("Entity::504 has not any edges");
    return nullptr;
  }
  struct Child {
    int pointer;
    const char* cannotGet;
    const char* notConverted;
  };
  for (int i = 0; i < block->N(); ++i) {
    const Child children[] = {
        {block->Curve(i), "Can not get curve-entity of entity::504", "Curve-entity of entity::504 is not OpenNURBS"},
        {block->StartVertexList(i), "Can not get vertex1-array-entity of entity::504",
         "Vertex1-array-entity of entity::504 is not OpenNURBS"},
        {block->EndVertexList(i), "Can not get vertex2-array-entity of entity::504",
         "Vertex2-array-entity of entity::504 is not OpenNURBS"},
    };
    for (const Child& child : children) {
      int index = -1;
      ON_Object* object = FetchEntity(child.pointer, child.cannotGet, child.notConverted, &index);
      MarkUsed(index);
      if (!object) return nullptr;
    }
  }
  // The edges themselves are read again by the loops.
  return new WyrONGroup;
}

// Loop (508) and face (510) -------------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertLoop(CParam_508* block) {
  if (block->RecordCount() == 0) {
    Error("Entity::508 has not any edges");
    return nullptr;
  }
  PendingObjects pending;
  auto* group = new WyrONGroup;
  pending.records.push_back(group);
  for (int i = 0; i < block->RecordCount(); ++i) {
    int index = -1;
    ON_Object* object = FetchEntity(block->List(i), "Can not get datalist-entity of entity::508",
                                    "Datalist-entity of entity::508 is not OpenNURBS", &index);
    MarkUsed(index);
    if (!object) return nullptr;
    const WyrIGESEntity* entry = EntityAtPointer(block->List(i));
    const CParam_* list = entry ? entry->GetParameters() : nullptr;
    if (!list) {
      Error("Datalist-entity of entity::508 has not parameters");
      return nullptr;
    }
    auto* edge = new WyrONEdge;
    pending.records.push_back(edge);
    if (block->Type(i) != 0) {
      if (!dynamic_cast<const CParam_502*>(list)) {
        Error("Entity::508 represents edge as vertices but has not vertexlist");
        return nullptr;
      }
      const int vertex = block->Index(i) - 1;
      edge->SetStartVertex(block->List(i), vertex);
      edge->SetEndVertex(block->List(i), vertex);
    } else {
      const auto* edges = dynamic_cast<const CParam_504*>(list);
      if (!edges) {
        Error("Entity::508 represents edge as curve but has not edgelist");
        return nullptr;
      }
      const int k = block->Index(i) - 1;
      edge->SetStartVertex(edges->StartVertexList(k), edges->StartVertex(k));
      edge->SetEndVertex(edges->EndVertexList(k), edges->EndVertex(k));
      edge->SetCurve(edges->Curve(k), block->Orientation(i));
    }
    for (int j = 0; j < block->ParameterCurveCount(i); ++j) {
      object = FetchEntity(block->ParameterCurve(i, j), "Can not get pcurve-entity of entity::508",
                           "PCurve-entity of entity::508 is not OpenNURBS", &index);
      MarkUsed(index);
      if (!object) return nullptr;
      edge->AddPCurve(block->ParameterCurve(i, j), block->IsIsoparametric(i, j));
    }
    group->Append(edge);
  }
  pending.Release();
  return group;
}

ON_Object* WyrIGESBehavior::ConvertFace(CParam_510* block) {
  int index = -1;
  ON_Object* object = FetchEntity(block->SURF(), "Can not get surface-entity of entity::510",
                                  "Surface-entity of entity::510 is not OpenNURBS", &index);
  MarkUsed(index);
  if (!object) return nullptr;
  if (!ON_Surface::Cast(object)) {
    Error("Surface-entity of entity::510 is not ON_Surface");
    return nullptr;
  }
  auto face = std::make_unique<WyrONFace>();
  face->SetSurface(block->SURF());
  face->SetOuter(block->IsOuter());
  for (int i = 0; i < block->N(); ++i) {
    object = FetchEntity(block->Loop(i), "Can not get loop-entity of entity::510",
                         "Loop-entity of entity::510 is not OpenNURBS", &index);
    MarkUsed(index);
    if (!object) return nullptr;
    WyrONGroup* loop = WyrONGroup::Cast(object);
    if (!loop) {
      Error("Loop-entity of entity::510 is not WyrONGroup");
      return nullptr;
    }
    face->AddLoop(loop);
  }
  return face.release();
}

// Shell (514) ---------------------------------------------------------------------------------------------

// One brep for the faces of a shell, with the vertices and edges they share.
struct WyrIGESBehavior::ShellBuild {
  std::unique_ptr<ON_Brep> brep;
  WyrBrepVertexList vertices;
  WyrBrepEdgeCurveMap edgeCurves;
  WyrBrepEdgeMap edges;
  // The faces' topology lives until the shell is done: the edge-curve map holds curves it made.
  std::vector<std::unique_ptr<WyrCoreFace>> cores;
  // The faces whose topology was built, in order, to build the brep again from.
  struct BuiltFace {
    const WyrCoreFace* core;
    const ON_Surface* surface;
    bool reversed;
  };
  std::vector<BuiltFace> built;
};

std::vector<WyrBoundary> WyrIGESBehavior::ConvertedBoundaries(const WyrONFace& face) const {
  std::vector<WyrBoundary> boundaries;
  for (int l = 0; l < face.GetLoopCount(); ++l) {
    const WyrONGroup* members = face.GetLoop(l);
    if (!members) continue;
    WyrBoundary boundary;
    for (int m = 0; m < members->ObjectCount(); ++m) {
      const WyrONEdge* record = WyrONEdge::Cast(members->Object(m));
      if (!record) continue;
      WyrBoundaryCurve c;
      if (record->GetCurve() > 0) c.curve3d = ConvertedCurve(record->GetCurve());
      if (record->GetPCurveCount() == 1) c.pcurve = ConvertedCurve(record->GetPCurve(0));
      boundary.push_back(c);
    }
    boundaries.push_back(boundary);
  }
  return boundaries;
}

void WyrIGESBehavior::AddShellFace(const WyrONFace& face, const ON_Surface* surface, bool reversed, int type,
                                   ShellBuild& build) {
  const double tol = Tolerance();
  build.cores.push_back(std::make_unique<WyrCoreFace>(surface, tol));
  WyrCoreFace& core = *build.cores.back();
  const WyrIGESAngleParameters angles(*surface, ConvertedBoundaries(face));
  bool anyLoop = false;
  for (int l = 0; l < face.GetLoopCount(); ++l) {
    const WyrONGroup* members = face.GetLoop(l);
    if (!members) {
      ErrorFormat("Loop-entity of entity::%d does not exist", type);
      continue;
    }
    if (members->ObjectCount() == 0) {
      ErrorFormat("Loop-entity of entity::%d is empty (without edges)", type);
      continue;
    }
    WyrCoreLoop loop(&core);
    bool complete = true;
    for (int m = 0; m < members->ObjectCount() && complete; ++m) {
      complete = false;
      const WyrONEdge* record = WyrONEdge::Cast(members->Object(m));
      if (!record) {
        ErrorFormat("Loop-entity of entity::%d has not edge", type);
        break;
      }
      ON_Curve* curve3d = nullptr;
      if (record->GetCurve() > 0) {
        curve3d = GetCurveEntity(record->GetCurve());
        if (!curve3d) {
          ErrorFormat("Edge-entity of entity::%d could not get curve3d", type);
          break;
        }
      }
      ON_Curve* pcurve = nullptr;
      if (record->GetPCurveCount() == 1) {
        pcurve = GetCurveEntity(record->GetPCurve(0));
        if (!pcurve) {
          ErrorFormat("Edge-entity of entity::%d could not get PCurve", type);
          break;
        }
        if (angles.NeedsMapping()) pcurve = core.GetCurveStore().Keep(angles.Mapped(*pcurve));
      }
      int startList, startIndex, endList, endIndex;
      record->GetStartVertex(startList, startIndex);
      record->GetEndVertex(endList, endIndex);
      if (record->GetCurve() <= 0 && (startList != endList || startIndex != endIndex)) {
        ErrorFormat("Edge-entity of entity::%d does not represent as curve3d and have different vertices", type);
        break;
      }
      WyrCoreEdge edge;
      if (edge.SetCurves(&loop, curve3d, tol, pcurve) != 0) {
        ErrorFormat("Can not make edge for entity::%d", type);
        break;
      }
      loop.AddEdge(edge);
      complete = true;
    }
    if (!complete) continue;
    if (loop.Build(tol) != 0) {
      ErrorFormat("Can not make contour for Entity::%d", type);
      continue;
    }
    core.AddLoop(loop);
    anyLoop = true;
  }
  if (!anyLoop) return;
  if (core.Build() != 0) {
    ErrorFormat("Can not make face for entity::%d", type);
    return;
  }
  if (!build.brep) build.brep.reset(ON_Brep::New());
  build.built.push_back({&core, surface, reversed});
  for (const ON_Brep* made :
       AddOuterLoopFaces(core, surface, reversed, build.brep.get(), &build.vertices, &build.edgeCurves, &build.edges)) {
    if (!made) WarningFormat("Can not make face by OpenNURBS for entity::%d", type);
  }
}

void WyrIGESBehavior::KeepValidFaces(ShellBuild& build, int type) {
  if (!build.brep || build.brep->IsValid()) return;
  auto brep = std::make_unique<ON_Brep>();
  WyrBrepVertexList vertices;
  WyrBrepEdgeCurveMap edgeCurves;
  WyrBrepEdgeMap edges;
  for (const ShellBuild::BuiltFace& face : build.built) {
    const WyrBrepCheckpoint checkpoint(*brep);
    // A face that could not be made was reported by the first build.
    AddOuterLoopFaces(*face.core, face.surface, face.reversed, brep.get(), &vertices, &edgeCurves, &edges);
    if (brep->IsValid()) continue;
    checkpoint.Restore(*brep, &vertices, &edgeCurves, &edges);
    WarningFormat(kInvalidFaceText, type);
  }
  build.brep = std::move(brep);
  build.vertices = vertices;
  build.edgeCurves = edgeCurves;
  build.edges = edges;
}

ON_Object* WyrIGESBehavior::ConvertShell(CParam_514* block) {
  ShellBuild build;
  for (int i = 0; i < block->N(); ++i) {
    int index = -1;
    ON_Object* object = FetchEntity(block->Face(i), "Can not get face-entity of entity::514",
                                    "Face-entity of entity::514 is not OpenNURBS", &index);
    MarkUsed(index);
    if (!object) return nullptr;
    const WyrONFace* face = WyrONFace::Cast(object);
    if (!face) {
      Error("Face-entity of entity::514 is not WyrONFace");
      return nullptr;
    }
    if (face->GetLoopCount() == 0) {
      Error("Face-entity of entity::514 has not loops.");
      return nullptr;
    }
    const ON_Surface* surface = GetSurfaceEntity(face->GetSurface());
    if (!surface) {
      Error("Face-entity of entity::514 could not get Surface");
      return nullptr;
    }
    AddShellFace(*face, surface, !block->Orientation(i), 514, build);
  }
  KeepValidFaces(build, 514);
  if (!build.brep || build.brep->m_F.Count() == 0) return nullptr;
  return build.brep.release();
}

// Objects no other object consumed -------------------------------------------------------------------

ON_Brep* WyrIGESBehavior::MakeLoneFaceBrep(const WyrONFace& face) {
  if (face.GetLoopCount() == 0) {
    Error("Face-entity of entity::510 has not loops.");
    return nullptr;
  }
  const ON_Surface* surface = GetSurfaceEntity(face.GetSurface());
  if (!surface) {
    Error("Face-entity of entity::510 could not get Surface");
    return nullptr;
  }
  ShellBuild build;
  AddShellFace(face, surface, false, 510, build);
  KeepValidFaces(build, 510);
  if (!build.brep || build.brep->m_F.Count() == 0) return nullptr;
  return build.brep.release();
}

ON_Object* WyrIGESBehavior::StorableForm(ON_Object* object) {
  if (const WyrONFace* face = WyrONFace::Cast(object)) {
    ON_Brep* brep = MakeLoneFaceBrep(*face);
    if (!brep) Warning("Entity::510 is not in any shell and gives no face: it is left out");
    return brep;
  }
  if (const WyrON142* record = WyrON142::Cast(object)) {
    // The curve stays where it is (other objects may hold it): the model gets a copy.
    const ON_Curve* curve = record->GetModelCurve();
    return curve ? curve->DuplicateCurve() : nullptr;
  }
  // The edges of a loop say which curves they use, not where: without their face they are lost.
  if (WyrONEdge::Cast(object)) return nullptr;
  const WyrONGroup* group = WyrONGroup::Cast(object);
  if (!group) return object;
  // A group of storable members stays as it is; otherwise a new group holds the storable forms.
  std::vector<ON_Object*> members;
  bool changed = false, edges = false;
  for (int i = 0; i < group->ObjectCount(); ++i) {
    ON_Object* member = group->Object(i);
    ON_Object* storable = StorableForm(member);
    changed = changed || storable != member;
    edges = edges || WyrONEdge::Cast(member);
    members.push_back(storable);
  }
  if (edges) Warning("Entity::508 is not in any face: its edges are left out");
  if (!changed) return object;
  auto* replacement = new WyrONGroup;
  replacement->SetName(group->HasName() ? group->Name() : nullptr);
  for (ON_Object* member : members) replacement->Append(member);
  return replacement;
}

void WyrIGESBehavior::ResolveLoneObjects() {
  if (!m_driver) return;
  // The map changes while the objects are replaced: its entries are taken first.
  const std::map<int, ON_Object*> objects = m_driver->GetObjects();
  for (const auto& entry : objects) {
    if (m_driver->IsUsed(entry.second)) continue;
    ON_Object* storable = StorableForm(entry.second);
    if (storable != entry.second) m_driver->ReplaceObject(entry.first, storable);
  }
}
