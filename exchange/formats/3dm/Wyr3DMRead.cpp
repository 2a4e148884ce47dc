// The read session: opening, closing, tables and untyped object access.
#include "Wyr3DM.h"
#include "Wyr3DMText.h"
#include "WyrAllocationFailure.h"

using namespace wyr3dm;

namespace {

// Copies table[index] into element; fails with the text for an index outside the table.
template <class Table, class Element>
int CopyTableEntry(const Table& table, int index, Element& element, const char* index_error) {
  // The lookups by UUID and by name pass their result straight in, so the -1 of a failed search is
  // caught here and ends in the text the caller chose.
  if (index < 0 || index >= table.Count()) {
    Wyr3DM::SetError("%s", index_error);
    return 0;
  }
  element = table[index];
  return 1;
}

// The caller's array becomes a copy of the table; when memory runs out it may hold part of it.
template <class Table, class Copy>
void CopyTable(const Table& table, Copy& copy) {
  WyrGuardAllocations<Wyr3DM>([&] {
    copy = table;
    return 1;
  });
}

}  // namespace

// Opens the one read session and loads the whole file into ReadModel, which the getters then work
// on. When the session is busy or the file cannot be read, properties and object_count stay
// unchanged. After a result of 1 the caller must call ReadEnd, or the next ReadStart is refused.
int Wyr3DM::ReadStart(const CString& path, ON_3dmProperties& properties, int& object_count) try {
  if (ReadActive == 1) {
    // The open session belongs to another caller: it is not touched.
    SetError("%s", kReadActive);
    return 0;
  }
  // From here on a way out that fails must clear the flag again: the failed read below does it
  // itself, an exception does it through ReadEnd.
  ReadActive = 1;
  DestroyModel(ReadModel);
  if (!ReadModel.Read(path.GetString(), nullptr)) {
    // Nothing of a damaged file is left for the getters.
    DestroyModel(ReadModel);
    ReadActive = 0;
    SetError("%s", kUnableToReadFile);
    return 0;
  }
  properties = ReadModel.m_properties;
  // Objects have the indices 0 to object_count - 1 until the session ends.
  object_count = ReadModel.m_object_table.Count();
  return 1;
} catch (...) { ReadEnd(); return WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::ReadStart(const CString& path, ON_3dmProperties& properties) {
  int object_count = 0;
  return ReadStart(path, properties, object_count);
}

// Ends the session without asking whether one was open. The result of 1 lets the one-call readers
// return it as their own success. Pointers from ReadGetObject, ReadGetBitmap and the bitmap table
// refer to objects of the model and must not be used after this.
int Wyr3DM::ReadEnd() {
  ReadActive = 0;
  DestroyModel(ReadModel);
  return 1;
}

// This table holds pointers, so the caller gets the same pointers and not new bitmaps; the other
// table getters fill arrays of objects.
void Wyr3DM::ReadGetBitmapTable(ON_SimpleArray<ON_Bitmap*>& bitmaps) { CopyTable(ReadModel.m_bitmap_table, bitmaps); }
void Wyr3DM::ReadGetDimStyleTable(ON_ObjectArray<ON_DimStyle>& dimstyles) {
  CopyTable(ReadModel.m_dimstyle_table, dimstyles);
}
void Wyr3DM::ReadGetFontTable(ON_ObjectArray<ON_Font>& fonts) { CopyTable(ReadModel.m_font_table, fonts); }
void Wyr3DM::ReadGetGroupTable(ON_ClassArray<ON_Group>& groups) { CopyTable(ReadModel.m_group_table, groups); }
void Wyr3DM::ReadGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& idefs) {
  CopyTable(ReadModel.m_idef_table, idefs);
}
void Wyr3DM::ReadGetLayerTable(ON_ClassArray<ON_Layer>& layers) { CopyTable(ReadModel.m_layer_table, layers); }
void Wyr3DM::ReadGetMaterialTable(ON_ClassArray<ON_Material>& materials) {
  CopyTable(ReadModel.m_material_table, materials);
}

int Wyr3DM::ReadGetBitmapTableSize() { return ReadModel.m_bitmap_table.Count(); }
int Wyr3DM::ReadGetDimStyleTableSize() { return ReadModel.m_dimstyle_table.Count(); }
int Wyr3DM::ReadGetFontTableSize() { return ReadModel.m_font_table.Count(); }
int Wyr3DM::ReadGetGroupTableSize() { return ReadModel.m_group_table.Count(); }
int Wyr3DM::ReadGetInstanceDefinitionTableSize() { return ReadModel.m_idef_table.Count(); }
int Wyr3DM::ReadGetLayerTableSize() { return ReadModel.m_layer_table.Count(); }
int Wyr3DM::ReadGetMaterialTableSize() { return ReadModel.m_material_table.Count(); }

ON_Bitmap* Wyr3DM::ReadGetBitmap(int index) {
  // At gives the address of the table's slot, or null outside the table; the slot itself holds a
  // pointer, hence the second step.
  ON_Bitmap* const* bitmap = ReadModel.m_bitmap_table.At(index);
  return bitmap ? *bitmap : nullptr;
}

int Wyr3DM::ReadGetDimStyle(int index, ON_DimStyle& dimstyle) try {
  return CopyTableEntry(ReadModel.m_dimstyle_table, index, dimstyle, kInvalidDimStyleIndex);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }
int Wyr3DM::ReadGetFont(int index, ON_Font& font) try {
  return CopyTableEntry(ReadModel.m_font_table, index, font, kInvalidFontIndex);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }
int Wyr3DM::ReadGetGroup(int index, ON_Group& group) try {
  return CopyTableEntry(ReadModel.m_group_table, index, group, kInvalidGroupIndex);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }
int Wyr3DM::ReadGetLayer(int index, ON_Layer& layer) try {
  return CopyTableEntry(ReadModel.m_layer_table, index, layer, kInvalidLayerIndex);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }
int Wyr3DM::ReadGetMaterial(int index, ON_Material& material) try {
  return CopyTableEntry(ReadModel.m_material_table, index, material, kInvalidMaterialIndex);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }
int Wyr3DM::ReadGetInstanceDefinition(int index, ON_InstanceDefinition& idef) try {
  return CopyTableEntry(ReadModel.m_idef_table, index, idef, kInvalidIDefIndex);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// Failure is -1 here and not 0, because 0 is the index of the first definition.
int Wyr3DM::ReadGetInstanceDefinitionIndex(GUID uuid) try {
  return ReadModel.IDefIndex(ToUuid(uuid));
} catch (...) { return WyrAllocationFailed<Wyr3DM>(-1); }

int Wyr3DM::ReadGetInstanceDefinitionIndex(const wchar_t* name) { return ReadModel.IDefIndex(name); }

// Searches by UUID, then copies by index. An unknown UUID and a lookup that ran out of memory both
// arrive as a negative index, so both give 0 with the text about the ID.
int Wyr3DM::ReadGetInstanceDefinition(GUID uuid, ON_InstanceDefinition& idef) try {
  return CopyTableEntry(ReadModel.m_idef_table, ReadGetInstanceDefinitionIndex(uuid), idef, kInvalidIDefId);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// Works like the search by UUID, with the text about the name.
int Wyr3DM::ReadGetInstanceDefinition(const wchar_t* name, ON_InstanceDefinition& idef) try {
  return CopyTableEntry(ReadModel.m_idef_table, ReadGetInstanceDefinitionIndex(name), idef, kInvalidIDefName);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::ReadGetObjectTableSize() { return ReadModel.m_object_table.Count(); }

int Wyr3DM::ReadGetObjectIndex(GUID uuid) try {
  return ReadModel.ObjectIndex(ToUuid(uuid));
} catch (...) { return WyrAllocationFailed<Wyr3DM>(-1); }

// Lends the model's own object; the caller must not delete it. Null means an index outside the
// table or a record without an object.
const ON_Object* Wyr3DM::ReadGetObject(int index) {
  const ONX_Model_Object* record = ReadModel.m_object_table.At(index);
  return record ? record->m_object : nullptr;
}

// The attributes are a copy and stay usable after ReadEnd, unlike the pointer from ReadGetObject.
int Wyr3DM::ReadGetObjectAttributes(int index, ON_3dmObjectAttributes& attributes) try {
  const ONX_Model_Object* record = ReadModel.m_object_table.At(index);
  if (!record) {
    SetError("%s", kInvalidObjectIndex);
    return 0;
  }
  attributes = record->m_attributes;
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// An index outside the table gives an empty text and sets no index error, so loops can compare the
// name without a check first.
CString Wyr3DM::ReadGetObjectClassName(int index) try {
  return GetObjectClassName(ReadGetObject(index));
} catch (...) { return WyrAllocationFailed<Wyr3DM>(CString()); }

// ClassId is virtual and names the object's own class, not a base. A comparison with "ON_Mesh"
// therefore does not match a class derived from it, whereas ON_Mesh::Cast would.
CString Wyr3DM::GetObjectClassName(const ON_Object* object) try {
  const ON_ClassId* class_id = object ? object->ClassId() : nullptr;
  return class_id ? CString(class_id->ClassName()) : CString();
} catch (...) { return WyrAllocationFailed<Wyr3DM>(CString()); }
