/*
 * Reads a boundary record whose entries vary in length, so they are kept as structs instead of
 * being looked up by fixed position. ReadParameters fills the list, and the accessors go through
 * Record for their bounds check. Convert hands the filled object to the behavior.
 */
#include "CParam_141.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_141::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertBoundary(this); }

int CParam_141::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_curves.clear();
  ReadIntegers(3);
  const int n = ReadInteger();
  // The end is tested between entries, so a record that stops inside an entry still adds that
  // entry.
  for (int i = 0; i < n && !AtEnd(); ++i) {
    IGESBoundaryCurve record;
    record.curve = ReadInteger();
    record.sense = ReadInteger();
    const int k = ReadInteger();
    for (int j = 0; j < k && !AtEnd(); ++j) record.parameterCurves.push_back(ReadInteger());
    m_curves.push_back(std::move(record));
  }
  return 0;
}

// The pointer refers into m_curves and is invalid after the next ReadParameters.
const IGESBoundaryCurve* CParam_141::Record(int i) const {
  return i >= 0 && i < RecordCount() ? &m_curves[static_cast<size_t>(i)] : nullptr;
}

int CParam_141::Curve(int i) const {
  const IGESBoundaryCurve* record = Record(i);
  return record ? record->curve : -1;
}

int CParam_141::Sense(int i) const {
  const IGESBoundaryCurve* record = Record(i);
  return record ? record->sense : 1;
}

// The count is 0 for a bad i, so a loop over the parameter curves simply does not run.
int CParam_141::ParameterCurveCount(int i) const {
  const IGESBoundaryCurve* record = Record(i);
  return record ? static_cast<int>(record->parameterCurves.size()) : 0;
}

int CParam_141::ParameterCurve(int i, int j) const {
  const IGESBoundaryCurve* record = Record(i);
  return record && j >= 0 && j < static_cast<int>(record->parameterCurves.size())
             ? record->parameterCurves[static_cast<size_t>(j)]
             : -1;
}
