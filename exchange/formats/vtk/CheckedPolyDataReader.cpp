#include "CheckedPolyDataReader.h"

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTypeInt32Array.h>
#include <vtkTypeInt64Array.h>

#include <cstdint>
#include <cstring>
#include <vector>

vtkStandardNewMacro(CheckedPolyDataReader);

namespace {

// The cell count of a counted list (each cell its point count, then its points), or -1 when a
// count is negative or a cell runs past the list's end.
vtkIdType CountedCells(const std::vector<int>& values) {
  vtkIdType cells = 0;
  for (size_t at = 0; at < values.size(); ++cells) {
    const int points = values[at];
    if (points < 0 || static_cast<size_t>(points) >= values.size() - at) return -1;
    at += 1 + static_cast<size_t>(points);
  }
  return cells;
}

// Stores counted lists (checked by CountedCells) as offsets and connectivity of the array type.
template <class ArrayT>
void SetCountedCells(vtkCellArray* cells, const std::vector<int>& values, vtkIdType cellCount) {
  vtkNew<ArrayT> offsets, connectivity;
  offsets->SetNumberOfValues(cellCount + 1);
  connectivity->SetNumberOfValues(static_cast<vtkIdType>(values.size()) - cellCount);
  auto* offset = offsets->GetPointer(0);
  auto* point = connectivity->GetPointer(0);
  typename ArrayT::ValueType written = 0;
  *offset++ = 0;
  for (size_t at = 0; at < values.size();) {
    const int count = values[at++];
    for (int k = 0; k < count; ++k) *point++ = values[at++];
    written += count;
    *offset++ = written;
  }
  cells->SetData(offsets, connectivity);
}

}  // namespace

bool CheckedPolyDataReader::ReadPlanned(std::unique_ptr<std::istream> stream, vtkPolyData* output) {
  // Reading from a stream: the header step must not open the file again by its name.
  ReadFromInputStringOn();
  delete IS;
  IS = stream.release();
  const bool read = ReadHeader() && ReadSections(output);
  // VTK's section readers close the stream themselves on some failures.
  delete IS;
  IS = nullptr;
  return read;
}

bool CheckedPolyDataReader::ReadSections(vtkPolyData* output) {
  char word[256];
  if (!ReadString(word) || std::strncmp(LowerCase(word), "dataset", 7) != 0 || !ReadString(word) ||
      std::strncmp(LowerCase(word), "polydata", 8) != 0)
    return false;
  while (IS && ReadString(word)) {
    LowerCase(word);
    if (std::strncmp(word, "points", 6) == 0) {
      vtkIdType count = 0;
      if (!Read(&count) || !ReadPointCoordinates(output, count)) return false;
    } else if (std::strncmp(word, "polygons", 8) == 0) {
      if (!ReadPolygons(output)) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool CheckedPolyDataReader::ReadPolygons(vtkPolyData* output) {
  if (FileMajorVersion < 5) return ReadCountedPolygons(output);
  vtkSmartPointer<vtkCellArray> cells;
  if (!ReadCells(cells) || !cells || !cells->IsValid()) return false;
  output->SetPolys(cells);
  return true;
}

bool CheckedPolyDataReader::ReadCountedPolygons(vtkPolyData* output) {
  vtkIdType cellCount = 0, size = 0;
  if (!Read(&cellCount) || !Read(&size) || size < 0) return false;
  std::vector<int> values(static_cast<size_t>(size));
  if (!ReadCellsLegacy(size, values.data())) return false;
  const vtkIdType cells = CountedCells(values);
  if (cells < 0) return false;
  // The lists become offsets and connectivity at once (VTK's own import goes through a third copy),
  // 32-bit like the file's values unless the list is too long for that.
  vtkNew<vtkCellArray> polygons;
  if (size <= INT32_MAX)
    SetCountedCells<vtkTypeInt32Array>(polygons, values, cells);
  else
    SetCountedCells<vtkTypeInt64Array>(polygons, values, cells);
  output->SetPolys(polygons);
  return true;
}
