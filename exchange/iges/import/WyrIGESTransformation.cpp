/*
 * Finds the matrix an entry refers to and applies it to converted geometry. Prepare has to succeed
 * before Apply, since it stores the matrix and the active flag that Apply reads; one object can
 * serve entry after entry.
 */
#include "WyrIGESTransformation.h"

#include "CParam_124.h"
#include "WyrDriver.h"
#include "WyrIGESEntity.h"
#include "WyrReader.h"
#include "opennurbs_geometry.h"

int WyrIGESTransformation::Prepare(WyrDriver* driver, WyrEntity* entity) {
  auto* entry = dynamic_cast<WyrIGESEntity*>(entity);
  if (!entry) return -1;
  // Cleared first, so an entry without a matrix does not inherit the previous entry's.
  m_active = false;
  int index = entry->GetTransformationIndex();
  if (index < 0) return 0;
  m_active = true;
  WyrReader* reader = driver ? driver->GetReader() : nullptr;
  auto* matrixEntry = reader ? dynamic_cast<WyrIGESEntity*>(reader->GetEntity(&index)) : nullptr;
  const auto* block = matrixEntry ? dynamic_cast<const CParam_124*>(matrixEntry->GetParameters()) : nullptr;
  if (!block) return -1;
  block->GetMatrix(m_matrix);
  return 0;
}

ON_Xform WyrIGESTransformation::GetXform() const {
  ON_Xform xform;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) xform.m_xform[r][c] = m_matrix[r][c];
  xform.m_xform[3][0] = xform.m_xform[3][1] = xform.m_xform[3][2] = 0.0;
  xform.m_xform[3][3] = 1.0;
  return xform;
}

bool WyrIGESTransformation::Apply(ON_Object* object) const {
  if (!object) return false;
  if (!m_active) return true;
  ON_Geometry* geometry = ON_Geometry::Cast(object);
  if (!geometry) return false;
  const ON_Xform xform = GetXform();
  // Shapes such as arcs cannot hold an uneven scale or a shear in their own form.
  if (xform.IsSimilarity() == 0) geometry->MakeDeformable();
  return geometry->Transform(xform);
}
