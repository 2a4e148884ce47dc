#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "PolylineShapefile.h"
#include "ScratchDirectory.h"
#include "ShapeFileOpen.h"
#include "WyrESRI.h"

namespace {

using Chain = std::vector<ON_3dPoint>;

struct Objects {
  Chain points;
  std::vector<Chain> polylines, rings;
};

bool operator==(const Objects& a, const Objects& b) {
  return a.points == b.points && a.polylines == b.polylines && a.rings == b.rings;
}

void PrintChain(const Chain& chain, std::ostream* os) {
  *os << "[";
  for (const ON_3dPoint& p : chain) *os << " (" << p.x << ", " << p.y << ", " << p.z << ")";
  *os << " ]";
}

void PrintTo(const Objects& o, std::ostream* os) {
  *os << "points ";
  PrintChain(o.points, os);
  *os << "\npolylines";
  for (const Chain& c : o.polylines) PrintChain(c, os);
  *os << "\nrings";
  for (const Chain& c : o.rings) PrintChain(c, os);
}

// Reads path into outputs that start with one recognisable object each.
int ReadShapes(const std::string& path, Objects& objects) {
  ON_3dPointArray points;
  ON_ClassArray<ON_Polyline> polylines, rings;
  points.Append(ON_3dPoint(-9, -9, -9));
  polylines.AppendNew().Append(ON_3dPoint(-9, -9, -9));
  rings.AppendNew().Append(ON_3dPoint(-9, -9, -9));
  const int result = WyrESRI::ESRIToObjects(path.c_str(), points, polylines, rings);
  objects = {};
  objects.points.assign(points.Array(), points.Array() + points.Count());
  for (int i = 0; i < polylines.Count(); ++i)
    objects.polylines.emplace_back(polylines[i].Array(), polylines[i].Array() + polylines[i].Count());
  for (int i = 0; i < rings.Count(); ++i)
    objects.rings.emplace_back(rings[i].Array(), rings[i].Array() + rings[i].Count());
  return result;
}

const Objects kUntouched{{ON_3dPoint(-9, -9, -9)}, {{ON_3dPoint(-9, -9, -9)}}, {{ON_3dPoint(-9, -9, -9)}}};

// Writes the test shapefiles with pyshp into dir; fails the test when pyshp cannot run.
void WritePyshpFiles(const ScratchDirectory& dir) {
  const ExternalToolRun run =
      RunExternalTool("/usr/bin/python3", {std::string(WYR_TOOLS_DIR) + "/python/write_shapefiles.py", dir.Path()});
  ASSERT_TRUE(run.ran) << run.output;
}

// The objects that pyshp reads from path: each part of its dump sorted by the shape type.
Objects ObjectsAsPyshpReadsThem(const std::string& path) {
  const ExternalToolRun run =
      RunExternalTool("/usr/bin/python3", {std::string(WYR_TOOLS_DIR) + "/python/dump_shapefile.py", path});
  EXPECT_TRUE(run.ran) << run.output;
  Objects objects;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int type = 0;
    fields >> type;
    Chain chain;
    for (double x, y, z; fields >> x >> y >> z;) chain.emplace_back(x, y, z);
    if (type == 1 || type == 8 || type == 11 || type == 18 || type == 21 || type == 28)
      objects.points.insert(objects.points.end(), chain.begin(), chain.end());
    else if (type == 3 || type == 13 || type == 23) objects.polylines.push_back(chain);
    else objects.rings.push_back(chain);
  }
  return objects;
}

Chain Flat(std::initializer_list<std::pair<double, double>> xy) {
  Chain chain;
  for (const auto& p : xy) chain.emplace_back(p.first, p.second, 0.0);
  return chain;
}

}  // namespace

TEST(ShapefileReaderTest, ShapesWrittenByPyshpSortIntoPointsPolylinesAndRings) {
  ScratchDirectory dir;
  WritePyshpFiles(dir);
  struct Case {
    const char* file;
    Objects expected;
  };
  const Case cases[] = {
      {"roads.shp", {{}, {Flat({{0, 0}, {10, 0}}), Flat({{1, 1}, {2, 2}, {3, 1}}), Flat({{-5.5, 4.25}, {6.125, -7}})}, {}}},
      {"lake.shp",
       {{}, {}, {Flat({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}), Flat({{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}})}}},
      {"wells.shp", {Flat({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}), {}, {}}},
      {"survey.shp", {{ON_3dPoint(1.5, 2.5, 3.5), ON_3dPoint(-1, -2, -3)}, {}, {}}},
      {"tracks.shp",
       {{},
        {{ON_3dPoint(0, 0, 1), ON_3dPoint(1, 0, 2)},
         {ON_3dPoint(5, 5, 5), ON_3dPoint(6, 6, 6)},
         {ON_3dPoint(7, 7, 7), ON_3dPoint(8, 8, 8), ON_3dPoint(9, 9, 9)}},
        {}}},
      {"measured.shp", {{}, {Flat({{0, 0}, {3, 4}})}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Objects objects;
    ASSERT_EQ(ReadShapes(dir.Path(c.file), objects), 1) << WyrESRI::GetError();
    EXPECT_EQ(objects, c.expected);
    EXPECT_EQ(objects, ObjectsAsPyshpReadsThem(dir.Path(c.file)));
  }
}

TEST(ShapefileReaderTest, ShapefilesWrittenByGdalReadAsPyshpReadsThem) {
  ScratchDirectory dir;
  const struct {
    const char* name;
    const char* geojson;
  } layers[] = {
      {"lines", R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[0.5,1.5,2.5],[3.25,-4.75,6]]}},
        {"type":"Feature","properties":{},"geometry":{"type":"MultiLineString","coordinates":[
          [[10,10,1],[11,11,2]],[[20,20,3],[21,21,4],[22,20,5]]]}}]})"},
      {"parcels", R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[
          [[0,0],[8,0],[8,8],[0,8],[0,0]],[[2,2],[2,4],[4,4],[4,2],[2,2]]]}},
        {"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[
          [[100,100],[101,100],[100,101],[100,100]]]}}]})"},
      {"stations", R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[7.5,8.5,9.5]}},
        {"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[-1,-2,-3]}}]})"},
  };
  for (const auto& layer : layers) {
    SCOPED_TRACE(layer.name);
    dir.Write(std::string(layer.name) + ".geojson", layer.geojson);
    const ExternalToolRun run =
        RunExternalTool("ogr2ogr", {"-f", "ESRI Shapefile", dir.Path(std::string(layer.name) + ".shp"),
                                    dir.Path(std::string(layer.name) + ".geojson")});
    ASSERT_TRUE(run.ran) << run.output;
    const std::string path = dir.Path(std::string(layer.name) + ".shp");
    Objects ours;
    ASSERT_EQ(ReadShapes(path, ours), 1) << WyrESRI::GetError();
    const Objects theirs = ObjectsAsPyshpReadsThem(path);
    EXPECT_FALSE(theirs.points.empty() && theirs.polylines.empty() && theirs.rings.empty());
    EXPECT_EQ(ours, theirs);
  }
}

TEST(ShapefileReaderTest, TheExtensionOfThePathAndTheCaseOfTheFilesDoNotMatter) {
  ScratchDirectory source;
  WritePyshpFiles(source);
  namespace fs = std::filesystem;
  struct Case {
    const char* shpName;
    const char* shxName;
    const char* path;
  } cases[] = {
      {"roads.shp", "roads.shx", "roads.shp"}, {"roads.shp", "roads.shx", "roads.SHP"},
      {"roads.shp", "roads.shx", "roads"},     {"roads.shp", "roads.shx", "roads.dbf"},
      {"roads.SHP", "roads.shx", "roads.shp"}, {"roads.shp", "roads.SHX", "roads.shp"},
      {"roads.SHP", "roads.SHX", "roads"},
      // Only a dot after the last "/" or "\\" starts the extension.
      {"roads.v2.shp", "roads.v2.shx", "roads.v2.shp"}, {"set.v2/roads.shp", "set.v2/roads.shx", "set.v2/roads"},
      {"set.v2\\roads.shp", "set.v2\\roads.shx", "set.v2\\roads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shpName) + " + " + c.shxName + " as " + c.path);
    ScratchDirectory dir;
    fs::create_directories(fs::path(dir.Path(c.shpName)).parent_path());
    fs::copy_file(source.Path("roads.shp"), dir.Path(c.shpName));
    fs::copy_file(source.Path("roads.shx"), dir.Path(c.shxName));
    Objects objects;
    ASSERT_EQ(ReadShapes(dir.Path(c.path), objects), 1) << WyrESRI::GetError();
    EXPECT_EQ(objects.polylines.size(), 3u);
  }
}

TEST(ShapefileReaderTest, OpenFailuresKeepTheOutputsAndReportTheMissingFile) {
  ScratchDirectory dir;
  WritePyshpFiles(dir);
  namespace fs = std::filesystem;
  fs::copy_file(dir.Path("roads.shp"), dir.Path("alone.shp"));
  fs::copy_file(dir.Path("roads.shp"), dir.Path("corrupt.shp"));
  dir.Write("corrupt.shx", std::string(50, '\0'));
  const std::string noIndex =
      "Unable to open associated .shx file. An ESRI Shape file (.shp) requires an Index file (.shx) with the same "
      "name in the same folder.";
  Objects objects;
  EXPECT_EQ(ReadShapes(dir.Path("missing.shp"), objects), 0);
  EXPECT_EQ(WyrESRI::GetError(), "Unable to open .shp file");
  EXPECT_EQ(objects, kUntouched);

  EXPECT_EQ(ReadShapes(dir.Path("alone.shp"), objects), 0);
  EXPECT_EQ(WyrESRI::GetError(), noIndex.c_str());
  EXPECT_EQ(objects, kUntouched);

  // A successful read leaves the text; a later failure with a corrupt index replaces it with
  // shapelib's reason.
  EXPECT_EQ(ReadShapes(dir.Path("roads.shp"), objects), 1);
  EXPECT_EQ(WyrESRI::GetError(), noIndex.c_str());
  EXPECT_EQ(ReadShapes(dir.Path("corrupt.shp"), objects), 0);
  EXPECT_EQ(WyrESRI::GetError(), ".shx file is unreadable, or corrupt.");
  EXPECT_EQ(objects, kUntouched);
}

namespace {

void PutBigEndian32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

const PolylineShapefile kThreeRoads({
    {{0}, {{0, 0}, {1, 1}}},
    {{0}, {{2, 2}, {3, 3}, {4, 4}}},
    {{0}, {{5, 5}, {6, 6}}},
});

}  // namespace

TEST(ShapefileReaderTest, OtherOpenFailuresGiveShapelibsReason) {
  std::string hugeLength = kThreeRoads.shx, hugeIndex = kThreeRoads.shx.substr(0, 100);
  PutBigEndian32(hugeLength, 100 + 8 + 4, 0x7FFFFFFF);  // the second record's length, in 16-bit words
  PutBigEndian32(hugeIndex, 24, (1u << 30) / 2);         // the index's length: 1 GB
  const struct {
    const char* name;
    std::string shp, shx;
    const char* reason;  // the start of the text
  } cases[] = {
      {"a record 0x7FFFFFFF words long", kThreeRoads.shp, hugeLength, "Invalid length for entity 1"},
      {"an index claiming 1 GB of records", kThreeRoads.shp, hugeIndex,
       "Failed to read all values for 134217715 records in .shx file"},
      {"a main file shorter than its header", kThreeRoads.shp.substr(0, 60), kThreeRoads.shx,
       ".shp file is unreadable, or corrupt."},
      {"an index shorter than its header", kThreeRoads.shp, kThreeRoads.shx.substr(0, 99),
       ".shx file is unreadable, or corrupt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    dir.Write("bad.shp", c.shp);
    dir.Write("bad.shx", c.shx);
    Objects objects;
    WyrESRI::SetError("%s", "earlier");
    EXPECT_EQ(ReadShapes(dir.Path("bad.shp"), objects), 0);
    EXPECT_EQ(std::string(WyrESRI::GetError()).rfind(c.reason, 0), 0u) << WyrESRI::GetError();
    EXPECT_EQ(objects, kUntouched);
  }
}

TEST(ShapefileReaderTest, AMainFileCutShortGivesTheRecordsBeforeTheCut) {
  const size_t second = 100 + 8 + 4 + 32 + 8 + 4 + 2 * 16;  // where the second record starts
  const struct {
    size_t length;
    size_t polylines;
  } cases[] = {{kThreeRoads.shp.size(), 3}, {kThreeRoads.shp.size() - 1, 2}, {second + 20, 1}, {second, 1}, {100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    ScratchDirectory dir;
    dir.Write("cut.shp", kThreeRoads.shp.substr(0, c.length));
    dir.Write("cut.shx", kThreeRoads.shx);
    Objects objects;
    ASSERT_EQ(ReadShapes(dir.Path("cut.shp"), objects), 1) << WyrESRI::GetError();
    const std::vector<Chain> all = {Flat({{0, 0}, {1, 1}}), Flat({{2, 2}, {3, 3}, {4, 4}}), Flat({{5, 5}, {6, 6}})};
    EXPECT_EQ(objects.polylines, std::vector<Chain>(all.begin(), all.begin() + static_cast<long>(c.polylines)));
  }
}

TEST(ShapefileReaderTest, VerticesThatAreNotFiniteAreLeftOutWithThePartsHoldingThem) {
  const double nan = std::nan(""), inf = INFINITY;
  const struct {
    const char* name;
    int32_t type;
    Objects expected;
  } cases[] = {
      {"polylines", 3, {{}, {Flat({{0, 0}, {1, 1}}), Flat({{7, 7}, {8, 8}})}, {}}},
      {"rings", 5, {{}, {}, {Flat({{0, 0}, {1, 1}}), Flat({{7, 7}, {8, 8}})}}},
      {"multipoints", 8, {Flat({{0, 0}, {1, 1}, {2, 0}, {4, 5}, {6, 6}, {7, 7}, {8, 8}}), {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PolylineShapefile file(
        {
            {{0}, {{0, 0}, {1, 1}}},
            {{0, 2}, {{2, 0}, {nan, 3}, {4, 5}, {6, inf}}},  // neither part of it is finite
            {{0}, {{6, 6}, {-inf, 0}}},
            {{0}, {{7, 7}, {8, 8}}},
        },
        c.type);
    ScratchDirectory dir;
    dir.Write("odd.shp", file.shp);
    dir.Write("odd.shx", file.shx);
    Objects objects;
    ASSERT_EQ(ReadShapes(dir.Path("odd.shp"), objects), 1) << WyrESRI::GetError();
    EXPECT_EQ(objects, c.expected);
  }
}

TEST(ShapefileOpenTest, TheOpenStepReportsMissingFilesAndChoosesTheAccess) {
  ScratchDirectory dir;
  WritePyshpFiles(dir);
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  char text[kShapeOpenErrorSize];

  EXPECT_EQ(OpenShapeFile(dir.Path("missing").c_str(), "rb", &hooks), nullptr);
  EXPECT_EQ(GetLastShapeOpenError(text), 25);
  EXPECT_STREQ(text, "Unable to open .shp file");

  std::filesystem::copy_file(dir.Path("roads.shp"), dir.Path("alone.shp"));
  EXPECT_EQ(OpenShapeFile(dir.Path("alone.shp").c_str(), "rb", nullptr), nullptr);
  EXPECT_EQ(GetLastShapeOpenError(text), kShapeOpenErrorSize);

  // Read-only handles close the index file at once; update handles keep it.
  struct Case {
    const char* access;
    bool update;
  } cases[] = {{"rb", false}, {"r", false}, {"w", false}, {"rb+", true}, {"r+b", true}, {"r+", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.access);
    SHPHandle handle = OpenShapeFile(dir.Path("roads.shp").c_str(), c.access, &hooks);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetLastShapeOpenError(text), 1);
    EXPECT_EQ(handle->fpSHX != nullptr, c.update);
    SHPClose(handle);
  }
}

TEST(ShapefileReaderTest, AFirstPartAfterTheFirstVertexStopsTheRead) {
  ScratchDirectory dir;
  const PolylineShapefile file({
      {{0}, {{0, 0}, {1, 1}}},
      {{0, 3, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // descending starts: shapelib refuses the shape
      {{0}, {{5, 5}, {6, 6}}},
      {{2}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {{0}, {{7, 7}, {8, 8}}},
  });
  dir.Write("crafted.shp", file.shp);
  dir.Write("crafted.shx", file.shx);
  Objects objects;
  EXPECT_EQ(ReadShapes(dir.Path("crafted.shp"), objects), 0);
  EXPECT_EQ(WyrESRI::GetError(), "panPartStart[0] = 2, not zero as expected");
  EXPECT_EQ(objects, (Objects{{}, {Flat({{0, 0}, {1, 1}}), Flat({{5, 5}, {6, 6}})}, {}}));
}

namespace {

// The rings GDAL makes of a file's shapes (multipatch strips and fans as triangles), each as its
// points in order.
std::vector<Chain> RingsAsGdalReadsThem(const std::string& path) {
  const ExternalToolRun run = RunExternalTool("ogrinfo", {"-al", "-q", path});
  EXPECT_TRUE(run.ran) << run.output;
  std::vector<Chain> rings;
  const std::regex ring(R"(\(\(([^()]*)\)\))");
  for (auto match = std::sregex_iterator(run.output.begin(), run.output.end(), ring); match != std::sregex_iterator();
       ++match) {
    std::string points = (*match)[1].str();
    std::replace(points.begin(), points.end(), ',', ' ');
    std::istringstream numbers(points);
    Chain chain;
    for (double x, y, z; numbers >> x >> y >> z;) chain.emplace_back(x, y, z);
    rings.push_back(chain);
  }
  return rings;
}

// A ring's corners without its closing point, from its smallest one on: the same for a ring and
// the same ring taken the other way round, or begun at another corner.
Chain Corners(Chain ring) {
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  std::sort(ring.begin(), ring.end(), [](const ON_3dPoint& a, const ON_3dPoint& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
  });
  return ring;
}

}  // namespace

TEST(ShapefileReaderTest, MultipatchStripsAndFansBecomeTriangles) {
  ScratchDirectory dir;
  WritePyshpFiles(dir);
  Objects building, roof;
  ASSERT_EQ(ReadShapes(dir.Path("building.shp"), building), 1) << WyrESRI::GetError();
  ASSERT_EQ(ReadShapes(dir.Path("roof.shp"), roof), 1) << WyrESRI::GetError();
  // A strip of four points: two triangles, the second taken the other way round so that both face
  // the same way.
  const ON_3dPoint p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 1), p3(1, 1, 1);
  EXPECT_EQ(building.rings, (std::vector<Chain>{{p0, p1, p2, p0}, {p2, p1, p3, p2}}));
  EXPECT_TRUE(building.points.empty() && building.polylines.empty());

  // Strip of five and fan of five: three triangles each; the ring stays as it is.
  ASSERT_EQ(roof.rings.size(), 7u);
  EXPECT_EQ(roof.rings[6], (Chain{{10, 0, 0}, {11, 0, 0}, {11, 1, 0}, {10, 1, 3}, {10, 0, 0}}));
  EXPECT_EQ(roof.rings[3], (Chain{{5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {5, 5, 0}}));
  // GDAL makes the same triangles of the same corners.
  const std::vector<Chain> gdal = RingsAsGdalReadsThem(dir.Path("roof.shp"));
  ASSERT_EQ(gdal.size(), roof.rings.size());
  for (size_t i = 0; i < gdal.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Corners(roof.rings[i]), Corners(gdal[i]));
  }
}
