#pragma once
// CFeatureEdgeFilter: the boundary and sharp edges of polygon data as lines: what vtkCleanPolyData
// (coincident points merged) followed by vtkFeatureEdges gives with feature angle FeatureAngle,
// boundary and feature edges on, non-manifold and manifold edges off and no colouring (found by
// FindFeatureEdges, which does the same with far less time and work storage).
//
// Finding them takes a while on large meshes, so the work can start on another thread
// (StartInBackground) while the surface is drawn; the pipeline then takes that result when it
// first runs, waiting for it if need be.
#include <vtkPolyDataAlgorithm.h>
#include <vtkSmartPointer.h>

#include <future>

class CFeatureEdgeFilter : public vtkPolyDataAlgorithm {
 public:
  static CFeatureEdgeFilter* New();
  vtkTypeMacro(CFeatureEdgeFilter, vtkPolyDataAlgorithm)

  vtkSetMacro(FeatureAngle, double);
  vtkGetMacro(FeatureAngle, double);

  // Starts finding the edges of the input data on another thread. The data must not change while
  // the work runs (the other thread only reads it, and holds a reference of its own).
  void StartInBackground();
  // Waits for work started by StartInBackground and drops its result.
  void WaitForBackgroundWork();
  // True unless work started by StartInBackground is still running.
  bool BackgroundWorkDone() const;

 protected:
  CFeatureEdgeFilter() = default;
  ~CFeatureEdgeFilter() override;
  int RequestData(vtkInformation* request, vtkInformationVector** inputs, vtkInformationVector* output) override;

 private:
  CFeatureEdgeFilter(const CFeatureEdgeFilter&) = delete;
  void operator=(const CFeatureEdgeFilter&) = delete;

  double FeatureAngle = 30.0;
  std::future<vtkSmartPointer<vtkPolyData>> Background;
  vtkMTimeType BackgroundStart = 0;  // this filter's modification time when the work started
};
