#pragma once
// Parameters of an IGES transformation matrix (type 124): R11 R12 R13 T1 / R21 R22 R23 T2 /
// R31 R32 R33 T3, a point p becoming R p + T.
#include "CParam_.h"

class CParam_124 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  // The 3 x 4 matrix, row by row.
  double Matrix(int row, int column) const { return m_matrix[row][column]; }
  void GetMatrix(double matrix[3][4]) const;

 private:
  double m_matrix[3][4] = {};
};
