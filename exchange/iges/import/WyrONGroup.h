#pragma once
// A named list of objects: what the IGES converters give for an entity that yields several
// objects (or none). The group does not own its members.
#include <string>

#include "opennurbs_array.h"
#include "opennurbs_object.h"

class ON_Xform;

class WyrONGroup : public ON_Object {
  ON_OBJECT_DECLARE(WyrONGroup);

 public:
  WyrONGroup() = default;
  WyrONGroup(const WyrONGroup& other);
  // The ON_Object part, then the members replaced by duplicates of other's and the name copied.
  WyrONGroup& operator=(const WyrONGroup& other);
  ~WyrONGroup() override;  // releases the name and the list, not the members

  // True when every member is valid (an empty group is valid).
  bool IsValid(ON_TextLog* text_log = nullptr) const override;

  int ObjectCount() const { return m_members.Count(); }
  // Member i, or null outside the list.
  ON_Object* Object(int i) const;
  // Appends the object (a null object is ignored).
  void Append(ON_Object* object);

  // The name; empty when the group has none.
  const char* Name() const { return m_name.c_str(); }
  bool HasName() const { return !m_name.empty(); }
  void SetName(const char* name) { m_name = name ? name : ""; }

  // Transforms every geometric member, and the members of member groups; other members stay as
  // they are. False when any transformation fails.
  bool Transform(const ON_Xform& xform);

 private:
  void CopyMembers(const WyrONGroup& other);

  ON_SimpleArray<ON_Object*> m_members;
  std::string m_name;
};
