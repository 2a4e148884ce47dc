#include "ViewActors.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderer.h>

#include "TriangleMapper.h"

vtkSmartPointer<vtkActor> CViewActors::CopyOf(vtkActor* source) {
  // The mapper reads the same input (data or pipeline output) as the display object's.
  auto mapper = vtkSmartPointer<CTriangleMapper>::New();
  mapper->ShallowCopy(source->GetMapper());
  auto copy = vtkSmartPointer<vtkActor>::New();
  copy->ShallowCopy(source);
  copy->SetMapper(mapper);
  copy->SetUseBounds(source->GetUseBounds());
  return copy;
}

void CViewActors::Show(const CMeshActorList& meshActors, vtkRenderer* renderer) {
  Clear(renderer);
  for (const auto& meshActor : meshActors)
    for (vtkActor* source : {meshActor->SurfaceActor(), meshActor->AllEdgesActor(), meshActor->FeatureEdgesActor()}) {
      m_copies.push_back({source, CopyOf(source)});
      renderer->AddActor(m_copies.back().drawn);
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
