#include "HpglCommandStream.h"

#include <cstring>

namespace {

constexpr char kEndOfText = '\x03';
constexpr int kEscape = 27;

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
char Upper(int c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

bool IsMnemonic(const std::string& command, const char* mnemonic) {
  return command.size() >= 2 && command[0] == mnemonic[0] && command[1] == mnemonic[1];
}

}  // namespace

bool HpglCommandStream::Next(std::string& command) {
  command.clear();
  int c;
  while ((c = Get()) != EOF) {
    if (c == kEscape) {
      SkipEscapeSequence();
      continue;
    }
    if (c == '@') {  // a job-language line ("@PJL ...") of a printer's plot
      SkipLine();
      continue;
    }
    if (!IsLetter(c)) continue;
    int second = Get();
    while (IsLineEnd(second)) second = Get();
    if (!IsLetter(second)) {  // a single letter is no command
      PutBack(second);
      continue;
    }
    command += Upper(c);
    command += Upper(second);
    if (!ReadTextParameters(command)) ReadParameters(command);
    if (command.empty()) break;
    return true;
  }
  m_readFailed = std::ferror(m_file) != 0;
  return false;
}

void HpglCommandStream::PutBack(int c) {
  if (c != EOF) ungetc(c, m_file);
}

void HpglCommandStream::ReadParameters(std::string& command) {
  int c;
  while ((c = Get()) != EOF && c != ';') {
    if (IsLetter(c) || c == kEscape) {
      PutBack(c);
      break;
    }
    if (IsLineEnd(c)) continue;
    command += static_cast<char>(c);
    if (c == '"') ReadQuoted(command);
  }
  TrimEnd(command);
}

void HpglCommandStream::ReadQuoted(std::string& command) {
  int c;
  while ((c = Get()) != EOF) {
    command += static_cast<char>(c);
    if (c == '"') return;
  }
}

bool HpglCommandStream::ReadTextParameters(std::string& command) {
  if (IsMnemonic(command, "LB") || IsMnemonic(command, "BL")) {
    if (!ReadLabel(command)) command.clear();
  } else if (IsMnemonic(command, "CO") || IsMnemonic(command, "PE")) {
    ReadUpToSemicolon(command);
  } else if (IsMnemonic(command, "SM")) {
    ReadSymbol(command);
  } else if (IsMnemonic(command, "DT")) {
    ReadTerminator(command);
  } else {
    return false;
  }
  return true;
}

bool HpglCommandStream::ReadLabel(std::string& command) {
  int c;
  while ((c = Get()) != EOF) {
    if (c == m_terminator) return true;
    command += static_cast<char>(c);
  }
  // A label the file does not end is no command, as a plotter waits for the rest of it.
  return false;
}

void HpglCommandStream::ReadUpToSemicolon(std::string& command) {
  int c;
  while ((c = Get()) != EOF && c != ';') {
    command += static_cast<char>(c);
    if (c == '"') ReadQuoted(command);
  }
  TrimEnd(command);
}

void HpglCommandStream::ReadSymbol(std::string& command) {
  // The first printable character after blanks; a ";" or a line end instead turns symbols off.
  int c = Get();
  while (c == ' ' || c == '\t' || c == '\n') c = Get();
  if (c > ' ' && c <= '~' && c != ';') command += static_cast<char>(c);
  else if (c != ';') PutBack(c);
  ReadParameters(command);
}

void HpglCommandStream::ReadTerminator(std::string& command) {
  // The character right after DT is the new label terminator; DT alone restores end of text.
  const int c = Get();
  if (c == ';' || c == EOF) {
    m_terminator = kEndOfText;
    return;
  }
  m_terminator = static_cast<char>(c);
  command += static_cast<char>(c);
  ReadParameters(command);  // the mode (whether the terminator is printed) does not matter here
}

void HpglCommandStream::SkipEscapeSequence() {
  int c = Get();
  if (c == '.') {
    // The plotter's device-control sequences: those with parameters end with ":".
    c = Get();
    if (c != EOF && std::strchr("@HIMNPQST", c))
      while ((c = Get()) != EOF && c != ':') {
      }
    return;
  }
  if (c < '!' || c > '/') return;  // a two-character sequence (such as the reset, escape E)
  // A printer-language sequence: values and lower-case letters, ended by an upper-case letter.
  while ((c = Get()) != EOF) {
    if (c >= '@' && c <= '^') return;
    if (!((c >= '`' && c <= '~') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) {
      PutBack(c);
      return;
    }
  }
}

void HpglCommandStream::SkipLine() {
  int c;
  while ((c = Get()) != EOF && !IsLineEnd(c)) {
  }
}

void HpglCommandStream::TrimEnd(std::string& command) {
  size_t end = command.size();
  while (end > 2 && IsBlank(static_cast<unsigned char>(command[end - 1]))) --end;
  command.resize(end);
}
