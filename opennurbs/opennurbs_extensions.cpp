// ONX_Model: tables, lookups and summaries.
#include "opennurbs_extensions.h"

#include <cwctype>
#include <new>

#include "opennurbs_geometry.h"
#include "opennurbs_textlog.h"

// Object records ---------------------------------------------------------------------------------

ONX_Model_Object::~ONX_Model_Object() { Destroy(); }

void ONX_Model_Object::Destroy() {
  if (m_ref_count) {
    if (*m_ref_count > 0) (*m_ref_count)--;
    if (*m_ref_count == 0) {
      delete m_ref_count;
      m_ref_count = nullptr;
    }
  }
  if (!m_ref_count && m_object && m_bDeleteObject) delete m_object;
  m_ref_count = nullptr;
  m_object = nullptr;
  m_bDeleteObject = false;
}

ONX_Model_Object::ONX_Model_Object(const ONX_Model_Object& src) { *this = src; }

ONX_Model_Object& ONX_Model_Object::operator=(const ONX_Model_Object& src) {
  if (this == &src) return *this;
  Destroy();
  m_bDeleteObject = src.m_bDeleteObject;
  m_object = src.m_object;
  m_attributes = src.m_attributes;
  if (m_object && m_bDeleteObject) {
    // Owning records share the object; the count starts when the first copy is made.
    auto& shared = const_cast<ONX_Model_Object&>(src).m_ref_count;
    if (!shared) shared = new unsigned int(1);
    (*shared)++;
    m_ref_count = shared;
  }
  return *this;
}

ONX_Model_Object::ONX_Model_Object(ONX_Model_Object&& src) noexcept
    : m_bDeleteObject(src.m_bDeleteObject),
      m_object(src.m_object),
      m_attributes(std::move(src.m_attributes)),
      m_ref_count(src.m_ref_count) {
  src.m_bDeleteObject = false;
  src.m_object = nullptr;
  src.m_ref_count = nullptr;
}

ONX_Model_Object& ONX_Model_Object::operator=(ONX_Model_Object&& src) noexcept {
  if (this == &src) return *this;
  Destroy();
  m_bDeleteObject = src.m_bDeleteObject;
  m_object = src.m_object;
  m_attributes = std::move(src.m_attributes);
  m_ref_count = src.m_ref_count;
  src.m_bDeleteObject = false;
  src.m_object = nullptr;
  src.m_ref_count = nullptr;
  return *this;
}

void ONX_Model_Object::Dump(ON_TextLog& text_log) const {
  if (m_object) {
    m_object->Dump(text_log);
  } else {
    text_log.Print("NULL object\n");
  }
  text_log.PushIndent();
  m_attributes.Dump(text_log);
  text_log.PopIndent();
}

// Names ------------------------------------------------------------------------------------------

bool ONX_IsValidName(const wchar_t* name) {
  if (!name || !name[0]) return false;
  const wchar_t first = name[0];
  const bool first_ok = first > 127 || (first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z') ||
                        (first >= 'a' && first <= 'z') || first == '_';
  if (!first_ok) return false;
  bool only_digits = (first >= '0' && first <= '9');
  size_t i = 1;
  for (; name[i]; i++) {
    const wchar_t c = name[i];
    if (c < 32 || c == '"' || c == 127) return false;
    if (c < '0' || c > '9') only_digits = false;
  }
  return !only_digits && name[i - 1] > 32;
}

namespace {

int CompareNoCase(const wchar_t* a, const wchar_t* b) {
  for (;; a++, b++) {
    const wint_t ca = std::towlower(static_cast<wint_t>(*a));
    const wint_t cb = std::towlower(static_cast<wint_t>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

}  // namespace

// Model ------------------------------------------------------------------------------------------

ONX_Model::ONX_Model() { ON_Begin3dmClasses(); }

// Resetting the settings may allocate; when that fails the members are still released by their
// own destructors, and no exception may leave a destructor.
ONX_Model::~ONX_Model() {
  try {
    Destroy();
  } catch (const std::bad_alloc&) {
  }
}

void ONX_Model::Destroy() {
  m_3dm_file_version = 0;
  m_3dm_opennurbs_version = 0;
  m_sStartSectionComments.Destroy();
  for (int i = 0; i < m_bitmap_table.Count(); i++) delete m_bitmap_table[i];
  m_bitmap_table.Destroy();
  for (int i = 0; i < m_history_record_table.Count(); i++) delete m_history_record_table[i];
  m_history_record_table.Destroy();
  m_mapping_table.Destroy();
  m_material_table.Destroy();
  m_linetype_table.Destroy();
  m_layer_table.Destroy();
  m_group_table.Destroy();
  m_font_table.Destroy();
  m_dimstyle_table.Destroy();
  m_light_table.Destroy();
  m_hatch_pattern_table.Destroy();
  m_idef_table.Destroy();
  m_object_table.Destroy();
  m_file_length = 0;
  m_crc_error_count = 0;
  DestroyCache();
  // Last, because they may allocate: when memory has run out, everything else is released already.
  m_properties.Default();
  m_settings.Default();
}

void ONX_Model::DestroyCache() const {
  m_object_id_index.clear();
  m_idef_id_index.clear();
}

template <class GetId>
int ONX_Model::CachedIndex(std::map<ON_UUID, int>& cache, int count, ON_UUID id, GetId get_id) const {
  if (ON_UuidIsNil(id) || count <= 0) return -1;
  auto rebuild = [&] {
    cache.clear();
    for (int i = 0; i < count; i++) cache.emplace(get_id(i), i);  // the first of equal ids wins
  };
  auto lookup = [&]() -> int {
    const auto it = cache.find(id);
    // A hit is checked against the table, which may have changed since the cache was built.
    return (it != cache.end() && it->second < count && get_id(it->second) == id) ? it->second : -1;
  };
  if (static_cast<int>(cache.size()) != count) rebuild();
  int index = lookup();
  if (index < 0) {
    // A miss may come from a stale cache: look again in a fresh one.
    rebuild();
    index = lookup();
  }
  return index;
}

int ONX_Model::ObjectIndex(ON_UUID object_uuid) const {
  return CachedIndex(m_object_id_index, m_object_table.Count(), object_uuid,
                     [this](int i) { return m_object_table[i].m_attributes.m_uuid; });
}

int ONX_Model::IDefIndex(ON_UUID idef_uuid) const {
  return CachedIndex(m_idef_id_index, m_idef_table.Count(), idef_uuid, [this](int i) { return m_idef_table[i].m_uuid; });
}

int ONX_Model::IDefIndex(const wchar_t* idef_name) const {
  if (!idef_name || !idef_name[0]) return -1;
  for (int i = 0; i < m_idef_table.Count(); i++)
    if (CompareNoCase(idef_name, m_idef_table[i].Name()) == 0) return i;
  return -1;
}

int ONX_Model::LayerIndex(const wchar_t* layer_name) const {
  if (!layer_name || !layer_name[0]) return -1;
  for (int i = 0; i < m_layer_table.Count(); i++)
    if (CompareNoCase(layer_name, m_layer_table[i].LayerName()) == 0) return i;
  return -1;
}

int ONX_Model::LayerIndex(ON_UUID layer_id) const {
  if (ON_UuidIsNil(layer_id)) return -1;
  for (int i = 0; i < m_layer_table.Count(); i++)
    if (m_layer_table[i].m_layer_id == layer_id) return i;
  return -1;
}

int ONX_Model::MaterialIndex(ON_UUID material_id) const {
  if (ON_UuidIsNil(material_id)) return -1;
  for (int i = 0; i < m_material_table.Count(); i++)
    if (m_material_table[i].m_material_id == material_id) return i;
  return -1;
}

int ONX_Model::GroupIndex(const wchar_t* group_name) const {
  if (!group_name || !group_name[0]) return -1;
  for (int i = 0; i < m_group_table.Count(); i++)
    if (CompareNoCase(group_name, m_group_table[i].m_group_name) == 0) return i;
  return -1;
}

void ONX_Model::GetUnusedLayerName(ON_wString& layer_name) const {
  for (int i = 1; i < 100000; i++) {
    layer_name.Format("Layer_%02d", i);
    if (LayerIndex(layer_name) < 0) return;
  }
  layer_name = L"Layer";
}

void ONX_Model::GetUnusedIDefName(ON_wString& idef_name) const {
  for (int i = 1; i < 100000; i++) {
    idef_name.Format("IDef_%02d", i);
    if (IDefIndex(idef_name) < 0) return;
  }
  idef_name = L"IDef";
}

int ONX_Model::UsesIDef(const ON_InstanceRef& iref, ON_UUID idef_uuid) const {
  if (ON_UuidIsNil(idef_uuid)) return 0;
  if (iref.m_instance_definition_uuid == idef_uuid) return 1;
  if (IDefIndex(iref.m_instance_definition_uuid) < 0) return -1;
  // Breadth-first through the references nested in the definitions.
  ON_SimpleArray<const ON_InstanceRef*> level;
  level.Append(&iref);
  const int max_depth = 1000;
  for (int depth = 2; depth < max_depth && level.Count() > 0; depth++) {
    ON_SimpleArray<const ON_InstanceRef*> next;
    for (int i = 0; i < level.Count(); i++) {
      const int k = IDefIndex(level[i]->m_instance_definition_uuid);
      if (k < 0) continue;
      const ON_InstanceDefinition& idef = m_idef_table[k];
      for (int j = 0; j < idef.m_object_uuid.Count(); j++) {
        const int obj_index = ObjectIndex(idef.m_object_uuid[j]);
        if (obj_index < 0) continue;
        const ON_InstanceRef* nested = ON_InstanceRef::Cast(m_object_table[obj_index].m_object);
        if (!nested) continue;
        if (nested->m_instance_definition_uuid == idef_uuid) return depth;
        next.Append(nested);
      }
    }
    level = next;
  }
  return level.Count() > 0 ? -2 : 0;
}

// Summaries --------------------------------------------------------------------------------------

ON_BoundingBox ONX_Model::BoundingBox() const {
  ON_BoundingBox bbox;
  for (int i = 0; i < m_object_table.Count(); i++) {
    const ON_Geometry* geometry = ON_Geometry::Cast(m_object_table[i].m_object);
    if (geometry) geometry->GetBoundingBox(bbox, bbox.IsValid());
  }
  return bbox;
}

ON_Color ONX_Model::WireframeColor(const ON_3dmObjectAttributes& attributes) const {
  switch (attributes.ColorSource()) {
    case ON::color_from_object:
      return attributes.m_color;
    case ON::color_from_material: {
      ON_Material material;
      GetRenderMaterial(attributes, material);
      return material.Diffuse();
    }
    default: {
      const int layer_index = attributes.m_layer_index;
      if (layer_index >= 0 && layer_index < m_layer_table.Count()) return m_layer_table[layer_index].Color();
      return attributes.m_color;
    }
  }
}

void ONX_Model::GetRenderMaterial(const ON_3dmObjectAttributes& attributes, ON_Material& material) const {
  int material_index = -1;
  if (attributes.MaterialSource() == ON::material_from_object) {
    material_index = attributes.m_material_index;
  } else if (attributes.m_layer_index >= 0 && attributes.m_layer_index < m_layer_table.Count()) {
    material_index = m_layer_table[attributes.m_layer_index].m_material_index;
  }
  if (material_index >= 0 && material_index < m_material_table.Count()) {
    material = m_material_table[material_index];
  } else {
    material.Default();
    material.m_material_index = -1;
  }
}

void ONX_Model::DumpSummary(ON_TextLog& text_log) const {
  text_log.Print("Version: %d\n", m_3dm_file_version);
  text_log.Print("OpenNURBS version: %d\n", m_3dm_opennurbs_version);
  text_log.Print("Comments: %s\n", m_sStartSectionComments.Array());
  m_properties.Dump(text_log);
  m_settings.Dump(text_log);
  text_log.Print("Tables: %d bitmaps, %d materials, %d layers, %d groups, %d fonts, %d dimension styles, %d lights, "
                 "%d instance definitions, %d objects\n",
                 m_bitmap_table.Count(), m_material_table.Count(), m_layer_table.Count(), m_group_table.Count(),
                 m_font_table.Count(), m_dimstyle_table.Count(), m_light_table.Count(), m_idef_table.Count(),
                 m_object_table.Count());
}

void ONX_Model::Dump(ON_TextLog& text_log) const {
  DumpSummary(text_log);
  auto dump_table = [&text_log](const char* title, int count, auto dump_one) {
    text_log.Print("%s (%d):\n", title, count);
    text_log.PushIndent();
    for (int i = 0; i < count; i++) dump_one(i);
    text_log.PopIndent();
  };
  dump_table("Materials", m_material_table.Count(), [&](int i) { m_material_table[i].Dump(text_log); });
  dump_table("Layers", m_layer_table.Count(), [&](int i) { m_layer_table[i].Dump(text_log); });
  dump_table("Groups", m_group_table.Count(), [&](int i) { m_group_table[i].Dump(text_log); });
  dump_table("Fonts", m_font_table.Count(), [&](int i) { m_font_table[i].Dump(text_log); });
  dump_table("Dimension styles", m_dimstyle_table.Count(), [&](int i) { m_dimstyle_table[i].Dump(text_log); });
  dump_table("Instance definitions", m_idef_table.Count(), [&](int i) { m_idef_table[i].Dump(text_log); });
  dump_table("Objects", m_object_table.Count(), [&](int i) { m_object_table[i].Dump(text_log); });
}
