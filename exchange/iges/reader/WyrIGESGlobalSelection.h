#pragma once
// The Global section of an IGES file: its 24 parameters, with defaults for those the file leaves
// out. Parameters after the 24th (files of later IGES versions) are not read.
#include <bitset>
#include <vector>

#include "gsCValue.h"

class WyrIGESGlobalSelection {
 public:
  static constexpr int kParameterCount = 24;

  WyrIGESGlobalSelection();
  virtual ~WyrIGESGlobalSelection();

  // Every parameter back to its default.
  void SetDefaults();
  // Reads the Global section text (its lines' columns 1-72, each followed by a line feed) over the
  // defaults. 0 on success, -1 when the text cannot be read. A string parameter whose Hollerith
  // count runs past its field (the counted characters hold a delimiter and the count does not end
  // at one) is read up to that delimiter and listed in OverrunStrings; the fields after it read as
  // written.
  int Parse(const char* text);
  // The parameter numbers (3 to 24) of the strings read up to a delimiter by the last Parse.
  const std::vector<int>& OverrunStrings() const { return m_overrunStrings; }
  // Whether the file gave G15 with some text (an empty or missing field keeps the default name).
  bool HasUnitsName() const;

  // Parameter n (1 to 24); null outside that range.
  const gsCValue* GetParameter(int n) const;
  // The kind each parameter is read as (gsCValue::kInteger, kReal or kString); 0 outside 1-24.
  static int ParameterKind(int n);

  const char* GetParameterDelimiter() const { return m_values[0].String(); }  // G1
  const char* GetRecordDelimiter() const { return m_values[1].String(); }     // G2
  const char* GetSystemId() const { return m_values[4].String(); }            // G5
  const char* GetPreprocessorVersion() const { return m_values[5].String(); }  // G6
  int GetUnitsFlag() const { return m_values[13].Integer(); }                 // G14
  const char* GetUnitsName() const { return m_values[14].String(); }          // G15
  double GetResolution() const { return m_values[18].Real(); }                // G19
  const char* GetAuthor() const { return m_values[20].String(); }             // G21
  const char* GetOrganization() const { return m_values[21].String(); }       // G22

  // The delimiters in force: the first characters of G1 and G2.
  char ParameterDelimiter() const { return GetParameterDelimiter()[0]; }
  char RecordDelimiter() const { return GetRecordDelimiter()[0]; }

 private:
  std::vector<gsCValue> m_values;
  std::bitset<kParameterCount> m_given;  // the parameters whose fields the file filled
  std::vector<int> m_overrunStrings;
};
