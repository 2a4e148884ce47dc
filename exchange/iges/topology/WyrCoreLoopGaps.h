#pragma once
// Gaps a writer leaves between the parameter curves of one boundary: ends that miss each other in
// (u, v) by more than the parameter tolerance although they meet on the surface. Whether two ends
// meet is judged in model space, against the file's precision and the boundary's size, never by a
// distance in parameter units (which says nothing of the distance on the surface).
#include "WyrCoreTypes.h"

class WyrCoreCurveStore;
class WyrCoreSeamInfo;

// The largest distance on the surface at which two ends of a boundary's curves still meet: twice
// the tolerance, or a thousandth of the boundary's size (the diagonal of the box of its 3-D curves,
// or of its parameter curves' images when it has no 3-D curves), whichever is larger.
double MeetingDistance(const ON_Surface& surface, const WyrCoreCurveList& plist, const WyrCoreCurveList& list3d,
                       double tolerance);

// Makes the ends of the parameter curves that are each other's nearest end in (u, v), farther
// apart than ptol and joined on the surface by a parameter line no longer than limit, meet at
// their middle. The curves so changed are replaced in plist (and in the seam record's lists) by
// copies that store keeps. Ends at a singularity are left alone (they meet at a pole), and so are
// ends on one side of a closed direction (the face joins them along the seam).
void CloseParameterGaps(const ON_Surface& surface, WyrCoreCurveList& plist, double ptol, double limit,
                        WyrCoreSeamInfo& seam, WyrCoreCurveStore& store);
