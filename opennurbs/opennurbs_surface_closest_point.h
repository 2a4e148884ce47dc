#pragma once
// Many closest-point searches on one surface: the sample grid that ON_Surface::GetClosestPoint
// walks is evaluated once, on the first search, and the last point searched is remembered with
// its answer (a search is often repeated with another maximum distance). Every search answers
// exactly as ON_Surface's own GetClosestPoint does on the same domains (not a subclass's override).
#include <vector>

#include "opennurbs_surface.h"

class ON_SurfaceClosestPointSearch {
 public:
  // surface is not owned: it must outlive the object and must not change while the object is used.
  // The search domains as in ON_Surface::GetClosestPoint.
  explicit ON_SurfaceClosestPointSearch(const ON_Surface& surface, const ON_Interval* sdomain = nullptr,
                                        const ON_Interval* tdomain = nullptr);

  const ON_Surface& Surface() const { return m_surface; }

  // As ON_Surface::GetClosestPoint (test_point, s, t, maximum_distance, sdomain, tdomain).
  bool GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t, double maximum_distance = 0.0);

 private:
  struct Answer {
    bool found = false;
    double s = 0.0, t = 0.0, d2 = ON_DBL_MAX;
  };

  void EvaluateGrid();
  Answer Search(const ON_3dPoint& test_point) const;

  const ON_Surface& m_surface;
  ON_Interval m_sd, m_td;
  bool m_valid = false;      // the search domains are usable
  bool m_evaluated = false;  // the grid has been evaluated
  std::vector<double> m_sv, m_tv;
  std::vector<ON_3dPoint> m_points;  // m_points[i * m_tv.size() + j] at (m_sv[i], m_tv[j])
  std::vector<char> m_point_ok;      // whether that point could be evaluated
  bool m_remembered = false;
  ON_3dPoint m_last_point;
  Answer m_last_answer;
};
