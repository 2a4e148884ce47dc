#include "WyrCoreSeamInfo.h"

#include <cfloat>

void WyrCoreSeamInfo::ResetUnwrappedRanges() {
  m_u_min = DBL_MAX;
  m_u_max = -DBL_MAX;
  m_v_min = DBL_MAX;
  m_v_max = -DBL_MAX;
}
