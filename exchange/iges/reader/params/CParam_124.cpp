#include "CParam_124.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_124::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertTransformationMatrix(this); }

int CParam_124::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  for (auto& row : m_matrix)
    for (double& value : row) value = ReadReal();
  return 0;
}

void CParam_124::GetMatrix(double matrix[3][4]) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) matrix[r][c] = m_matrix[r][c];
}
