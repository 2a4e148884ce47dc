#include "CParam_106.h"

#include "WyrIGESBehavior.h"

namespace {

int TupleSizeOfForm(int form) {
  switch (form) {
    case 1: case 11: case 20: case 21: case 31: case 32: case 33: case 34: case 35: case 36: case 37:
    case 38: case 40: case 63:
      return 2;
    case 2: case 12: return 3;
    case 3: case 13: return 6;
    default: return -1;
  }
}

}  // namespace

ON_Object* CParam_106::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertCopiousData(this); }

int CParam_106::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_tupleSize = -1;
  m_count = 0;
  ReadInteger();  // IP
  const int n = ReadInteger();
  const int size = TupleSizeOfForm(OwnerForm());
  if (size < 0) return -1;
  m_tupleSize = size;
  if (size == 2) ReadReal();  // ZT
  for (int i = 0; i < n && !AtEnd(); ++i) {
    ReadReals(size);
    ++m_count;
  }
  return 0;
}

ON_3dPoint CParam_106::Point(int i) const {
  if (i < 0 || i >= m_count) return ON_3dPoint(0.0, 0.0, 0.0);
  if (m_tupleSize == 2) {
    const int k = 3 + 2 * i;
    return ON_3dPoint(RealValue(k), RealValue(k + 1), ZT());
  }
  const int k = 2 + m_tupleSize * i;
  return ON_3dPoint(RealValue(k), RealValue(k + 1), RealValue(k + 2));
}

E106FormClass CParam_106::FormClass() const {
  const int form = OwnerForm();
  if (form >= 11 && form <= 13) return E106_LinearPathEntity;
  if (form == 20 || form == 21) return E106_CenterlineEntity;
  if (form >= 31 && form <= 38) return E106_SectionEntity;
  if (form == 40) return E106_WitnessLineEntity;
  if (form == 63) return E106_SimpleClosedPlanarCurveEntity;
  return E106_UnknownEntity;
}
