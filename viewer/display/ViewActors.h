#pragma once
// CViewActors: what one view draws of its document's display objects. A VTK mapper keeps the
// OpenGL buffers, shaders and vertex arrays of the window it last drew into, so an actor drawn by
// two views is rebuilt (or lost) by each in turn and neither shows it. Every view therefore draws
// actors and mappers of its own; they share the display objects' data and pipelines (edges are
// found once per document) and take the display objects' look (properties, visibility) before
// each frame, so that a display change of the document reaches all of its views.
#include <vtkSmartPointer.h>

#include <vector>

#include "MeshActor.h"

class CTriangleMapper;
class vtkActor;
class vtkRenderer;

class CViewActors {
 public:
  // Puts copies of the surface, all-edges and feature-edges actors of every display object, in
  // list order, into the renderer (which holds nothing else afterwards).
  void Show(const CMeshActorList& meshActors, vtkRenderer* renderer);
  // Empties the renderer and forgets the copies.
  void Clear(vtkRenderer* renderer);
  // Gives every copy the current properties and visibility of the actor it copies.
  void FollowDisplayObjects();
  // While the camera moves, the surfaces leave out the faces that no eye outside the model sees
  // (as their display objects in meshActors, the list shown, find them: the first time on another
  // thread, everything drawn meanwhile); otherwise they draw every face. The still picture after
  // a move is always drawn whole.
  void FollowCameraMotion(const CMeshActorList& meshActors, bool moving);

 private:
  struct Copy {
    vtkSmartPointer<vtkActor> source;  // the display object's actor
    vtkSmartPointer<vtkActor> drawn;   // this view's
    vtkSmartPointer<CTriangleMapper> mapper;  // the drawn actor's
    int surfaceOf = -1;  // for a surface, the number of its display object in the list shown
  };
  static Copy CopyOf(vtkActor* source);

  std::vector<Copy> m_copies;
};
