#include "WyrBehavior.h"

#include "WyrDriver.h"
#include "WyrEntityAttributes.h"

WyrBehavior::~WyrBehavior() = default;

bool WyrBehavior::ProcessEntity(WyrDriver* driver, WyrEntity* entity) {
  m_driver = driver;
  int index = -1;
  ON_Object* object = ConvertEntity(entity, &index);
  if (object && index >= 0) {
    WyrEntityAttributes attributes;
    if (GetAttributes(entity, attributes)) {
      if (m_driver) m_driver->SetAttributes(index, attributes);
    } else {
      int level = 1;
      Message(&level, "Can not process attributes for entity");
    }
  }
  return object != nullptr;
}
