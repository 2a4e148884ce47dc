#pragma once
// Puts what an import produced into the caller's ONX_Model: a revision, the file's authorship in
// the notes, units and tolerances, one layer per level used, and a duplicate of every object that
// no other object consumed, with its colour, layer and name. Groups become model groups.
#include <map>
#include <string>

class ON_Object;
class ONX_Model;
class WyrDriver;
class WyrEntityAttributes;
class WyrONGroup;

class WyrONWriter {
 public:
  explicit WyrONWriter(ONX_Model* model);  // the model stays the caller's
  WyrONWriter(const WyrONWriter&) = delete;
  WyrONWriter& operator=(const WyrONWriter&) = delete;
  virtual ~WyrONWriter();

  // All return 0 on success and -1 when the driver, the object or the model is missing.
  int WriteHeader(WyrDriver* driver);
  int WriteObjects();
  // Appends a duplicate of the object (a group: its members) to the model; a group index of 0 or
  // more adds it to that model group.
  int WriteObject(ON_Object* object, int groupIndex);
  // Writes the members into the model group groupIndex; a negative index makes a new model group
  // (none for a group without members).
  int WriteGroup(WyrONGroup* group, int groupIndex);

 private:
  void WriteProperties();
  void WriteSettings();
  void WriteLayers();
  // The model's index of the layer with this name, added when the model has none of the import.
  int LayerIndex(const std::string& name);
  void ApplyAttributes(const WyrEntityAttributes& attributes, int objectIndex);

  WyrDriver* m_driver = nullptr;
  ONX_Model* m_model;
  std::map<std::string, int> m_layers;
};
