#pragma once
// How an import turns the entities of a file into OpenNURBS objects: the format's behaviour
// converts one entity, gives its attributes and writes messages; the per-entity step that the
// driver runs is common to all formats.
class ON_Object;
class WyrDriver;
class WyrEntity;
class WyrEntityAttributes;

class WyrBehavior {
 public:
  WyrBehavior() = default;
  WyrBehavior(const WyrBehavior&) = delete;
  WyrBehavior& operator=(const WyrBehavior&) = delete;

  // The entity's object (converted at most once; later calls give the same object) and, through
  // index, the entity's directory index (-1 when unknown).
  virtual ON_Object* ConvertEntity(WyrEntity* entity, int* index) = 0;
  // Fills the colour, layer name and object name of the entity's object; false when it cannot.
  virtual bool GetAttributes(WyrEntity* entity, WyrEntityAttributes& attributes) = 0;
  virtual ~WyrBehavior();
  // Converts the entity for the driver and stores its attributes there. True when the entity
  // gave an object.
  virtual bool ProcessEntity(WyrDriver* driver, WyrEntity* entity);
  // One message: level 1 warning, 2 error.
  virtual void Message(int* level, const char* text) = 0;

  WyrDriver* GetDriver() const { return m_driver; }

 protected:
  WyrDriver* m_driver = nullptr;  // not owned; set by ProcessEntity
};
