/*
 * Supplies feature edges to the VTK pipeline, found during the run itself or taken from a worker
 * started earlier. A pending result stays in the future until the first get, so it serves one run
 * at most. Input and angle must be set before the start.
 */
#include "FeatureEdgeFilter.h"

#include <algorithm>
#include <chrono>

#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPolyData.h>

#include "FeatureEdges.h"

vtkStandardNewMacro(CFeatureEdgeFilter);

CFeatureEdgeFilter::~CFeatureEdgeFilter() { WaitForBackgroundWork(); }

void CFeatureEdgeFilter::StartInBackground() {
  WaitForBackgroundWork();
  vtkSmartPointer<vtkPolyData> data = vtkPolyData::SafeDownCast(GetInputDataObject(0, 0));
  if (!data) return;
  // The later of both times: filter 120 and data 150 give 150, so any later change to either
  // exceeds it and RequestData searches again.
  BackgroundStart = std::max(GetMTime(), data->GetMTime());
  const double angle = FeatureAngle;
  // The angle is captured by value, so the worker doesn't read the filter's members.
  Background = std::async(std::launch::async, [data, angle] { return FindFeatureEdges(data, angle); });
}

bool CFeatureEdgeFilter::BackgroundWorkDone() const {
  // The zero timeout polls without blocking.
  return !Background.valid() || Background.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void CFeatureEdgeFilter::WaitForBackgroundWork() {
  if (Background.valid()) Background.get();
}

int CFeatureEdgeFilter::RequestData(vtkInformation*, vtkInformationVector** inputs, vtkInformationVector* output) {
  vtkPolyData* input = vtkPolyData::GetData(inputs[0]);
  vtkPolyData* edges = vtkPolyData::GetData(output);
  if (!input || !edges) return 0;
  vtkSmartPointer<vtkPolyData> found;
  if (Background.valid()) {
    found = Background.get();
    // Settings or input changed since the work started: its result no longer applies.
    if (GetMTime() > BackgroundStart || input->GetMTime() > BackgroundStart) found = nullptr;
  }
  if (!found) found = FindFeatureEdges(input, FeatureAngle);
  edges->ShallowCopy(found);
  return 1;
}
