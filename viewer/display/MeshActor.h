#pragma once
// CMeshActor: the display object of one mesh. Three mapper and actor pairs over the same polygon
// data: the surface, all edges and the feature edges (boundary and sharp edges). The document
// builds and owns them; the view adds the three actors to its renderer.
#include <vtkSmartPointer.h>

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "DisplayOptions.h"
#include "HiddenSide.h"

class CFeatureEdgeFilter;
class ON_Mesh;
class vtkActor;
class vtkExtractEdges;
class vtkPolyData;
class vtkPolyDataMapper;

class CMeshActor {
 public:
  // Builds the three pipelines on the polygon data (which the surface mapper keeps alive).
  explicit CMeshActor(vtkPolyData* data);
  ~CMeshActor();
  CMeshActor(const CMeshActor&) = delete;
  CMeshActor& operator=(const CMeshActor&) = delete;

  void SetInput(vtkPolyData* data);
  // All edges from the mesh's facets instead of the input data: every facet's own three or four
  // edges, as drawn from data made by MeshToDisplayPolyData (an edge between two facets comes
  // twice), when the input holds each position once. Made only when all edges are first drawn.
  // The mesh must outlive this object unchanged.
  void DrawAllEdgesOf(const ON_Mesh& mesh);
  // Starts finding the feature edges of the input data on another thread. Drawing them waits for
  // them; the surface is drawn first, so the work goes on while the surface's data is uploaded
  // and transformed.
  void StartFeatureEdges();
  // Puts model mode, transparency and colours into the actors' properties and visibility.
  void ApplyProperties();
  // Brings the data of all edges up to date when they are shown. The view calls it before
  // drawing, so that finding all edges (and its work storage) is over before the surface's
  // vertices go to OpenGL: the two memory peaks do not add up.
  void UpdateVisibleEdges();
  // False while work started by StartFeatureEdges is still running.
  bool IsReady() const;
  // True while the model mode shows feature edges that are not shown yet.
  bool FeatureEdgesPending() const;
  // The faces of the input data that no eye outside the model sees (FindHiddenSide). Found once,
  // on another thread, from the first call on; None until then.
  HiddenSide HiddenFaces();

  // Read by the view, in this order.
  vtkActor* SurfaceActor() const;
  vtkActor* AllEdgesActor() const;
  vtkActor* FeatureEdgesActor() const;
  vtkPolyData* GetInput() const;

  // Set by the document before ApplyProperties.
  ModelDisplayMode m_modelMode = ModelSolidFeatures;
  int16_t m_transparency = 0;  // percent 0 to 100
  double m_featureAngle = 30.0;
  uint32_t m_frontFaceColor = 0xFFFFFF;  // colours 0x00BBGGRR
  uint32_t m_backFaceColor = 0x0000FF;
  uint32_t m_lightColor = 0xC0C0C0;
  uint32_t m_edgeColor = 0x000000;
  uint32_t m_featureEdgeColor = 0x000000;

 private:
  void CreateActors();
  // Connects the edge filters to the surface's data. They run when their actor is first drawn
  // (or its bounds are asked): a model never shown with all its edges never pays for them.
  void BuildEdgePipelines();

  vtkSmartPointer<vtkPolyDataMapper> m_surfaceMapper;
  vtkSmartPointer<vtkActor> m_surfaceActor;
  vtkSmartPointer<vtkPolyDataMapper> m_allEdgesMapper;
  vtkSmartPointer<vtkActor> m_allEdgesActor;
  vtkSmartPointer<vtkPolyDataMapper> m_featureEdgesMapper;
  vtkSmartPointer<vtkActor> m_featureEdgesActor;
  vtkSmartPointer<vtkExtractEdges> m_allEdges;
  vtkSmartPointer<CFeatureEdgeFilter> m_featureEdges;
  bool m_hiddenFacesAsked = false;
  std::future<HiddenSide> m_hiddenFacesWork;
  HiddenSide m_hiddenFaces = HiddenSide::None;
};

// The document's display objects, in mesh order; the list owns them.
using CMeshActorList = std::vector<std::unique_ptr<CMeshActor>>;

// Channels of a 0x00BBGGRR colour as VTK's 0..1 values.
struct RgbColor {
  double r, g, b;
};
RgbColor ColorToRgb(uint32_t color);
