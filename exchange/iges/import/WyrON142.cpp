#include "WyrON142.h"

ON_OBJECT_IMPLEMENT(WyrON142, ON_Object, "8256F1CB-2905-4533-A59E-A4DCC3BDD0C2");

// Copies carry the object part only: the curves belong to the import that set them.
WyrON142::WyrON142(const WyrON142& other) : ON_Object(other) {}

WyrON142& WyrON142::operator=(const WyrON142& other) {
  if (this == &other) return *this;
  ON_Object::operator=(other);
  m_parameterCurve = nullptr;
  m_modelCurve = nullptr;
  m_spareParameterCurve = nullptr;
  return *this;
}

WyrON142::~WyrON142() = default;

bool WyrON142::IsValid(ON_TextLog*) const { return true; }
