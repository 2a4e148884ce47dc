#include "opennurbs_nurbssurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "opennurbs_knot.h"
#include "opennurbs_memory.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_surface_bspline.h"
#include "opennurbs_textlog.h"
#include "opennurbs_xform.h"

ON_OBJECT_IMPLEMENT(ON_NurbsSurface, ON_Surface, "4ED7D4DE-E947-11d3-BFE5-0010830122F0")

namespace Bspline = ON_SurfaceBspline;

namespace {

// The surface as a spline in direction dir whose control points are whole rows of the net.
Bspline::Spline ToSpline(const ON_NurbsSurface& srf, int dir) {
  Bspline::Spline s;
  const int cvsize = srf.CVSize();
  const int other = 1 - dir;
  s.order = srf.m_order[dir];
  s.cv_count = srf.m_cv_count[dir];
  s.cv_size = cvsize * srf.m_cv_count[other];
  s.knot.assign(srf.m_knot[dir], srf.m_knot[dir] + srf.KnotCount(dir));
  s.cv.resize(static_cast<size_t>(s.cv_count) * s.cv_size);
  for (int i = 0; i < s.cv_count; i++) {
    double* row = s.CV(i);
    for (int j = 0; j < srf.m_cv_count[other]; j++) {
      const double* cv = (dir == 0) ? srf.CV(i, j) : srf.CV(j, i);
      std::memcpy(row + static_cast<size_t>(j) * cvsize, cv, cvsize * sizeof(double));
    }
  }
  return s;
}

// Rebuilds the surface from a spline made by ToSpline in the same direction.
bool FromSpline(const Bspline::Spline& s, int dir, ON_NurbsSurface& srf) {
  const int other = 1 - dir;
  const int cvsize = srf.CVSize();
  const int other_count = srf.m_cv_count[other];
  const int other_order = srf.m_order[other];
  if (cvsize <= 0 || other_count <= 0 || s.cv_size != cvsize * other_count) return false;
  std::vector<double> other_knots(srf.m_knot[other], srf.m_knot[other] + srf.KnotCount(other));
  const int dim = srf.m_dim;
  const bool is_rat = srf.m_is_rat != 0;
  int order[2], count[2];
  order[dir] = s.order;
  count[dir] = s.cv_count;
  order[other] = other_order;
  count[other] = other_count;
  if (!srf.Create(dim, is_rat, order[0], order[1], count[0], count[1])) return false;
  std::copy(s.knot.begin(), s.knot.end(), srf.m_knot[dir]);
  std::copy(other_knots.begin(), other_knots.end(), srf.m_knot[other]);
  for (int i = 0; i < s.cv_count; i++) {
    const double* row = s.CV(i);
    for (int j = 0; j < other_count; j++) {
      double* cv = (dir == 0) ? srf.CV(i, j) : srf.CV(j, i);
      std::memcpy(cv, row + static_cast<size_t>(j) * cvsize, cvsize * sizeof(double));
    }
  }
  return true;
}

const double* RowStart(const ON_NurbsSurface& srf, int side, int& count, int& stride) {
  switch (side) {
    case 0:  // south: t = t0, s varies
      count = srf.m_cv_count[0];
      stride = srf.m_cv_stride[0];
      return srf.CV(0, 0);
    case 1:  // east: s = s1
      count = srf.m_cv_count[1];
      stride = srf.m_cv_stride[1];
      return srf.CV(srf.m_cv_count[0] - 1, 0);
    case 2:  // north: t = t1
      count = srf.m_cv_count[0];
      stride = srf.m_cv_stride[0];
      return srf.CV(0, srf.m_cv_count[1] - 1);
    case 3:  // west: s = s0
      count = srf.m_cv_count[1];
      stride = srf.m_cv_stride[1];
      return srf.CV(0, 0);
    default:
      count = stride = 0;
      return nullptr;
  }
}

}  // namespace

ON_NurbsSurface* ON_NurbsSurface::New() { return new ON_NurbsSurface(); }

ON_NurbsSurface* ON_NurbsSurface::New(const ON_NurbsSurface& nurbs_surface) { return new ON_NurbsSurface(nurbs_surface); }

ON_NurbsSurface* ON_NurbsSurface::New(int dimension, bool bIsRational, int order0, int order1, int cv_count0,
                                      int cv_count1) {
  return new ON_NurbsSurface(dimension, bIsRational, order0, order1, cv_count0, cv_count1);
}

ON_NurbsSurface::ON_NurbsSurface() = default;

ON_NurbsSurface::ON_NurbsSurface(int dimension, bool bIsRational, int order0, int order1, int cv_count0,
                                 int cv_count1) {
  Create(dimension, bIsRational, order0, order1, cv_count0, cv_count1);
}

ON_NurbsSurface::ON_NurbsSurface(const ON_NurbsSurface& src) : ON_Surface(src) { *this = src; }

ON_NurbsSurface::~ON_NurbsSurface() { Destroy(); }

ON_NurbsSurface& ON_NurbsSurface::operator=(const ON_NurbsSurface& src) {
  if (this == &src) return *this;
  ON_Surface::operator=(src);
  if (src.m_dim <= 0 || !src.m_cv || src.m_order[0] < 2 || src.m_order[1] < 2) {
    Destroy();
    m_dim = src.m_dim;
    m_is_rat = src.m_is_rat;
    return *this;
  }
  if (!Create(src.m_dim, src.m_is_rat != 0, src.m_order[0], src.m_order[1], src.m_cv_count[0], src.m_cv_count[1]))
    return *this;
  for (int dir = 0; dir < 2; dir++) {
    if (src.m_knot[dir]) std::memcpy(m_knot[dir], src.m_knot[dir], KnotCount(dir) * sizeof(double));
  }
  const int cvsize = CVSize();
  for (int i = 0; i < m_cv_count[0]; i++)
    for (int j = 0; j < m_cv_count[1]; j++) std::memcpy(CV(i, j), src.CV(i, j), cvsize * sizeof(double));
  return *this;
}

bool ON_NurbsSurface::Create(int dimension, bool bIsRational, int order0, int order1, int cv_count0, int cv_count1) {
  Destroy();
  if (dimension < 1 || order0 < 2 || order1 < 2 || cv_count0 < order0 || cv_count1 < order1) return false;
  const long long cvsize = dimension + (bIsRational ? 1 : 0);
  const long long total = cvsize * cv_count0 * static_cast<long long>(cv_count1);
  if (total > 0x7FFFFFFF / 8) return false;
  m_dim = dimension;
  m_is_rat = bIsRational ? 1 : 0;
  m_order[0] = order0;
  m_order[1] = order1;
  m_cv_count[0] = cv_count0;
  m_cv_count[1] = cv_count1;
  m_cv_stride[1] = static_cast<int>(cvsize);
  m_cv_stride[0] = static_cast<int>(cvsize * cv_count1);
  if (!ReserveKnotCapacity(0, KnotCount(0)) || !ReserveKnotCapacity(1, KnotCount(1)) ||
      !ReserveCVCapacity(static_cast<int>(total))) {
    Destroy();
    return false;
  }
  return true;
}

void ON_NurbsSurface::Destroy() {
  if (m_cv && m_cv_capacity > 0) onfree(m_cv);
  for (int dir = 0; dir < 2; dir++)
    if (m_knot[dir] && m_knot_capacity[dir] > 0) onfree(m_knot[dir]);
  Initialize();
}

void ON_NurbsSurface::EmergencyDestroy() { Initialize(); }

void ON_NurbsSurface::Initialize() {
  m_dim = 0;
  m_is_rat = 0;
  m_order[0] = m_order[1] = 0;
  m_cv_count[0] = m_cv_count[1] = 0;
  m_knot_capacity[0] = m_knot_capacity[1] = 0;
  m_knot[0] = m_knot[1] = nullptr;
  m_cv_stride[0] = m_cv_stride[1] = 0;
  m_cv_capacity = 0;
  m_cv = nullptr;
}

bool ON_NurbsSurface::ReserveKnotCapacity(int dir, int knot_capacity) {
  if (dir < 0 || dir > 1 || knot_capacity < 0) return false;
  if (knot_capacity == 0) return true;
  if (m_knot[dir] && m_knot_capacity[dir] == 0) return knot_capacity <= KnotCount(dir);  // memory not ours
  if (knot_capacity <= m_knot_capacity[dir]) return true;
  void* p = onrealloc(m_knot[dir], static_cast<size_t>(knot_capacity) * sizeof(double));
  if (!p) return false;
  m_knot[dir] = static_cast<double*>(p);
  std::fill(m_knot[dir] + m_knot_capacity[dir], m_knot[dir] + knot_capacity, 0.0);
  m_knot_capacity[dir] = knot_capacity;
  return true;
}

bool ON_NurbsSurface::ReserveCVCapacity(int cv_capacity) {
  if (cv_capacity < 0) return false;
  if (cv_capacity == 0) return true;
  if (m_cv && m_cv_capacity == 0) return true;  // memory not ours: the caller sized it
  if (cv_capacity <= m_cv_capacity) return true;
  void* p = onrealloc(m_cv, static_cast<size_t>(cv_capacity) * sizeof(double));
  if (!p) return false;
  m_cv = static_cast<double*>(p);
  std::fill(m_cv + m_cv_capacity, m_cv + cv_capacity, 0.0);
  m_cv_capacity = cv_capacity;
  return true;
}

bool ON_NurbsSurface::IsValid(ON_TextLog* text_log) const {
  if (m_dim <= 0) {
    if (text_log) text_log->Print("ON_NurbsSurface.m_dim = %d (should be > 0).\n", m_dim);
    return false;
  }
  if (!m_cv) {
    if (text_log) text_log->Print("ON_NurbsSurface.m_cv is null.\n");
    return false;
  }
  for (int i = 0; i < 2; i++) {
    if (m_order[i] < 2) {
      if (text_log) text_log->Print("ON_NurbsSurface.m_order[%d] = %d (should be >= 2).\n", i, m_order[i]);
      return false;
    }
    if (m_cv_count[i] < m_order[i]) {
      if (text_log)
        text_log->Print("ON_NurbsSurface.m_cv_count[%d] = %d (should be >= m_order[%d] = %d).\n", i, m_cv_count[i], i,
                        m_order[i]);
      return false;
    }
    if (!m_knot[i]) {
      if (text_log) text_log->Print("ON_NurbsSurface.m_knot[%d] is null.\n", i);
      return false;
    }
    if (!Bspline::IsValidKnotVector(m_order[i], m_cv_count[i], m_knot[i], text_log)) {
      if (text_log) text_log->Print("ON_NurbsSurface.m_knot[%d] is not a valid knot vector.\n", i);
      return false;
    }
    if (m_cv_stride[i] < CVSize()) {
      if (text_log) text_log->Print("ON_NurbsSurface.m_cv_stride[%d] = %d is too small.\n", i, m_cv_stride[i]);
      return false;
    }
  }
  const int cvsize = CVSize();
  const bool rows_first = m_cv_stride[0] >= m_cv_count[1] * cvsize && m_cv_stride[1] >= cvsize;
  const bool cols_first = m_cv_stride[1] >= m_cv_count[0] * cvsize && m_cv_stride[0] >= cvsize;
  if (!rows_first && !cols_first) {
    if (text_log) text_log->Print("ON_NurbsSurface.m_cv_stride[] = {%d,%d} is not valid.\n", m_cv_stride[0], m_cv_stride[1]);
    return false;
  }
  for (int i = 0; i < m_cv_count[0]; i++) {
    for (int j = 0; j < m_cv_count[1]; j++) {
      const double* cv = CV(i, j);
      for (int k = 0; k < cvsize; k++) {
        if (!ON_IsValid(cv[k])) {
          if (text_log) text_log->Print("ON_NurbsSurface control point (%d,%d) is not valid.\n", i, j);
          return false;
        }
      }
    }
  }
  return true;
}

void ON_NurbsSurface::Dump(ON_TextLog& dump) const {
  dump.Print("ON_NurbsSurface dim = %d is_rat = %d\n        order = %d X %d cv_count = %d X %d\n", m_dim, m_is_rat,
             m_order[0], m_order[1], m_cv_count[0], m_cv_count[1]);
  for (int dir = 0; dir < 2; dir++) {
    dump.Print("Knot Vector %d ( %d knots )\n", dir, KnotCount(dir));
    for (int k = 0; k < KnotCount(dir) && m_knot[dir]; k++) dump.Print("  %d: %g\n", k, m_knot[dir][k]);
  }
  dump.Print("Control Points  %d %s points\n", m_cv_count[0] * m_cv_count[1], m_is_rat ? "rational" : "non-rational");
  for (int i = 0; i < m_cv_count[0] && m_cv; i++) {
    for (int j = 0; j < m_cv_count[1]; j++) {
      const double* cv = CV(i, j);
      dump.Print("  CV[%2d][%2d]", i, j);
      for (int k = 0; k < CVSize(); k++) dump.Print(" %g", cv[k]);
      dump.Print("\n");
    }
  }
}

unsigned int ON_NurbsSurface::SizeOf() const {
  return static_cast<unsigned int>(sizeof(*this) +
                                   (m_knot_capacity[0] + m_knot_capacity[1] + m_cv_capacity) * sizeof(double));
}

int ON_NurbsSurface::Dimension() const { return m_dim; }

bool ON_NurbsSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  if (m_dim <= 0 || !m_cv || !boxmin || !boxmax) return false;
  bool have = bGrowBox;
  for (int i = 0; i < m_cv_count[0]; i++) {
    for (int j = 0; j < m_cv_count[1]; j++) {
      const double* cv = CV(i, j);
      const double w = m_is_rat ? cv[m_dim] : 1.0;
      if (w == 0.0) continue;
      for (int k = 0; k < m_dim; k++) {
        const double x = cv[k] / w;
        if (!have) {
          boxmin[k] = boxmax[k] = x;
        } else {
          boxmin[k] = std::min(boxmin[k], x);
          boxmax[k] = std::max(boxmax[k], x);
        }
      }
      have = true;
    }
  }
  return have;
}

bool ON_NurbsSurface::Transform(const ON_Xform& xform) {
  if (m_dim <= 0 || !m_cv) return false;
  if (!m_is_rat && (xform.m_xform[3][0] != 0.0 || xform.m_xform[3][1] != 0.0 || xform.m_xform[3][2] != 0.0))
    MakeRational();
  for (int i = 0; i < m_cv_count[0]; i++) {
    for (int j = 0; j < m_cv_count[1]; j++) {
      double* cv = CV(i, j);
      double in[4] = {0.0, 0.0, 0.0, m_is_rat ? cv[m_dim] : 1.0};
      for (int k = 0; k < m_dim && k < 3; k++) in[k] = cv[k];
      double out[4];
      for (int r = 0; r < 4; r++)
        out[r] = xform.m_xform[r][0] * in[0] + xform.m_xform[r][1] * in[1] + xform.m_xform[r][2] * in[2] +
                 xform.m_xform[r][3] * in[3];
      if (m_is_rat) {
        for (int k = 0; k < m_dim && k < 3; k++) cv[k] = out[k];
        cv[m_dim] = out[3];
      } else {
        const double w = (out[3] != 0.0) ? 1.0 / out[3] : 1.0;
        for (int k = 0; k < m_dim && k < 3; k++) cv[k] = w * out[k];
      }
    }
  }
  return true;
}

bool ON_NurbsSurface::SwapCoordinates(int a, int b) {
  if (a < 0 || b < 0 || a >= m_dim || b >= m_dim || !m_cv) return false;
  for (int i = 0; i < m_cv_count[0]; i++)
    for (int j = 0; j < m_cv_count[1]; j++) std::swap(CV(i, j)[a], CV(i, j)[b]);
  return true;
}

bool ON_NurbsSurface::IsDeformable() const { return true; }

bool ON_NurbsSurface::MakeDeformable() { return true; }

bool ON_NurbsSurface::SetDomain(int dir, double t0, double t1) {
  if (dir < 0 || dir > 1 || !m_knot[dir]) return false;
  return Bspline::SetKnotVectorDomain(m_order[dir], m_cv_count[dir], m_knot[dir], t0, t1);
}

ON_Interval ON_NurbsSurface::Domain(int dir) const {
  if (dir < 0 || dir > 1 || !m_knot[dir] || m_order[dir] < 2 || m_cv_count[dir] < m_order[dir]) return ON_Interval();
  return ON_Interval(m_knot[dir][m_order[dir] - 2], m_knot[dir][m_cv_count[dir] - 1]);
}

bool ON_NurbsSurface::GetSurfaceSize(double* width, double* height) const {
  // Longest control polygon row in each direction: an upper bound of the parameter lines' lengths.
  double size[2] = {0.0, 0.0};
  if (!m_cv || m_dim <= 0) return false;
  for (int dir = 0; dir < 2; dir++) {
    const int other = 1 - dir;
    for (int j = 0; j < m_cv_count[other]; j++) {
      double length = 0.0;
      ON_3dPoint prev;
      for (int i = 0; i < m_cv_count[dir]; i++) {
        ON_3dPoint p;
        if (dir == 0) GetCV(i, j, p);
        else GetCV(j, i, p);
        if (i > 0) length += prev.DistanceTo(p);
        prev = p;
      }
      size[dir] = std::max(size[dir], length);
    }
  }
  if (width) *width = size[0];
  if (height) *height = size[1];
  return true;
}

int ON_NurbsSurface::SpanCount(int dir) const {
  if (dir < 0 || dir > 1 || !m_knot[dir]) return 0;
  return Bspline::SpanCount(m_order[dir], m_cv_count[dir], m_knot[dir]);
}

bool ON_NurbsSurface::GetSpanVector(int dir, double* span_vector) const {
  if (dir < 0 || dir > 1 || !m_knot[dir]) return false;
  return Bspline::GetSpanVector(m_order[dir], m_cv_count[dir], m_knot[dir], span_vector);
}

int ON_NurbsSurface::Degree(int dir) const { return (dir == 0 || dir == 1) && m_order[dir] >= 2 ? m_order[dir] - 1 : 0; }

bool ON_NurbsSurface::IsPlanar(ON_Plane* plane, double tolerance) const {
  // A plane through the middle of the surface holds every control point (and so the surface).
  const ON_Interval sd = Domain(0), td = Domain(1);
  ON_3dPoint center;
  ON_3dVector ds, dt, normal;
  if (!EvNormal(sd.Mid(), td.Mid(), center, ds, dt, normal) || normal.Length() < 0.9) return false;
  ON_Plane pln;
  if (ds.Unitize()) {
    if (!pln.CreateFromFrame(center, ds, ON_CrossProduct(normal, ds))) return false;
  } else if (!pln.CreateFromNormal(center, normal)) {
    return false;
  }
  const double tol = (tolerance > 0.0) ? tolerance : ON_ZERO_TOLERANCE;
  for (int i = 0; i < m_cv_count[0]; i++) {
    for (int j = 0; j < m_cv_count[1]; j++) {
      ON_3dPoint p;
      if (!GetCV(i, j, p) || std::fabs(pln.DistanceTo(p)) > tol) return false;
    }
  }
  if (plane) *plane = pln;
  return true;
}

bool ON_NurbsSurface::IsClosed(int dir) const {
  if (dir < 0 || dir > 1 || m_dim <= 0 || !m_cv || !m_knot[dir]) return false;
  if (Bspline::IsKnotVectorClamped(m_order[dir], m_cv_count[dir], m_knot[dir], 2)) {
    // The first and last rows of control points coincide.
    const int other = 1 - dir;
    for (int j = 0; j < m_cv_count[other]; j++) {
      const double* a = (dir == 0) ? CV(0, j) : CV(j, 0);
      const double* b = (dir == 0) ? CV(m_cv_count[0] - 1, j) : CV(j, m_cv_count[1] - 1);
      if (!Bspline::PointsAreCoincident(m_dim, m_is_rat != 0, a, b)) return false;
    }
    return true;
  }
  return IsPeriodic(dir);
}

bool ON_NurbsSurface::IsPeriodic(int dir) const {
  if (dir < 0 || dir > 1 || !m_knot[dir] || !m_cv) return false;
  if (!Bspline::IsKnotVectorPeriodic(m_order[dir], m_cv_count[dir], m_knot[dir])) return false;
  // The last degree rows repeat the first ones.
  const int other = 1 - dir;
  const int degree = m_order[dir] - 1;
  for (int k = 0; k < m_cv_count[other]; k++) {
    for (int i = 0; i < degree; i++) {
      const int i1 = m_cv_count[dir] - degree + i;
      const double* a = (dir == 0) ? CV(i, k) : CV(k, i);
      const double* b = (dir == 0) ? CV(i1, k) : CV(k, i1);
      if (!Bspline::PointsAreCoincident(m_dim, m_is_rat != 0, a, b)) return false;
    }
  }
  return true;
}

bool ON_NurbsSurface::IsSingular(int side) const {
  if (side < 0 || side > 3 || !m_cv || m_dim <= 0) return false;
  // The side's iso curve is a point when its control points coincide and that end is clamped.
  const int dir = (side == 0 || side == 2) ? 1 : 0;
  const int end = (side == 0 || side == 3) ? 0 : 1;
  if (!IsClamped(dir, end)) return false;
  int count = 0, stride = 0;
  const double* p = RowStart(*this, side, count, stride);
  if (!p || count < 2) return false;
  for (int i = 1; i < count; i++)
    if (!Bspline::PointsAreCoincident(m_dim, m_is_rat != 0, p, p + static_cast<size_t>(i) * stride)) return false;
  return true;
}

bool ON_NurbsSurface::Reverse(int dir) {
  if (dir < 0 || dir > 1 || !IsValid()) return false;
  Bspline::Spline s = ToSpline(*this, dir);
  Bspline::Reverse(s);
  return FromSpline(s, dir, *this);
}

bool ON_NurbsSurface::Transpose() {
  if (m_dim <= 0) return false;
  std::swap(m_order[0], m_order[1]);
  std::swap(m_cv_count[0], m_cv_count[1]);
  std::swap(m_knot_capacity[0], m_knot_capacity[1]);
  std::swap(m_knot[0], m_knot[1]);
  std::swap(m_cv_stride[0], m_cv_stride[1]);
  return true;
}

bool ON_NurbsSurface::Evaluate(double s, double t, int num_der, int array_stride, double* v, int quadrant,
                               int* hint) const {
  if (num_der < 0 || !v || m_dim <= 0 || array_stride < m_dim || !m_cv || !m_knot[0] || !m_knot[1]) return false;
  if (m_order[0] < 2 || m_order[1] < 2 || m_cv_count[0] < m_order[0] || m_cv_count[1] < m_order[1]) return false;
  const int side0 = (quadrant == 2 || quadrant == 3) ? -1 : 1;
  const int side1 = (quadrant == 3 || quadrant == 4) ? -1 : 1;
  const int span0 = Bspline::SpanIndex(m_order[0], m_cv_count[0], m_knot[0], s, side0, hint ? hint[0] : 0);
  const int span1 = Bspline::SpanIndex(m_order[1], m_cv_count[1], m_knot[1], t, side1, hint ? hint[1] : 0);
  if (hint) {
    hint[0] = span0;
    hint[1] = span1;
  }
  const int o0 = m_order[0], o1 = m_order[1];
  const int cvsize = CVSize();
  const int nd = num_der;
  const int n = nd + 1;
  // One scratch buffer per thread: evaluation is the inner loop of closest points and sampling.
  thread_local std::vector<double> scratch;
  const size_t n0 = static_cast<size_t>(n) * o0, n1 = static_cast<size_t>(n) * o1;
  const size_t na = static_cast<size_t>(n) * n * cvsize, nt = static_cast<size_t>(o1) * cvsize;
  scratch.assign(n0 + n1 + na + nt, 0.0);
  double* N0 = scratch.data();
  double* N1 = N0 + n0;
  double* A = N1 + n1;
  double* tmp = A + na;
  Bspline::BasisDerivatives(o0, m_knot[0] + span0, s, nd, N0);
  Bspline::BasisDerivatives(o1, m_knot[1] + span1, t, nd, N1);

  // Homogeneous partials A[k][l] (k in s, l in t, k + l <= nd), cvsize values each.
  for (int k = 0; k <= nd; k++) {
    // Row sums along s for this derivative order, for each of the o1 relevant columns.
    std::fill(tmp, tmp + nt, 0.0);
    for (int i = 0; i < o0; i++) {
      const double b = N0[static_cast<size_t>(k) * o0 + i];
      if (b == 0.0) continue;
      for (int j = 0; j < o1; j++) {
        const double* cv = CV(span0 + i, span1 + j);
        double* out = tmp + static_cast<size_t>(j) * cvsize;
        for (int c = 0; c < cvsize; c++) out[c] += b * cv[c];
      }
    }
    for (int l = 0; k + l <= nd; l++) {
      double* a = A + (static_cast<size_t>(k) * n + l) * cvsize;
      for (int j = 0; j < o1; j++) {
        const double b = N1[static_cast<size_t>(l) * o1 + j];
        const double* row = tmp + static_cast<size_t>(j) * cvsize;
        for (int c = 0; c < cvsize; c++) a[c] += b * row[c];
      }
    }
  }
  auto Aat = [&](int k, int l) { return A + (static_cast<size_t>(k) * n + l) * cvsize; };

  if (m_is_rat) {
    // Quotient rule: S[k][l] = (A[k][l] - sum of lower terms weighted by w derivatives) / w.
    const double w0 = Aat(0, 0)[m_dim];
    if (w0 == 0.0) return false;
    thread_local std::vector<double> S;
    S.assign(static_cast<size_t>(n) * n * m_dim, 0.0);
    auto Sat = [&](int k, int l) { return S.data() + (static_cast<size_t>(k) * n + l) * m_dim; };
    auto binom = [](int a, int b) {
      double r = 1.0;
      for (int i = 1; i <= b; i++) r = r * (a - b + i) / i;
      return r;
    };
    for (int k = 0; k <= nd; k++) {
      for (int l = 0; k + l <= nd; l++) {
        double* out = Sat(k, l);
        const double* a = Aat(k, l);
        for (int c = 0; c < m_dim; c++) out[c] = a[c];
        for (int i = 0; i <= k; i++) {
          for (int j = 0; j <= l; j++) {
            if (i == 0 && j == 0) continue;
            const double w = Aat(i, j)[m_dim] * binom(k, i) * binom(l, j);
            if (w == 0.0) continue;
            const double* lower = Sat(k - i, l - j);
            for (int c = 0; c < m_dim; c++) out[c] -= w * lower[c];
          }
        }
        for (int c = 0; c < m_dim; c++) out[c] /= w0;
      }
    }
    for (int d = 0; d <= nd; d++)
      for (int l = 0; l <= d; l++)
        std::memcpy(v + static_cast<size_t>(d * (d + 1) / 2 + l) * array_stride, Sat(d - l, l), m_dim * sizeof(double));
  } else {
    for (int d = 0; d <= nd; d++)
      for (int l = 0; l <= d; l++)
        std::memcpy(v + static_cast<size_t>(d * (d + 1) / 2 + l) * array_stride, Aat(d - l, l), m_dim * sizeof(double));
  }
  return true;
}

bool ON_NurbsSurface::Trim(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1 || !IsValid()) return false;
  ON_Interval d = domain;
  if (!d.MakeIncreasing() && !d.IsIncreasing()) return false;
  const ON_Interval current = Domain(dir);
  if (d[0] <= current[0] && d[1] >= current[1]) return true;
  Bspline::Spline s = ToSpline(*this, dir);
  if (!Bspline::Trim(s, d)) return false;
  return FromSpline(s, dir, *this);
}

bool ON_NurbsSurface::Extend(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1 || !IsValid() || IsClosed(dir)) return false;
  const ON_Interval current = Domain(dir);
  if (!domain.IsIncreasing() || (domain[0] >= current[0] && domain[1] <= current[1])) return false;
  Bspline::Spline s = ToSpline(*this, dir);
  const ON_Interval wanted(std::min(domain[0], current[0]), std::max(domain[1], current[1]));
  if (!Bspline::Extend(s, wanted)) return false;
  return FromSpline(s, dir, *this);
}

int ON_NurbsSurface::GetNurbForm(ON_NurbsSurface& nurbs_surface, double) const {
  if (!IsValid()) return 0;
  if (&nurbs_surface != this) nurbs_surface = *this;
  return 1;
}

int ON_NurbsSurface::HasNurbForm() const { return IsValid() ? 1 : 0; }

bool ON_NurbsSurface::GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const {
  if (dir != 0 && dir != 1) return false;
  const ON_Interval d = Domain(dir);
  double t0 = d.Min(), t1 = d.Max();
  if (!(t0 <= t1) || !m_knot[dir] || m_order[dir] < 2 || m_cv_count[dir] < m_order[dir]) return false;
  const double* knot = m_knot[dir];
  const int order = m_order[dir], cv_count = m_cv_count[dir];
  if (t < knot[order - 1]) {
    t1 = knot[order - 1];
  } else if (t > knot[cv_count - 2]) {
    t0 = knot[cv_count - 2];
  }
  return ON_GetParameterTolerance(t0, t1, t, tminus, tplus);
}

int ON_NurbsSurface::KnotCount(int dir) const {
  return (dir == 0 || dir == 1) ? Bspline::KnotCount(m_order[dir], m_cv_count[dir]) : 0;
}

double* ON_NurbsSurface::CV(int i, int j) const {
  if (!m_cv || i < 0 || j < 0 || i >= m_cv_count[0] || j >= m_cv_count[1]) return nullptr;
  return m_cv + static_cast<size_t>(i) * m_cv_stride[0] + static_cast<size_t>(j) * m_cv_stride[1];
}

double ON_NurbsSurface::Weight(int i, int j) const {
  const double* cv = CV(i, j);
  return (cv && m_is_rat) ? cv[m_dim] : 1.0;
}

double ON_NurbsSurface::Knot(int dir, int knot_index) const {
  if (dir < 0 || dir > 1 || !m_knot[dir] || knot_index < 0 || knot_index >= KnotCount(dir)) return 0.0;
  return m_knot[dir][knot_index];
}

int ON_NurbsSurface::KnotMultiplicity(int dir, int knot_index) const {
  if (dir < 0 || dir > 1) return 0;
  return Bspline::KnotMultiplicity(m_order[dir], m_cv_count[dir], m_knot[dir], knot_index);
}

bool ON_NurbsSurface::GetCV(int i, int j, ON_3dPoint& point) const {
  const double* cv = CV(i, j);
  if (!cv) return false;
  const double w = m_is_rat ? cv[m_dim] : 1.0;
  const double s = (w != 0.0) ? 1.0 / w : 1.0;
  point.x = s * cv[0];
  point.y = (m_dim > 1) ? s * cv[1] : 0.0;
  point.z = (m_dim > 2) ? s * cv[2] : 0.0;
  return true;
}

bool ON_NurbsSurface::GetCV(int i, int j, ON_4dPoint& point) const {
  const double* cv = CV(i, j);
  if (!cv) return false;
  point.x = cv[0];
  point.y = (m_dim > 1) ? cv[1] : 0.0;
  point.z = (m_dim > 2) ? cv[2] : 0.0;
  point.w = m_is_rat ? cv[m_dim] : 1.0;
  return true;
}

bool ON_NurbsSurface::GetCV(int i, int j, ON::point_style style, double* out) const {
  const double* cv = CV(i, j);
  if (!cv || !out) return false;
  const double w = m_is_rat ? cv[m_dim] : 1.0;
  switch (style) {
    case ON::euclidean_rational:
      out[m_dim] = w;
      [[fallthrough]];
    case ON::not_rational: {
      const double s = (w != 0.0) ? 1.0 / w : 1.0;
      for (int k = 0; k < m_dim; k++) out[k] = s * cv[k];
      return true;
    }
    case ON::homogeneous_rational:
      std::memcpy(out, cv, m_dim * sizeof(double));
      out[m_dim] = w;
      return true;
    default:
      return false;
  }
}

ON_4dPoint ON_NurbsSurface::ControlPoint(int i, int j) const {
  ON_4dPoint p(ON_UNSET_VALUE, ON_UNSET_VALUE, ON_UNSET_VALUE, ON_UNSET_VALUE);
  GetCV(i, j, p);
  return p;
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_3dPoint& point) {
  double* cv = CV(i, j);
  if (!cv) return false;
  cv[0] = point.x;
  if (m_dim > 1) cv[1] = point.y;
  if (m_dim > 2) cv[2] = point.z;
  if (m_is_rat) cv[m_dim] = 1.0;
  return true;
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_4dPoint& point) {
  double* cv = CV(i, j);
  if (!cv) return false;
  if (m_is_rat) {
    cv[0] = point.x;
    if (m_dim > 1) cv[1] = point.y;
    if (m_dim > 2) cv[2] = point.z;
    cv[m_dim] = point.w;
    return true;
  }
  const double s = (point.w != 0.0) ? 1.0 / point.w : 1.0;
  cv[0] = s * point.x;
  if (m_dim > 1) cv[1] = s * point.y;
  if (m_dim > 2) cv[2] = s * point.z;
  return point.w != 0.0;
}

bool ON_NurbsSurface::SetCV(int i, int j, ON::point_style style, const double* p) {
  double* cv = CV(i, j);
  if (!cv || !p) return false;
  switch (style) {
    case ON::not_rational:
      std::memcpy(cv, p, m_dim * sizeof(double));
      if (m_is_rat) cv[m_dim] = 1.0;
      return true;
    case ON::homogeneous_rational:
      if (m_is_rat) {
        std::memcpy(cv, p, (m_dim + 1) * sizeof(double));
      } else {
        const double s = (p[m_dim] != 0.0) ? 1.0 / p[m_dim] : 1.0;
        for (int k = 0; k < m_dim; k++) cv[k] = s * p[k];
      }
      return true;
    case ON::euclidean_rational:
      if (m_is_rat) {
        const double w = p[m_dim];
        for (int k = 0; k < m_dim; k++) cv[k] = w * p[k];
        cv[m_dim] = w;
      } else {
        std::memcpy(cv, p, m_dim * sizeof(double));
      }
      return true;
    case ON::intrinsic_point_style:
      std::memcpy(cv, p, CVSize() * sizeof(double));
      return true;
    default:
      return false;
  }
}

bool ON_NurbsSurface::SetWeight(int i, int j, double weight) {
  if (!m_is_rat && weight != 1.0 && weight > 0.0 && weight < ON_UNSET_POSITIVE_VALUE) MakeRational();
  double* cv = CV(i, j);
  if (!cv) return false;
  if (m_is_rat) {
    cv[m_dim] = weight;
    return true;
  }
  return weight == 1.0;
}

bool ON_NurbsSurface::SetKnot(int dir, int knot_index, double knot_value) {
  if (dir < 0 || dir > 1 || !m_knot[dir] || knot_index < 0 || knot_index >= KnotCount(dir)) return false;
  m_knot[dir][knot_index] = knot_value;
  return true;
}

bool ON_NurbsSurface::ZeroCVs() {
  if (!m_cv) return false;
  for (int i = 0; i < m_cv_count[0]; i++) {
    for (int j = 0; j < m_cv_count[1]; j++) {
      double* cv = CV(i, j);
      std::fill(cv, cv + m_dim, 0.0);
      if (m_is_rat) cv[m_dim] = 1.0;
    }
  }
  return true;
}

bool ON_NurbsSurface::MakeClampedUniformKnotVector(int dir, double delta) {
  if (dir < 0 || dir > 1 || !ReserveKnotCapacity(dir, KnotCount(dir))) return false;
  return Bspline::MakeClampedUniformKnotVector(m_order[dir], m_cv_count[dir], m_knot[dir], delta);
}

bool ON_NurbsSurface::MakePeriodicUniformKnotVector(int dir, double delta) {
  if (dir < 0 || dir > 1 || !ReserveKnotCapacity(dir, KnotCount(dir))) return false;
  return Bspline::MakePeriodicUniformKnotVector(m_order[dir], m_cv_count[dir], m_knot[dir], delta);
}

bool ON_NurbsSurface::IsClamped(int dir, int end) const {
  if (dir == 2) return IsClamped(0, end) && IsClamped(1, end);
  if (dir < 0 || dir > 1) return false;
  return Bspline::IsKnotVectorClamped(m_order[dir], m_cv_count[dir], m_knot[dir], end);
}

double ON_NurbsSurface::SuperfluousKnot(int dir, int end) const {
  if (dir < 0 || dir > 1 || !m_knot[dir] || m_order[dir] < 2) return 0.0;
  // Clamped ends repeat the end knot; periodic-like ends continue the spacing of the other end.
  const double* k = m_knot[dir];
  const int order = m_order[dir];
  const int cv_count = m_cv_count[dir];
  const int knot_count = order + cv_count - 2;
  double value = k[end ? knot_count - 1 : 0];
  if (order > 2 && cv_count >= 2 * order - 2 && cv_count >= 6) {
    if (end) {
      if (k[cv_count - 1] < k[knot_count - 1]) value += k[order + 1] - k[order];
    } else if (k[0] < k[order - 2]) {
      value -= k[cv_count - order + 1] - k[cv_count - order];
    }
  }
  return value;
}

bool ON_NurbsSurface::MakeRational() {
  if (m_is_rat) return true;
  if (m_dim <= 0 || !m_cv) return false;
  const int dim = m_dim;
  std::vector<double> old(static_cast<size_t>(CVCount()) * dim);
  for (int i = 0; i < m_cv_count[0]; i++)
    for (int j = 0; j < m_cv_count[1]; j++)
      std::memcpy(old.data() + (static_cast<size_t>(i) * m_cv_count[1] + j) * dim, CV(i, j), dim * sizeof(double));
  std::vector<double> k0(m_knot[0], m_knot[0] + KnotCount(0)), k1(m_knot[1], m_knot[1] + KnotCount(1));
  const int o0 = m_order[0], o1 = m_order[1], c0 = m_cv_count[0], c1 = m_cv_count[1];
  if (!Create(dim, true, o0, o1, c0, c1)) return false;
  std::copy(k0.begin(), k0.end(), m_knot[0]);
  std::copy(k1.begin(), k1.end(), m_knot[1]);
  for (int i = 0; i < c0; i++) {
    for (int j = 0; j < c1; j++) {
      double* cv = CV(i, j);
      std::memcpy(cv, old.data() + (static_cast<size_t>(i) * c1 + j) * dim, dim * sizeof(double));
      cv[dim] = 1.0;
    }
  }
  return true;
}

bool ON_NurbsSurface::MakeNonRational() {
  if (!m_is_rat) return true;
  if (m_dim <= 0 || !m_cv) return false;
  // Only when every weight is 1: otherwise the shape would change.
  for (int i = 0; i < m_cv_count[0]; i++)
    for (int j = 0; j < m_cv_count[1]; j++)
      if (CV(i, j)[m_dim] != 1.0) return false;
  const int dim = m_dim;
  std::vector<double> old(static_cast<size_t>(CVCount()) * dim);
  for (int i = 0; i < m_cv_count[0]; i++)
    for (int j = 0; j < m_cv_count[1]; j++)
      std::memcpy(old.data() + (static_cast<size_t>(i) * m_cv_count[1] + j) * dim, CV(i, j), dim * sizeof(double));
  std::vector<double> k0(m_knot[0], m_knot[0] + KnotCount(0)), k1(m_knot[1], m_knot[1] + KnotCount(1));
  const int o0 = m_order[0], o1 = m_order[1], c0 = m_cv_count[0], c1 = m_cv_count[1];
  if (!Create(dim, false, o0, o1, c0, c1)) return false;
  std::copy(k0.begin(), k0.end(), m_knot[0]);
  std::copy(k1.begin(), k1.end(), m_knot[1]);
  for (int i = 0; i < c0; i++)
    for (int j = 0; j < c1; j++)
      std::memcpy(CV(i, j), old.data() + (static_cast<size_t>(i) * c1 + j) * dim, dim * sizeof(double));
  return true;
}

bool ON_NurbsSurface::ChangeDimension(int desired_dimension) {
  if (desired_dimension < 1 || m_dim <= 0 || !m_cv) return false;
  if (desired_dimension == m_dim) return true;
  const ON_NurbsSurface old(*this);
  if (!Create(desired_dimension, old.m_is_rat != 0, old.m_order[0], old.m_order[1], old.m_cv_count[0], old.m_cv_count[1]))
    return false;
  std::memcpy(m_knot[0], old.m_knot[0], KnotCount(0) * sizeof(double));
  std::memcpy(m_knot[1], old.m_knot[1], KnotCount(1) * sizeof(double));
  for (int i = 0; i < m_cv_count[0]; i++) {
    for (int j = 0; j < m_cv_count[1]; j++) {
      const double* src = old.CV(i, j);
      double* dst = CV(i, j);
      for (int k = 0; k < m_dim; k++) dst[k] = (k < old.m_dim) ? src[k] : 0.0;
      if (m_is_rat) dst[m_dim] = src[old.m_dim];
    }
  }
  return true;
}

bool ON_NurbsSurface::InsertKnot(int dir, double knot_value, int knot_multiplicity) {
  if (dir < 0 || dir > 1 || knot_multiplicity < 1 || !IsValid()) return false;
  const ON_Interval d = Domain(dir);
  if (!(knot_value > d[0] && knot_value < d[1])) return false;
  Bspline::Spline s = ToSpline(*this, dir);
  int have = 0;
  for (double k : s.knot)
    if (k == knot_value) have++;
  if (!Bspline::InsertKnot(s, knot_value, have + knot_multiplicity)) return false;
  return FromSpline(s, dir, *this);
}

bool ON_NurbsSurface::IncreaseDegree(int dir, int desired_degree) {
  if (dir < 0 || dir > 1 || !IsValid() || desired_degree < Degree(dir)) return false;
  if (desired_degree == Degree(dir)) return true;
  Bspline::Spline s = ToSpline(*this, dir);
  if (!Bspline::IncreaseDegree(s, desired_degree)) return false;
  return FromSpline(s, dir, *this);
}

bool ON_NurbsSurface::ClampEnd(int dir, int end) {
  if (dir < 0 || dir > 1 || !IsValid()) return false;
  Bspline::Spline s = ToSpline(*this, dir);
  if (!Bspline::ClampEnd(s, end)) return false;
  return FromSpline(s, dir, *this);
}

bool ON_NurbsSurface::CollapseSide(int side, ON_3dPoint point) {
  if (side < 0 || side > 3 || !m_cv) return false;
  const int dir = (side == 0 || side == 2) ? 1 : 0;
  const int end = (side == 0 || side == 3) ? 0 : 1;
  if (!IsClamped(dir, end) && !ClampEnd(dir, end)) return false;
  int count = 0, stride = 0;
  double* p = const_cast<double*>(RowStart(*this, side, count, stride));
  if (!p) return false;
  if (!point.IsValid()) {
    const double w = m_is_rat ? p[m_dim] : 1.0;
    point.Set(p[0] / w, m_dim > 1 ? p[1] / w : 0.0, m_dim > 2 ? p[2] / w : 0.0);
  }
  for (int i = 0; i < count; i++) {
    double* cv = p + static_cast<size_t>(i) * stride;
    const double w = m_is_rat ? cv[m_dim] : 1.0;
    cv[0] = w * point.x;
    if (m_dim > 1) cv[1] = w * point.y;
    if (m_dim > 2) cv[2] = w * point.z;
  }
  return true;
}

namespace {

// A curve's NURBS form as a spline with homogeneous control points of dim + 1 doubles.
bool CurveSpline(const ON_NurbsCurve& c, int dim, Bspline::Spline& s) {
  if (c.m_dim < 1 || c.m_dim > dim || c.m_order < 2 || c.m_cv_count < c.m_order || !c.m_knot || !c.m_cv) return false;
  s.order = c.m_order;
  s.cv_count = c.m_cv_count;
  s.cv_size = dim + 1;
  s.knot.assign(c.m_knot, c.m_knot + c.KnotCount());
  s.cv.assign(static_cast<size_t>(s.cv_count) * s.cv_size, 0.0);
  for (int i = 0; i < s.cv_count; i++) {
    ON_4dPoint p;
    if (!c.GetCV(i, p)) return false;
    double* cv = s.CV(i);
    const double xyz[3] = {p.x, p.y, p.z};
    for (int k = 0; k < c.m_dim && k < 3; k++) cv[k] = xyz[k];
    cv[dim] = p.w;
  }
  return s.IsValid();
}

}  // namespace

ON_Curve* ON_NurbsSurface::IsoCurve(int dir, double c) const {
  if ((dir != 0 && dir != 1) || !IsValid()) return nullptr;
  // The other direction's spline, whose control points are whole lines of the net, evaluated at
  // c gives the iso curve's control points.
  const Bspline::Spline s = ToSpline(*this, 1 - dir);
  std::vector<double> cvs(static_cast<size_t>(s.cv_size));
  if (!Bspline::Evaluate(s, c, 0, cvs.data(), 1)) return nullptr;
  ON_NurbsCurve* curve = new ON_NurbsCurve(m_dim, m_is_rat != 0, m_order[dir], m_cv_count[dir]);
  for (int k = 0; k < KnotCount(dir); k++) curve->m_knot[k] = m_knot[dir][k];
  const int cvsize = CVSize();
  for (int i = 0; i < m_cv_count[dir]; i++) curve->SetCV(i, ON::intrinsic_point_style, cvs.data() + static_cast<size_t>(i) * cvsize);
  return curve;
}

int ON_NurbsSurface::CreateRuledSurface(const ON_Curve& curveA, const ON_Curve& curveB, const ON_Interval* curveA_domain,
                                        const ON_Interval* curveB_domain) {
  ON_NurbsCurve a, b;
  const int rcA = curveA.GetNurbForm(a, 0.0, curveA_domain);
  if (rcA <= 0) return 0;
  const int rcB = curveB.GetNurbForm(b, 0.0, curveB_domain);
  if (rcB <= 0) return 0;
  const int dim = std::max(3, std::max(a.m_dim, b.m_dim));
  Bspline::Spline sa, sb;
  if (!CurveSpline(a, dim, sa) || !CurveSpline(b, dim, sb)) return 0;
  // Same degree, knots and domain: control point i of one curve faces point i of the other, so
  // equal normalised parameters are joined.
  if (!Bspline::MakeCompatible(sa, sb)) return 0;
  const bool rational = a.IsRational() || b.IsRational();
  if (!Create(dim, rational, sa.order, 2, sa.cv_count, 2)) return 0;
  std::copy(sa.knot.begin(), sa.knot.end(), m_knot[0]);
  m_knot[1][0] = 0.0;
  m_knot[1][1] = 1.0;
  for (int i = 0; i < sa.cv_count; i++) {
    SetCV(i, 0, ON::homogeneous_rational, sa.CV(i));
    SetCV(i, 1, ON::homogeneous_rational, sb.CV(i));
  }
  return std::max(rcA, rcB);
}
