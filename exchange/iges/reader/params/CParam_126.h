#pragma once
// Parameters of an IGES rational B-spline curve (type 126): K (upper index of the control
// points), M (degree), PROP1-PROP4, K+M+2 knots, K+1 weights, K+1 control points, V0 and V1 (and a
// normal, read and not kept).
#include <vector>

#include "CParam_.h"
#include "opennurbs_point.h"

class CParam_126 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int K() const { return IntegerValue(0); }
  int M() const { return IntegerValue(1); }
  int PROP1() const { return IntegerValue(2); }  // planar
  int PROP2() const { return IntegerValue(3); }  // closed
  int PROP3() const { return IntegerValue(4); }  // polynomial (0: rational)
  int PROP4() const { return IntegerValue(5); }  // periodic
  bool IsClosed() const { return PROP2() != 0; }
  bool IsRational() const { return PROP3() == 0; }
  bool IsPeriodic() const { return PROP4() != 0; }

  // The lists hold what the record holds, at most the counts that K and M give.
  int KnotCount() const { return static_cast<int>(m_knots.size()); }
  double Knot(int i) const { return i >= 0 && i < KnotCount() ? m_knots[static_cast<size_t>(i)] : 0.0; }
  int WeightCount() const { return static_cast<int>(m_weights.size()); }
  double Weight(int i) const { return i >= 0 && i < WeightCount() ? m_weights[static_cast<size_t>(i)] : 1.0; }
  int PointCount() const { return static_cast<int>(m_points.size()); }
  ON_3dPoint Point(int i) const {
    return i >= 0 && i < PointCount() ? m_points[static_cast<size_t>(i)] : ON_3dPoint(0.0, 0.0, 0.0);
  }
  double V0() const { return m_v0; }
  double V1() const { return m_v1; }

 private:
  std::vector<double> m_knots;
  std::vector<double> m_weights;
  std::vector<ON_3dPoint> m_points;
  double m_v0 = 0.0;
  double m_v1 = 0.0;
};
