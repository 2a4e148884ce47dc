/*
 * Gives a face its copy rules and a range-checked way to its loops, where a face without loops
 * answers null for every index.
 */
#include "WyrONFace.h"

ON_OBJECT_IMPLEMENT(WyrONFace, ON_Object, "CCBD488D-5BD1-4ce4-996C-01F242716B1C");

// Copies carry the object part only; the face's own fields start over.
WyrONFace::WyrONFace(const WyrONFace& other) : ON_Object(other) {}

WyrONFace& WyrONFace::operator=(const WyrONFace& other) {
  if (this == &other) return *this;
  ON_Object::operator=(other);
  m_outer = false;
  m_surface = 0;
  // Drops only the pointers; the loops themselves are not deleted.
  m_loops.clear();
  return *this;
}

WyrONFace::~WyrONFace() = default;

bool WyrONFace::IsValid(ON_TextLog*) const { return true; }

WyrONGroup* WyrONFace::GetLoop(const int& index) const {
  return index >= 0 && index < GetLoopCount() ? m_loops[static_cast<size_t>(index)] : nullptr;
}
