/*
 * Carries the result of an import into a model in two steps: WriteHeader stores the driver and
 * fills in properties, settings and layers, then WriteObjects walks the driver's objects.
 * WriteObject and WriteGroup call each other, so nested groups are followed to any depth. The
 * name-to-index map of layers is shared by both steps, which lets objects written later reuse the
 * layers the header made or add new ones.
 */
#include "WyrONWriter.h"

#include <string>

#include "WyrDriver.h"
#include "WyrONGroup.h"
#include "opennurbs_extensions.h"

namespace {

const wchar_t kApplicationURL[] = L"http://www.opennurbs.org";

// Null and empty text both become NoName, so each heading in the notes is followed by a value.
ON_wString AuthorityValue(const char* value) { return ON_wString(value && *value ? value : "NoName"); }

}  // namespace

WyrONWriter::WyrONWriter(ONX_Model* model) : m_model(model) {}

WyrONWriter::~WyrONWriter() = default;

int WyrONWriter::WriteHeader(WyrDriver* driver) {
  if (!driver || !m_model) return -1;
  // WriteObjects returns -1 until this is set, and WriteObject called without it writes the object
  // without attributes.
  m_driver = driver;
  WriteProperties();
  WriteSettings();
  WriteLayers();
  return 0;
}

void WyrONWriter::WriteProperties() {
  ON_3dmProperties& properties = m_model->m_properties;
  properties.m_RevisionHistory.NewRevision();
  properties.m_Application.m_application_name = L"WyrONWriter";
  properties.m_Application.m_application_details = L"Converter to OpenNURBS";
  properties.m_Application.m_application_URL = kApplicationURL;

  ON_wString notes(L"Source file authority:\n\nAuthor: ");
  notes += AuthorityValue(m_driver->GetAuthor());
  notes += L"\nOrganization: ";
  notes += AuthorityValue(m_driver->GetOrganization());
  notes += L"\nVendor: ";
  notes += AuthorityValue(m_driver->GetSystemId());
  notes += L"\nPreProcessor: ";
  notes += AuthorityValue(m_driver->GetPreprocessorVersion());
  properties.m_Notes.m_notes = notes;
  properties.m_Notes.m_bVisible = 1;
}

void WyrONWriter::WriteSettings() {
  ON_3dmUnitsAndTolerances& units = m_model->m_settings.m_ModelUnitsAndTolerances;
  units.m_unit_system.m_unit_system = m_driver->GetUnitSystem();
  units.m_absolute_tolerance = m_driver->GetTolerance();
  // This is pi / 180, one degree in radians; the other two tolerances come from the driver.
  units.m_angle_tolerance = 0.017453292519943295;
  units.m_relative_tolerance = m_driver->GetRelativeTolerance();
}

// One layer per level of the top-level objects, in order of first appearance.
void WyrONWriter::WriteLayers() {
  // The map knows only the layers added from here on. Layers already in the model are not
  // searched, even when they have the same name.
  m_layers.clear();
  for (const auto& entry : m_driver->GetObjects()) {
    const WyrEntityAttributes* attributes = m_driver->GetAttributes(entry.second);
    if (!attributes || !*attributes->LayerName() || m_driver->IsUsed(entry.second)) continue;
    LayerIndex(attributes->LayerName());
  }
}

int WyrONWriter::LayerIndex(const std::string& name) {
  const auto found = m_layers.find(name);
  if (found != m_layers.end()) return found->second;
  ON_Layer layer;
  layer.SetLayerName(ON_wString(name.c_str()));
  layer.SetVisible(true);
  layer.SetLocked(false);
  // The count before the append is the position the new layer takes: with two layers in the table
  // it gets index 2.
  const int index = m_model->m_layer_table.Count();
  layer.SetLayerIndex(index);
  m_model->m_layer_table.Append(layer);
  m_layers[name] = index;
  return index;
}

int WyrONWriter::WriteObjects() {
  if (!m_driver || !m_model) return -1;
  for (const auto& entry : m_driver->GetObjects()) {
    ON_Object* object = entry.second;
    if (m_driver->IsUsed(object)) continue;
    // Passing -1 makes each top-level group a model group of its own and leaves single objects
    // ungrouped. Results are not collected, so one object's failure does not stop the others.
    if (WyrONGroup* group = WyrONGroup::Cast(object)) WriteGroup(group, -1);
    else WriteObject(object, -1);
  }
  return 0;
}

int WyrONWriter::WriteObject(ON_Object* object, int groupIndex) {
  if (!object || !m_model) return -1;
  // A nested group hands on the index it was given, so inside another group its members join the
  // outer model group and its own name is not used.
  if (WyrONGroup* group = WyrONGroup::Cast(object)) return WriteGroup(group, groupIndex);
  ON_Object* duplicate = object->DuplicateObject();
  if (!duplicate) return 0;  // nothing of it can be copied into the model
  ONX_Model_Object& modelObject = m_model->m_object_table.AppendNew();
  modelObject.m_object = duplicate;
  // The model deletes the duplicate with its table entry, so it does not depend on how long the
  // import's own object lives.
  modelObject.m_bDeleteObject = true;
  const int objectIndex = m_model->m_object_table.Count() - 1;
  // The lookup uses the original object, because the driver's attributes belong to that pointer
  // and not to the new duplicate.
  if (const WyrEntityAttributes* attributes = m_driver ? m_driver->GetAttributes(object) : nullptr)
    ApplyAttributes(*attributes, objectIndex);
  if (groupIndex >= 0) m_model->m_object_table[objectIndex].m_attributes.AddToGroup(groupIndex);
  return 0;
}

void WyrONWriter::ApplyAttributes(const WyrEntityAttributes& attributes, int objectIndex) {
  // A level the header did not list (that of a group member whose own entry came after the
  // group's) gets its layer now, so that the object keeps its level.
  const int layerIndex = *attributes.LayerName() ? LayerIndex(attributes.LayerName()) : -1;
  ON_3dmObjectAttributes& target = m_model->m_object_table[objectIndex].m_attributes;
  if (attributes.HasColor()) {
    // An object takes its colour from its layer by default, so m_color would have no effect
    // without this.
    target.SetColorSource(ON::color_from_object);
    target.m_color = ON_Color(attributes.Red(), attributes.Green(), attributes.Blue());
  }
  if (layerIndex >= 0) target.m_layer_index = layerIndex;
  if (!attributes.Name().IsEmpty()) target.m_name = attributes.Name();
}

int WyrONWriter::WriteGroup(WyrONGroup* group, int groupIndex) {
  if (!group || !m_model) return -1;
  // Returns before the group table is touched, so no empty model group appears.
  if (group->ObjectCount() == 0) return 0;
  if (groupIndex < 0) {
    ON_Group modelGroup;
    if (group->HasName()) modelGroup.SetGroupName(ON_wString(group->Name()));
    // From here on the new index serves like one passed in, so the loop treats both cases alike.
    // With three model groups present, the new one is 3.
    groupIndex = m_model->m_group_table.Count();
    modelGroup.SetGroupIndex(groupIndex);
    m_model->m_group_table.Append(modelGroup);
  }
  for (int i = 0; i < group->ObjectCount(); ++i) {
    const int result = WriteObject(group->Object(i), groupIndex);
    // The first failing member ends the group, and the members written before it stay in the
    // model. An object that cannot be duplicated counts as 0 and does not end it.
    if (result != 0) return result;
  }
  return 0;
}
