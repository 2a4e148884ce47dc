#include "WyrDriver.h"

#include "WyrBehavior.h"
#include "WyrONGroup.h"
#include "WyrONWriter.h"
#include "WyrObjectRelease.h"
#include "WyrReader.h"

WyrDriver::WyrDriver(WyrReader* reader) : m_reader(reader) {}

WyrDriver::~WyrDriver() = default;

void WyrDriver::Report(int level, const char* text) const {
  if (m_reader) m_reader->Message(&level, text);
}

int WyrDriver::Read() {
  if (m_readDone || !m_reader) return -1;
  m_readDone = true;
  if (m_reader->ReadHeader() < 0) return -1;
  return m_reader->ReadData(this);
}

int WyrDriver::Convert() {
  if (!m_reader) return -1;
  const int count = m_reader->GetEntityCount();
  if (count <= 0) return 0;
  WyrBehavior* behavior = m_reader->GetBehavior();
  bool anyFailed = false;
  for (int i = 0; i < count; ++i) {
    int index = i;
    WyrEntity* entity = m_reader->GetEntity(&index);
    if (!entity || !behavior) return -1;
    if (!behavior->ProcessEntity(this, entity)) anyFailed = true;
  }
  return anyFailed ? 1 : 0;
}

int WyrDriver::Store(WyrONWriter* writer) {
  if (!writer) return -1;
  if (writer->WriteHeader(this) < 0) return -1;
  return writer->WriteObjects() < 0 ? -1 : 0;
}

bool WyrDriver::AddObject(ON_Object* object, int index) {
  if (!object) return false;
  if (m_objects.count(index)) {
    Report(2, "Add existing object");
    return false;
  }
  m_objects[index] = object;
  return true;
}

ON_Object* WyrDriver::GetObject(int index) const {
  const auto found = m_objects.find(index);
  return found == m_objects.end() ? nullptr : found->second;
}

void WyrDriver::MarkUsed(int index) {
  if (ON_Object* object = GetObject(index)) m_used[object] = true;
}

void WyrDriver::KeepObject(ON_Object* object) {
  if (object) m_kept.push_back(object);
}

void WyrDriver::ReplaceObject(int index, ON_Object* replacement) {
  const auto found = m_objects.find(index);
  if (found == m_objects.end() || found->second == replacement) return;
  ON_Object* replaced = found->second;
  m_kept.push_back(replaced);
  if (!replacement) {
    m_objects.erase(found);
    return;
  }
  found->second = replacement;
  const auto attributes = m_attributes.find(replaced);
  if (attributes != m_attributes.end()) SetAttributes(replacement, WyrEntityAttributes(attributes->second));
}

double WyrDriver::GetTolerance() const { return m_reader ? m_reader->GetTolerance() : 1e-6; }

bool WyrDriver::IsUsed(const ON_Object* object) const {
  if (!object) return true;
  const auto found = m_used.find(object);
  return found != m_used.end() && found->second;
}

WyrEntityAttributes* WyrDriver::GetAttributes(const ON_Object* object) {
  const auto found = m_attributes.find(object);
  return found == m_attributes.end() ? nullptr : &found->second;
}

void WyrDriver::SetAttributes(int index, const WyrEntityAttributes& attributes) {
  ON_Object* object = GetObject(index);
  if (!object) {
    Report(2, "Try to set attributes for object which does not exist");
    return;
  }
  SetAttributes(object, attributes);
}

void WyrDriver::SetAttributes(ON_Object* object, const WyrEntityAttributes& attributes) {
  if (!object) {
    Report(2, "Try to set attributes for object which does not exist");
    return;
  }
  m_attributes[object].Merge(attributes);
  if (WyrONGroup* group = WyrONGroup::Cast(object)) PushDownAttributes(group, attributes);
}

// A group's attributes reach its members: a member keeps its own colour and non-empty name, takes
// the group's layer, and takes the group's name when it has none.
void WyrDriver::PushDownAttributes(WyrONGroup* group, const WyrEntityAttributes& attributes) {
  WyrEntityAttributes pushed = attributes;
  const ON_wString groupName(group->Name());
  if (group->HasName() && pushed.Name().IsEmpty()) pushed.SetName(groupName);
  for (int i = 0; i < group->ObjectCount(); ++i) {
    ON_Object* member = group->Object(i);
    WyrEntityAttributes* existing = GetAttributes(member);
    const ON_wString ownName = existing ? existing->Name() : ON_wString();
    WyrEntityAttributes& record = m_attributes[member];
    record.Merge(pushed);
    if (!ownName.IsEmpty()) record.SetName(ownName);
    if (group->HasName() && ownName.IsEmpty()) record.SetName(groupName);
    if (WyrONGroup* inner = WyrONGroup::Cast(member)) PushDownAttributes(inner, pushed);
  }
}

ON::unit_system WyrDriver::GetUnitSystem() const {
  if (!m_reader) return ON::meters;
  switch (m_reader->GetUnits()) {
    case 1: return ON::inches;
    case 2: return ON::millimeters;
    case 4: return ON::feet;
    case 5: return ON::miles;
    case 7: return ON::kilometers;
    case 8: return ON::mils;
    case 9: return ON::microns;
    case 10: return ON::centimeters;
    case 11: return ON::microinches;
    default: return ON::meters;
  }
}

const char* WyrDriver::GetAuthor() const { return m_reader ? m_reader->GetAuthor() : nullptr; }
const char* WyrDriver::GetOrganization() const { return m_reader ? m_reader->GetOrganization() : nullptr; }
const char* WyrDriver::GetSystemId() const { return m_reader ? m_reader->GetSystemId() : nullptr; }
const char* WyrDriver::GetPreprocessorVersion() const {
  return m_reader ? m_reader->GetPreprocessorVersion() : nullptr;
}

void WyrDriver::ReleaseObjects() {
  std::vector<ON_Object*> roots = m_kept;
  for (const auto& entry : m_objects) roots.push_back(entry.second);
  m_objects.clear();
  m_used.clear();
  m_attributes.clear();
  m_kept.clear();
  ReleaseObjectGraph(roots);
}
