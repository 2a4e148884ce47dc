#pragma once
// Runs an import's three stages (read, convert, store) and keeps what conversion produced: the
// objects by directory index, which of them other objects consumed, and their attributes.
//
// The objects belong to the import run: containers made by converters share them with this map,
// and the model receives duplicates. ReleaseObjects deletes each of them once when the run ends.
#include <map>
#include <vector>

#include "WyrEntityAttributes.h"
#include "opennurbs_defines.h"

class ON_Object;
class WyrONGroup;
class WyrONWriter;
class WyrReader;

class WyrDriver {
 public:
  explicit WyrDriver(WyrReader* reader);
  WyrDriver(const WyrDriver&) = delete;
  WyrDriver& operator=(const WyrDriver&) = delete;
  virtual ~WyrDriver();  // empties the maps; the objects are released by ReleaseObjects only

  // Reads the file's header and data (once). 0 success, -1 failure.
  int Read();
  // Converts every entity in directory order. 0 all converted, 1 some gave no object, -1 an entity
  // was missing.
  int Convert();
  // Writes the header and the objects through the writer. 0 success, -1 failure.
  int Store(WyrONWriter* writer);

  // Registering objects (conversion). AddObject refuses a null object and an index that has an
  // object already (error "Add existing object").
  bool AddObject(ON_Object* object, int index);
  ON_Object* GetObject(int index) const;
  // The object of the index is consumed by another: it reaches the model only inside that one.
  void MarkUsed(int index);
  // An object the import made that has no index of its own (it is released with the others).
  void KeepObject(ON_Object* object);
  // Puts the replacement in place of the index's object, with that object's attributes (null:
  // the index has no object any more). The object replaced is released with the others.
  void ReplaceObject(int index, ON_Object* replacement);
  WyrReader* GetReader() const { return m_reader; }
  double GetTolerance() const;  // the file's minimum resolution; 1e-6 without reader
  double GetRelativeTolerance() const { return 0.01; }

  // Attributes: merged into the object's record; a group passes them on to its members.
  void SetAttributes(int index, const WyrEntityAttributes& attributes);
  void SetAttributes(ON_Object* object, const WyrEntityAttributes& attributes);

  // Storing. A null object counts as used.
  bool IsUsed(const ON_Object* object) const;
  WyrEntityAttributes* GetAttributes(const ON_Object* object);
  // The objects in ascending directory index.
  const std::map<int, ON_Object*>& GetObjects() const { return m_objects; }
  ON::unit_system GetUnitSystem() const;
  const char* GetAuthor() const;
  const char* GetOrganization() const;
  const char* GetSystemId() const;
  const char* GetPreprocessorVersion() const;

  // Deletes every object of the run once (registered, kept, and those reachable from them) and
  // empties the maps.
  void ReleaseObjects();

 private:
  void Report(int level, const char* text) const;
  void PushDownAttributes(WyrONGroup* group, const WyrEntityAttributes& attributes);

  WyrReader* m_reader;
  std::map<int, ON_Object*> m_objects;
  std::map<const ON_Object*, bool> m_used;
  std::map<const ON_Object*, WyrEntityAttributes> m_attributes;
  std::vector<ON_Object*> m_kept;
  bool m_readDone = false;
};
