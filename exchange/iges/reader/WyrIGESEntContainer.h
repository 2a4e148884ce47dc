#pragma once
// The directory entries of an IGES file in file order. Entries keep their addresses once added.
#include <deque>

#include "WyrIGESEntity.h"

class WyrIGESEntContainer {
 public:
  WyrIGESEntContainer();
  WyrIGESEntContainer(const WyrIGESEntContainer&) = delete;
  WyrIGESEntContainer& operator=(const WyrIGESEntContainer&) = delete;
  virtual ~WyrIGESEntContainer();

  // Reads one entry from its joined D lines and appends it. Always 0.
  int AddDirectoryEntry(const char* text, char recordDelimiter);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // The entry at a directory index, or null outside the directory.
  WyrIGESEntity* GetAt(int index);

  // Gives the entry at index the parameter block that text describes (the entity's Parameter
  // Data, starting with its type number). type receives the type number when it could be read.
  // Results: 0 the block was read; 2 the type has no block class (the entry keeps none); -1 the
  // index is outside the directory, the entry has a block already, the type number cannot be read
  // or the block could not be read.
  int ReadEntityParameters(const char* text, int index, char parameterDelimiter, char recordDelimiter, int* type);

 private:
  std::deque<WyrIGESEntity> m_entries;
};
