#pragma once
// Helpers of the 2-D IGES reader's tests: converting drawing text into a 3DM file in a scratch
// directory and reading the result back with the kernel's model reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IgesDrawing.h"
#include "ScratchDirectory.h"
#include "Wyr3DM.h"
#include "WyrIGES2D.h"
#include "opennurbs.h"

namespace iges2d_test {

// Reaches the reader's protected members.
class TestableIGES2D : public WyrIGES2D {
 public:
  using WyrIGES2D::ProcessTextString;
  int ObjectsWritten() const { return m_objects_written; }
  // A fixed limit, whatever the size of the file.
  void SetWorkLimit(long long limit) {
    m_work_limit = limit;
    m_work_per_line = 0;
  }
  void SetMeshSurfaces(int mesh) { m_mesh_surfaces = mesh; }
};

struct Conversion {
  int result = 0;
  std::string error;
  std::string path;                    // the 3DM file
  std::unique_ptr<ONX_Model> model;    // read back; null when there is no file
  int objects_written = 0;

  int ObjectCount() const { return model ? model->m_object_table.Count() : -1; }
  const ONX_Model_Object& Object(int i) const { return model->m_object_table[i]; }
  template <class T>
  const T* As(int i) const {
    return (model && i >= 0 && i < model->m_object_table.Count()) ? T::Cast(model->m_object_table[i].m_object)
                                                                   : nullptr;
  }
  // The objects of one class, in file order.
  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> found;
    for (int i = 0; model && i < model->m_object_table.Count(); ++i)
      if (const T* object = T::Cast(model->m_object_table[i].m_object)) found.push_back(object);
    return found;
  }
  std::string LayerName(int object) const {
    const int index = Object(object).m_attributes.m_layer_index;
    return ON_String(model->m_layer_table[index].m_name).Array();
  }
};

inline std::unique_ptr<ONX_Model> ReadModel(const std::string& path) {
  auto model = std::make_unique<ONX_Model>();
  if (!model->Read(path.c_str())) return nullptr;
  return model;
}

// Converts the IGES file at iges_path into out.3dm of the scratch directory.
inline Conversion ConvertFile(const ScratchDirectory& dir, const std::string& iges_path, int version = 4,
                              TestableIGES2D* reader = nullptr) {
  TestableIGES2D own;
  TestableIGES2D& r = reader ? *reader : own;
  Conversion c;
  c.path = dir.Path("out.3dm");
  c.result = r.IGESTo3DM(iges_path.c_str(), c.path.c_str(), version);
  c.error = WyrIGES2D::GetError().GetString();
  c.objects_written = r.ObjectsWritten();
  c.model = ReadModel(c.path);
  return c;
}

inline Conversion ConvertText(const ScratchDirectory& dir, const std::string& iges, int version = 4,
                              TestableIGES2D* reader = nullptr) {
  dir.Write("in.igs", iges);
  return ConvertFile(dir, dir.Path("in.igs"), version, reader);
}

inline Conversion Convert(const ScratchDirectory& dir, const IgesDrawing& drawing, TestableIGES2D* reader = nullptr) {
  return ConvertText(dir, drawing.Text(), 4, reader);
}

inline ON_3dPoint Start(const ON_Curve* curve) { return curve ? curve->PointAtStart() : ON_3dPoint::UnsetPoint; }
inline ON_3dPoint End(const ON_Curve* curve) { return curve ? curve->PointAtEnd() : ON_3dPoint::UnsetPoint; }

}  // namespace iges2d_test

// Points compared within a tolerance, printed on failure.
#define EXPECT_POINT_NEAR(expected, actual, tolerance)                                                     \
  do {                                                                                                     \
    const ON_3dPoint e_ = (expected), a_ = (actual);                                                       \
    EXPECT_LE(e_.DistanceTo(a_), (tolerance)) << "expected (" << e_.x << ", " << e_.y << ", " << e_.z     \
                                              << ") got (" << a_.x << ", " << a_.y << ", " << a_.z << ")"; \
  } while (0)
