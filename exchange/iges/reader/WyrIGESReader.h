#pragma once
// Reads an IGES file in the fixed 80-column ASCII form: the Global parameters, one directory
// entry per entity and, for each entry, the parameter block that its Parameter Data describes.
// It interprets no geometry. Messages go through its own conversion behaviour to the log.
#include <map>
#include <memory>
#include <string>

#include "WyrIGESEntContainer.h"
#include "WyrIGESGlobalSelection.h"
#include "WyrIGESSectionCounts.h"
#include "WyrReader.h"

class ON_TextLog;
class WyrLineReader;

class WyrIGESReader : public WyrReader {
 public:
  // Opens the file; log (may be null) receives the messages of the reader and of its behaviour.
  WyrIGESReader(const char* path, ON_TextLog* log);
  ~WyrIGESReader() override;

  // Reads the Start (optional), Global and Directory Entry sections; the first Parameter Data
  // line is then the current line.
  int ReadHeader() override;
  double GetTolerance() override { return m_global.GetResolution(); }
  int GetUnits() override;
  const char* GetAuthor() override { return m_global.GetAuthor(); }
  const char* GetOrganization() override { return m_global.GetOrganization(); }
  const char* GetSystemId() override { return m_global.GetSystemId(); }
  const char* GetPreprocessorVersion() override { return m_global.GetPreprocessorVersion(); }
  // Reads the Parameter Data section (the driver is not used), then checks the Terminate line.
  int ReadData(WyrDriver* driver) override;
  int GetEntityCount() override { return m_entities.GetCount(); }
  WyrEntity* GetEntity(int* index) override;

  // The directory index of the entity whose Parameter Data starts on the P line with this sequence
  // number; -1 when no entity's data started there.
  int FindEntityIndex(int sequenceNumber) const;

  // The data read, but the file is not whole: its Terminate line is missing, or it declares more
  // Directory or Parameter Data lines than the file has. What was read is still usable.
  bool HasFileErrors() const { return m_hasFileErrors; }

  const WyrIGESGlobalSelection& GetGlobal() const { return m_global; }
  WyrIGESEntity* GetIGESEntity(int index) { return m_entities.GetAt(index); }

 protected:
  // Section letters; ReadSection returns one of them, 0 for a line without one, or kFailed.
  static constexpr int kFailed = -1;
  static constexpr int kInchFlag = 1;
  int ReadSection();
  // Gives the entity whose first P line has this sequence number and whose lines name this
  // directory pointer the block its text describes. The result of ReadEntityParameters.
  int ParseParameterEntry(const std::string& text, int sequenceNumber, int directoryPointer);

 private:
  bool NextLine();
  // Counts the current line in its section and reads the next.
  void Advance();
  char SectionLetter() const;
  void AppendLine();
  int ReadGlobalSection();
  // Warns of what reading the Global section had to assume.
  void ReportGlobalRepairs();
  static int UnitsFlagFromName(const char* name);
  bool HasUnknownUnits() const;
  int ReadDirectorySection();
  int ReadParameterSection();
  void CheckTerminateLine();
  void Report(int level, const char* text);

  WyrIGESGlobalSelection m_global;
  WyrIGESEntContainer m_entities;
  std::unique_ptr<WyrLineReader> m_lines;
  std::string m_line;         // the current line: at most 80 columns, empty at the end of the file
  std::string m_longLine;     // a line of more than 80 columns, cut into 80-column lines
  size_t m_longLineNext = 0;  // where its next 80 columns begin
  std::string m_section;      // the current section text
  std::map<int, int> m_entityBySequence;
  WyrIGESSectionCounts m_lineCounts;
  bool m_hasFileErrors = false;
};
