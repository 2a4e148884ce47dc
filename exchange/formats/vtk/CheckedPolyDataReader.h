#pragma once
// VTK's legacy polygon-data reader, fed with the checked parts of a file (PlanLegacyPolyData)
// through a stream instead of being given the file: the header, the points and the polygons are
// read by VTK's own section readers, and the cell lists they read are checked before anything
// uses them. Internal.
#include <vtkPolyDataReader.h>

#include <istream>
#include <memory>

class vtkPolyData;

class CheckedPolyDataReader : public vtkPolyDataReader {
 public:
  static CheckedPolyDataReader* New();
  vtkTypeMacro(CheckedPolyDataReader, vtkPolyDataReader)

  // Reads the planned stream into output. False when a section cannot be read, or a cell list
  // does not hold together (a cell running past its list, offsets going back or not ending at the
  // list's end); output may then hold what was read before.
  bool ReadPlanned(std::unique_ptr<std::istream> stream, vtkPolyData* output);

 protected:
  CheckedPolyDataReader() = default;
  ~CheckedPolyDataReader() override = default;

 private:
  bool ReadSections(vtkPolyData* output);
  bool ReadPolygons(vtkPolyData* output);
  // Cells as counted point lists (files before version 5).
  bool ReadCountedPolygons(vtkPolyData* output);
};
