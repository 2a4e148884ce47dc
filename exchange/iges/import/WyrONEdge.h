#pragma once
// One edge use of an IGES loop (type 508): its vertices, its curve with the orientation, and its
// parameter-space curves. Pointers are IGES directory pointers as the file gives them, not
// directory indices. A duplicate has the initial values (only the ON_Object part is copied).
#include <utility>
#include <vector>

#include "opennurbs_object.h"

class WyrONEdge : public ON_Object {
  ON_OBJECT_DECLARE(WyrONEdge);

 public:
  WyrONEdge() = default;
  WyrONEdge(const WyrONEdge& other);
  WyrONEdge& operator=(const WyrONEdge& other);
  ~WyrONEdge() override;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;

  void SetStartVertex(const int& list, const int& index);
  void SetEndVertex(const int& list, const int& index);
  void SetCurve(const int& curve, bool orientation);
  void AddPCurve(const int& curve, bool isoparametric);
  void GetStartVertex(int& list, int& index) const;
  void GetEndVertex(int& list, int& index) const;
  int GetCurve() const { return m_curve; }
  bool GetOrientation() const { return m_orientation; }
  int GetPCurveCount() const { return static_cast<int>(m_pcurves.size()); }
  // Parameter-space curve i's pointer; -1 outside the list.
  int GetPCurve(const int& index) const;
  bool IsPCurveIsoparametric(const int& index) const;

 private:
  void Reset();

  int m_startList = -1;
  int m_startIndex = -1;
  int m_endList = -1;
  int m_endIndex = -1;
  int m_curve = -1;
  bool m_orientation = true;
  std::vector<std::pair<int, bool>> m_pcurves;  // (curve pointer, isoparametric)
};
