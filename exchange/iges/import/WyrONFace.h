#pragma once
// A face of an IGES B-rep (type 510): its surface pointer (an IGES directory pointer), whether it
// has an outer loop, and its loops (groups of WyrONEdge, not owned). A duplicate has the initial
// values (only the ON_Object part is copied).
#include <vector>

#include "opennurbs_object.h"

class WyrONGroup;

class WyrONFace : public ON_Object {
  ON_OBJECT_DECLARE(WyrONFace);

 public:
  WyrONFace() = default;
  WyrONFace(const WyrONFace& other);
  WyrONFace& operator=(const WyrONFace& other);
  ~WyrONFace() override;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;

  void SetSurface(const int& pointer) { m_surface = pointer; }
  void SetOuter(bool outer) { m_outer = outer; }
  void AddLoop(WyrONGroup* loop) { m_loops.push_back(loop); }
  int GetSurface() const { return m_surface; }
  bool IsOuter() const { return m_outer; }
  int GetLoopCount() const { return static_cast<int>(m_loops.size()); }
  // Loop i, or null outside the list.
  WyrONGroup* GetLoop(const int& index) const;

 private:
  bool m_outer = false;
  int m_surface = 0;
  std::vector<WyrONGroup*> m_loops;
};
