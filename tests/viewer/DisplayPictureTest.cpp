// The display objects the document builds (the surface over merged points, all edges from every
// facet, the feature edges found on the display data's arrays on another thread) draw the very
// same pictures as the plain VTK pipelines over data with every mesh vertex a point: the surface
// mapper on that data, vtkExtractEdges on it, vtkCleanPolyData and vtkFeatureEdges on it. The
// views' mapper draws what VTK's draws, also when it leaves out the faces no eye outside sees.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkExtractEdges.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkImageData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWindowToImageFilter.h>

#include <cstring>
#include <vector>

#include "FeatureEdges.h"
#include "HiddenSide.h"
#include "MeshActor.h"
#include "MeshToDisplayPolyData.h"
#include "OffscreenRenderer.h"
#include "TestMeshes.h"
#include "TriangleMapper.h"

namespace {

vtkSmartPointer<vtkActor> ActorLike(vtkActor* model, vtkAlgorithmOutput* input, vtkPolyData* data) {
  vtkNew<vtkPolyDataMapper> mapper;
  if (input) mapper->SetInputConnection(input);
  else mapper->SetInputData(data);
  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  actor->SetProperty(model->GetProperty());
  if (model->GetBackfaceProperty()) actor->SetBackfaceProperty(model->GetBackfaceProperty());
  actor->SetVisibility(model->GetVisibility());
  return actor;
}

// The three pipelines as the plain VTK filters make them, with the display object's properties.
struct PlainPipelines {
  explicit PlainPipelines(const ON_Mesh& mesh) {
    MeshToDisplayPolyData(mesh, data);
    allEdges->SetInputData(data);
    featureEdges = FindFeatureEdgesWithVtkFilters(data, 30.0);
  }
  void AddTo(vtkRenderer* renderer, const CMeshActor& look) {
    renderer->AddActor(ActorLike(look.SurfaceActor(), nullptr, data));
    renderer->AddActor(ActorLike(look.AllEdgesActor(), allEdges->GetOutputPort(), nullptr));
    renderer->AddActor(ActorLike(look.FeatureEdgesActor(), nullptr, featureEdges));
  }
  vtkNew<vtkPolyData> data;
  vtkNew<vtkExtractEdges> allEdges;
  vtkSmartPointer<vtkPolyData> featureEdges;
};

int PixelsNotOf(const QImage& image, QRgb color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != color;
  return count;
}

int PixelsDiffering(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

}  // namespace

TEST(DisplayPictureTest, TheDocumentsDisplayObjectsDrawWhatThePlainPipelinesDraw) {
  struct Model {
    const char* what;
    ON_Mesh mesh;
    double turn;  // degrees about the view's vertical axis, so that back faces show as well
  } models[] = {
      {"sample model", SampleModel(), 30},
      {"awkward faces over shared vertices", AwkwardMesh(), 200},
      {"bumpy grid as facets", ToFacets(BumpyGrid(24, 4)), 160},
  };
  const QSize size(320, 240);
  for (Model& model : models) {
    SCOPED_TRACE(model.what);
    vtkNew<vtkPolyData> merged;
    ASSERT_EQ(MeshToMergedPolyData(model.mesh, merged), 1);
    CMeshActor display(merged);
    display.DrawAllEdgesOf(model.mesh);
    display.StartFeatureEdges();
    ASSERT_TRUE(QTest::qWaitFor([&] { return display.IsReady(); }, 10000));
    PlainPipelines plain(model.mesh);
    struct Look {
      ModelDisplayMode mode;
      int16_t transparency;
    } looks[] = {{ModelSolidFeatures, 0},  {ModelSolidWireframe, 0}, {ModelSolid, 0},          {ModelWireframe, 0},
                 {ModelPoints, 0},         {ModelSolidFeatures, 60}, {ModelSolidWireframe, 30}, {ModelPoints, 50}};
    for (const Look& look : looks) {
      SCOPED_TRACE(testing::Message() << "mode " << look.mode << ", transparency " << look.transparency);
      display.m_modelMode = look.mode;
      display.m_transparency = look.transparency;
      display.ApplyProperties();
      ASSERT_FALSE(display.FeatureEdgesPending());
      vtkNew<vtkRenderer> shown, expected;
      for (vtkRenderer* renderer : {shown.Get(), expected.Get()}) renderer->SetBackground(0.2, 0.4, 0.6);
      shown->AddActor(display.SurfaceActor());
      shown->AddActor(display.AllEdgesActor());
      shown->AddActor(display.FeatureEdgesActor());
      plain.AddTo(expected, display);
      shown->ResetCamera();
      shown->GetActiveCamera()->Azimuth(model.turn);
      shown->GetActiveCamera()->Elevation(25);
      shown->ResetCameraClippingRange();
      expected->GetActiveCamera()->DeepCopy(shown->GetActiveCamera());
      const QImage a = RenderOffscreen(shown, size).convertToFormat(QImage::Format_RGB32);
      const QImage b = RenderOffscreen(expected, size).convertToFormat(QImage::Format_RGB32);
      ASSERT_FALSE(a.isNull());
      EXPECT_GT(PixelsNotOf(b, a.pixel(0, 0)), 40) << "the model is drawn";
      EXPECT_EQ(PixelsDiffering(a, b), 0);
    }
  }
}

namespace {

// The actor drawn alone, off-screen, with its own mapper (not a copy of it).
QImage DrawAlone(vtkActor* actor, vtkCamera* camera, const QSize& size) {
  vtkNew<vtkRenderer> renderer;
  renderer->SetBackground(0.2, 0.4, 0.6);
  renderer->AddActor(actor);
  renderer->GetActiveCamera()->DeepCopy(camera);
  vtkNew<vtkRenderWindow> window;
  window->SetOffScreenRendering(1);
  window->SetSize(size.width(), size.height());
  window->AddRenderer(renderer);
  window->Render();
  vtkNew<vtkWindowToImageFilter> grab;
  grab->SetInput(window);
  grab->SetInputBufferTypeToRGB();
  grab->ReadFrontBufferOff();
  grab->ShouldRerenderOff();
  grab->Update();
  vtkImageData* image = grab->GetOutput();
  int dims[3];
  image->GetDimensions(dims);
  QImage result(dims[0], dims[1], QImage::Format_RGB888);
  auto* pixels = static_cast<const uchar*>(image->GetScalarPointer());
  for (int y = 0; y < dims[1]; ++y) std::memcpy(result.scanLine(y), pixels + 3 * dims[0] * y, 3 * static_cast<size_t>(dims[0]));
  window->Finalize();
  return result.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(DisplayPictureTest, TheTriangleMapperDrawsWhatVtksMapperDraws) {
  struct Model {
    const char* what;
    ON_Mesh mesh;
    bool plainTriangles;  // drawn from its cells as they are
  } models[] = {
      {"sample model", SampleModel(), true},
      {"triangles and quads", BumpyGrid(24, 4), false},
  };
  const QSize size(320, 240);
  for (Model& model : models) {
    SCOPED_TRACE(model.what);
    vtkNew<vtkPolyData> merged;
    ASSERT_EQ(MeshToMergedPolyData(model.mesh, merged), 1);
    EXPECT_EQ(IsPlainTriangleSurface(merged), model.plainTriangles);
    vtkNew<vtkRenderer> framing;
    vtkNew<vtkActor> framed;
    vtkNew<vtkPolyDataMapper> framedMapper;
    framedMapper->SetInputData(merged);
    framed->SetMapper(framedMapper);
    framing->AddActor(framed);
    framing->ResetCamera();
    framing->GetActiveCamera()->Azimuth(150);  // back faces show as well
    framing->GetActiveCamera()->Elevation(25);
    framing->ResetCameraClippingRange();
    struct Look {
      int representation;
      bool edges;
    } looks[] = {{VTK_SURFACE, false}, {VTK_SURFACE, true}, {VTK_WIREFRAME, false}, {VTK_POINTS, false}};
    for (const Look& look : looks) {
      SCOPED_TRACE(testing::Message() << "representation " << look.representation << ", edges " << look.edges);
      QImage pictures[2];
      for (int i = 0; i < 2; ++i) {
        vtkSmartPointer<vtkPolyDataMapper> mapper;
        if (i == 0) mapper = vtkSmartPointer<CTriangleMapper>::New();
        else mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputData(merged);
        vtkNew<vtkActor> actor;
        actor->SetMapper(mapper);
        actor->GetProperty()->SetRepresentation(look.representation);
        actor->GetProperty()->SetEdgeVisibility(look.edges);
        actor->GetProperty()->SetColor(1.0, 0.9, 0.8);
        vtkNew<vtkProperty> back;
        back->SetColor(1.0, 0.0, 0.0);
        actor->SetBackfaceProperty(back);
        pictures[i] = DrawAlone(actor, framing->GetActiveCamera(), size);
      }
      ASSERT_FALSE(pictures[1].isNull());
      EXPECT_GT(PixelsNotOf(pictures[1], pictures[1].pixel(0, 0)), 400) << "the model is drawn";
      EXPECT_EQ(PixelsDiffering(pictures[0], pictures[1]), 0);
    }
  }
}

namespace {

// Pixels that differ and have no pixel of the background around them.
int PixelsDifferingInside(const QImage& a, const QImage& b, QRgb background) {
  int count = 0;
  for (int y = 1; y + 1 < a.height(); ++y)
    for (int x = 1; x + 1 < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      bool outline = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) outline = outline || b.pixel(x + dx, y + dy) == background;
      count += !outline;
    }
  return count;
}

// The model's faces turned the other way round: the back of every face outside.
vtkSmartPointer<vtkPolyData> InsideOut(vtkPolyData* data) {
  auto reversed = vtkSmartPointer<vtkPolyData>::New();
  reversed->DeepCopy(data);
  for (vtkIdType cell = 0; cell < reversed->GetPolys()->GetNumberOfCells(); ++cell)
    reversed->GetPolys()->ReverseCellAtId(cell);
  return reversed;
}

}  // namespace

TEST(DisplayPictureTest, LeavingOutTheHiddenFacesChangesNoPixelInsideTheOutline) {
  vtkNew<vtkPolyData> sample, grid;
  ASSERT_EQ(MeshToMergedPolyData(SampleModel(), sample), 1);
  ASSERT_EQ(MeshToMergedPolyData(BumpyGrid(24, 4), grid), 1);
  const vtkSmartPointer<vtkPolyData> insideOut = InsideOut(sample);
  const double* bounds = sample->GetBounds();  // the model's bore runs through the centre
  const double centre[3] = {(bounds[0] + bounds[1]) / 2, (bounds[2] + bounds[3]) / 2, (bounds[4] + bounds[5]) / 2};
  struct View {
    const char* what;
    double turn;
    bool fromCentre;  // the camera inside the model, looking at its wall
  } views[] = {{"from the side", 30, false}, {"from below", 150, false}, {"from inside", 0, true}};
  struct Model {
    const char* what;
    vtkPolyData* data;
    HiddenSide hidden;
  } models[] = {{"sample model", sample, HiddenSide::Back},
                {"sample model inside out", insideOut, HiddenSide::Front},
                {"open bumpy grid", grid, HiddenSide::None}};
  const QSize size(320, 240);
  for (const Model& model : models) {
    SCOPED_TRACE(model.what);
    const HiddenSide hidden = FindHiddenSide(model.data);
    EXPECT_EQ(hidden, model.hidden);
    for (const View& view : views) {
      if (view.fromCentre && hidden == HiddenSide::None) continue;  // an open surface has no inside
      SCOPED_TRACE(view.what);
      vtkNew<vtkRenderer> framing;
      vtkNew<vtkActor> framed;
      vtkNew<vtkPolyDataMapper> framedMapper;
      framedMapper->SetInputData(model.data);
      framed->SetMapper(framedMapper);
      framing->AddActor(framed);
      framing->ResetCamera();
      vtkCamera* camera = framing->GetActiveCamera();
      camera->Azimuth(view.turn);
      camera->Elevation(25);
      if (view.fromCentre) {
        camera->SetPosition(centre);
        camera->SetFocalPoint(centre[0] + 1, centre[1], centre[2]);
        camera->SetViewUp(0, 0, 1);
      }
      framing->ResetCameraClippingRange();
      for (double opacity : {1.0, 0.5}) {
        SCOPED_TRACE(testing::Message() << "opacity " << opacity);
        QImage pictures[2];
        vtkNew<CTriangleMapper> mapper;
        mapper->SetHiddenSide(hidden);
        for (int i = 0; i < 2; ++i) {
          vtkSmartPointer<vtkPolyDataMapper> drawing = mapper.Get();
          if (i == 1) drawing = vtkSmartPointer<vtkPolyDataMapper>::New();
          drawing->SetInputData(model.data);
          vtkNew<vtkActor> actor;
          actor->SetMapper(drawing);
          actor->GetProperty()->SetColor(1.0, 0.9, 0.8);
          actor->GetProperty()->SetOpacity(opacity);
          vtkNew<vtkProperty> back;
          back->SetColor(0.0, 0.0, 1.0);
          back->SetOpacity(opacity);
          actor->SetBackfaceProperty(back);
          pictures[i] = DrawAlone(actor, camera, size);
        }
        const bool leftOut = opacity == 1.0 && !view.fromCentre && model.hidden != HiddenSide::None;
        EXPECT_EQ(mapper->LeftOutInLastFrame(), leftOut ? model.hidden : HiddenSide::None);
        EXPECT_GT(PixelsNotOf(pictures[1], pictures[1].pixel(0, 0)), 400) << "the model is drawn";
        // Where the model's outline folds over, two faces may meet a pixel at the same depth;
        // which one is drawn there depends on rounding. Nowhere else may a pixel change.
        const QRgb background = pictures[1].pixel(0, 0);
        EXPECT_EQ(PixelsDifferingInside(pictures[0], pictures[1], background), 0);
        EXPECT_LE(PixelsDiffering(pictures[0], pictures[1]), PixelsNotOf(pictures[1], background) / 1000);
      }
    }
  }
}
