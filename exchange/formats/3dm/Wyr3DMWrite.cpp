// The write session: layers, objects and instance definitions collected in the write model, and
// the file written at the end.
#include <memory>

#include "Wyr3DM.h"
#include "Wyr3dmModelFile.h"
#include "Wyr3DMText.h"
#include "WyrAllocationFailure.h"
#include "WyrUtils.h"

using namespace wyr3dm;

namespace {

// Gives layers, instance definitions and definition members their identity.
ON_UUID NewUuid() {
  GUID guid;
  WyrUtils::CreateUUID(guid);
  return ToUuid(guid);
}

// Names are compared as the library's text, byte for byte: exact and case-sensitive.
template <class Table, class GetName>
int FirstIndexNamed(const Table& table, const CString& name, GetName get_name) {
  // Searches from the front and converts each name on the way. Of several equal names the first
  // one wins.
  for (int i = 0; i < table.Count(); i++)
    if (ToCString(get_name(table[i])) == name) return i;
  return -1;
}

int LayerIndexNamed(const ONX_Model& model, const CString& name) {
  return FirstIndexNamed(model.m_layer_table, name, [](const ON_Layer& layer) { return layer.m_name; });
}

// Appends without looking for a layer of the same name; WriteGetLayerIndex does that first.
int AppendLayer(ONX_Model& model, const CString& name, uint32_t color) {
  ON_Layer layer;
  layer.m_name = ToWide(name);
  layer.SetColor(ON_Color(color));
  // The count before appending is the new layer's position, and the layer stores the same number:
  // with two layers present the new one gets index 2.
  const int index = model.m_layer_table.Count();
  layer.SetLayerIndex(index);
  layer.m_layer_id = NewUuid();
  model.m_layer_table.Append(layer);
  return index;
}

}  // namespace

// Opens the one write session with an empty model. If a session is already open, it and its
// collected objects stay untouched.
int Wyr3DM::WriteStart() try {
  if (WriteActive == 1) {
    SetError("%s", kWriteActive);
    return 0;
  }
  WriteActive = 1;
  DestroyModel(WriteModel);
  return 1;
} catch (...) { AbandonWrite(); return WyrAllocationFailed<Wyr3DM>(); }

// A layer that already has this name is reused and keeps its own colour; color applies to a new
// layer.
int Wyr3DM::WriteLayer(const CString& name, const uint32_t& color, int& index) try {
  index = WriteGetLayerIndex(name, 1, color);
  return index >= 0 ? 1 : 0;  // -1: memory ran out
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// With create 0 a missing name gives -1 and no error text, so this can serve as a plain test.
int Wyr3DM::WriteGetLayerIndex(CString name, int create, uint32_t color) try {
  const int index = LayerIndexNamed(WriteModel, name);
  if (index >= 0 || create == 0) return index;
  return AppendLayer(WriteModel, name, color);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(-1); }

// An index outside the table gives 0, which is also the value of black; the error text tells the
// two apart.
uint32_t Wyr3DM::WriteGetLayerColor(int index) try {
  const ON_Layer* layer = WriteModel.m_layer_table.At(index);
  if (!layer) {
    SetError("%s", kInvalidLayerIndex);
    return 0;
  }
  return layer->Color().WindowsRGB();
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// Stores a duplicate, so the caller may change or delete the object right after the call. A null
// object, or one that cannot be duplicated, fails before a record is added.
int Wyr3DM::WriteObject(const ON_Object* object, const ON_3dmObjectAttributes* attributes) try {
  // The pointer owns the duplicate until the record takes it over, so it is freed if appending the
  // record throws.
  std::unique_ptr<ON_Object> duplicate(object ? object->DuplicateObject() : nullptr);
  if (!duplicate) {
    SetError("%s", kUnableToWriteObject);
    return 0;
  }
  ONX_Model_Object& record = WriteModel.m_object_table.AppendNew();
  record.m_object = duplicate.release();
  // Makes the model delete the duplicate when it is emptied.
  record.m_bDeleteObject = true;
  if (!attributes) return 1;
  record.m_attributes = *attributes;
  // A URL names the object's layer.
  if (record.m_attributes.m_url.IsNotEmpty()) {
    // The layer is created with colour 0 if it does not exist yet, and its index replaces the one
    // in the caller's attributes.
    const CString layer_name = ToCString(record.m_attributes.m_url);
    // Only the layer table can grow here: the record stays where it is.
    record.m_attributes.m_layer_index = WriteGetLayerIndex(layer_name, 1, 0);
    if (record.m_attributes.m_layer_index < 0) {
      // Memory ran out: the object is not kept without its layer.
      WriteModel.m_object_table.Remove();
      return 0;
    }
  }
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// Stores the caller's pointer without a copy, which spares large meshes a duplicate. The object
// must stay alive and unchanged until WriteEnd or AbandonWrite. A null object gets its error from
// WriteObject, and annotations of class ON_Annotation2 are duplicated there.
int Wyr3DM::WriteObjectAsIs(const ON_Object* object) try {
  if (!object || ON_Annotation2::Cast(object)) return WriteObject(object, nullptr);
  ONX_Model_Object& record = WriteModel.m_object_table.AppendNew();
  record.m_object = object;
  // Keeps the model from deleting an object that belongs to the caller.
  record.m_bDeleteObject = false;
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// A name already in the table gives 0 without an error text.
int Wyr3DM::WriteInstanceDefinition(const ON_InstanceDefinition& idef) try {
  if (WriteGetInstanceDefinitionIndex(ToCString(idef.m_name)) >= 0) return 0;
  // idef may be an element of the table, which appending can move: copy it first.
  ON_InstanceDefinition copy(idef);
  // The caller's UUID is replaced. References to the definition need the new one, which
  // WriteGetInstanceDefinition gives back.
  copy.SetUuid(NewUuid());
  WriteModel.m_idef_table.Append(copy);
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

void Wyr3DM::WriteGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& idefs) try {
  idefs = WriteModel.m_idef_table;
} catch (...) { WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::WriteGetInstanceDefinitionIndex(CString name) try {
  return FirstIndexNamed(WriteModel.m_idef_table, name, [](const ON_InstanceDefinition& idef) { return idef.m_name; });
} catch (...) { return WyrAllocationFailed<Wyr3DM>(-1); }

// The pointer leads into the table, so it must not be kept across a call that adds a definition.
ON_InstanceDefinition* Wyr3DM::WriteGetInstanceDefinition(int index) {
  ON_InstanceDefinition* idef = WriteModel.m_idef_table.At(index);
  if (!idef) SetError("%s", kInvalidIDefIndex);
  return idef;
}

int Wyr3DM::WriteGetInstanceDefinition(CString name, ON_InstanceDefinition& idef) try {
  // A name that is not found arrives as -1, for which At gives null; the result is 0 without an
  // error text.
  const ON_InstanceDefinition* found = WriteModel.m_idef_table.At(WriteGetInstanceDefinitionIndex(name));
  if (!found) return 0;
  idef = *found;
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// Writes the object as an ordinary record and lists its UUID in the definition; that UUID is the
// link between the two.
int Wyr3DM::WriteObjectToInstanceDefinition(int index, const ON_Object* object,
                                            const ON_3dmObjectAttributes* attributes) try {
  if (!WriteModel.m_idef_table.At(index)) {
    SetError("%s", kInvalidIDefIndex);
    return 0;
  }
  // A definition without a UUID takes no members: 0, without an error text.
  if (ON_UuidIsNil(WriteModel.m_idef_table[index].m_uuid)) return 0;
  // The member is named by its attributes' UUID, so there must be attributes.
  if (!attributes) {
    SetError("%s", kInvalidObjectAttributes);
    return 0;
  }
  ON_3dmObjectAttributes member_attributes(*attributes);
  // Marks the object as part of a definition, so it is not shown as an object of its own. The
  // change is made on a copy, so the caller's attributes stay as they are.
  member_attributes.SetMode(ON::idef_object);
  // A nil UUID would be replaced when the file is written, and the definition would lose its member.
  if (ON_UuidIsNil(member_attributes.m_uuid)) member_attributes.m_uuid = NewUuid();
  // The object goes first: if it cannot be written, the definition does not list a UUID that no
  // object has.
  if (!WriteObject(object, &member_attributes)) return 0;
  WriteModel.m_idef_table[index].m_object_uuid.Append(member_attributes.m_uuid);
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::WriteEnd(CString path, int version, ON_3dmProperties* properties) try {
  // Cleared before the writing, so a new session can start even if the file cannot be written.
  WriteActive = 0;
  if (properties) WriteModel.m_properties = *properties;
  // Fills in what the collected records lack, such as nil UUIDs, so it has to follow the last
  // object and come before the writing.
  WriteModel.Polish();
  const bool written = WriteModelFile(WriteModel, path.GetString(), version, "", nullptr);
  // The model is emptied whether or not the file was written; a failed write cannot be repeated
  // without collecting the objects again.
  DestroyModel(WriteModel);
  if (!written) {
    SetError("%s", kUnableToWriteFile);
    return 0;
  }
  return 1;
} catch (...) { AbandonWrite(); return WyrAllocationFailed<Wyr3DM>(); }
