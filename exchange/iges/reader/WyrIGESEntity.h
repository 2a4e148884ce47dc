#pragma once
// One directory entry of an IGES file (its two D lines) and the parameter block that its
// Parameter Data lines gave it.
#include <memory>
#include <vector>

#include "WyrEntity.h"
#include "gsCValue.h"

class CParam_;

class WyrIGESEntity : public WyrEntity {
 public:
  // The kept directory fields, in this order (IGES directory field numbers in brackets).
  enum Field {
    kEntityType = 0,      // [1]
    kParameterPointer,    // [2] sequence number of the entity's first P line
    kStructure,           // [3]
    kLineFont,            // [4]
    kLevel,               // [5]
    kView,                // [6]
    kTransformation,      // [7] directory pointer of a transformation matrix
    kLabelDisplay,        // [8]
    kBlankStatus,         // [9] status, digits 1-2
    kSubordinateSwitch,   // [9] digits 3-4
    kEntityUse,           // [9] digits 5-6
    kHierarchy,           // [9] digits 7-8
    kLineWeight,          // [12]
    kColor,               // [13]
    kParameterLineCount,  // [14]
    kForm,                // [15]
    kLabel,               // [18] eight characters
    kSubscript,           // [19]
    kFieldCount
  };

  // All integer fields 0, the label "DEFAULT", no parameter block.
  WyrIGESEntity();
  WyrIGESEntity(const WyrIGESEntity&) = delete;
  WyrIGESEntity& operator=(const WyrIGESEntity&) = delete;
  WyrIGESEntity(WyrIGESEntity&&) noexcept;
  WyrIGESEntity& operator=(WyrIGESEntity&&) noexcept;
  ~WyrIGESEntity() override;  // destroys the parameter block too

  // The reader's index for the entity's parameter pointer (its own index in a consistent file);
  // -1 when reader is not an IGES reader or does not know the pointer.
  int GetIndex(WyrReader* reader) override;

  // Reads the entry from its two D lines joined as a section text (each line's columns 1-72 and a
  // line feed, 146 characters). Missing characters read as blanks. Always 0.
  int Parse(const char* text, char recordDelimiter);

  const gsCValue& GetField(Field field) const { return m_fields[field]; }
  void SetField(Field field, const gsCValue& value) { m_fields[field] = value; }

  int GetEntityType() const { return m_fields[kEntityType].Integer(); }
  int GetParameterPointer() const { return m_fields[kParameterPointer].Integer(); }
  int GetLevel() const { return m_fields[kLevel].Integer(); }
  // The transformation matrix pointer as a directory index; -1 when the field is 0 or negative.
  int GetTransformationIndex() const;
  int GetColor() const { return m_fields[kColor].Integer(); }
  int GetForm() const { return m_fields[kForm].Integer(); }
  const char* GetLabel() const { return m_fields[kLabel].String(); }

  bool HasParameters() const { return m_parameters != nullptr; }
  CParam_* GetParameters() const { return m_parameters.get(); }
  // Attaches the block; the entry owns it from then on.
  void SetParameters(std::unique_ptr<CParam_> parameters);

 private:
  std::vector<gsCValue> m_fields;
  std::unique_ptr<CParam_> m_parameters;
};

// The directory index that a directory pointer designates: (pointer - 1) / 2, truncated toward
// zero (so 0 designates index 0 and -1 designates index -1). Whether the index exists is for the
// caller to check.
int DirectoryIndexFromPointer(int pointer);
