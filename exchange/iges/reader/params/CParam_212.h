#pragma once
// Parameters of an IGES general note (type 212): NS, then per text string its box, font, angles,
// flags, start point and the text.
#include <string>
#include <vector>

#include "CParam_.h"
#include "opennurbs_point.h"

struct IGESNoteString {
  double boxWidth = 0.0;
  double boxHeight = 0.0;
  int fontCode = 0;
  double slantAngle = 0.0;
  double rotationAngle = 0.0;
  int mirrorFlag = 0;
  int rotateInternalTextFlag = 0;
  ON_3dPoint start = ON_3dPoint(0.0, 0.0, 0.0);
  std::string text;  // as read, whatever its declared character count
};

class CParam_212 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  // The strings the record holds (at most NS).
  int StringCount() const { return static_cast<int>(m_strings.size()); }
  // String i, or null outside the list.
  const IGESNoteString* String(int i) const;

 private:
  std::vector<IGESNoteString> m_strings;
};
