// Reads one shapefile with our reader or with GDAL/OGR, in a process of its own, so that each
// one's time and peak memory can be set side by side (scripts/bench-shapefile pairs the runs and
// takes the medians).
//   shapefile_read_bench make points|polygons <count> <file.shp>
//                                  count PointZ records, or count polygons of 12 corners and a
//                                  hole of 5, written with shapelib (.shp, .shx and a .dbf with
//                                  one integer field, as real files have)
//   shapefile_read_bench read wyr|ogr|none <file.shp>
//                                  one read; "none" only starts (the process floor)
// A read prints one line: what, vertices read, milliseconds, peak resident kilobytes.
#include <ogr_api.h>
#include <gdal.h>
#include <shapefil.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../ProcessFigures.h"
#include "WyrESRI.h"

namespace {

void WriteShape(SHPHandle shp, DBFHandle dbf, int id, SHPObject* shape) {
  SHPWriteObject(shp, -1, shape);
  SHPDestroyObject(shape);
  DBFWriteIntegerAttribute(dbf, id, 0, id);
}

SHPObject* PointZ(int i) {
  const double x = 1000.0 + (i % 1000) * 0.5, y = 2000.0 + (i / 1000) * 0.5, z = 100.0 + (i % 97) * 0.25;
  return SHPCreateSimpleObject(SHPT_POINTZ, 1, &x, &y, &z);
}

// A 12-cornered star and a pentagon hole in it, both closed.
SHPObject* PolygonWithHole(int i) {
  std::vector<double> x, y;
  const double cx = (i % 300) * 10.0, cy = (i / 300) * 10.0;
  for (int k = 0; k <= 12; ++k) {
    const double a = -2 * M_PI * (k % 12) / 12, r = (k % 2) ? 3.0 : 4.5;
    x.push_back(cx + r * std::cos(a));
    y.push_back(cy + r * std::sin(a));
  }
  for (int k = 0; k <= 5; ++k) {
    const double a = 2 * M_PI * (k % 5) / 5;
    x.push_back(cx + std::cos(a));
    y.push_back(cy + std::sin(a));
  }
  const int starts[2] = {0, 13};
  return SHPCreateObject(SHPT_POLYGON, -1, 2, starts, nullptr, static_cast<int>(x.size()), x.data(), y.data(), nullptr,
                         nullptr);
}

int Make(const std::string& kind, int count, const char* path) {
  const bool points = kind == "points";
  if (!points && kind != "polygons") return 2;
  SHPHandle shp = SHPCreate(path, points ? SHPT_POINTZ : SHPT_POLYGON);
  DBFHandle dbf = DBFCreate(path);
  if (!shp || !dbf || DBFAddField(dbf, "id", FTInteger, 10, 0) < 0) return 1;
  for (int i = 0; i < count; ++i) WriteShape(shp, dbf, i, points ? PointZ(i) : PolygonWithHole(i));
  SHPClose(shp);
  DBFClose(dbf);
  std::printf("%s: %d %s\n", path, count, kind.c_str());
  return 0;
}

long ReadWyr(const char* path) {
  ON_3dPointArray points;
  ON_ClassArray<ON_Polyline> polylines, rings;
  if (!WyrESRI::ESRIToObjects(path, points, polylines, rings)) return -1;
  long vertices = points.Count();
  for (int i = 0; i < polylines.Count(); ++i) vertices += polylines[i].Count();
  for (int i = 0; i < rings.Count(); ++i) vertices += rings[i].Count();
  return vertices;
}

// The vertices of a geometry and of the geometries it holds (a polygon's rings), appended as x,
// y, z.
void CollectVertices(OGRGeometryH geometry, std::vector<double>& xyz) {
  const int parts = OGR_G_GetGeometryCount(geometry);
  for (int i = 0; i < parts; ++i) CollectVertices(OGR_G_GetGeometryRef(geometry, i), xyz);
  const int count = OGR_G_GetPointCount(geometry);
  const size_t at = xyz.size();
  xyz.resize(at + 3 * static_cast<size_t>(count));
  if (count > 0)
    OGR_G_GetPoints(geometry, xyz.data() + at, 3 * sizeof(double), xyz.data() + at + 1, 3 * sizeof(double),
                    xyz.data() + at + 2, 3 * sizeof(double));
}

// What an OGR program does: every feature's geometry, its vertices taken into memory.
// GDAL's drivers are registered before the clock starts.
long ReadOgr(const char* path) {
  GDALDatasetH dataset = GDALOpenEx(path, GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!dataset) return -1;
  OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
  std::vector<double> xyz;
  for (OGRFeatureH feature; (feature = OGR_L_GetNextFeature(layer)) != nullptr; OGR_F_Destroy(feature))
    if (OGRGeometryH geometry = OGR_F_GetGeometryRef(feature)) CollectVertices(geometry, xyz);
  GDALClose(dataset);
  return static_cast<long>(xyz.size() / 3);
}

int Read(const std::string& what, const char* path) {
  if (what == "ogr") GDALAllRegister();
  const auto start = std::chrono::steady_clock::now();
  long vertices = 0;
  if (what == "wyr")
    vertices = ReadWyr(path);
  else if (what == "ogr")
    vertices = ReadOgr(path);
  else if (what != "none")
    return 2;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (vertices < 0) {
    std::fprintf(stderr, "%s: reading %s failed\n", what.c_str(), path);
    return 1;
  }
  std::printf("%s %ld %.2f %ld\n", what.c_str(), vertices, ms, PeakKilobytes());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "make") == 0) {
    const int rc = Make(argv[2], std::atoi(argv[3]), argv[4]);
    if (rc != 2) return rc;
  }
  if (argc == 4 && std::strcmp(argv[1], "read") == 0) {
    const int rc = Read(argv[2], argv[3]);
    if (rc != 2) return rc;
  }
  std::fprintf(stderr, "usage: %s make points|polygons <count> <file.shp>\n       %s read wyr|ogr|none <file.shp>\n",
               argv[0], argv[0]);
  return 2;
}
