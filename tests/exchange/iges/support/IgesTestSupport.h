#pragma once
// Reading IGES texts in tests: through the reader alone, or through the whole import into a model.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OpenNurbsPrinters.h"
#include "ScratchDirectory.h"
#include "WyrDriver.h"
#include "WyrIGES.h"
#include "WyrIGESReader.h"
#include "opennurbs_extensions.h"
#include "opennurbs_textlog.h"

// Wide strings printed as text (ASCII; others as '?').
inline void PrintTo(const ON_wString& text, std::ostream* os) {
  *os << '"';
  for (const wchar_t* c = text.Array(); c && *c; ++c) *os << (*c < 128 ? static_cast<char>(*c) : '?');
  *os << '"';
}

namespace iges_test {

// A reader on a file holding text, with its messages collected.
class ReaderOnText {
 public:
  explicit ReaderOnText(const std::string& text) : m_textLog(m_log) {
    m_scratch.Write("test.igs", text);
    m_reader = std::make_unique<WyrIGESReader>(m_scratch.Path("test.igs").c_str(), &m_textLog);
  }
  // Header and data read; the data read only after a successful header read.
  bool Read() {
    m_headerResult = m_reader->ReadHeader();
    if (m_headerResult == 0) m_dataResult = m_reader->ReadData(nullptr);
    return m_headerResult == 0 && m_dataResult == 0;
  }
  WyrIGESReader& Reader() { return *m_reader; }
  std::string Log() const { return m_log.Array() ? m_log.Array() : ""; }
  int HeaderResult() const { return m_headerResult; }
  int DataResult() const { return m_dataResult; }

 private:
  ScratchDirectory m_scratch;
  ON_String m_log;
  ON_TextLog m_textLog;
  std::unique_ptr<WyrIGESReader> m_reader;
  int m_headerResult = -2;
  int m_dataResult = -2;
};

// The whole import of a text into a model.
struct Import {
  explicit Import(const std::string& text, ONX_Model* target = nullptr) : textLog(log) {
    scratch.Write("test.igs", text);
    ONX_Model& into = target ? *target : model;
    result = WyrIGES::ConvertIGESToModel(CString(scratch.Path("test.igs").c_str()), into, &textLog);
  }
  std::string Log() const { return log.Array() ? log.Array() : ""; }
  int ObjectCount() const { return model.m_object_table.Count(); }
  const ON_Object* Object(int i) const { return model.m_object_table[i].m_object; }
  const ON_3dmObjectAttributes& Attributes(int i) const { return model.m_object_table[i].m_attributes; }

  ScratchDirectory scratch;
  ON_String log;
  ON_TextLog textLog;
  ONX_Model model;
  int result = -1;
};

// Reading and converting a text, keeping the driver (and so the converted objects themselves) until
// the end of the test.
class Conversion {
 public:
  explicit Conversion(const std::string& text) : m_textLog(m_log) {
    m_scratch.Write("test.igs", text);
    m_reader = std::make_unique<WyrIGESReader>(m_scratch.Path("test.igs").c_str(), &m_textLog);
    m_driver = std::make_unique<WyrDriver>(m_reader.get());
    readResult = m_driver->Read();
    if (readResult == 0) convertResult = m_driver->Convert();
  }
  ~Conversion() { m_driver->ReleaseObjects(); }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // The object of the entity with this directory pointer (1, 3, 5, ...), or null.
  ON_Object* Object(int pointer) const { return m_driver->GetObject((pointer - 1) / 2); }
  template <class T>
  T* As(int pointer) const {
    return T::Cast(Object(pointer));
  }
  bool IsUsed(int pointer) const { return m_driver->IsUsed(Object(pointer)); }
  WyrDriver& Driver() { return *m_driver; }
  std::string Log() const { return m_log.Array() ? m_log.Array() : ""; }

  int readResult = -2;
  int convertResult = -2;

 private:
  ScratchDirectory m_scratch;
  ON_String m_log;
  ON_TextLog m_textLog;
  std::unique_ptr<WyrIGESReader> m_reader;
  std::unique_ptr<WyrDriver> m_driver;
};

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace iges_test
