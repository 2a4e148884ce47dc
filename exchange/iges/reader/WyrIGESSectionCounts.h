#pragma once
// The lines read in each section of an IGES file, and how they compare with the counts its
// Terminate line declares: a file cut short, or missing a piece, has fewer lines than declared.
#include <string>
#include <vector>

class WyrIGESSectionCounts {
 public:
  struct Disagreement {
    char section;  // 'S', 'G', 'D' or 'P'
    int declared;  // the count of the Terminate line
    int read;      // the lines read
  };

  // One line of the section with this letter was read; other letters are not counted.
  void Count(char section);
  // The sections whose count in the Terminate line (columns 1-32: a section letter and a number in
  // seven columns for S, G, D and P) differs from the lines read. A field that does not hold its
  // section letter declares nothing.
  std::vector<Disagreement> Compare(const std::string& terminateLine) const;

 private:
  static int SectionIndex(char section);
  int m_lines[4] = {0, 0, 0, 0};
};
