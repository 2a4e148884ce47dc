#pragma once
// The file side of an import: an open file, the conversion behaviour that receives its messages,
// and the operations the driver and the behaviour use, whatever the format.
#include <cstdio>
#include <memory>

class WyrBehavior;
class WyrDriver;
class WyrEntity;

class WyrReader {
 public:
  // Opens path for reading; the reader owns behavior from then on. A file that cannot be opened
  // is reported by ReadHeader.
  WyrReader(const char* path, WyrBehavior* behavior);
  WyrReader(const WyrReader&) = delete;
  WyrReader& operator=(const WyrReader&) = delete;
  virtual ~WyrReader();  // closes the file and destroys the behaviour

  // 0 success, -1 failure.
  virtual int ReadHeader() = 0;
  virtual double GetTolerance() = 0;
  virtual int GetUnits() = 0;  // an IGES units flag
  virtual const char* GetAuthor() = 0;
  virtual const char* GetOrganization() = 0;
  virtual const char* GetSystemId() = 0;
  virtual const char* GetPreprocessorVersion() = 0;
  // 0 success, -1 failure; called once, after ReadHeader.
  virtual int ReadData(WyrDriver* driver) = 0;
  virtual int GetEntityCount() = 0;
  // The entity at the directory index, or null outside the directory.
  virtual WyrEntity* GetEntity(int* index) = 0;

  // Passes a message (level 1 warning, 2 error) to the behaviour; nothing without behaviour or text.
  void Message(int* level, const char* text);
  // The file is open and there is a behaviour.
  bool IsReady() const { return m_file != nullptr && m_behavior != nullptr; }
  WyrBehavior* GetBehavior() const { return m_behavior.get(); }
  // The entity's index for this reader; -1 for a null entity.
  int GetEntityIndex(WyrEntity* entity);

 protected:
  FILE* GetFile() const { return m_file; }

 private:
  std::unique_ptr<WyrBehavior> m_behavior;
  FILE* m_file = nullptr;
};
