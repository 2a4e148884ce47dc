#include "WyrACISMeshGeometry.h"

#include "WyrACISBuilder.h"
#include "WyrACISTopology.h"

WyrACISMeshGeometrySource::~WyrACISMeshGeometrySource() = default;

namespace {

template <class T>
T* RegisteredPart(const SACISMeshPart& part) {
  T* entity = WyrACISBuilder::Instance().Make<T>();
  entity->SetPart(part);
  return entity;
}

}  // namespace

// The surface's sub-record is where the pcurves of its face refer to.
int WyrACISMeshFaceSurface::Write(WyrSATWriter& writer) const {
  WyrACISEntityScope scratch;
  const WyrACISSurface* made = m_part.origin->source->MakeMeshFaceSurface(*m_part.origin->top, m_part.index);
  if (!made) return -1;
  const int result = made->Write(writer);
  TakeSubRecordOf(*made);
  return result;
}

int WyrACISMeshFaceSurface::WriteData(WyrSATWriter&) const { return -1; }  // written whole by Write

int WyrACISMeshEdgeCurve::Write(WyrSATWriter& writer) const {
  WyrACISEntityScope scratch;
  const WyrACISCurve3d* made = m_part.origin->source->MakeMeshEdgeCurve(*m_part.origin->top, m_part.index);
  return made ? made->Write(writer) : -1;
}

int WyrACISMeshEdgeCurve::WriteData(WyrSATWriter&) const { return -1; }  // written whole by Write

// The line of an edge runs over [0, 1].
void WyrACISMeshEdgeCurve::GetRange(double& start, double& end) const {
  start = 0.0;
  end = 1.0;
}

void WyrACISMeshSidePCurve::SetPart(const SACISMeshPart& part) {
  m_side = static_cast<uint8_t>(part.side);  // 0 to 3
  m_face = part.index;
  m_origin = part.origin;
}

int WyrACISMeshSidePCurve::Write(WyrSATWriter& writer) const {
  WyrACISEntityScope scratch;
  WyrACISFace* face = GetLinkAs<WyrACISFace>(*this, ACISLink::Face);
  const WyrACISCurve2d* made = m_origin->source->MakeMeshSidePCurve(*m_origin->top, m_face, m_side, face);
  return made ? made->Write(writer) : -1;
}

WyrACISMeshFaceSurface* CreateACISMeshFaceSurface(const SACISMeshPart& part) {
  return RegisteredPart<WyrACISMeshFaceSurface>(part);
}
WyrACISMeshEdgeCurve* CreateACISMeshEdgeCurve(const SACISMeshPart& part) {
  return RegisteredPart<WyrACISMeshEdgeCurve>(part);
}
WyrACISMeshSidePCurve* CreateACISMeshSidePCurve(const SACISMeshPart& part) {
  return RegisteredPart<WyrACISMeshSidePCurve>(part);
}
