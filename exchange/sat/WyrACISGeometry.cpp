/*
 * Connects the geometry entities and the root to the SAT writer: each write method passes its own
 * object to the writer method for its type, so the record formats stay out of the entities. Range
 * queries report stored limits, or the end knots for NURBS surfaces. The root also keeps its
 * bodies as a linked chain, with a remembered first body, last body and set of members beside the
 * links so that appending need not walk the whole chain.
 */
#include "WyrACISGeometry.h"

#include <cmath>
#include <cstring>

#include "WyrACISCurve.h"
#include "WyrACISRoot.h"
#include "WyrACISSurface.h"
#include "WyrACISTopology.h"
#include "WyrSATWriter.h"

namespace {
constexpr double kSmallestNormal = 2.2250738585072014e-308;
}

// The result is built before it is assigned, so unit and v may be the same object. (3, 0, 4) has
// length 5 and gives (0.6, 0, 0.8); a zero vector stays zero instead of being divided by zero.
void SetUnitVector(SACISPoint3d& unit, const SACISPoint3d& v) {
  const double length = std::sqrt(v.u * v.u + v.v * v.v + v.z * v.z);
  unit = length > kSmallestNormal ? SACISPoint3d(v.u / length, v.v / length, v.z / length) : v;
}

int WyrACISPoint3d::Write(WyrSATWriter& writer) const { return writer.WritePoint(*this); }

int WyrACISCurve2d::Write(WyrSATWriter& writer) const { return writer.WritePCurve(*this); }
void WyrACISCurve2d::SetFace(WyrACISFace* face) { SetLink(ACISLink::Face, face); }
WyrACISFace* WyrACISCurve2d::GetFace() const { return GetLinkAs<WyrACISFace>(*this, ACISLink::Face); }

// Curves -------------------------------------------------------------------------------------

WyrACISCurve3d::WyrACISCurve3d(const char* prefix) { std::strncpy(m_prefix, prefix, sizeof m_prefix - 1); }

int WyrACISCurve3d::Write(WyrSATWriter& writer) const { return writer.WriteCurve(*this, false); }

int WyrACISCurve3d_Ellipse::WriteData(WyrSATWriter& writer) const { return writer.WriteEllipseData(*this); }
void WyrACISCurve3d_Ellipse::GetRange(double& start, double& end) const {
  start = m_rangeStart;
  end = m_rangeEnd;
}

int WyrACISCurve3d_NURBS::WriteData(WyrSATWriter& writer) const { return writer.WriteExactCur(*this); }
void WyrACISCurve3d_NURBS::GetRange(double& start, double& end) const {
  start = m_rangeStart;
  end = m_rangeEnd;
}

int WyrACISCurve3d_Straight::WriteData(WyrSATWriter& writer) const { return writer.WriteStraightData(*this); }
void WyrACISCurve3d_Straight::GetRange(double& start, double& end) const {
  start = m_rangeStart;
  end = m_rangeEnd;
}

// Surfaces -----------------------------------------------------------------------------------

namespace {
const char* SingularText(bool low, bool high) {
  if (low && high) return "both";
  if (low) return "low";
  if (high) return "high";
  return "none";
}

// Takes the ends of the list as they stand, so the knots must be ascending: 0, 0.5, 2 gives 0 to
// 2. An empty list gives 0 to 0, since front and back need an element.
void FirstAndLast(const std::vector<double>& knots, double& start, double& end) {
  start = knots.empty() ? 0.0 : knots.front();
  end = knots.empty() ? 0.0 : knots.back();
}
}  // namespace

int WyrACISSurface::Write(WyrSATWriter& writer) const { return writer.WriteSurface(*this); }
const char* WyrACISSurface::GetSingularUText() const { return SingularText(m_singularULow, m_singularUHigh); }
const char* WyrACISSurface::GetSingularVText() const { return SingularText(m_singularVLow, m_singularVHigh); }

int WyrACISSurface_BSpline::WriteData(WyrSATWriter& writer) const { return writer.WriteSplineSurface(*this); }

// Read from the knots on each call, so the range follows any change to them.
void WyrACISSurface_NURBS::GetURange(double& start, double& end) const { FirstAndLast(m_knotsU, start, end); }
void WyrACISSurface_NURBS::GetVRange(double& start, double& end) const { FirstAndLast(m_knotsV, start, end); }
int WyrACISSurface_NURBS::WriteSubtype(WyrSATWriter& writer) const { return writer.WriteExactSur(*this); }

void WyrACISSurface_Revolution::GetURange(double& start, double& end) const {
  start = m_uStart;
  end = m_uEnd;
}
void WyrACISSurface_Revolution::GetVRange(double& start, double& end) const {
  start = m_vStart;
  end = m_vEnd;
}
int WyrACISSurface_Revolution::WriteSubtype(WyrSATWriter& writer) const { return writer.WriteRotSur(*this); }

void WyrACISSurface_SumSurf::GetURange(double& start, double& end) const {
  start = m_uStart;
  end = m_uEnd;
}
void WyrACISSurface_SumSurf::GetVRange(double& start, double& end) const {
  start = m_vStart;
  end = m_vEnd;
}
int WyrACISSurface_SumSurf::WriteSubtype(WyrSATWriter& writer) const { return writer.WriteSumSur(*this); }

// Root ---------------------------------------------------------------------------------------

int WyrACISRoot::Write(WyrSATWriter& writer) const { return writer.WriteRoot(*this); }
void WyrACISRoot::SetFirstBody(WyrACISBody* body) { SetLink(ACISLink::Body, body); }
WyrACISBody* WyrACISRoot::GetFirstBody() const { return GetLinkAs<WyrACISBody>(*this, ACISLink::Body); }

// Adds bodies to the remembered chain until the links end or reach a body already in the set,
// which also stops it on a closed chain. A null body leaves m_chainLast as it was.
void WyrACISRoot::FollowChainFrom(WyrACISBody* body) {
  for (; body && m_chainBodies.insert(body).second; body = body->GetNextBody()) m_chainLast = body;
}

void WyrACISRoot::AppendBody(WyrACISBody* body) {
  if (!body) return;
  WyrACISBody* first = GetFirstBody();
  if (!first) {
    SetFirstBody(body);
    // If the body already has followers, the next append picks them up through m_chainLast.
    m_chainFirst = m_chainLast = body;
    m_chainBodies = {body};
    return;
  }
  // The first body can be changed through SetFirstBody without touching the remembered chain,
  // which is then rebuilt from the links. As the set is empty and first is not null, m_chainLast
  // is set again before its use below.
  if (first != m_chainFirst) {
    m_chainFirst = first;
    m_chainLast = nullptr;
    m_chainBodies.clear();
    FollowChainFrom(first);
  } else {
    FollowChainFrom(m_chainLast->GetNextBody());  // bodies linked behind the last one since
  }
  // A body already in the chain stays where it is (linking it again would close the chain).
  if (m_chainBodies.count(body)) return;
  m_chainLast->SetNextBody(body);
  m_chainLast = body;
  m_chainBodies.insert(body);
}

// Counts along the links, not from m_chainBodies, which may lag behind bodies linked directly. The
// chain must end in null for the loop to finish.
int WyrACISRoot::GetBodyCount() const {
  int count = 0;
  for (const WyrACISBody* body = GetFirstBody(); body; body = body->GetNextBody()) ++count;
  return count;
}
