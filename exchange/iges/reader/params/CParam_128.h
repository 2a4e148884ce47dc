#pragma once
// Parameters of an IGES rational B-spline surface (type 128): K1 K2 (upper indices), M1 M2
// (degrees), PROP1-PROP5, the knots of each direction, (K1+1)(K2+1) weights and control points
// with the first index running fastest, and U0 U1 V0 V1.
#include <vector>

#include "CParam_.h"
#include "opennurbs_point.h"

class CParam_128 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int K1() const { return IntegerValue(0); }
  int K2() const { return IntegerValue(1); }
  int M1() const { return IntegerValue(2); }
  int M2() const { return IntegerValue(3); }
  int PROP1() const { return IntegerValue(4); }  // closed in the first direction
  int PROP2() const { return IntegerValue(5); }  // closed in the second direction
  int PROP3() const { return IntegerValue(6); }  // polynomial (0: rational)
  int PROP4() const { return IntegerValue(7); }  // periodic in the first direction
  int PROP5() const { return IntegerValue(8); }  // periodic in the second direction
  bool IsClosed(int dir) const { return (dir == 0 ? PROP1() : PROP2()) != 0; }
  bool IsRational() const { return PROP3() == 0; }
  bool IsPeriodic(int dir) const { return (dir == 0 ? PROP4() : PROP5()) != 0; }

  // Control points per direction as the file gives them: K1+1 and K2+1.
  long long PointCount(int dir) const { return static_cast<long long>(dir == 0 ? K1() : K2()) + 1; }
  // The lists hold what the record holds, at most the counts that K1, K2, M1 and M2 give.
  int KnotCount(int dir) const { return static_cast<int>(m_knots[dir == 0 ? 0 : 1].size()); }
  double Knot(int dir, int i) const;
  int WeightCount() const { return static_cast<int>(m_weights.size()); }
  int NetPointCount() const { return static_cast<int>(m_points.size()); }
  // Weight and point (i, j) at list position i + (K1+1) j; 1.0 and the origin outside the lists.
  double Weight(int i, int j) const;
  ON_3dPoint Point(int i, int j) const;
  double U0() const { return m_bounds[0]; }
  double U1() const { return m_bounds[1]; }
  double V0() const { return m_bounds[2]; }
  double V1() const { return m_bounds[3]; }

 private:
  // List position of (i, j), or -1 when it lies outside the net the file declares.
  long long NetIndex(int i, int j) const;

  std::vector<double> m_knots[2];
  std::vector<double> m_weights;
  std::vector<ON_3dPoint> m_points;
  double m_bounds[4] = {};
};
