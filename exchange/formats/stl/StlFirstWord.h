#pragma once
// The first word of an STL text line, which decides what the line is. Words are separated by white
// space and compared without regard to case.
#include <cstddef>
#include <cstdint>

enum class StlKeyword { Solid, EndSolid, Facet, Other };

// "solid"; "endsolid" or "end"; "facet"; anything else.
StlKeyword StlLineKeyword(const char* line, size_t length);

// Looks through a file's bytes, fed in pieces of any size, for a line whose first word is "facet"
// (which makes the file ASCII STL); LF, CR LF and CR alone end lines, and a UTF-8 byte order mark
// at the start is skipped. Constant memory, however long the lines are.
class StlFacetScanner {
 public:
  // True once a line starting with "facet" has been seen, in this piece or an earlier one.
  bool Feed(const uint8_t* data, size_t size);
  // Call at the end of the file: a last word without a line end counts as well.
  bool Finish();
  bool FoundFacet() const { return m_found; }

 private:
  enum class State { LineStart, InWord, RestOfLine };
  State m_state = State::LineStart;
  char m_word[6] = {};
  size_t m_wordLength = 0;
  size_t m_startBytes = 0;  // bytes of a byte order mark at the start skipped so far
  bool m_found = false;
};
