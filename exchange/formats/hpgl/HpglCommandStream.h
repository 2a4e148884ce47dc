#pragma once
// Reads the commands of an HP-GL plot one at a time, so that a plot of any size is read with the
// memory of one command. Internal to the library.
#include <cstdio>
#include <string>

class HpglCommandStream {
 public:
  explicit HpglCommandStream(FILE* file) : m_file(file) {}

  // The next command, trimmed of white space at both ends; false at the end of the file or after
  // a read error. A ";" ends a command, and so does a "P" once the command holds two characters
  // (the "P" starts the next one). Line ends are dropped, so a command may run over several lines;
  // blanks between commands are skipped. A label (LB) is text up to the label terminator (end of
  // text, character 3, unless DT chose another): its ";" and "P" characters are part of the text.
  // Text after the last end of a command is not a command.
  bool Next(std::string& command);
  bool ReadFailed() const { return m_readFailed; }

 private:
  // Reads the rest of a label into command, up to and without the terminator.
  bool ReadLabel(std::string& command);
  // A DT command just ended: its first character is the new terminator (none: end of text).
  void TakeTerminator(const std::string& command);
  // Removes white space at both ends; false when nothing is left.
  static bool Trimmed(std::string& command);

  FILE* m_file;
  char m_terminator = '\x03';
  bool m_readFailed = false;
};
