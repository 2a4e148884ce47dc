#pragma once
// Builds IGES files in the fixed 80-column form for tests: Start and Global sections, directory
// entries with the fields a test sets, and each entity's Parameter Data split over P lines.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

struct IgesDirectory {
  int form = 0;
  int level = 0;
  int color = 0;
  int transformation = 0;  // directory pointer of a 124 entity
  std::string label;       // at most 8 characters
  int structure = 0;
  int lineFont = 0;
  int view = 0;
  int status = 0;  // the eight digits of field 9 as a number
};

class IgesTestFile {
 public:
  // The Global parameters as they are written between the lines' columns 1-72; the default is a
  // typical file's.
  void SetGlobal(const std::string& global) { m_global = global; }
  void SetStart(const std::string& start) { m_start = start; }
  // Adds an entity; parameters is its Parameter Data after the type number (with the record
  // delimiter), e.g. "1.,2.,3.;". Returns its directory pointer (1, 3, 5, ...).
  int Add(int type, const std::string& parameters, const IgesDirectory& directory = IgesDirectory()) {
    m_entities.push_back({type, parameters, directory});
    return static_cast<int>(2 * m_entities.size() - 1);
  }
  // The pointer the next entity will get.
  int NextPointer() const { return static_cast<int>(2 * m_entities.size() + 1); }

  // The file text; lineEnd separates the lines ("" for records without line ends).
  std::string Text(const std::string& lineEnd = "\n", bool withStart = true, bool withTerminate = true) const {
    std::string text;
    int s = 0, g = 0, d = 0, p = 0;
    if (withStart) text += Line(m_start, 'S', ++s, lineEnd);
    for (size_t i = 0; i < m_global.size() || i == 0; i += 72) text += Line(m_global.substr(i, 72), 'G', ++g, lineEnd);
    std::vector<std::string> parameterLines;
    std::vector<int> firstLine;
    for (size_t e = 0; e < m_entities.size(); ++e) {
      const Entity& entity = m_entities[e];
      firstLine.push_back(static_cast<int>(parameterLines.size()) + 1);
      const std::string data = std::to_string(entity.type) + "," + entity.parameters;
      for (const std::string& chunk : Split(data, 64)) {
        char line[96];
        std::snprintf(line, sizeof line, "%-64s%8d", chunk.c_str(), static_cast<int>(2 * e + 1));
        parameterLines.push_back(line);
      }
    }
    for (size_t e = 0; e < m_entities.size(); ++e) {
      const Entity& entity = m_entities[e];
      const IgesDirectory& dir = entity.directory;
      const int lineCount = static_cast<int>(Split(std::to_string(entity.type) + "," + entity.parameters, 64).size());
      char line1[96], line2[96];
      std::snprintf(line1, sizeof line1, "%8d%8d%8d%8d%8d%8d%8d%8d%08d", entity.type, firstLine[e], dir.structure,
                    dir.lineFont, dir.level, dir.view, dir.transformation, 0, dir.status);
      std::snprintf(line2, sizeof line2, "%8d%8d%8d%8d%8d%8s%8s%-8.8s%8d", entity.type, 0, dir.color, lineCount, dir.form,
                    "", "", dir.label.c_str(), 0);
      text += Line(line1, 'D', ++d, lineEnd);
      text += Line(line2, 'D', ++d, lineEnd);
    }
    for (const std::string& line : parameterLines) text += Line(line, 'P', ++p, lineEnd);
    if (withTerminate) {
      char counts[80];
      std::snprintf(counts, sizeof counts, "S%07dG%07dD%07dP%07d", s, g, d, p);
      text += Line(counts, 'T', 1, lineEnd);
    }
    return text;
  }

  static std::string Line(const std::string& columns, char section, int sequence, const std::string& lineEnd) {
    char line[96];
    std::snprintf(line, sizeof line, "%-72.72s%c%7d", columns.c_str(), section, sequence);
    return line + lineEnd;
  }

 private:
  // Cuts the data into pieces of at most width characters, after a delimiter where one is near.
  static std::vector<std::string> Split(const std::string& data, size_t width) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    while (begin < data.size()) {
      size_t end = std::min(data.size(), begin + width);
      if (end < data.size()) {
        const size_t cut = data.find_last_of(",;", end - 1);
        if (cut != std::string::npos && cut >= begin && cut + 1 - begin > width / 2) end = cut + 1;
      }
      pieces.push_back(data.substr(begin, end - begin));
      begin = end;
    }
    if (pieces.empty()) pieces.push_back("");
    return pieces;
  }

  struct Entity {
    int type;
    std::string parameters;
    IgesDirectory directory;
  };
  std::string m_start = "Test file";
  std::string m_global =
      "1H,,1H;,4HTEST,8Htest.igs,6HTester,3H1.0,32,38,6,308,15,4HTEST,1.0,2,2HMM,1,0.1,"
      "13H20240101.1200,0.001,100.0,6HAuthor,3HOrg,11,0;";
  std::vector<Entity> m_entities;
};
