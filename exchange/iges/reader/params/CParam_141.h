#pragma once
// Parameters of an IGES boundary (type 141): TYPE, PREF, SPTR, N, then per boundary curve its
// model-space curve, sense and K parameter-space curves.
#include <vector>

#include "CParam_.h"

struct IGESBoundaryCurve {
  int curve = 0;  // model-space curve pointer
  int sense = 1;  // 1 same direction, 2 reversed
  std::vector<int> parameterCurves;
};

class CParam_141 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int TYPE() const { return IntegerValue(0); }
  int PREF() const { return IntegerValue(1); }
  int SPTR() const { return IntegerValue(2); }
  // The boundary curves the record holds (at most N). Accessors return 0 (sense 1) and -1
  // (pointers) for indices outside the records.
  int RecordCount() const { return static_cast<int>(m_curves.size()); }
  const IGESBoundaryCurve* Record(int i) const;
  int Curve(int i) const;
  int Sense(int i) const;
  int ParameterCurveCount(int i) const;
  int ParameterCurve(int i, int j) const;

 private:
  std::vector<IGESBoundaryCurve> m_curves;
};
