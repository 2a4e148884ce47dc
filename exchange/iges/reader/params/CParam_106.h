#pragma once
// Parameters of an IGES copious data entity (type 106): IP, N, then N tuples whose size the
// entity's form number decides (not IP): pairs with a common ZT, triples, or sextuples of a point
// and a vector.
#include "CParam_.h"
#include "opennurbs_point.h"

// What the form number makes of the points.
enum E106FormClass {
  E106_UnknownEntity = -1,
  E106_LinearPathEntity = 0,              // forms 11-13
  E106_CenterlineEntity = 1,              // forms 20-21
  E106_SectionEntity = 2,                 // forms 31-38
  E106_WitnessLineEntity = 3,             // form 40
  E106_SimpleClosedPlanarCurveEntity = 4  // form 63
};

class CParam_106 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  // -1 for a form whose tuples are not known; 0 otherwise.
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int IP() const { return IntegerValue(0); }
  // The number of points: N, or fewer when the record ends before them.
  int N() const { return m_count; }
  // 2, 3 or 6; -1 until a supported form was read.
  int TupleSize() const { return m_tupleSize; }
  double ZT() const { return m_tupleSize == 2 ? RealValue(2) : 0.0; }
  // Point i (with ZT as z for pairs); the origin outside 0..N()-1.
  ON_3dPoint Point(int i) const;
  E106FormClass FormClass() const;

 private:
  int m_tupleSize = -1;
  int m_count = 0;
};
