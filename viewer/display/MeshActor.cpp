/*
 * Ties three mapper and actor pairs to one polygon data and turns display settings into VTK
 * properties and visibility. SetInput rebuilds all of it: it drops the earlier hidden-side result,
 * makes new actors with default settings and connects the edge filters last, because they take
 * their data back from the surface mapper. Changed settings reach the actors only through
 * ApplyProperties. The hidden-side search runs on its own thread and HiddenFaces picks up its
 * result by polling, while the feature edges can be started ahead of drawing.
 */
#include "MeshActor.h"

#include <vtkActor.h>
#include <vtkExtractEdges.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <chrono>

#include "FeatureEdgeFilter.h"
#include "MeshFacetSource.h"

namespace {

struct ModeLook {
  int representation;  // VTK_SURFACE, VTK_WIREFRAME or VTK_POINTS
  bool allEdges, featureEdges;
  double ambient;
};

ModeLook LookOf(ModelDisplayMode mode) {
  switch (mode) {
    case ModelSolidFeatures: return {VTK_SURFACE, false, true, 0.0};
    case ModelSolidWireframe: return {VTK_SURFACE, true, false, 0.0};
    case ModelSolid: return {VTK_SURFACE, false, false, 0.0};
    // Full ambient light keeps lines and points from going dark where their normals turn away from
    // the light.
    case ModelWireframe: return {VTK_WIREFRAME, false, false, 1.0};
    case ModelPoints: return {VTK_POINTS, false, false, 1.0};
  }
  // Reached only by a value outside the listed modes, which then looks like ModelSolidFeatures.
  return {VTK_SURFACE, false, true, 0.0};
}

}  // namespace

RgbColor ColorToRgb(uint32_t color) {
  // Red is the lowest byte: 0x0000FF gives 1, 0, 0. The top byte is ignored.
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}

CMeshActor::CMeshActor(vtkPolyData* data) { SetInput(data); }

CMeshActor::~CMeshActor() = default;

void CMeshActor::SetInput(vtkPolyData* data) {
  m_hiddenFacesWork = {};  // waits for work on the data before
  m_hiddenFacesAsked = false;
  m_hiddenFaces = HiddenSide::None;
  // Actors handed out earlier are replaced, not updated, so a renderer holding them must be given
  // the new ones.
  CreateActors();
  m_surfaceMapper->SetInputData(data);
  BuildEdgePipelines();
}

vtkActor* CMeshActor::SurfaceActor() const { return m_surfaceActor; }
vtkActor* CMeshActor::AllEdgesActor() const { return m_allEdgesActor; }
vtkActor* CMeshActor::FeatureEdgesActor() const { return m_featureEdgesActor; }

vtkPolyData* CMeshActor::GetInput() const { return m_surfaceMapper ? m_surfaceMapper->GetInput() : nullptr; }

void CMeshActor::DrawAllEdgesOf(const ON_Mesh& mesh) {
  vtkNew<CMeshFacetSource> facets;
  facets->SetMesh(&mesh);
  // The connection keeps the source alive after this function ends. SetInput makes a new edge
  // filter on the input data, so this call has to be repeated after it.
  m_allEdges->SetInputConnection(facets->GetOutputPort());
}

void CMeshActor::StartFeatureEdges() {
  if (!m_featureEdges) return;
  m_featureEdges->StartInBackground();
}

void CMeshActor::CreateActors() {
  m_surfaceMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  m_surfaceActor = vtkSmartPointer<vtkActor>::New();
  m_allEdgesMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  m_allEdgesActor = vtkSmartPointer<vtkActor>::New();
  m_featureEdgesMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  m_featureEdgesActor = vtkSmartPointer<vtkActor>::New();
  m_surfaceActor->SetMapper(m_surfaceMapper);
  m_allEdgesActor->SetMapper(m_allEdgesMapper);
  m_featureEdgesActor->SetMapper(m_featureEdgesMapper);

  // Every SetInput comes through here, so settings made before it are lost and must be set again.
  m_modelMode = ModelSolidFeatures;
  m_transparency = 0;
  m_featureAngle = 30.0;
  m_frontFaceColor = 0xFFFFFF;
  m_backFaceColor = 0x0000FF;
  m_lightColor = 0xC0C0C0;
  m_edgeColor = 0x000000;
  m_featureEdgeColor = 0x000000;

  m_allEdgesActor->PickableOff();
  m_featureEdgesActor->PickableOff();
  // The edges lie on the surface: fitting the camera needs only the surface, and does not wait
  // for the edges to be found.
  m_allEdgesActor->UseBoundsOff();
  m_featureEdgesActor->UseBoundsOff();
  ApplyProperties();
}

void CMeshActor::BuildEdgePipelines() {
  m_allEdges = vtkSmartPointer<vtkExtractEdges>::New();
  m_allEdges->SetInputData(GetInput());
  m_allEdgesMapper->SetInputConnection(m_allEdges->GetOutputPort());

  m_featureEdges = vtkSmartPointer<CFeatureEdgeFilter>::New();
  m_featureEdges->SetInputData(GetInput());
  m_featureEdges->SetFeatureAngle(m_featureAngle);
  m_featureEdgesMapper->SetInputConnection(m_featureEdges->GetOutputPort());
  ApplyProperties();
}

bool CMeshActor::IsReady() const { return !m_featureEdges || m_featureEdges->BackgroundWorkDone(); }

bool CMeshActor::FeatureEdgesPending() const {
  // Compares what the mode asks for with the actor's actual visibility, so it is also true between
  // a change of mode and the next ApplyProperties.
  return LookOf(m_modelMode).featureEdges && !m_featureEdgesActor->GetVisibility();
}

HiddenSide CMeshActor::HiddenFaces() {
  if (!m_hiddenFacesAsked) {
    m_hiddenFacesAsked = true;
    // The thread's own reference keeps the data alive while it is read. Nothing may change the
    // arrays until the work is done.
    vtkSmartPointer<vtkPolyData> data = GetInput();
    m_hiddenFacesWork = std::async(std::launch::async, [data] {
      try {
        return FindHiddenSide(data);
      } catch (...) {  // out of memory: every face stays drawn
        return HiddenSide::None;
      }
    });
  }
  // A wait of zero only polls, so the caller is not held up. Taking the result empties the future,
  // and later calls return the stored value.
  if (m_hiddenFacesWork.valid() && m_hiddenFacesWork.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    m_hiddenFaces = m_hiddenFacesWork.get();
  return m_hiddenFaces;
}

void CMeshActor::UpdateVisibleEdges() {
  if (m_allEdgesActor->GetVisibility()) m_allEdgesActor->GetMapper()->Update();
}

void CMeshActor::ApplyProperties() {
  // New properties replace the surface's old ones at each call, so anything set on those from
  // outside, culling included, has to be set again afterwards.
  vtkNew<vtkProperty> front;
  vtkNew<vtkProperty> back;
  const RgbColor frontColor = ColorToRgb(m_frontFaceColor);
  const RgbColor backColor = ColorToRgb(m_backFaceColor);
  front->SetColor(frontColor.r, frontColor.g, frontColor.b);
  back->SetColor(backColor.r, backColor.g, backColor.b);

  const ModeLook look = LookOf(m_modelMode);
  m_allEdgesActor->SetVisibility(look.allEdges);
  // Edges still being found on another thread are waited for when they are first drawn: after
  // the surface, whose data goes to OpenGL meanwhile, so that they are seldom waited for long.
  m_featureEdgesActor->SetVisibility(look.featureEdges);

  // The most transparent setting keeps a trace of the model.
  const int percent = m_transparency >= 100 ? 99 : (m_transparency < 0 ? 0 : m_transparency);
  // A transparency of 25 gives 0.75, 100 is held at 99 and gives 0.01, and a negative value gives
  // 1.
  const double opacity = (100 - percent) / 100.0;
  const RgbColor light = ColorToRgb(m_lightColor);
  for (vtkProperty* property : {front.Get(), back.Get()}) {
    property->SetRepresentation(look.representation);
    property->SetAmbient(look.ambient);
    property->SetOpacity(opacity);
    property->SetSpecularColor(light.r, light.g, light.b);
    property->SetSpecular(0.2);
    property->BackfaceCullingOff();
    property->FrontfaceCullingOff();
  }
  m_surfaceActor->SetProperty(front);
  m_surfaceActor->SetBackfaceProperty(back);

  const RgbColor edge = ColorToRgb(m_edgeColor);
  const RgbColor feature = ColorToRgb(m_featureEdgeColor);
  // The edge actors keep their own properties and take only a colour here: transparency and
  // representation do not reach them.
  m_allEdgesActor->GetProperty()->SetColor(edge.r, edge.g, edge.b);
  m_featureEdgesActor->GetProperty()->SetColor(feature.r, feature.g, feature.b);
}
