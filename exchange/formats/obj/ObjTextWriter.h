#pragma once
// Buffered writing of OBJ and MTL text. Numbers are printed as printf's "%f" and "%d" print them in
// the "C" locale, whatever the process's locale. Internal.
#include <cstdint>
#include <string>

#include "WyrOutputFile.h"

class ObjTextWriter {
 public:
  // Opens the file for saving; IsOpen() tells whether that worked. The target is replaced only by
  // a successful Close.
  explicit ObjTextWriter(const char* path);
  ObjTextWriter(const ObjTextWriter&) = delete;
  ObjTextWriter& operator=(const ObjTextWriter&) = delete;

  bool IsOpen() const { return m_file.IsOpen(); }
  // A device or FIFO, written in place; otherwise the resolved folder the file is saved in.
  bool IsDirect() const { return m_file.IsDirect(); }
  const std::string& FolderPath() const { return m_file.FolderPath(); }
  // Why the file was not opened, when the target itself refused ("<path> is read-only").
  const std::string& Refusal() const { return m_file.Refusal(); }

  void Text(const char* text);
  void Text(const std::string& text) { m_buffer += text; }
  // A number with six decimals, as "%f".
  void Fixed(double value);
  void Integer(int64_t value);
  void Char(char c) { m_buffer += c; }

  // Writes what is buffered: true when a write failed so far.
  bool Failed();
  // Writes what is buffered and saves the file: true when every byte reached it.
  bool Close();
  // Saves two files that belong together, both or neither (WyrOutputFile::CommitTogether).
  static bool CloseTogether(ObjTextWriter& first, ObjTextWriter& second);

 private:
  void FlushWhenFull();
  void Flush();

  WyrOutputFile m_file;
  std::string m_buffer;
  bool m_failed = false;
};
