#include "PolygonTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Work allowed for clipping one polygon, in ear tests, grid cells and corners looked at: enough for
// any polygon of a real model many times over, and linear in its size.
constexpr int64_t kWorkPerCorner = 256;
constexpr int64_t kWorkFixed = int64_t{1} << 20;
// An ear whose test would look at more grid cells than this waits until no small ear is left.
constexpr size_t kLargeEar = 32;

struct Vec3 {
  double x, y, z;
};

Vec3 Minus(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }

struct Point2 {
  double u, v;
  bool operator==(const Point2& p) const { return u == p.u && v == p.v; }
};

// Twice the signed area of the triangle a, b, c: positive when a, b, c turn left.
double Turn(const Point2& a, const Point2& b, const Point2& c) {
  return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// The corners that count: each at a position other than that of the corner kept before it (the
// last compared with the first as well).
std::vector<int> DistinctCorners(const ON_3dPoint* points, int count) {
  std::vector<int> kept;
  kept.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (kept.empty() || !(points[i] == points[kept.back()])) kept.push_back(i);
  while (kept.size() > 1 && points[kept.back()] == points[kept.front()]) kept.pop_back();
  return kept;
}

// Newell's normal of the closed polygon: the normal of its best-fit plane, pointing the way the
// corners wind (right-hand rule), as long as twice the area the polygon encloses.
Vec3 NewellNormal(const std::vector<Vec3>& p) {
  Vec3 n{0, 0, 0};
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec3& a = p[i];
    const Vec3& b = p[(i + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// A normal for corners whose windings cancel out (a figure eight): that of the largest triangle
// of the centre, the corner farthest from it and the corner farthest off that line.
Vec3 SpreadNormal(const std::vector<Vec3>& p) {
  size_t far = 0;
  for (size_t i = 1; i < p.size(); ++i)
    if (Dot(p[i], p[i]) > Dot(p[far], p[far])) far = i;
  Vec3 best{0, 0, 0};
  for (const Vec3& q : p) {
    const Vec3 n = Cross(p[far], q);
    if (Dot(n, n) > Dot(best, best)) best = n;
  }
  return best;
}

// The corners in the plane that fits them best, as (u, v) with the polygon winding counter-
// clockwise; false when they are not finite or all lie on one line (no plane to clip in).
bool ProjectToPlane(const ON_3dPoint* points, const std::vector<int>& corners, std::vector<Point2>& projected) {
  // Relative to the centre and scaled into the unit ball, so no product overflows.
  Vec3 centre{0, 0, 0};
  for (int i : corners) {
    if (!points[i].IsValid()) return false;
    centre = {centre.x + points[i].x, centre.y + points[i].y, centre.z + points[i].z};
  }
  const double count = static_cast<double>(corners.size());
  centre = {centre.x / count, centre.y / count, centre.z / count};
  std::vector<Vec3> p;
  p.reserve(corners.size());
  double radius = 0.0;
  for (int i : corners) {
    p.push_back(Minus(Vec3{points[i].x, points[i].y, points[i].z}, centre));
    radius = std::max(radius, Length(p.back()));
  }
  if (!(radius > 0.0) || !std::isfinite(radius)) return false;
  for (Vec3& q : p) q = {q.x / radius, q.y / radius, q.z / radius};

  constexpr double kFlat = 1e-12;  // a normal this short (against a unit radius) has no direction
  Vec3 normal = NewellNormal(p);
  if (!(Length(normal) > kFlat)) normal = SpreadNormal(p);
  const double length = Length(normal);
  if (!(length > kFlat)) return false;
  normal = {normal.x / length, normal.y / length, normal.z / length};

  // u, v and the normal make a right-handed frame: the winding about the normal turns into a
  // counter-clockwise one in (u, v).
  const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
  const Vec3 axis = (ax <= ay && ax <= az) ? Vec3{1, 0, 0} : (ay <= az ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
  Vec3 u = Cross(normal, axis);
  const double uLength = Length(u);
  u = {u.x / uLength, u.y / uLength, u.z / uLength};
  const Vec3 v = Cross(normal, u);
  projected.clear();
  projected.reserve(p.size());
  double area = 0.0;
  for (const Vec3& q : p) projected.push_back(Point2{Dot(q, u), Dot(q, v)});
  for (size_t i = 0; i < projected.size(); ++i) {
    const Point2& a = projected[i];
    const Point2& b = projected[(i + 1) % projected.size()];
    area += a.u * b.v - b.u * a.v;
  }
  // A normal found from the spread of the corners may face the other way.
  if (area < 0.0)
    for (Point2& q : projected) q.v = -q.v;
  return true;
}

// Clips ears off a counter-clockwise polygon until one triangle is left. When any corner lies
// inside a triangle of three neighbouring corners, a reflex one does (in a polygon that does not
// cross itself), so the reflex corners alone are kept in a uniform grid, each until it is clipped
// or turns convex or straight: an ear test looks only at the reflex corners near the ear. Corners
// on a straight line between their neighbours are no ears until a neighbour is clipped.
class EarClipper {
 public:
  explicit EarClipper(std::vector<Point2> corners)
      : m_p(std::move(corners)),
        m_count(static_cast<int>(m_p.size())),
        m_prev(m_p.size()),
        m_next(m_p.size()),
        m_budget(kWorkPerCorner * m_count + kWorkFixed),
        m_clipped(m_p.size(), 0),
        m_queued(m_p.size(), 0),
        m_waiting(m_p.size()),
        m_large(m_p.size()),
        m_reflex(m_p.size(), 0) {
    for (int i = 0; i < m_count; ++i) {
      m_prev[i] = i == 0 ? m_count - 1 : i - 1;
      m_next[i] = i == m_count - 1 ? 0 : i + 1;
    }
    BuildGrid();
  }

  // Triangles as indices of the corners given.
  void Run(std::vector<CornerTriangle>& out) {
    int remaining = m_count;
    int any = 0;            // a corner not clipped yet
    bool refilled = false;  // the candidates came from the whole ring, and no ear was found since
    while (remaining > 3) {
      int b;
      if (m_work > m_budget) {
        any = Clip(any, out);  // out of work: a fan of what is left
        --remaining;
        continue;
      }
      if (m_head < m_queue.size()) {
        b = m_queue[m_head++];
        m_queued[b] = 0;
        if (m_clipped[b]) continue;
        const Ear ear = TestEar(b, true);
        if (ear == Ear::Waits) m_waiting.Add(b);
        if (ear == Ear::Large) m_large.Add(b);
        if (ear != Ear::Yes) continue;
      } else if (!m_waiting.empty() || !m_large.empty()) {
        // Ears put off come after the others, the large ones last: their test, which looks at
        // many corners, finds most reflex corners gone by then.
        b = (m_waiting.empty() ? m_large : m_waiting).Take();
        if (m_clipped[b] || TestEar(b, false) != Ear::Yes) continue;
      } else if (!refilled) {
        // Every candidate tried: look at the whole ring again (a corner becomes an ear without a
        // neighbour clipped when the reflex corner in its way turns convex). Without a convex
        // corner what is left has no area: corners on one line, closed as flat triangles.
        refilled = true;
        if (QueueConvexCorners(any) == 0) m_budget = m_work;
        continue;
      } else {
        // No ear on the whole ring: the polygon crosses or touches itself here.
        b = FirstConvex(any);
      }
      const int a = m_prev[b];
      any = Clip(b, out);
      --remaining;
      refilled = false;
      // Only the corners next to the ear changed (two on each side, for the wait below): they
      // are the new candidates.
      Enqueue(m_prev[a]);
      Enqueue(a);
      Enqueue(any);
      Enqueue(m_next[any]);
    }
    out.push_back({m_prev[any], any, m_next[any]});
  }

 private:
  void Enqueue(int i) {
    ++m_work;
    if (m_queued[i] || !IsConvex(i)) return;
    m_queued[i] = 1;
    m_queue.push_back(i);
  }

  // Queues every convex corner, from start round the ring; returns how many there are.
  size_t QueueConvexCorners(int start) {
    m_queue.clear();
    m_head = 0;
    int i = start;
    do {
      Enqueue(i);
      i = m_next[i];
    } while (i != start);
    return m_queue.size();
  }

  bool IsConvex(int i) const { return Turn(m_p[m_prev[i]], m_p[i], m_p[m_next[i]]) > 0.0; }
  bool IsReflex(int i) const { return Turn(m_p[m_prev[i]], m_p[i], m_p[m_next[i]]) < 0.0; }

  // Removes the corner, adds its triangle and returns the corner after it.
  int Clip(int i, std::vector<CornerTriangle>& out) {
    const int a = m_prev[i], c = m_next[i];
    out.push_back({a, i, c});
    m_next[a] = c;
    m_prev[c] = a;
    m_clipped[i] = 1;
    LeaveGrid(i);
    // Its neighbours may have turned convex (or straight).
    if (m_reflex[a] && !IsReflex(a)) LeaveGrid(a);
    if (m_reflex[c] && !IsReflex(c)) LeaveGrid(c);
    return c;
  }

  int FirstConvex(int start) {
    int i = start;
    do {
      ++m_work;
      if (IsConvex(i)) return i;
      i = m_next[i];
    } while (i != start);
    return start;
  }

  enum class Ear { No, Yes, Waits, Large };

  // Corners put off, each listed once.
  class Deferred {
   public:
    explicit Deferred(size_t count) : m_listed(count, 0) {}
    bool empty() const { return m_corners.empty(); }
    void Add(int i) {
      if (m_listed[i]) return;
      m_listed[i] = 1;
      m_corners.push_back(i);
    }
    int Take() {
      const int i = m_corners.back();
      m_corners.pop_back();
      m_listed[i] = 0;
      return i;
    }

   private:
    std::vector<int> m_corners;
    std::vector<char> m_listed;
  };

  // Whether b is a convex corner whose triangle holds no reflex corner (on its edges counts as
  // inside, a corner at the position of one of its own does not). With deferLarge, an ear that
  // should wait (below) is not looked at: Waits, or Large for one whose test would be long.
  Ear TestEar(int b, bool deferLarge) {
    ++m_work;
    const int a = m_prev[b], c = m_next[b];
    const Point2 &pa = m_p[a], &pb = m_p[b], &pc = m_p[c];
    if (!(Turn(pa, pb, pc) > 0.0)) return Ear::No;
    // An ear that would leave both its neighbours on a straight line waits too: clipped early, it
    // can strand a run of corners on one line, which only flat triangles could close.
    if (deferLarge && Turn(m_p[m_prev[a]], pa, pc) == 0.0 && Turn(pa, pc, m_p[m_next[c]]) == 0.0) return Ear::Waits;
    const double minU = std::min({pa.u, pb.u, pc.u}), maxU = std::max({pa.u, pb.u, pc.u});
    const double minV = std::min({pa.v, pb.v, pc.v}), maxV = std::max({pa.v, pb.v, pc.v});
    if (m_live.empty() || maxU < m_minU || maxV < m_minV || minU > m_maxU || minV > m_maxV) return Ear::Yes;
    const int x0 = Cell(minU, m_minU, m_cellU, m_nx), x1 = Cell(maxU, m_minU, m_cellU, m_nx);
    const int y0 = Cell(minV, m_minV, m_cellV, m_ny), y1 = Cell(maxV, m_minV, m_cellV, m_ny);
    const size_t cells = static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
    if (deferLarge && cells > kLargeEar && m_live.size() > kLargeEar) return Ear::Large;
    const auto inside = [&](int q) {
      ++m_work;
      if (q == a || q == c) return false;
      const Point2& pq = m_p[q];
      if (pq == pa || pq == pb || pq == pc) return false;
      return Turn(pa, pb, pq) >= 0.0 && Turn(pb, pc, pq) >= 0.0 && Turn(pc, pa, pq) >= 0.0;
    };
    // An ear across much of the polygon looks at the reflex corners one by one.
    if (cells > m_live.size()) {
      for (int q : m_live)
        if (inside(q)) return Ear::No;
      return Ear::Yes;
    }
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const int cell = y * m_nx + x;
        ++m_work;
        for (int k = m_cellStart[cell]; k < m_cellEnd[cell]; ++k) {
          const int q = m_cellItems[k];
          if (!m_reflex[q]) {  // left the grid since: dropped from its cell now
            m_cellItems[k--] = m_cellItems[--m_cellEnd[cell]];
            continue;
          }
          if (inside(q)) return Ear::No;
        }
      }
    }
    return Ear::Yes;
  }

  void LeaveGrid(int i) {
    if (!m_reflex[i]) return;
    m_reflex[i] = 0;
    const int last = m_live.back();
    m_live[m_livePlace[i]] = last;
    m_livePlace[last] = m_livePlace[i];
    m_live.pop_back();
  }

  static int Cell(double value, double min, double size, int count) {
    if (!(size > 0.0)) return 0;
    const double index = std::floor((value - min) / size);
    return index < 0.0 ? 0 : index >= count ? count - 1 : static_cast<int>(index);
  }

  void BuildGrid() {
    m_livePlace.assign(m_p.size(), -1);
    for (int i = 0; i < m_count; ++i) {
      if (!IsReflex(i)) continue;
      m_reflex[i] = 1;
      m_livePlace[i] = static_cast<int>(m_live.size());
      m_live.push_back(i);
    }
    if (m_live.empty()) return;
    m_minU = m_maxU = m_p[m_live[0]].u;
    m_minV = m_maxV = m_p[m_live[0]].v;
    for (int i : m_live) {
      m_minU = std::min(m_minU, m_p[i].u);
      m_maxU = std::max(m_maxU, m_p[i].u);
      m_minV = std::min(m_minV, m_p[i].v);
      m_maxV = std::max(m_maxV, m_p[i].v);
    }
    // About one cell per corner, shaped like the corners' box.
    const double r = static_cast<double>(m_live.size());
    const double width = m_maxU - m_minU, height = m_maxV - m_minV;
    double nx = width > 0.0 && height > 0.0 ? std::sqrt(r * width / height) : (width > 0.0 ? r : 1.0);
    nx = std::clamp(std::round(nx), 1.0, r);
    const double ny = height > 0.0 ? std::clamp(std::round(r / nx), 1.0, r) : 1.0;
    m_nx = static_cast<int>(nx);
    m_ny = static_cast<int>(ny);
    m_cellU = width / m_nx;
    m_cellV = height / m_ny;
    const size_t cells = static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny);
    std::vector<int> cellOf(m_live.size());
    m_cellStart.assign(cells + 1, 0);
    for (size_t k = 0; k < m_live.size(); ++k) {
      const Point2& p = m_p[m_live[k]];
      cellOf[k] = Cell(p.v, m_minV, m_cellV, m_ny) * m_nx + Cell(p.u, m_minU, m_cellU, m_nx);
      ++m_cellStart[cellOf[k] + 1];
    }
    for (size_t cell = 0; cell < cells; ++cell) m_cellStart[cell + 1] += m_cellStart[cell];
    m_cellEnd.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    m_cellItems.resize(m_live.size());
    for (size_t k = 0; k < m_live.size(); ++k) m_cellItems[m_cellEnd[cellOf[k]]++] = m_live[k];
  }

  std::vector<Point2> m_p;
  int m_count;
  std::vector<int> m_prev, m_next;
  int64_t m_budget;
  int64_t m_work = 0;
  std::vector<char> m_clipped;
  // The corners that may be ears, to be tested in turn: the convex corners at the start, then the
  // neighbours of each ear clipped.
  std::vector<int> m_queue;
  size_t m_head = 0;
  std::vector<char> m_queued;
  // Ears put off: those that would strand corners on a line, and large ones.
  Deferred m_waiting, m_large;
  // The reflex corners: a mark per corner, a list of them (with each one's place in it), and the
  // grid, whose cell c holds m_cellItems[m_cellStart[c] .. m_cellEnd[c]) (corners that left the
  // grid are dropped from their cells when met).
  std::vector<char> m_reflex;
  std::vector<int> m_live, m_livePlace;
  double m_minU = 0, m_maxU = 0, m_minV = 0, m_maxV = 0, m_cellU = 0, m_cellV = 0;
  int m_nx = 0, m_ny = 0;
  std::vector<int> m_cellStart, m_cellEnd, m_cellItems;
};

}  // namespace

void TriangulatePolygon(const ON_3dPoint* points, int count, std::vector<CornerTriangle>& triangles) {
  if (!points || count < 3) return;
  const std::vector<int> corners = DistinctCorners(points, count);
  if (corners.size() < 3) return;
  std::vector<Point2> projected;
  std::vector<CornerTriangle> local;
  local.reserve(corners.size() - 2);
  if (ProjectToPlane(points, corners, projected)) {
    EarClipper(std::move(projected)).Run(local);
  } else {
    // No plane (the corners on one line, or not finite): a fan, whose triangles are as flat.
    for (int k = 1; k + 1 < static_cast<int>(corners.size()); ++k) local.push_back({0, k, k + 1});
  }
  for (const CornerTriangle& t : local) triangles.push_back({corners[t[0]], corners[t[1]], corners[t[2]]});
}
