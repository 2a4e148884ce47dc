#pragma once
// The parameters of one IGES entity as read from its Parameter Data, typed and in file order.
// Each supported entity type has a block class (CParam_100 ... CParam_514) that reads its layout
// and exposes the parameters; the conversion behaviour reads them through the accessors. Blocks
// check no pointer and no value: that is the converters' work.
//
// Reading never fails on a short or malformed record: a field the record lacks reads as empty
// (0, 0.0 or ""). Counts from the file control how many groups follow, but no group is read once
// the record has ended, so gathered lists hold only what the record holds.
#include <cstddef>
#include <vector>

#include "gsCValue.h"

class ON_Object;
class WyrIGESBehavior;
class WyrIGESEntity;

class CParam_ {
 public:
  CParam_();
  CParam_(const CParam_&) = delete;
  CParam_& operator=(const CParam_&) = delete;
  virtual ~CParam_();

  // Hands the block to the behaviour's converter for its type; the converter's result.
  virtual ON_Object* Convert(WyrIGESBehavior* behavior) = 0;
  // Reads the block's parameters from text (the record after the type number). The base keeps
  // the text and delimiters for the reading and empties the value list; 0 unless a block says
  // otherwise.
  virtual int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter);

  void SetOwner(WyrIGESEntity* owner) { m_owner = owner; }
  WyrIGESEntity* GetOwner() const { return m_owner; }

  // Every value read, in reading order (counts included).
  int ValueCount() const { return static_cast<int>(m_values.size()); }
  // Value k as an integer, real or string; 0, 0.0 or "" for k outside the list.
  int IntegerValue(int k) const;
  double RealValue(int k) const;
  const char* StringValue(int k) const;

 protected:
  // Parse the next field into the working value, append a copy to the value list and return it.
  // A string stays valid until the next read.
  int ReadInteger();
  double ReadReal();
  const char* ReadString();
  // Reads count fields of one kind.
  void ReadIntegers(int count);
  void ReadReals(int count);
  // A pointer that follows only in forms other than 0 (the reference direction of the analytic
  // surfaces): the pointer read, or -1 for form 0.
  int ReadPointerUnlessFormZero();
  // The layout the conical and toroidal surfaces share: two pointers, two reals, then the
  // reference direction unless the form is 0. Returns that pointer (-1 for form 0).
  int ReadAxisFrameLayout();
  // The record has ended: every further field reads as empty.
  bool AtEnd() const { return m_cursor >= m_length; }
  // The directory form number of the owning entry (0 without owner).
  int OwnerForm() const;

 private:
  // Applies a parser's result: moves the cursor past the field or, when it ended the record (or
  // was malformed), to the end of the text. Appends the working value to the list.
  void Advance(int consumed);

  const char* m_text = nullptr;  // borrowed during ReadParameters only
  size_t m_length = 0;
  size_t m_cursor = 0;
  gsCValue m_value;
  char m_parameterDelimiter = ',';
  char m_recordDelimiter = ';';
  WyrIGESEntity* m_owner = nullptr;
  std::vector<gsCValue> m_values;
};
