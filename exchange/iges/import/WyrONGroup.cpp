/*
 * Keeps an ordered list of object pointers and copies it in depth: each member is duplicated, and
 * a nested group duplicates its own members in turn. Neither assignment nor destruction deletes a
 * member.
 */
#include "WyrONGroup.h"

#include "opennurbs_geometry.h"
#include "opennurbs_xform.h"

ON_OBJECT_IMPLEMENT(WyrONGroup, ON_Object, "4DA6B100-37E9-4020-93C1-AF8E63FB9D00");

WyrONGroup::WyrONGroup(const WyrONGroup& other) : ON_Object(other) { CopyMembers(other); }

WyrONGroup& WyrONGroup::operator=(const WyrONGroup& other) {
  // CopyMembers empties the list before it reads the other group, so without this test a
  // self-assignment would lose the members.
  if (this != &other) {
    ON_Object::operator=(other);
    CopyMembers(other);
  }
  return *this;
}

WyrONGroup::~WyrONGroup() = default;

void WyrONGroup::CopyMembers(const WyrONGroup& other) {
  m_members.Empty();
  // Append ignores a null duplicate, so a copy can have fewer members than its source.
  for (int i = 0; i < other.ObjectCount(); ++i) Append(other.Object(i)->DuplicateObject());
  m_name = other.m_name;
}

bool WyrONGroup::IsValid(ON_TextLog* text_log) const {
  for (int i = 0; i < ObjectCount(); ++i)
    if (!m_members[i]->IsValid(text_log)) return false;
  return true;
}

ON_Object* WyrONGroup::Object(int i) const { return i >= 0 && i < ObjectCount() ? m_members[i] : nullptr; }

void WyrONGroup::Append(ON_Object* object) {
  if (object) m_members.Append(object);
}

bool WyrONGroup::Transform(const ON_Xform& xform) {
  bool ok = true;
  for (int i = 0; i < ObjectCount(); ++i) {
    ON_Object* member = m_members[i];
    if (ON_Geometry* geometry = ON_Geometry::Cast(member)) {
      // A failure is only remembered; the members after it are still transformed.
      if (!geometry->Transform(xform)) ok = false;
    } else if (WyrONGroup* group = WyrONGroup::Cast(member)) {
      if (!group->Transform(xform)) ok = false;
    }
  }
  return ok;
}
