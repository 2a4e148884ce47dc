#pragma once
// The numeric values of one IGES parameter record, as the 2-D IGES reader's entity readers use
// them. Internal to the library.
#include <vector>

#include "IGES2DRecordText.h"

class IGES2DValues {
 public:
  // Value k, counted from 1 (parameter k of the record; parameter 0 is the entity type); a value
  // the record lacks reads as 0.
  double operator[](long long k) const {
    return (k >= 1 && k <= Count()) ? m_values[static_cast<size_t>(k - 1)] : 0.0;
  }
  // Value k as a count or pointer (IGES2DValueToInt).
  int Int(long long k) const { return IGES2DValueToInt((*this)[k]); }
  // Whether the record gives value k (an empty parameter does not).
  bool IsGiven(long long k) const { return k >= 1 && k <= Count() && m_given[static_cast<size_t>(k - 1)]; }
  // Value k, or `fallback` when the record does not give it (IGES defaults such as a scale of 1).
  double Or(long long k, double fallback) const { return IsGiven(k) ? (*this)[k] : fallback; }
  // How many values the record has.
  long long Count() const { return static_cast<long long>(m_values.size()); }

  std::vector<double> m_values;  // value 1 first
  std::vector<bool> m_given;     // parallel to m_values
};
