/*
 * Runs an external program, turns its text output into blocks of sample points, and looks for each
 * block in geometry gathered from an ONX_Model. RunOcct supplies the text, ParseDump splits it,
 * and ExpectModelHolds asks a ModelGeometry whether one curve, surface or point lies within
 * tolerance of the block. Trimming plays no part: a face matches when its points lie on the
 * underlying surface, even outside the loops of the brep. The ONX_Model must outlive the
 * ModelGeometry, which keeps pointers to its curves.
 */
#pragma once
// Comparing the import's model with Open CASCADE's view of the same geometry (tests/tools/occt):
// each face, free edge and free vertex that Open CASCADE prints as sample points must lie on some
// surface, curve or point of the model.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "opennurbs_brep.h"
#include "opennurbs_curve.h"
#include "opennurbs_extensions.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_revsurface.h"

namespace occt_check {

struct Sampled {
  std::string kind;  // FACE, EDGE or VERTEX
  std::vector<ON_3dPoint> points;
};

// Runs tests/tools/occt's program; a failure (not built, not installed) fails the test.
inline std::string RunOcct(const std::vector<std::string>& args) {
  // EXPECT rather than ASSERT, since this function returns a value: the test goes on after a
  // failure, with an empty dump that parses to no blocks.
  const ExternalToolRun run = RunExternalTool(std::string(WYR_BIN_DIR) + "/occt_iges", args);
  EXPECT_TRUE(run.ran) << "Open CASCADE's IGES checker did not run (install libocct-data-exchange-dev with "
                          "scripts/setup and build again): "
                       << run.output;
  return run.ran ? run.output : std::string();
}

// Reads word by word, so line breaks do not matter and unknown words are skipped. "FACE P 0 0 0 P
// 1 0 0 EDGE" gives a face with two points and an edge with none.
inline std::vector<Sampled> ParseDump(const std::string& output) {
  std::vector<Sampled> blocks;
  std::istringstream in(output);
  std::string word;
  while (in >> word) {
    if (word == "FACE" || word == "EDGE" || word == "VERTEX") {
      blocks.push_back({word, {}});
    } else if (word == "P" && !blocks.empty()) {
      ON_3dPoint p;
      in >> p.x >> p.y >> p.z;
      blocks.back().points.push_back(p);
    }
  }
  return blocks;
}

inline int Count(const std::vector<Sampled>& blocks, const char* kind) {
  int n = 0;
  for (const Sampled& b : blocks) n += b.kind == kind ? 1 : 0;
  return n;
}

// The model's geometry, with every surface that stands for an unbounded one (planes, cylinders and
// cones of the analytic entities) seen whole.
class ModelGeometry {
 public:
  explicit ModelGeometry(const ONX_Model& model) {
    for (int i = 0; i < model.m_object_table.Count(); ++i) Add(model.m_object_table[i].m_object);
  }

  // One curve has to pass near all the points; a sample spread over two curves has no match. Edges
  // of breps are not among the curves.
  bool HasCurveThrough(const std::vector<ON_3dPoint>& points, double tolerance) const {
    for (const ON_Curve* curve : m_curves)
      if (AllNear(points, tolerance, [curve](const ON_3dPoint& p) { return CurveDistance(*curve, p); })) return true;
    return false;
  }
  bool HasSurfaceThrough(const std::vector<ON_3dPoint>& points, double tolerance) const {
    for (const ON_Plane& plane : m_planes)
      if (AllNear(points, tolerance, [&plane](const ON_3dPoint& p) { return std::fabs(plane.DistanceTo(p)); }))
        return true;
    for (const auto& surface : m_surfaces)
      if (AllNear(points, tolerance, [&surface](const ON_3dPoint& p) { return SurfaceDistance(*surface, p); }))
        return true;
    return false;
  }
  bool HasPoint(const ON_3dPoint& point, double tolerance) const {
    for (const ON_3dPoint& p : m_points)
      if (p.DistanceTo(point) <= tolerance) return true;
    return false;
  }
  int CurveCount() const { return static_cast<int>(m_curves.size()); }
  // Counts the surfaces held by breps, not their faces.
  int SurfaceCount() const { return static_cast<int>(m_planes.size() + m_surfaces.size()); }

 private:
  template <class Distance>
  static bool AllNear(const std::vector<ON_3dPoint>& points, double tolerance, Distance distance) {
    for (const ON_3dPoint& p : points)
      if (!(distance(p) <= tolerance)) return false;
    // Without points there is nothing to compare, and that is no match.
    return !points.empty();
  }
  static double CurveDistance(const ON_Curve& curve, const ON_3dPoint& p) {
    double t = 0.0;
    // A failed search gives a distance beyond any usable tolerance, hence a miss.
    return curve.GetClosestPoint(p, &t) ? curve.PointAt(t).DistanceTo(p) : 1e300;
  }
  static double SurfaceDistance(const ON_Surface& surface, const ON_3dPoint& p) {
    double u = 0.0, v = 0.0;
    return surface.GetClosestPoint(p, &u, &v) ? surface.PointAt(u, v).DistanceTo(p) : 1e300;
  }

  void Add(const ON_Object* object) {
    if (const auto* curve = ON_Curve::Cast(object)) {
      m_curves.push_back(curve);
    } else if (const auto* point = ON_Point::Cast(object)) {
      m_points.push_back(point->point);
    } else if (const auto* brep = ON_Brep::Cast(object)) {
      for (int i = 0; i < brep->m_S.Count(); ++i) AddSurface(brep->m_S[i]);
    } else if (const auto* surface = ON_Surface::Cast(object)) {
      AddSurface(surface);
    }
  }
  void AddSurface(const ON_Surface* surface) {
    if (!surface) return;
    if (const auto* plane = ON_PlaneSurface::Cast(surface)) {
      // Kept as an unbounded plane, so the extents of the plane surface do not limit a match.
      m_planes.push_back(plane->m_plane);
      return;
    }
    // A copy, because the generatrix may be replaced below and the model must stay unchanged.
    std::unique_ptr<ON_Surface> copy(surface->DuplicateSurface());
    // A straight generatrix stands for a whole cylinder or cone: extended far both ways.
    if (auto* revolved = ON_RevSurface::Cast(copy.get())) {
      if (const auto* line = ON_LineCurve::Cast(revolved->m_curve)) {
        const ON_3dVector d = line->m_line.to - line->m_line.from;
        auto* longer = new ON_LineCurve(line->m_line.from - 1000.0 * d, line->m_line.to + 1000.0 * d);
        // The domain grows in the same proportion as the line, so old parameters keep their
        // points: z from 0 to 3 on [0, 3] becomes -3000 to 3003 on [-3000, 3003], and 1.5 still
        // gives z = 1.5.
        longer->SetDomain(line->Domain()[0] - 1000.0 * line->Domain().Length(),
                          line->Domain()[1] + 1000.0 * line->Domain().Length());
        // The surface owns its generatrix, so the old one is freed here; line points to it and
        // must not be read afterwards.
        delete revolved->m_curve;
        revolved->m_curve = longer;
      }
    }
    m_surfaces.push_back(std::move(copy));
  }

  // Borrowed from the model, unlike the surfaces, which are owned copies.
  std::vector<const ON_Curve*> m_curves;
  std::vector<ON_3dPoint> m_points;
  std::vector<ON_Plane> m_planes;
  std::vector<std::unique_ptr<ON_Surface>> m_surfaces;
};

// Every block of Open CASCADE's dump has its match in the model.
inline void ExpectModelHolds(const ModelGeometry& geometry, const std::vector<Sampled>& blocks, double tolerance,
                             const std::string& what) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Sampled& b = blocks[i];
    // Serves the failure messages, to help find the block; the index there counts blocks of all
    // kinds.
    std::ostringstream first;
    if (!b.points.empty()) first << b.points[0].x << ", " << b.points[0].y << ", " << b.points[0].z;
    if (b.kind == "FACE") {
      EXPECT_TRUE(geometry.HasSurfaceThrough(b.points, tolerance)) << what << ": face " << i << " through " << first.str();
    } else if (b.kind == "EDGE") {
      EXPECT_TRUE(geometry.HasCurveThrough(b.points, tolerance)) << what << ": edge " << i << " through " << first.str();
    } else if (!b.points.empty()) {
      EXPECT_TRUE(geometry.HasPoint(b.points[0], tolerance)) << what << ": vertex " << first.str();
    }
  }
}

}  // namespace occt_check
