/*
 * Tallies lines by section letter as they are read, then checks the tallies against the Terminate
 * line's eight-column fields.
 */
#include "WyrIGESSectionCounts.h"

#include <cstdlib>
#include <cstring>

namespace {

// This order is both the index into m_lines and the order of the Terminate line's fields.
constexpr char kSections[] = "SGDP";
constexpr size_t kFieldColumns = 8;  // the section letter and seven columns of its count

}  // namespace

int WyrIGESSectionCounts::SectionIndex(char section) {
  // For a zero letter strchr would find the terminating NUL and give index 4, past the end of
  // m_lines.
  const char* found = section ? std::strchr(kSections, section) : nullptr;
  return found ? static_cast<int>(found - kSections) : -1;
}

void WyrIGESSectionCounts::Count(char section) {
  const int index = SectionIndex(section);
  if (index >= 0) ++m_lines[index];
}

std::vector<WyrIGESSectionCounts::Disagreement> WyrIGESSectionCounts::Compare(const std::string& terminateLine) const {
  std::vector<Disagreement> disagreements;
  for (int i = 0; i < 4; ++i) {
    const size_t at = static_cast<size_t>(i) * kFieldColumns;
    if (terminateLine.size() <= at + 1 || terminateLine[at] != kSections[i]) continue;
    const std::string digits = terminateLine.substr(at + 1, kFieldColumns - 1);
    char* end = nullptr;
    const long declared = std::strtol(digits.c_str(), &end, 10);
    // A field without digits declares nothing, rather than zero lines.
    if (end == digits.c_str()) continue;
    if (declared != m_lines[i]) disagreements.push_back({kSections[i], static_cast<int>(declared), m_lines[i]});
  }
  return disagreements;
}
