// The import against Open CASCADE: files Open CASCADE writes are read into models that hold its
// geometry, and our fixtures read by Open CASCADE give the geometry our import gives. Linked with
// the shared library: the import is reached through its exported class.
#include <gtest/gtest.h>

#include <string>

#include "OcctCheck.h"
#include "ScratchDirectory.h"
#include "WyrIGES.h"
#include "opennurbs_extensions.h"
#include "opennurbs_textlog.h"

using occt_check::Count;
using occt_check::ExpectModelHolds;
using occt_check::ModelGeometry;
using occt_check::ParseDump;
using occt_check::RunOcct;

namespace {

struct ImportedFile {
  explicit ImportedFile(const std::string& path) : textLog(log) {
    result = WyrIGES::ConvertIGESToModel(CString(path.c_str()), model, &textLog);
  }
  ONX_Model model;
  ON_String log;
  ON_TextLog textLog;
  int result = 0;
};

TEST(IgesOpenCascade, ReadsWhatOpenCascadeWritesInBothModes) {
  for (const char* mode : {"faces", "brep"}) {
    ScratchDirectory scratch;
    const std::string path = scratch.Path(std::string(mode) + ".igs");
    const auto written = ParseDump(RunOcct({"write", mode, path}));
    ASSERT_FALSE(written.empty()) << mode;
    ImportedFile imported(path);
    ASSERT_EQ(1, imported.result) << mode << "\n" << imported.log.Array();
    EXPECT_EQ(ON::millimeters, imported.model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system);
    const ModelGeometry geometry(imported.model);
    // The free curves and the vertex always; the faces' surfaces where the file gives them as
    // surfaces we convert (not the unbounded planes of the faces mode, whose trimmed faces are
    // the B-rep converters' work).
    std::vector<occt_check::Sampled> expected;
    for (const auto& block : written) {
      if (block.kind == "FACE" && std::string(mode) == "faces") {
        bool planar = true;
        const ON_Plane plane(block.points[0], block.points[4], block.points[20]);
        for (const ON_3dPoint& p : block.points) planar = planar && std::fabs(plane.DistanceTo(p)) < 1e-9;
        if (planar) continue;
      }
      expected.push_back(block);
    }
    EXPECT_EQ(5, Count(written, "EDGE")) << mode;
    EXPECT_EQ(1, Count(written, "VERTEX")) << mode;
    ExpectModelHolds(geometry, expected, 1e-5, mode);
  }
}

}  // namespace
