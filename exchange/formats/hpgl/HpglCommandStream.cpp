#include "HpglCommandStream.h"

namespace {

constexpr char kEndOfText = '\x03';

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool StartsWith(const std::string& text, const char* mnemonic) {
  return text.size() >= 2 && text[0] == mnemonic[0] && text[1] == mnemonic[1];
}

}  // namespace

bool HpglCommandStream::Next(std::string& command) {
  command.clear();
  int c;
  while ((c = getc_unlocked(m_file)) != EOF) {
    if (c == '\n' || c == '\r') continue;
    if (command.empty() && IsBlank(c)) continue;
    if (c == ';' || (c == 'P' && command.size() >= 2)) {
      if (c == 'P') ungetc(c, m_file);
      if (StartsWith(command, "DT")) TakeTerminator(command);
      if (Trimmed(command)) return true;
      continue;
    }
    command += static_cast<char>(c);
    if (command.size() == 2 && StartsWith(command, "LB")) return ReadLabel(command);
  }
  m_readFailed = std::ferror(m_file) != 0;
  return false;
}

bool HpglCommandStream::ReadLabel(std::string& command) {
  int c;
  while ((c = getc_unlocked(m_file)) != EOF) {
    if (c == m_terminator) return true;
    command += static_cast<char>(c);
  }
  // A label the file does not end is no command, as other text after the last end is not.
  m_readFailed = std::ferror(m_file) != 0;
  command.clear();
  return false;
}

void HpglCommandStream::TakeTerminator(const std::string& command) {
  m_terminator = command.size() > 2 ? command[2] : kEndOfText;
}

bool HpglCommandStream::Trimmed(std::string& command) {
  size_t end = command.size();
  while (end > 0 && IsBlank(static_cast<unsigned char>(command[end - 1]))) --end;
  command.resize(end);
  return !command.empty();
}
