#pragma once
// Deletes the objects of an import run. The converters share objects freely: a curve can be
// registered under its entry, be a segment of a poly-curve and a member of a group, and a brep
// can hold a registered curve among its own. Every object reachable from the roots (through group
// members, the curves of curve-on-surface records, the loops of faces and poly-curve segments) is
// deleted exactly once; containers are first made to give up the parts that are deleted on their
// own.
#include <vector>

class ON_Object;

void ReleaseObjectGraph(const std::vector<ON_Object*>& roots);
