#pragma once
// Parameters of an IGES parametric spline surface (type 114): CTYPE, PTYPE, M, N, the M+1 break
// points in u and the N+1 in v, then for each of the M x N patches (v running fastest) the 16
// coefficients of the bicubic in x, in y and in z, in the order
//   A + B s + C s^2 + D s^3 + E t + F t s + G t s^2 + H t s^3 + K t^2 + ... + S t^3 s^3
// (s and t measured from the patch's first break points); after each row of patches and after the
// last row come values the surface does not use (read, not kept).
#include <array>
#include <vector>

#include "CParam_.h"

class CParam_114 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int CTYPE() const { return IntegerValue(0); }
  int PTYPE() const { return IntegerValue(1); }
  int M() const { return IntegerValue(2); }
  int N() const { return IntegerValue(3); }

  // The lists hold what the record holds, at most the counts that M and N give.
  int BreakPointCount(int dir) const { return static_cast<int>(m_breakPoints[dir ? 1 : 0].size()); }
  double BreakPoint(int dir, int i) const;
  // Patches read in full or in part (a record that ends inside a patch leaves the rest 0); patch
  // (i, j) is number i * N + j.
  int PatchCount() const { return static_cast<int>(m_patches.size()); }
  // Coefficient of s^p t^q (p, q from 0 to 3) of coordinate (0 x, 1 y, 2 z) in patch (i, j); 0.0
  // outside.
  double Coefficient(int i, int j, int coordinate, int p, int q) const;

 private:
  std::vector<double> m_breakPoints[2];
  std::vector<std::array<double, 48>> m_patches;
};
