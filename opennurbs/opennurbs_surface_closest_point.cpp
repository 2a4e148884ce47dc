// Closest point on a surface: a sample grid over every span finds the basins, then a bounded
// Newton / Levenberg-Marquardt search polishes the best few. It converges at collapsed sides
// (cone apex, sphere pole), where the Jacobian is singular, and on the domain boundary, where the
// search runs on with the bound variable held.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "opennurbs_revsurface.h"
#include "opennurbs_surface.h"
#include "opennurbs_surface_closest_point.h"

namespace {

struct Sample {
  double s, t, d2;
};

struct Evaluation {
  ON_3dPoint P;
  ON_3dVector Ds, Dt, Dss, Dst, Dtt;
  double d2 = ON_DBL_MAX;
};

bool EvaluateAt(const ON_Surface& srf, const ON_3dPoint& test, double s, double t, Evaluation& e) {
  if (!srf.Ev2Der(s, t, e.P, e.Ds, e.Dt, e.Dss, e.Dst, e.Dtt)) {
    if (!srf.Ev1Der(s, t, e.P, e.Ds, e.Dt)) return false;
    e.Dss = e.Dst = e.Dtt = ON_3dVector::ZeroVector;
  }
  const ON_3dVector r = e.P - test;
  e.d2 = r * r;
  return std::isfinite(e.d2);
}

double Clamp(double x, const ON_Interval& d) { return std::min(std::max(x, d.Min()), d.Max()); }

// Sample counts per direction: a few points per span and degree, within sensible bounds.
int SampleCount(const ON_Surface& srf, int dir) {
  const int spans = std::max(1, srf.SpanCount(dir));
  const int degree = std::max(1, srf.Degree(dir));
  return std::min(std::max(spans * (degree + 1) * 2 + 1, 9), 97);
}

// Grid samples over the domain, spans honoured so that no span is missed.
std::vector<double> SampleParameters(const ON_Surface& srf, int dir, const ON_Interval& d) {
  std::vector<double> values;
  const int n = SampleCount(srf, dir);
  const int spans = srf.SpanCount(dir);
  std::vector<double> sv(static_cast<size_t>(std::max(spans, 0)) + 1);
  if (spans > 0 && srf.GetSpanVector(dir, sv.data())) {
    const int per_span = std::max(2, (n - 1) / spans);
    for (int i = 0; i < spans; i++) {
      const ON_Interval sp(sv[i], sv[i + 1]);
      for (int k = 0; k < per_span; k++) {
        const double x = sp.ParameterAt(static_cast<double>(k) / per_span);
        if (d.Includes(x)) values.push_back(x);
      }
    }
  }
  for (int k = 0; k <= n - 1; k++) values.push_back(d.ParameterAt(static_cast<double>(k) / (n - 1)));
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Whether the grid cells (i, j) and c lie within two cells of each other.
bool NearCell(size_t i, size_t j, const std::pair<size_t, size_t>& c) {
  const size_t di = (i > c.first) ? i - c.first : c.first - i;
  const size_t dj = (j > c.second) ? j - c.second : c.second - j;
  return di <= 2 && dj <= 2;
}

// The seeds that the walk over the samples sorted by distance picks (below), found without the
// sort: each seed is the nearest sample not near an earlier seed. That is the walk's pick when the
// nearest is the only one at its distance; false when it is not (the sort's order among equal
// distances decides then) or a distance is not a number.
bool SelectSeeds(const std::vector<double>& sv, const std::vector<double>& tv, const std::vector<double>& d2,
                 size_t max_seeds, std::vector<Sample>& seeds) {
  if (std::any_of(d2.begin(), d2.end(), [](double d) { return std::isnan(d); })) return false;
  seeds.clear();
  const size_t ns = sv.size(), nt = tv.size(), none = d2.size();
  std::vector<char> near(d2.size(), 0);  // within two cells of a seed
  while (seeds.size() < max_seeds) {
    size_t best = none;
    bool tied = false;
    for (size_t idx = 0; idx < d2.size(); idx++) {
      if (near[idx]) continue;
      if (best == none || d2[idx] < d2[best]) {
        best = idx;
        tied = false;
      } else if (d2[idx] == d2[best]) {
        tied = true;
      }
    }
    if (best == none) break;
    if (tied) return false;
    const size_t i = best / nt, j = best % nt;
    for (size_t a = (i >= 2 ? i - 2 : 0); a <= i + 2 && a < ns; a++) {
      for (size_t b = (j >= 2 ? j - 2 : 0); b <= j + 2 && b < nt; b++) near[a * nt + b] = 1;
    }
    seeds.push_back({sv[i], tv[j], d2[best]});
  }
  return true;
}

// The best samples, each at least two grid cells from the others: the nearest samples in order of
// distance, each taken unless it lies near one taken before.
std::vector<Sample> Seeds(const std::vector<double>& sv, const std::vector<double>& tv,
                          const std::vector<double>& d2, size_t max_seeds) {
  std::vector<Sample> selected;
  if (SelectSeeds(sv, tv, d2, max_seeds, selected)) return selected;
  std::vector<size_t> order(d2.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return d2[a] < d2[b]; });
  std::vector<Sample> seeds;
  std::vector<std::pair<size_t, size_t>> cells;
  const size_t nt = tv.size();
  for (size_t idx : order) {
    if (seeds.size() >= max_seeds) break;
    const size_t i = idx / nt, j = idx % nt;
    if (std::any_of(cells.begin(), cells.end(), [&](const auto& c) { return NearCell(i, j, c); })) continue;
    cells.emplace_back(i, j);
    seeds.push_back({sv[i], tv[j], d2[idx]});
  }
  return seeds;
}

// Solves the 2x2 system (H + lambda diag) x = -g for the free variables.
bool SolveStep(const double H[2][2], const double g[2], double lambda, const bool free_var[2], double step[2]) {
  step[0] = step[1] = 0.0;
  const double trace = std::fabs(H[0][0]) + std::fabs(H[1][1]);
  const double floor_value = 1.0e-14 * trace + ON_DBL_MIN;
  double a = H[0][0] + lambda * std::max(std::fabs(H[0][0]), floor_value);
  double d = H[1][1] + lambda * std::max(std::fabs(H[1][1]), floor_value);
  const double b = H[0][1];
  if (free_var[0] && free_var[1]) {
    const double det = a * d - b * b;
    if (!(det > 0.0) || !(a > 0.0)) return false;
    step[0] = (-g[0] * d + g[1] * b) / det;
    step[1] = (-g[1] * a + g[0] * b) / det;
  } else if (free_var[0]) {
    if (!(a > 0.0)) return false;
    step[0] = -g[0] / a;
  } else if (free_var[1]) {
    if (!(d > 0.0)) return false;
    step[1] = -g[1] / d;
  } else {
    return false;
  }
  return std::isfinite(step[0]) && std::isfinite(step[1]);
}

bool LocalSearch(const ON_Surface& srf, const ON_3dPoint& test, const ON_Interval& sd, const ON_Interval& td,
                 double& s, double& t, double& best_d2) {
  Evaluation e;
  if (!EvaluateAt(srf, test, s, t, e)) return false;
  double stol = 0.0, ttol = 0.0;
  {
    double a, b;
    if (srf.GetParameterTolerance(0, s, &a, &b)) stol = 0.5 * (b - a);
    if (srf.GetParameterTolerance(1, t, &a, &b)) ttol = 0.5 * (b - a);
  }
  stol = std::max(stol, 1.0e-15 * (std::fabs(sd.Length()) + std::fabs(s)));
  ttol = std::max(ttol, 1.0e-15 * (std::fabs(td.Length()) + std::fabs(t)));
  double lambda = 1.0e-6;
  int stalls = 0;
  for (int iter = 0; iter < 200 && e.d2 > 0.0; iter++) {
    const ON_3dVector r = e.P - test;
    const double g[2] = {r * e.Ds, r * e.Dt};
    const double Hgn[2][2] = {{e.Ds * e.Ds, e.Ds * e.Dt}, {e.Ds * e.Dt, e.Dt * e.Dt}};
    const double Hfull[2][2] = {{Hgn[0][0] + r * e.Dss, Hgn[0][1] + r * e.Dst},
                                {Hgn[1][0] + r * e.Dst, Hgn[1][1] + r * e.Dtt}};
    // A variable on its bound whose gradient points out of the domain is held.
    bool free_var[2] = {true, true};
    if ((s <= sd.Min() && g[0] > 0.0) || (s >= sd.Max() && g[0] < 0.0)) free_var[0] = false;
    if ((t <= td.Min() && g[1] > 0.0) || (t >= td.Max() && g[1] < 0.0)) free_var[1] = false;
    if (!free_var[0] && !free_var[1]) break;

    double step[2];
    const bool full_ok = SolveStep(Hfull, g, lambda, free_var, step);
    if (!full_ok && !SolveStep(Hgn, g, lambda, free_var, step)) {
      lambda = std::max(lambda * 10.0, 1.0e-6);
      if (lambda > 1.0e12) break;
      continue;
    }
    const double s1 = Clamp(s + step[0], sd);
    const double t1 = Clamp(t + step[1], td);
    Evaluation e1;
    if (!EvaluateAt(srf, test, s1, t1, e1)) {
      lambda *= 10.0;
      if (lambda > 1.0e12) break;
      continue;
    }
    const bool tiny = std::fabs(s1 - s) <= stol && std::fabs(t1 - t) <= ttol;
    if (e1.d2 <= e.d2) {
      const bool small_gain = (e.d2 - e1.d2) <= 1.0e-15 * e.d2;
      s = s1;
      t = t1;
      e = e1;
      lambda = std::max(lambda * 0.1, 1.0e-12);
      if (tiny) break;
      stalls = small_gain ? stalls + 1 : 0;
      if (stalls >= 4) break;
    } else {
      if (tiny) break;
      lambda *= 10.0;
      if (lambda > 1.0e12) break;
    }
  }
  best_d2 = e.d2;
  return true;
}

// The surface points of the grid sv x tv (ok[k] 0 where a point cannot be evaluated). A surface of
// revolution evaluates its grid in one go, with the same points as one by one.
void EvaluatePointGrid(const ON_Surface& srf, const std::vector<double>& sv, const std::vector<double>& tv,
                       std::vector<ON_3dPoint>& points, std::vector<char>& ok) {
  const size_t count = sv.size() * tv.size();
  points.assign(count, ON_3dPoint(0.0, 0.0, 0.0));
  ok.assign(count, 0);
  if (typeid(srf) == typeid(ON_RevSurface)) {
    std::unique_ptr<bool[]> evaluated(new bool[count]);
    if (static_cast<const ON_RevSurface&>(srf).EvPointGrid(static_cast<int>(sv.size()), sv.data(),
                                                            static_cast<int>(tv.size()), tv.data(), points.data(),
                                                            evaluated.get())) {
      for (size_t k = 0; k < count; k++) ok[k] = evaluated[k] ? 1 : 0;
    }
    return;
  }
  int hint[2] = {0, 0};
  for (size_t i = 0; i < sv.size(); i++) {
    for (size_t j = 0; j < tv.size(); j++) {
      const size_t k = i * tv.size() + j;
      ok[k] = srf.EvPoint(sv[i], tv[j], points[k], 0, hint) ? 1 : 0;
    }
  }
}

ON_Interval SearchDomain(const ON_Interval& full, const ON_Interval* sub) {
  ON_Interval d(full.Min(), full.Max());
  if (sub && sub->IsValid()) {
    ON_Interval s(sub->Min(), sub->Max());
    if (s.Intersection(d) && s.IsValid()) d = s;
  }
  return d;
}

}  // namespace

bool ON_Surface::GetLocalClosestPoint(const ON_3dPoint& test_point, double s_seed, double t_seed, double* s,
                                      double* t, const ON_Interval* sdomain, const ON_Interval* tdomain) const {
  if (!test_point.IsValid()) return false;
  const ON_Interval sd = SearchDomain(Domain(0), sdomain);
  const ON_Interval td = SearchDomain(Domain(1), tdomain);
  if (!sd.IsValid() || !td.IsValid()) return false;
  double ss = Clamp(s_seed, sd), tt = Clamp(t_seed, td), d2 = 0.0;
  if (!LocalSearch(*this, test_point, sd, td, ss, tt, d2)) return false;
  if (s) *s = ss;
  if (t) *t = tt;
  return true;
}

bool ON_Surface::GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t, double maximum_distance,
                                 const ON_Interval* sdomain, const ON_Interval* tdomain) const {
  if (!test_point.IsValid()) return false;
  ON_SurfaceClosestPointSearch search(*this, sdomain, tdomain);
  return search.GetClosestPoint(test_point, s, t, maximum_distance);
}

ON_SurfaceClosestPointSearch::ON_SurfaceClosestPointSearch(const ON_Surface& surface, const ON_Interval* sdomain,
                                                           const ON_Interval* tdomain)
    : m_surface(surface) {
  m_sd = SearchDomain(surface.Domain(0), sdomain);
  m_td = SearchDomain(surface.Domain(1), tdomain);
  m_valid = m_sd.IsValid() && m_td.IsValid() && m_sd.Length() >= 0.0 && m_td.Length() >= 0.0;
}

void ON_SurfaceClosestPointSearch::EvaluateGrid() {
  m_evaluated = true;
  m_sv = SampleParameters(m_surface, 0, m_sd);
  m_tv = SampleParameters(m_surface, 1, m_td);
  EvaluatePointGrid(m_surface, m_sv, m_tv, m_points, m_point_ok);
}

// The grid's best samples refined by local searches; the nearest result.
ON_SurfaceClosestPointSearch::Answer ON_SurfaceClosestPointSearch::Search(const ON_3dPoint& test_point) const {
  std::vector<double> d2(m_points.size(), ON_DBL_MAX);
  for (size_t k = 0; k < m_points.size(); k++) {
    if (!m_point_ok[k]) continue;
    // (P - test) * (P - test), coordinate by coordinate in the vector operators' order.
    const double x = m_points[k].x - test_point.x, y = m_points[k].y - test_point.y, z = m_points[k].z - test_point.z;
    d2[k] = x * x + y * y + z * z;
  }
  Answer best;
  for (const Sample& seed : Seeds(m_sv, m_tv, d2, 4)) {
    if (!(seed.d2 < ON_DBL_MAX)) continue;
    double ss = seed.s, tt = seed.t, dd = seed.d2;
    if (!LocalSearch(m_surface, test_point, m_sd, m_td, ss, tt, dd)) continue;
    if (dd < best.d2) {
      best.d2 = dd;
      best.s = ss;
      best.t = tt;
    }
  }
  best.found = best.d2 < ON_DBL_MAX;
  return best;
}

bool ON_SurfaceClosestPointSearch::GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t,
                                                   double maximum_distance) {
  if (!test_point.IsValid() || !m_valid) return false;
  const bool repeated = m_remembered && std::memcmp(&m_last_point, &test_point, sizeof(ON_3dPoint)) == 0;
  if (!repeated) {
    if (!m_evaluated) EvaluateGrid();
    m_last_answer = Search(test_point);
    m_last_point = test_point;
    m_remembered = true;
  }
  const Answer& best = m_last_answer;
  if (!best.found) return false;
  if (maximum_distance > 0.0 && std::sqrt(best.d2) > maximum_distance) return false;
  if (s) *s = best.s;
  if (t) *t = best.t;
  return true;
}
