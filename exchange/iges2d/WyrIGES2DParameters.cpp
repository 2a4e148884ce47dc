// The 2-D IGES reader: parameter records and their texts.
#include <string>
#include <vector>

#include "IGES2DErrors.h"
#include "IGES2DRecordText.h"
#include "IGES2DValues.h"
#include "MessageBox.h"
#include "ParseFunctions.h"
#include "WyrIGES2D.h"

using namespace iges2d;

// Fetches a parameter record by its line number, counted from 1, and delivers it as texts or as
// real numbers. The other record readers here go through ReadParameterTexts, so the range check,
// the work charge and the error message sit in one place. Entry 0 of the texts is the entity type
// number, which the numeric forms drop.
int WyrIGES2D::ReadParameterTexts(long pointer, std::vector<std::string>& parameters) {
  parameters.clear();
  if (pointer < 1 || pointer > m_parameter_line_count) {
    SetError("%s", kFileHasErrors);
    return 0;
  }
  const IGES2DSplitResult split = SplitIGES2DParameterRecord(
      m_parameter_records.data(), m_parameter_line_count, static_cast<int>(pointer), parameters);
  if (!ChargeWork(split.lines + static_cast<long long>(parameters.size()))) return 0;
  if (!split.complete) {
    SetError("%s", kFileHasErrors);
    return 0;
  }
  return 1;
}

int WyrIGES2D::ReadParameters(long pointer, CStringArray& parameters) {
  parameters.RemoveAll();
  std::vector<std::string> texts;
  if (!ReadParameterTexts(pointer, texts)) return 0;
  for (const std::string& text : texts) parameters.Add(CString(text));
  return 1;
}

// Both arrays are filled in step from texts[1] on; m_given keeps a blank parameter apart from a
// written 0, so that a default can replace it.
int WyrIGES2D::ReadParameterValues(long pointer, IGES2DValues& values) {
  values.m_values.clear();
  values.m_given.clear();
  std::vector<std::string> texts;
  if (!ReadParameterTexts(pointer, texts)) return 0;
  values.m_values.reserve(texts.size());
  values.m_given.reserve(texts.size());
  for (size_t i = 1; i < texts.size(); ++i) {
    values.m_values.push_back(ParseIGES2DReal(texts[i]));
    values.m_given.push_back(!texts[i].empty());
  }
  return 1;
}

int WyrIGES2D::ReadParameterValues(long pointer, double* values, int n) {
  IGES2DValues record;
  if (!ReadParameterValues(pointer, record)) return 0;
  for (int i = 0; i < n; ++i) values[i] = record[i + 1];
  return 1;
}

// The target is emptied first, so a bad range leaves an empty string. No size is passed: the
// caller's buffer must hold the range and its terminator.
void WyrIGES2D::ExtractString(const char* source, char* target, int first, int last) {
  if (!target) return;
  target[0] = '\0';
  if (first < 0 || last < first) return;
  CopySubstring(source, static_cast<unsigned int>(first), static_cast<unsigned int>(last), target);
}

void WyrIGES2D::ProcessTextString(CString& text, unsigned int n) {
  const std::string& bytes = text.str();
  // Keeps the last n bytes, which drops a count prefix: 5HHELLO with n = 5 becomes HELLO. It is
  // cut before the conversion to UTF-8 because n counts the file's bytes.
  const std::string kept = n < bytes.size() ? bytes.substr(bytes.size() - n) : bytes;
  text = CString(IGES2DTextToUtf8(kept));
}

void WyrIGES2D::ShowParameters(const CStringArray& parameters) {
  CString text("Parameters :\n");
  for (int i = 0; i < parameters.GetSize(); ++i) {
    text += parameters[i];
    text += '\n';
  }
  AfxMessageBox(text, MB_OK);
}
