#include "ViewActors.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderer.h>

#include "TriangleMapper.h"

CViewActors::Copy CViewActors::CopyOf(vtkActor* source) {
  // The mapper reads the same input (data or pipeline output) as the display object's.
  auto mapper = vtkSmartPointer<CTriangleMapper>::New();
  mapper->ShallowCopy(source->GetMapper());
  auto copy = vtkSmartPointer<vtkActor>::New();
  copy->ShallowCopy(source);
  copy->SetMapper(mapper);
  copy->SetUseBounds(source->GetUseBounds());
  return {source, copy, mapper};
}

void CViewActors::Show(const CMeshActorList& meshActors, vtkRenderer* renderer) {
  Clear(renderer);
  for (size_t i = 0; i < meshActors.size(); ++i) {
    const CMeshActor& meshActor = *meshActors[i];
    for (vtkActor* source : {meshActor.SurfaceActor(), meshActor.AllEdgesActor(), meshActor.FeatureEdgesActor()}) {
      m_copies.push_back(CopyOf(source));
      renderer->AddActor(m_copies.back().drawn);
    }
    m_copies[m_copies.size() - 3].surfaceOf = static_cast<int>(i);
  }
}

void CViewActors::Clear(vtkRenderer* renderer) {
  renderer->RemoveAllViewProps();
  m_copies.clear();
}

void CViewActors::FollowDisplayObjects() {
  // The display objects replace their properties when their look changes: take the new ones.
  for (const Copy& copy : m_copies) {
    copy.drawn->SetVisibility(copy.source->GetVisibility());
    copy.drawn->SetProperty(copy.source->GetProperty());
    copy.drawn->SetBackfaceProperty(copy.source->GetBackfaceProperty());
  }
}

void CViewActors::FollowCameraMotion(const CMeshActorList& meshActors, bool moving) {
  for (const Copy& copy : m_copies) {
    if (copy.surfaceOf < 0) continue;
    HiddenSide hidden = HiddenSide::None;
    // The list may have changed since it was shown: only the display object shown counts.
    const auto index = static_cast<size_t>(copy.surfaceOf);
    if (moving && index < meshActors.size() && meshActors[index]->SurfaceActor() == copy.source)
      hidden = meshActors[index]->HiddenFaces();
    copy.mapper->SetHiddenSide(hidden);
  }
}
