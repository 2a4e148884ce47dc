#pragma once
// VTK's legacy polydata writer, writing into an output file as it goes: no copy of the whole file
// is made in memory. Internal.
#include <vtkPolyDataWriter.h>

class WyrOutputFile;

class FilePolyDataWriter : public vtkPolyDataWriter {
 public:
  static FilePolyDataWriter* New();
  vtkTypeMacro(FilePolyDataWriter, vtkPolyDataWriter)

  // Writes the input into file (borrowed, open); false when VTK reports an error or a write to
  // the file fails.
  bool WriteTo(WyrOutputFile& file);

 protected:
  FilePolyDataWriter() = default;
  ~FilePolyDataWriter() override = default;
  // The stream VTK writes to: one into the file given to WriteTo.
  ostream* OpenVTKFile() override;

 private:
  FilePolyDataWriter(const FilePolyDataWriter&) = delete;
  void operator=(const FilePolyDataWriter&) = delete;

  WyrOutputFile* m_file = nullptr;
  bool m_failed = false;
};
