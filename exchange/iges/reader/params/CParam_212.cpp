/*
 * Reads a general note as a list of text strings with their layout, which String then hands out by
 * index. ReadParameters rebuilds the list on each call, so pointers from String do not outlive the
 * next read.
 */
#include "CParam_212.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_212::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertGeneralNote(this); }

int CParam_212::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_strings.clear();
  const int ns = ReadInteger();
  // The end is tested between notes, so a record that stops inside a note still adds it.
  for (int i = 0; i < ns && !AtEnd(); ++i) {
    IGESNoteString note;
    ReadInteger();  // NC, the character count: the text is kept as read
    note.boxWidth = ReadReal();
    note.boxHeight = ReadReal();
    note.fontCode = ReadInteger();
    note.slantAngle = ReadReal();
    note.rotationAngle = ReadReal();
    note.mirrorFlag = ReadInteger();
    note.rotateInternalTextFlag = ReadInteger();
    // Separate locals keep the coordinates in record order, which constructor arguments would not
    // guarantee.
    const double x = ReadReal();
    const double y = ReadReal();
    const double z = ReadReal();
    note.start = ON_3dPoint(x, y, z);
    note.text = ReadString();
    m_strings.push_back(std::move(note));
  }
  return 0;
}

const IGESNoteString* CParam_212::String(int i) const {
  return i >= 0 && i < StringCount() ? &m_strings[static_cast<size_t>(i)] : nullptr;
}
