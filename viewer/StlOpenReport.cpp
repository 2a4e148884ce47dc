#include "StlOpenReport.h"

namespace {

const char* const kNoFacets = "STL file holds no facets";
const char* const kNoValidFacets = "STL file holds no valid facets";
const char* const kCutShort = "STL file is cut short: it holds %lld of the %lld facets its header gives";

}  // namespace

StlOpenReport ReportStlOpen(const WyrSTLFacetCounts& counts, int meshCount) {
  StlOpenReport report;
  report.opens = meshCount > 0;
  if (counts.binary && counts.read < counts.inHeader) {
    report.whole = false;
    report.message.Format(kCutShort, counts.read, counts.inHeader);
  } else if (!report.opens) {
    report.message = counts.read == 0 ? kNoFacets : kNoValidFacets;
  }
  return report;
}
