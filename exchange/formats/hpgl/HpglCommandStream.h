#pragma once
// Reads the commands of an HP-GL plot one at a time, so that a plot of any size is read with the
// memory of one command. Internal to the library.
#include <cstdio>
#include <string>

class HpglCommandStream {
 public:
  explicit HpglCommandStream(FILE* file) : m_file(file) {}

  // The next command: its two-letter mnemonic in upper case (plotters take either case) followed
  // by its parameters, trimmed of white space at the end; false at the end of the file or after a
  // read error. Parameters end at the next letter, at a ";" or at the end of the file, so commands
  // need no separator ("PU0,0PD10,0") and the last one needs no ";". Line ends are dropped, so a
  // list of coordinates may run over several lines. Characters between commands that cannot start
  // one (separators, stray numbers, a single letter) are skipped, and so are escape sequences and
  // job-language lines. Text parameters are kept whole: a label (LB, BL) up to the label
  // terminator (end of text, character 3, unless DT chose another; a label the file does not end
  // is no command), a comment (CO) and an encoded polyline (PE) up to their ";", the symbol of SM,
  // the terminator of DT and any text in double quotes.
  bool Next(std::string& command);
  bool ReadFailed() const { return m_readFailed; }

 private:
  int Get() { return getc_unlocked(m_file); }
  void PutBack(int c);
  // The ordinary parameters after a mnemonic: up to a ";", a letter or an escape character.
  void ReadParameters(std::string& command);
  // Appends a double-quoted text, whose opening quote was just read, through its closing quote.
  void ReadQuoted(std::string& command);
  // The parameters of the mnemonics whose parameters are text; false when the command is not one
  // of them. A label the file does not end clears the command.
  bool ReadTextParameters(std::string& command);
  bool ReadLabel(std::string& command);
  void ReadUpToSemicolon(std::string& command);
  void ReadSymbol(std::string& command);
  void ReadTerminator(std::string& command);
  // Skips the rest of an escape sequence whose escape character was just read.
  void SkipEscapeSequence();
  void SkipLine();
  // Removes white space at the end.
  static void TrimEnd(std::string& command);

  FILE* m_file;
  char m_terminator = '\x03';
  bool m_readFailed = false;
};
