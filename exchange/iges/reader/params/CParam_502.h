#pragma once
// Parameters of an IGES vertex list (type 502): N, then N points.
#include "CParam_.h"
#include "opennurbs_point.h"

class CParam_502 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  // The number of vertices: N, or fewer when the record ends before them.
  int N() const { return m_count; }
  // Vertex i (1-based in IGES, 0-based here); the origin outside 0..N()-1.
  ON_3dPoint Vertex(int i) const;

 private:
  int m_count = 0;
};
