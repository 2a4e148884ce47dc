#pragma once
// Surfaces for the surface tests and the bridge to the rhino3dm surface checker.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Rhino3dmCheck.h"
#include "opennurbs.h"

namespace surface_test {

struct ClosestQuery {
  ON_3dPoint p;
  double s, t;
};

// One surface for the checker: where to evaluate it and which closest-point answers to judge.
struct CheckItem {
  const ON_Surface* surface;
  std::vector<ON_2dPoint> params;
  std::vector<ClosestQuery> closest;
};

inline std::string Num(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

inline std::string CurveJson(const ON_NurbsCurve& c) {
  std::ostringstream os;
  os << "{\"dim\":" << c.m_dim << ",\"rat\":" << (c.m_is_rat ? "true" : "false") << ",\"order\":" << c.m_order
     << ",\"count\":" << c.m_cv_count << ",\"knots\":[";
  for (int i = 0; i < c.KnotCount(); i++) os << (i ? "," : "") << Num(c.m_knot[i]);
  os << "],\"cvs\":[";
  for (int i = 0; i < c.m_cv_count; i++) {
    ON_4dPoint p;
    c.GetCV(i, p);
    os << (i ? "," : "") << "[" << Num(p.x) << "," << Num(p.y) << "," << Num(p.z) << "," << Num(p.w) << "]";
  }
  os << "]}";
  return os.str();
}

inline std::string PointJson(const ON_3dPoint& p) { return "[" + Num(p.x) + "," + Num(p.y) + "," + Num(p.z) + "]"; }

// A NURBS surface, or a surface of revolution whose profile is an ON_NurbsCurve (transposed
// revolutions are described untransposed: callers swap their parameters).
inline std::string SurfaceJson(const ON_Surface& srf) {
  std::ostringstream os;
  if (const ON_RevSurface* rev = ON_RevSurface::Cast(&srf)) {
    const ON_NurbsCurve* profile = ON_NurbsCurve::Cast(rev->m_curve);
    EXPECT_TRUE(profile) << "the checker needs a NURBS profile";
    if (!profile) return "{}";
    os << "{\"type\":\"rev\",\"curve\":" << CurveJson(*profile) << ",\"axis\":[" << PointJson(rev->m_axis.from)
       << "," << PointJson(rev->m_axis.to) << "],\"angle\":[" << Num(rev->m_angle[0]) << "," << Num(rev->m_angle[1])
       << "],\"t\":[" << Num(rev->m_t[0]) << "," << Num(rev->m_t[1]) << "]";
    return os.str();
  }
  const ON_NurbsSurface* nurbs = ON_NurbsSurface::Cast(&srf);
  EXPECT_TRUE(nurbs) << "the checker takes NURBS surfaces and revolutions";
  if (!nurbs) return "{}";
  const ON_NurbsSurface& s = *nurbs;
  os << "{\"dim\":" << s.m_dim << ",\"rat\":" << (s.m_is_rat ? "true" : "false") << ",\"order\":[" << s.m_order[0]
     << "," << s.m_order[1] << "],\"count\":[" << s.m_cv_count[0] << "," << s.m_cv_count[1] << "],\"knots\":[";
  for (int dir = 0; dir < 2; dir++) {
    os << (dir ? ",[" : "[");
    for (int i = 0; i < s.KnotCount(dir); i++) os << (i ? "," : "") << Num(s.m_knot[dir][i]);
    os << "]";
  }
  os << "],\"cvs\":[";
  for (int i = 0; i < s.m_cv_count[0]; i++) {
    for (int j = 0; j < s.m_cv_count[1]; j++) {
      ON_4dPoint p;
      s.GetCV(i, j, p);
      os << ((i || j) ? "," : "") << "[" << Num(p.x) << "," << Num(p.y) << "," << Num(p.z) << "," << Num(p.w) << "]";
    }
  }
  os << "]";
  return os.str();
}

inline std::string ToJson(const std::vector<CheckItem>& items) {
  std::ostringstream os;
  os << "{\"surfaces\":[";
  for (size_t k = 0; k < items.size(); k++) {
    if (k) os << ",";
    std::string srf = SurfaceJson(*items[k].surface);
    os << srf.substr(0, srf.size() - (srf.back() == '}' ? 1 : 0));
    os << ",\"params\":[";
    for (size_t i = 0; i < items[k].params.size(); i++)
      os << (i ? "," : "") << "[" << Num(items[k].params[i].x) << "," << Num(items[k].params[i].y) << "]";
    os << "],\"closest\":[";
    for (size_t i = 0; i < items[k].closest.size(); i++) {
      const ClosestQuery& q = items[k].closest[i];
      os << (i ? "," : "") << "{\"p\":" << PointJson(q.p) << ",\"uv\":[" << Num(q.s) << "," << Num(q.t) << "]}";
    }
    os << "]}";
  }
  os << "]}";
  return os.str();
}

// Writes text to a new private temporary file and returns its path (empty on failure).
inline std::string WriteTempFile(const std::string& text, const char* suffix = "") {
  std::string path = std::string("/tmp/wyr_surface_test_XXXXXX") + suffix;
  std::vector<char> buf(path.begin(), path.end());
  buf.push_back('\0');
  const int fd = mkstemps(buf.data(), static_cast<int>(std::strlen(suffix)));
  if (fd < 0) return std::string();
  close(fd);
  std::ofstream f(buf.data(), std::ios::binary);
  f << text;
  return f ? std::string(buf.data()) : std::string();
}

// Runs scripts/surface_eval.js on the items; fails the test when the checker cannot run.
inline QJsonArray RunSurfaceCheck(const std::vector<CheckItem>& items) {
  const std::string path = WriteTempFile(ToJson(items), ".json");
  EXPECT_FALSE(path.empty());
  if (path.empty()) return {};
  const Rhino3dmCheckResult r =
      RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/surface_eval.js", {path});
  std::remove(path.c_str());
  EXPECT_TRUE(r.ran) << r.output;
  if (!r.ran) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.output));
  EXPECT_TRUE(doc.isArray()) << r.output;
  return doc.array();
}

inline ON_3dPoint JsonPoint(const QJsonValue& v) {
  const QJsonArray a = v.toArray();
  return ON_3dPoint(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble());
}

// A rational NURBS sphere: u around the z axis (closed), v from the south to the north pole.
inline ON_NurbsSurface MakeSphere(const ON_3dPoint& center, double radius) {
  ON_NurbsSurface s(3, true, 3, 3, 9, 5);
  const double u_knots[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
  const double v_knots[] = {0, 0, 1, 1, 2, 2};
  for (int i = 0; i < 10; i++) s.m_knot[0][i] = u_knots[i] * ON_PI / 2;
  for (int i = 0; i < 6; i++) s.m_knot[1][i] = (v_knots[i] - 1.0) * ON_PI / 2;
  const double c = std::sqrt(0.5);
  const double cx[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, cy[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  const double cw[9] = {1, c, 1, c, 1, c, 1, c, 1};
  const double rz[5] = {-1, -1, 0, 1, 1}, rr[5] = {0, 1, 1, 1, 0}, rw[5] = {1, c, 1, c, 1};
  for (int i = 0; i < 9; i++) {
    for (int j = 0; j < 5; j++) {
      const double w = cw[i] * rw[j];
      const ON_3dPoint p = center + ON_3dVector(radius * rr[j] * cx[i], radius * rr[j] * cy[i], radius * rz[j]);
      s.SetCV(i, j, ON_4dPoint(w * p.x, w * p.y, w * p.z, w));
    }
  }
  return s;
}

// A cone with its apex at the south side (v = 0) and a circular rim of the given radius at v = 1.
inline ON_NurbsSurface MakeCone(const ON_3dPoint& apex, double height, double radius) {
  ON_NurbsSurface s(3, true, 3, 2, 9, 2);
  const double u_knots[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
  for (int i = 0; i < 10; i++) s.m_knot[0][i] = u_knots[i];
  s.m_knot[1][0] = 0.0;
  s.m_knot[1][1] = 1.0;
  const double c = std::sqrt(0.5);
  const double cx[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, cy[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  const double cw[9] = {1, c, 1, c, 1, c, 1, c, 1};
  for (int i = 0; i < 9; i++) {
    const double w = cw[i];
    s.SetCV(i, 0, ON_4dPoint(w * apex.x, w * apex.y, w * apex.z, w));
    const ON_3dPoint rim = apex + ON_3dVector(radius * cx[i], radius * cy[i], height);
    s.SetCV(i, 1, ON_4dPoint(w * rim.x, w * rim.y, w * rim.z, w));
  }
  return s;
}

// A bicubic by quadratic patch with a double interior knot in s and an unclamped knot vector in t.
inline ON_NurbsSurface MakeWavyPatch() {
  ON_NurbsSurface s(3, false, 4, 3, 7, 5);
  const double sk[] = {0, 0, 0, 1, 2, 2, 3, 3, 3};
  const double tk[] = {-1, 0, 1, 2, 3, 4};
  for (int i = 0; i < 9; i++) s.m_knot[0][i] = sk[i];
  for (int i = 0; i < 6; i++) s.m_knot[1][i] = tk[i];
  for (int i = 0; i < 7; i++)
    for (int j = 0; j < 5; j++) s.SetCV(i, j, ON_3dPoint(i * 1.5, j - 0.3 * i, std::sin(i + 2.0 * j) + 0.2 * i * j));
  return s;
}

// A rational biquadratic patch with uneven weights.
inline ON_NurbsSurface MakeRationalPatch() {
  ON_NurbsSurface s(3, true, 3, 3, 4, 3);
  const double sk[] = {0, 0, 0.4, 1, 1};
  const double tk[] = {2, 2, 5, 5};
  for (int i = 0; i < 5; i++) s.m_knot[0][i] = sk[i];
  for (int i = 0; i < 4; i++) s.m_knot[1][i] = tk[i];
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 3; j++) {
      const double w = 0.5 + 0.3 * ((i + 2 * j) % 3);
      const ON_3dPoint p(i, j + 0.5 * i, (i - 1.5) * (j - 1.0));
      s.SetCV(i, j, ON_4dPoint(w * p.x, w * p.y, w * p.z, w));
    }
  }
  return s;
}

// Parameters on a grid of the domain plus every span end.
inline std::vector<ON_2dPoint> GridParameters(const ON_Surface& s, int n) {
  std::vector<ON_2dPoint> params;
  std::vector<double> values[2];
  for (int dir = 0; dir < 2; dir++) {
    const ON_Interval d = s.Domain(dir);
    for (int i = 0; i <= n; i++) values[dir].push_back(d.ParameterAt(static_cast<double>(i) / n));
    std::vector<double> spans(s.SpanCount(dir) + 1);
    s.GetSpanVector(dir, spans.data());
    values[dir].insert(values[dir].end(), spans.begin(), spans.end());
  }
  for (double a : values[0])
    for (double b : values[1]) params.emplace_back(a, b);
  return params;
}

}  // namespace surface_test
