// Brep conversion of WyrONToSAT: one body, lump and shell; faces with surfaces; loops of coedges
// with pcurves; edges with exact NURBS curves and vertices, shared through caches within a brep.
#include <algorithm>
#include <memory>

#include "WyrACISAttribute.h"
#include "WyrACISCurve.h"
#include "WyrACISGeometry.h"
#include "WyrACISRoot.h"
#include "WyrACISSurface.h"
#include "WyrACISTopology.h"
#include "WyrACIS_ONFaceBehaviour.h"
#include "WyrONToSAT.h"
#include "opennurbs_brep.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_textlog.h"

namespace {
// The part of the real curve that an edge or trim uses.
ON_Interval UsedDomain(const ON_CurveProxy& proxy) {
  // The conversion reads the curves in m_C2 and m_C3 directly and not through the trim or edge, so
  // it needs the interval in the parameters of that real curve. The proxy's own domain may be a
  // different one and serves only when no valid real interval is set.
  const ON_Interval real = proxy.ProxyCurveDomain();
  return real.IsValid() ? real : proxy.Domain();
}
}  // namespace

bool WyrONToSAT::CheckBrep(const ON_Brep* brep) {
  if (!brep) return false;
  // The three checks run in this order because the geometry check presumes sound topology, and the
  // check of tolerances and flags presumes both. The first failure therefore ends the checking,
  // with one warning.
  if (!brep->IsValidTopology(nullptr)) {
    m_log->PrintString("WARNING: source object has not valid topology\n");
    return false;
  }
  if (!brep->IsValidGeometry(nullptr)) {
    m_log->PrintString("WARNING: source object has not valid geometry\n");
    return false;
  }
  if (!brep->IsValidTolerancesAndFlags(nullptr)) {
    m_log->PrintString("WARNING: source object has not valid tolerances and/or flags\n");
    return false;
  }
  return true;
}

void WyrONToSAT::ResetCaches() {
  // This forgets pointers and frees nothing: the entities belong to m_entities and live as long as
  // the converter.
  m_edgeCache.clear();
  m_vertexCache.clear();
}

WyrACISEdge* WyrONToSAT::FindEdge(int edgeIndex) const {
  // Null stands for two cases, an index out of range and an edge not made yet. ConvertEdge tells
  // them apart with its own range check afterwards.
  return edgeIndex >= 0 && static_cast<size_t>(edgeIndex) < m_edgeCache.size() ? m_edgeCache[static_cast<size_t>(edgeIndex)]
                                                                              : nullptr;
}

WyrACISVertex* WyrONToSAT::FindVertex(int vertexIndex) const {
  return vertexIndex >= 0 && static_cast<size_t>(vertexIndex) < m_vertexCache.size()
             ? m_vertexCache[static_cast<size_t>(vertexIndex)]
             : nullptr;
}

int WyrONToSAT::ConvertBrep(const ON_Brep* brep, const ON_Color* color) {
  if (!brep) return -1;
  // The caches are indexed by the edge and vertex numbers of one brep. Entries left from the
  // previous brep would tie this body to foreign edges, so they are cleared and sized anew before
  // the first face.
  ResetCaches();
  m_edgeCache.assign(static_cast<size_t>(brep->m_E.Count()), nullptr);
  m_vertexCache.assign(static_cast<size_t>(brep->m_V.Count()), nullptr);
  // The methods below for faces, loops, trims, edges and vertices take bare indices and look them
  // up in this brep.
  m_brep = brep;
  SolidBody solid = StartSolidBody(color);
  bool anyProblem = false;
  for (int fi = 0; fi < brep->m_F.Count(); ++fi) {
    WyrACISFace* face = nullptr;
    const int result = ConvertFace(fi, face);
    // One failed face gives up the whole brep. The body is appended to the root after the loop, so
    // a partly built one is not written.
    if (result < 0) return result;
    if (!face) return -1;
    anyProblem = result > 0 || anyProblem;
    solid.AddFace(face);
  }
  m_root->AppendBody(solid.body);
  return anyProblem ? 1 : 0;
}

WyrONToSAT::SolidBody WyrONToSAT::StartSolidBody(const ON_Color* color) {
  SolidBody solid;
  solid.body = CreateACISBody();
  if (color) {
    solid.attribute = CreateColorAttribute(*color);
    solid.body->AddAttribute(solid.attribute);
  }
  // Body, lump and shell are linked in both directions here, and the shell is still without faces.
  // The caller adds those through AddFace and then appends the body to the root itself.
  WyrACISLump* lump = CreateACISLump();
  lump->SetBody(solid.body);
  solid.body->SetLump(lump);
  solid.shell = CreateACISShell();
  solid.shell->SetLump(lump);
  lump->SetShell(solid.shell);
  return solid;
}

void WyrONToSAT::SolidBody::AddFace(WyrACISFace* face) {
  face->SetShell(shell);
  // The shell knows just its first face and the others hang on in a chain, so lastFace has to
  // follow along to keep the brep's face order.
  if (!lastFace)
    shell->SetFirstFace(face);
  else
    lastFace->SetNextFace(face);
  if (attribute) face->AddAttribute(attribute);
  lastFace = face;
}

int WyrONToSAT::ConvertFace(int faceIndex, WyrACISFace*& face) {
  face = CreateACISFace();
  if (!m_brep) return -1;
  if (faceIndex < 0 || faceIndex >= m_brep->m_F.Count()) {
    m_log->Print("ERROR: Invalid face index %d\n", faceIndex);
    return -1;
  }
  const ON_BrepFace& brepFace = m_brep->m_F[faceIndex];
  const int si = brepFace.m_si;
  if (si < 0 || si >= m_brep->m_S.Count()) {
    m_log->Print("ERROR: invalid brep.m_F[%d].m_si\n", faceIndex);
    return -1;
  }
  const ON_Surface* surface = m_brep->m_S[si];
  if (!surface) {
    m_log->Print("ERROR: invalid brep.m_S[%d] is NULL\n", si);
    return -1;
  }
  std::unique_ptr<WyrACIS_ONFaceBehaviour> behaviour;
  // The surface comes before the loops, because they need both the behaviour made here and the
  // sense it sets on the face.
  const int surfaceResult = ConvertFaceSurface(surface, si, brepFace.m_bRev, face, behaviour);
  if (surfaceResult < 0) return surfaceResult;
  bool anyProblem = surfaceResult > 0;
  if (brepFace.m_li.Count() == 0) {
    m_log->PrintString("ERROR: can not process face without loops\n");
    return -1;
  }
  WyrACISLoop* previous = nullptr;
  for (int fli = 0; fli < brepFace.m_li.Count(); ++fli) {
    WyrACISLoop* loop = nullptr;
    const int result = ConvertLoop(brepFace.m_li[fli], face, loop, behaviour.get());
    if (result < 0) return result;
    if (!loop) return -1;
    anyProblem = result > 0 || anyProblem;
    loop->SetFace(face);
    if (!previous)
      face->SetFirstLoop(loop);
    else
      previous->SetNextLoop(loop);
    previous = loop;
  }
  return anyProblem ? 1 : 0;
}

int WyrONToSAT::ConvertFaceSurface(const ON_Surface* surface, int surfaceIndex, bool reversed, WyrACISFace* face,
                                   std::unique_ptr<WyrACIS_ONFaceBehaviour>& behaviour) {
  behaviour.reset(WyrACIS_ONFaceBehaviour::CreateForSurface(surface));
  if (!behaviour) {
    m_log->PrintString("ERROR: unsupported type of surface\n");
    return -1;
  }
  WyrACISSurface* surfaceEntity = nullptr;
  if (!behaviour->CreateSurface(surface, surfaceEntity, m_tolerance) || !surfaceEntity) {
    m_log->Print("ERROR: can not convert surface brep.m_S[%d] to ACIS-surface\n", surfaceIndex);
    return -1;
  }
  bool anyProblem = false;
  // Singular sides that cannot be determined do not stop the face. The warning turns into the
  // result 1, which passes up through ConvertFace to ConvertBrep.
  if (!WyrACIS_ONFaceBehaviour::SetSingularSides(surface, surfaceEntity)) {
    m_log->Print("WARNING: can not check singularity for surface brep.m_S[%d]\n", surfaceIndex);
    anyProblem = true;
  }
  face->SetSurface(surfaceEntity);
  // ConvertLoop reads this sense to choose its walking direction, and MakePCurve reads it to
  // orient the pcurves, so it must be set before either runs.
  face->SetForward(!reversed);
  return anyProblem ? 1 : 0;
}

int WyrONToSAT::ConvertLoop(int loopIndex, WyrACISFace* face, WyrACISLoop*& loop, WyrACIS_ONFaceBehaviour* behaviour) {
  loop = CreateACISLoop();
  if (!m_brep || !behaviour || !face) return -1;
  if (loopIndex < 0 || loopIndex >= m_brep->m_L.Count()) {
    m_log->Print("ERROR: Invalid loop index %d\n", loopIndex);
    return -1;
  }
  const ON_BrepLoop& brepLoop = m_brep->m_L[loopIndex];
  if (brepLoop.m_ti.Count() == 0) {
    m_log->PrintString("ERROR: loop has not any trims\n");
    return -1;
  }
  const int first = brepLoop.m_ti[0];
  if (first == -1) return 0;
  // The trims in loop order, backwards on a reversed face. A walk that does not come back to the
  // first trim within the loop's trim count follows broken links.
  bool anyProblem = false;
  WyrACISCoEdge* firstCoEdge = nullptr;
  WyrACISCoEdge* previous = nullptr;
  int ti = first;
  for (int step = 0;; ++step) {
    // Checked before each trim. With four trims, steps 0 to 3 convert them and the link from the
    // fourth leads back to the first, which ends the loop below. If it leads elsewhere, step 4
    // fails here instead of walking on forever.
    if (ti < 0 || step >= brepLoop.m_ti.Count()) {
      m_log->Print("ERROR: Invalid trim index %d\n", ti);
      return -1;
    }
    WyrACISCoEdge* coedge = nullptr;
    WyrACISEdge* edge = nullptr;
    const int result = ConvertTrim(ti, face, coedge, edge, behaviour);
    if (result < 0) return result;
    // A singular trim has no edge in space and gives no coedge, so its neighbours are linked
    // directly. A loop of seam, pole, seam and pole has four trims but a ring of two coedges.
    if (result != 2) {
      if (!coedge || !edge) return -1;
      anyProblem = result > 0 || anyProblem;
      AppendCoEdge(loop, coedge, firstCoEdge, previous);
    }
    ti = face->IsForward() ? m_brep->NextTrim(ti) : m_brep->PrevTrim(ti);
    if (ti == first) break;
  }
  CloseRing(firstCoEdge, previous);
  return anyProblem ? 1 : 0;
}

void WyrONToSAT::AppendCoEdge(WyrACISLoop* loop, WyrACISCoEdge* coedge, WyrACISCoEdge*& first, WyrACISCoEdge*& last) {
  if (!last) {
    first = coedge;
    loop->SetFirstCoEdge(coedge);
  } else {
    last->SetNext(coedge);
    coedge->SetPrevious(last);
  }
  coedge->SetLoop(loop);
  last = coedge;
}

void WyrONToSAT::CloseRing(WyrACISCoEdge* first, WyrACISCoEdge* last) {
  // There is nothing to close when the loop had nothing but singular trims. A single coedge
  // becomes its own next and previous.
  if (!last) return;
  last->SetNext(first);
  first->SetPrevious(last);
}

int WyrONToSAT::ConvertTrim(int trimIndex, WyrACISFace* face, WyrACISCoEdge*& coedge, WyrACISEdge*& edge,
                            WyrACIS_ONFaceBehaviour* behaviour) {
  if (!m_brep || !behaviour || !face) return -1;
  if (trimIndex < 0 || trimIndex >= m_brep->m_T.Count()) {
    m_log->Print("ERROR: Invalid trim index %d\n", trimIndex);
    return -1;
  }
  const ON_BrepTrim& trim = m_brep->m_T[trimIndex];
  if (trim.m_type == ON_BrepTrim::singular) return 2;
  // Singular trims have left already, so a trim without an edge here has no 3-D curve to make a
  // coedge from.
  if (trim.m_ei == -1) {
    m_log->PrintString("ERROR: unsupported case. trim lies on a portion of a singular surface side.\n");
    return -1;
  }
  // The edge must be complete first, since the pcurve is made for its range and the coedge's sense
  // is measured against its sense. AttachCoEdge comes last because it compares the senses of
  // finished coedges.
  int result = ConvertEdge(trim.m_ei, edge, behaviour);
  if (result < 0) return result;
  if (!edge) return -1;
  const bool edgeProblem = result > 0;
  result = ConvertTrimCurve(trim, face, edge, coedge, behaviour);
  if (result < 0) return result;
  if (!coedge) return -1;
  if (AttachCoEdge(coedge, edge) < 0) return -1;
  return edgeProblem || result > 0 ? 1 : 0;
}

int WyrONToSAT::AttachCoEdge(WyrACISCoEdge* coedge, WyrACISEdge* edge) {
  // The first trim to arrive stores its coedge on the edge, and the next one finds it there and
  // becomes its partner, with links both ways.
  if (WyrACISCoEdge* other = edge->GetFirstCoEdge()) {
    coedge->SetPartner(other);
    other->SetPartner(coedge);
    // Two faces that meet at an edge must run along it in opposite directions. Equal senses mean
    // that the faces disagree in orientation, and the -1 passes up through ConvertTrim to
    // ConvertBrep, so the brep is given up.
    if (other->IsForward() == coedge->IsForward()) {
      m_log->PrintString("ERROR: two opposite coedges from one edge MUST HAVE opposite directions \n");
      return -1;
    }
  } else {
    edge->SetFirstCoEdge(coedge);
  }
  coedge->SetEdge(edge);
  return 0;
}

int WyrONToSAT::ConvertTrimCurve(const ON_BrepTrim& trim, WyrACISFace* face, WyrACISEdge* edge,
                                 WyrACISCoEdge*& coedge, WyrACIS_ONFaceBehaviour* behaviour) {
  coedge = CreateACISCoEdge();
  if (!m_brep || !behaviour || !face || !edge) return -1;
  const int c2i = trim.m_c2i;
  if (c2i < 0 || c2i >= m_brep->m_C2.Count()) {
    m_log->Print("ERROR: invalid trim's PCurve index brep.m_T[%d].m_c2i\n", trim.m_trim_index);
    return -1;
  }
  const ON_Curve* curve = m_brep->m_C2[c2i];
  if (!curve) {
    m_log->Print("ERROR: invalid brep.m_C2[%d] is NULL\n", c2i);
    return -1;
  }
  return ConvertPCurveOf(curve, UsedDomain(trim), trim.m_bRev3d, c2i, face, edge, coedge, behaviour);
}

int WyrONToSAT::ConvertPCurveOf(const ON_Curve* curve, const ON_Interval& domain, bool reversedAgainstEdge,
                                int curveIndex, WyrACISFace* face, WyrACISEdge* edge, WyrACISCoEdge* coedge,
                                WyrACIS_ONFaceBehaviour* behaviour) {
  if (!behaviour->IsSurfaceBehaviour()) return 0;
  WyrACISCurve2d* pcurve = nullptr;
  // FinishEdge has set this range. It is the edge's interval in the parameters of its NURBS form,
  // to which the pcurve is to be fitted.
  const ON_Interval target(edge->GetRangeStart(), edge->GetRangeEnd());
  const int result = MakePCurve(curve, domain, reversedAgainstEdge, curveIndex, face, target, pcurve, behaviour);
  if (result < 0) return result;
  coedge->SetPCurve(pcurve);
  // This has to come before MakePCurveForward, which sets the pcurve's sense to forward and so
  // wipes out what is compared here. On a forward edge between two forward faces, a trim with
  // m_bRev3d false gives a forward coedge and one with true a reversed coedge, the pair that
  // AttachCoEdge asks for.
  coedge->SetForward(pcurve->IsForward() == edge->IsForward());
  MakePCurveForward(*pcurve);
  return 0;
}

int WyrONToSAT::MakePCurve(const ON_Curve* curve, const ON_Interval& domain, bool reversedAgainstEdge, int curveIndex,
                           WyrACISFace* face, const ON_Interval& target, WyrACISCurve2d*& pcurve,
                           WyrACIS_ONFaceBehaviour* behaviour) {
  // The shared form of the trims is overwritten by the next trim. It is separate from m_edgeForm,
  // so making a pcurve leaves the edge's form alone.
  ON_NurbsCurve& nurbs = *m_trimForm;
  ON_Interval interval;
  const int result = GetCurveNurbForm(curve, domain, m_tolerance, nurbs, interval);
  if (result < 0) return result;
  // A trim that uses only a part of its curve gets a pcurve of that part.
  const ON_Interval whole = nurbs.Domain();
  // On a form over 0 to 10, an interval of 2 to 5 is cut out, while 0 to 10 needs no cut. An
  // interval that decreases or reaches beyond the form's domain is not cut either, and the form is
  // used whole.
  if (nurbs.IsValid() && interval.IsIncreasing() && whole.Includes(interval) && interval != whole) nurbs.Trim(interval);
  const bool faceReversed = !face->IsForward();
  if (!nurbs.IsValid() || !behaviour->ConvertPCurve(nurbs, faceReversed, target, pcurve, m_tolerance) || !pcurve) {
    m_log->Print("ERROR: can not convert PCurve brep.m_C2[%d] to ACIS\n", curveIndex);
    return -1;
  }
  pcurve->SetFace(face);
  // A trim reversed against its edge gives a reversed pcurve on a forward face but a forward one
  // on a reversed face, where the two reversals cancel out.
  pcurve->SetForward(PCurveRunsForward(reversedAgainstEdge, faceReversed));
  return 0;
}

void WyrONToSAT::MakePCurveForward(WyrACISCurve2d& pcurve) {
  if (pcurve.IsForward()) return;
  // The knots and the flag change together, so the pcurve still describes the same course.
  // Returning early for a forward pcurve keeps its knots from being reversed without need.
  WyrACIS_ONFaceBehaviour::ReversePCurveKnots(pcurve);
  pcurve.SetForward(true);
}

int WyrONToSAT::ConvertEdge(int edgeIndex, WyrACISEdge*& edge, WyrACIS_ONFaceBehaviour* behaviour) {
  // Faces that meet share the edge made by whichever came first. In a box, 24 trims ask for 12
  // edges, so half of the calls end here. They return 0 because a problem with the edge was
  // reported when it was made.
  if ((edge = FindEdge(edgeIndex)) != nullptr) return 0;
  if (!m_brep || !behaviour) return -1;
  if (edgeIndex < 0 || edgeIndex >= m_brep->m_E.Count()) {
    m_log->Print("ERROR: Invalid edge index %d\n", edgeIndex);
    return -1;
  }
  const ON_BrepEdge& brepEdge = m_brep->m_E[edgeIndex];
  const int c3i = brepEdge.m_c3i;
  if (c3i < 0 || c3i >= m_brep->m_C3.Count()) {
    m_log->Print("ERROR: invalid edge's curve3d index brep.m_E[%d].m_c3i\n", edgeIndex);
    return -1;
  }
  const ON_Curve* curve = m_brep->m_C3[c3i];
  if (!curve) {
    m_log->Print("ERROR: invalid brep.m_C3[%d] is NULL\n", c3i);
    return -1;
  }
  EdgeCurve edgeCurve;
  // The order matters: the curve is made first, then the vertices, which need the edge to point
  // to, and last FinishEdge, which compares the curve's ends with the positions of the vertices.
  int result = StartEdge(curve, UsedDomain(brepEdge), edge, edgeCurve, behaviour);
  if (result < 0) return result;
  WyrACISVertex* start = nullptr;
  WyrACISVertex* end = nullptr;
  result = ConvertEdgeVertices(brepEdge, edge, start, end);
  if (result < 0) return result;
  if (!start || !end) return -1;
  FinishEdge(edge, edgeCurve, start, end);
  // Stored only when complete, so a failed edge is not found by a later trim. The index was
  // checked against m_E above, and the cache has the same size.
  m_edgeCache[static_cast<size_t>(edgeIndex)] = edge;
  return result > 0 ? 1 : 0;
}

int WyrONToSAT::StartEdge(const ON_Curve* curve, const ON_Interval& domain, WyrACISEdge*& edge, EdgeCurve& edgeCurve,
                          WyrACIS_ONFaceBehaviour* behaviour) {
  // The edge entity is made after its curve has succeeded, so on failure the caller's edge pointer
  // stays as it was.
  const int result = MakeEdgeCurve(curve, domain, edgeCurve, behaviour);
  if (result < 0) return result;
  edge = CreateACISEdge();
  return 0;
}

int WyrONToSAT::MakeEdgeCurve(const ON_Curve* curve, const ON_Interval& domain, EdgeCurve& edgeCurve,
                              WyrACIS_ONFaceBehaviour* behaviour) {
  // FinishEdge evaluates this same form again, so no other edge curve may be made between the two
  // calls.
  ON_NurbsCurve& nurbs = *m_edgeForm;
  const int result = GetCurveNurbForm(curve, domain, m_tolerance, nurbs, edgeCurve.interval);
  if (result < 0) return result;
  if (!nurbs.IsValid()) return -1;
  // ConvertNurbsCurve fills this in, but it is not used further: the edge's range comes from
  // edgeCurve.interval.
  ON_Interval range;
  if (!behaviour->ConvertNurbsCurve(&nurbs, edgeCurve.interval, range, edgeCurve.entity, m_tolerance) ||
      !edgeCurve.entity) {
    m_log->PrintString("ERROR: can not convert curve3d to ACIS\n");
    return -1;
  }
  edgeCurve.entity->SetForward(true);
  return 0;
}

void WyrONToSAT::FinishEdge(WyrACISEdge* edge, const EdgeCurve& edgeCurve, WyrACISVertex* start, WyrACISVertex* end) {
  const ON_Interval& interval = edgeCurve.interval;
  edge->SetStartVertex(start);
  edge->SetEndVertex(end);
  edge->SetRange(interval[0], interval[1]);
  edge->SetCurve(edgeCurve.entity);
  // The edge runs with its curve unless the curve's ends lie nearer to the other vertices.
  const ON_NurbsCurve& nurbs = *m_edgeForm;
  const ON_3dPoint s = nurbs.PointAt(interval[0]), e = nurbs.PointAt(interval[1]);
  const SACISPoint3d& p0 = start->GetPoint()->GetPosition();
  const SACISPoint3d& p1 = end->GetPoint()->GetPosition();
  const ON_3dPoint v0(p0.X(), p0.Y(), p0.Z()), v1(p1.X(), p1.Y(), p1.Z());
  // Each side is the larger of the two gaps for one way of pairing ends with vertices. If the
  // curve runs from (0,0,0) to (10,0,0) but the start vertex lies at (10,0,0) and the end vertex
  // at (0,0,0), the gaps are 10 and 0, and the edge is reversed. On a closed edge both sides are
  // equal, and <= keeps it forward.
  edge->SetForward(std::max(s.DistanceTo(v0), e.DistanceTo(v1)) <= std::max(s.DistanceTo(v1), e.DistanceTo(v0)));
}

int WyrONToSAT::ConvertEdgeVertices(const ON_BrepEdge& brepEdge, WyrACISEdge* edge, WyrACISVertex*& start,
                                    WyrACISVertex*& end) {
  int result = ConvertVertex(brepEdge.m_vi[0], edge, start);
  if (result < 0 || !start) return -1;
  const bool problem = result > 0;
  // A closed edge names one vertex twice. The second call then finds the vertex the first one
  // cached, so start and end are the same entity.
  result = ConvertVertex(brepEdge.m_vi[1], edge, end);
  if (result < 0 || !end) return -1;
  return problem || result > 0 ? 1 : 0;
}

int WyrONToSAT::ConvertVertex(int vertexIndex, WyrACISEdge* edge, WyrACISVertex*& vertex) {
  if ((vertex = FindVertex(vertexIndex)) != nullptr) return 0;
  if (!m_brep) return -1;
  if (vertexIndex < 0 || vertexIndex >= m_brep->m_V.Count()) {
    m_log->Print("ERROR: invalid vertex index brep.m_V[%d]\n", vertexIndex);
    return -1;
  }
  CreateVertex(m_brep->m_V[vertexIndex].Point(), vertex);
  // A vertex points to the edge that first needed it; edges that find it in the cache later leave
  // this link alone.
  vertex->SetEdge(edge);
  m_vertexCache[static_cast<size_t>(vertexIndex)] = vertex;
  return 0;
}

int WyrONToSAT::CreateVertex(const ON_3dPoint& position, WyrACISVertex*& vertex) {
  // This makes a new vertex on every call, with no edge link and no cache entry. ConvertVertex
  // adds both, while ConvertCurve shares vertices between its pieces by itself.
  vertex = CreateACISVertex();
  vertex->SetPoint(CreateACISPoint3d(position.x, position.y, position.z));
  return 0;
}

int WyrONToSAT::GetCurveNurbForm(const ON_Curve* curve, const ON_Interval& domain, double tolerance,
                                 ON_NurbsCurve& nurbs, ON_Interval& interval) {
  if (!curve) return -1;
  interval = domain;
  if (!domain.IsValid()) {
    m_log->PrintString("ERROR: Can not get domain from the curve\n");
    return -1;
  }
  // Zero means that the curve has no NURBS form. Other results include forms whose parameters
  // differ from those of the curve, hence the mapping below.
  if (curve->GetNurbForm(nurbs, tolerance) == 0) {
    m_log->PrintString("ERROR: Can not get NurbsForm from the curve\n");
    return -1;
  }
  // The curve's own parameters are the starting values, so they stand when the mapping below does
  // not set them. For an arc the mapping matters: its angle and the parameter of its NURBS form
  // agree at some points but not in between, and an unmapped interval would cut it in the wrong
  // place.
  double t0 = domain[0], t1 = domain[1];
  curve->GetNurbFormParameterFromCurveParameter(domain[0], &t0);
  curve->GetNurbFormParameterFromCurveParameter(domain[1], &t1);
  interval.Set(t0, t1);
  return 0;
}
