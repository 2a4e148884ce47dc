#pragma once
// An entity of a file as the import's driver and conversion behaviour see it, whatever the format.
class WyrReader;

class WyrEntity {
 public:
  WyrEntity() = default;
  WyrEntity(const WyrEntity&) = default;
  WyrEntity& operator=(const WyrEntity&) = default;
  virtual ~WyrEntity();

  // The entity's index in the reader's directory, or -1 when the reader does not know it.
  virtual int GetIndex(WyrReader* reader) = 0;
};
