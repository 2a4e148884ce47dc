#pragma once
// The transformation matrix of one entry during its conversion: the matrix of the 124 entity that
// the entry's directory field 7 designates.
#include "opennurbs_xform.h"

class ON_Object;
class WyrDriver;
class WyrEntity;

class WyrIGESTransformation {
 public:
  // Looks up the entry's matrix. 0 when the entry has none (inactive) or it was found (active);
  // -1 when there is no entry, or field 7 designates no transformation matrix entity. Only that
  // entity's matrix is used (its own transformation pointer is not followed).
  int Prepare(WyrDriver* driver, WyrEntity* entity);
  bool IsActive() const { return m_active; }
  // The matrix with the row 0 0 0 1 below it.
  ON_Xform GetXform() const;
  // Transforms a geometric object (a non-similarity makes it deformable first). False for no
  // object or a failed transformation; true when inactive.
  bool Apply(ON_Object* object) const;

 private:
  bool m_active = false;
  double m_matrix[3][4] = {};
};
