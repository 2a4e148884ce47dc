#pragma once
// One surface with the boundary loops of an IGES trimmed surface or B-rep face, turned into
// consistent trimming loops: loops that close by themselves stay, loops running into seams are
// pooled and closed along the seams, then outer loops and holes are found and oriented (outer
// loops counter-clockwise in (u, v), holes clockwise). The face carries the tolerances of the
// whole assembly and owns every curve that its edges and loops make.
#include <memory>
#include <vector>

#include "WyrCoreCurveStore.h"
#include "WyrCoreLoop.h"
#include "WyrCoreSurfaceSearch.h"

class WyrCoreFace {
 public:
  // surface is not owned; tolerance is the 3-D tolerance of the import.
  WyrCoreFace(const ON_Surface* surface, double tolerance);
  WyrCoreFace(const WyrCoreFace&) = delete;
  WyrCoreFace& operator=(const WyrCoreFace&) = delete;
  virtual ~WyrCoreFace();

  const ON_Surface* GetSurface() const { return m_surface; }
  WyrCoreCurveStore& GetCurveStore() { return *m_store; }
  // The closest-point searches on the surface, prepared once for the fitting of all its edges;
  // null without a surface.
  WyrCoreSurfaceSearch* GetSurfaceSearch() { return m_search.get(); }

  void AddLoop(const WyrCoreLoop& loop);
  double GetParameterTolerance() const { return m_ptolerance; }
  double GetTolerance() const { return m_tolerance; }
  // Follows the worst deviation d found, keeping the tolerance below the shortest 3-D curve (l3)
  // and the parameter tolerance below the shortest parameter curve (l2).
  void UpdateTolerance(double d, double l3, double l2);

  // Turns the loops into final trimming loops and classifies them. 0 or -1.
  int Build();
  int ClassifyLoops();
  int OuterLoopCount() const;
  // Index of the n-th final loop that is an outer loop; -1 when there is none.
  int OuterLoopIndex(int n) const;
  // The n-th outer loop's parameter and 3-D lists first, then its holes'. The curves stay the
  // face's: a caller that keeps them beyond the face's life takes copies.
  void GetOuterLoopCurves(int n, WyrCoreCurveLists& plists, WyrCoreCurveLists& lists3d) const;

  // The final loops and their marks (-1 outer without holes, -2 outer with holes, >= 0 the index
  // of the outer loop holding this hole).
  const WyrCoreCurveLists& GetFinalParameterLoops() const { return m_final_plists; }
  const WyrCoreCurveLists& GetFinalLoops3d() const { return m_final_lists3d; }
  const std::vector<int>& GetMarks() const { return m_marks; }

 private:
  double ParameterToleranceFor(double tolerance) const;
  int CloseAlongSeams(WyrCoreCurveList& ppool, WyrCoreCurveList& pool3d);
  void CollectSeamPoints(const WyrCoreCurveLists& chains, std::vector<WyrCoreSeamPoint>& seam_points,
                         std::vector<int>& winds) const;
  std::vector<double> PointsAlongSeams(int kind) const;
  void AddSeamSegments(const std::vector<WyrCoreSeamPoint>& seam_points, const std::vector<int>& winds,
                       WyrCoreCurveList& ppool, WyrCoreCurveList& pool3d);
  // Whether a chain runs once round the surface: open in parameter space, its ends on one seam at
  // the same surface point.
  bool RunsRoundSurface(const WyrCoreCurveLists& chains) const;

  const ON_Surface* m_surface = nullptr;
  std::vector<WyrCoreLoop> m_loops;
  WyrCoreCurveLists m_final_plists;
  WyrCoreCurveLists m_final_lists3d;
  std::vector<int> m_marks;
  double m_length3d_bound;
  double m_tolerance = 0.0;
  double m_length2d_bound;
  double m_ptolerance = 0.0;
  double m_speed_factor = 0.0;  // of SurfaceParameterSpeedFactor, walked once
  std::unique_ptr<WyrCoreCurveStore> m_store;
  std::unique_ptr<WyrCoreSurfaceSearch> m_search;
};
