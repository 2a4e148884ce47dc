#pragma once
// Builds the text of small IGES files for the 2-D reader's tests: Start, Global, Directory,
// Parameter and Terminate sections in 80-column records.
#include <cstdio>
#include <string>
#include <vector>

namespace iges2d_test {

struct IgesEntity {
  int type = 0;
  // The parameters after the type, without the closing ";" (added by the builder).
  std::string parameters;
  int form = 0;
  int level = 0;
  int color = 0;
  std::string status = "00000000";
  int matrix = 0;  // directory pointer of a transformation matrix entity, 0 for none
};

class IgesDrawing {
 public:
  // Adds an entity and returns its directory pointer (1, 3, 5 ...).
  int Add(const IgesEntity& entity) {
    m_entities.push_back(entity);
    return static_cast<int>(2 * m_entities.size() - 1);
  }
  // Shorthands.
  int Add(int type, const std::string& parameters, int form = 0) {
    IgesEntity e;
    e.type = type;
    e.parameters = parameters;
    e.form = form;
    return Add(e);
  }

  // The whole file; line ends as given.
  std::string Text(const std::string& line_end = "\n") const {
    std::vector<std::string> start = {"2-D reader test drawing"};
    std::vector<std::string> global = {
        "1H,,1H;,4HTEST,8Htest.igs,4HTEST,4H1.00,32,38,6,308,15,4HTEST,1.,2,2HMM,1,1.,",
        "1,1.,15H20250101.120000,1.E-06,1000.,6HTESTER,4HTEST,11,0,",
        "15H20250101.120000;"};
    std::vector<std::string> directory, parameter;
    for (size_t i = 0; i < m_entities.size(); ++i) {
      const IgesEntity& e = m_entities[i];
      const int de = static_cast<int>(2 * i + 1);
      const std::vector<std::string> lines = ParameterLines(std::to_string(e.type) + "," + e.parameters + ";");
      const int first_p = static_cast<int>(parameter.size()) + 1;
      for (const std::string& data : lines) parameter.push_back(Pad(data, 64) + " " + Right(std::to_string(de), 7));
      directory.push_back(Field(e.type) + Field(first_p) + Field(0) + Field(0) + Field(e.level) + Field(0) +
                          Field(e.matrix) + Field(0) + Pad(e.status, 8));
      directory.push_back(Field(e.type) + Field(0) + Field(e.color) + Field(static_cast<int>(lines.size())) +
                          Field(e.form) + Pad("", 16) + Pad("", 8) + Field(0));
    }
    std::string text;
    auto section = [&](const std::vector<std::string>& lines, char letter) {
      for (size_t i = 0; i < lines.size(); ++i)
        text += Pad(lines[i], 72) + letter + Right(std::to_string(i + 1), 7) + line_end;
    };
    section(start, 'S');
    section(global, 'G');
    section(directory, 'D');
    section(parameter, 'P');
    char terminate[80];
    std::snprintf(terminate, sizeof terminate, "S%7zuG%7zuD%7zuP%7zu", start.size(), global.size(), directory.size(),
                  parameter.size());
    text += Pad(terminate, 72) + "T" + Right("1", 7) + line_end;
    return text;
  }

  // Splits a record into lines of at most 64 columns, breaking after delimiters where it can.
  static std::vector<std::string> ParameterLines(const std::string& record) {
    std::vector<std::string> lines;
    std::string rest = record;
    while (rest.size() > 64) {
      size_t cut = rest.find_last_of(",;", 63);
      cut = (cut == std::string::npos) ? 64 : cut + 1;
      lines.push_back(rest.substr(0, cut));
      rest = rest.substr(cut);
    }
    lines.push_back(rest);
    return lines;
  }

  static std::string Pad(const std::string& text, size_t width) {
    return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
  }
  static std::string Right(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
  }
  static std::string Field(int value) { return Right(std::to_string(value), 8); }

 private:
  std::vector<IgesEntity> m_entities;
};

}  // namespace iges2d_test
