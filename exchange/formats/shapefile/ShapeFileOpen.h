#pragma once
// The library's open step for shapefiles. Internal to the library.
#include <shapefil.h>

// Size of LastShapeOpenError: the longer of its two texts with its terminating zero.
constexpr int kShapeOpenErrorSize = 132;

// Why the calling thread's latest open of a shapefile found no main or index file; empty when it
// found both (its other failures go to the hooks' error function). Kept per thread, as the error
// texts are, and rewritten by every open.
extern thread_local char LastShapeOpenError[kShapeOpenErrorSize];

// shapelib's open (SHPOpenLL) with one difference: a main file (".shp", then ".SHP") or an index
// file (".shx", then ".SHX") that cannot be opened is reported in LastShapeOpenError, not through
// the hooks. The extension of path, if any, is replaced. access "rb+", "r+b" or "r+" opens for
// update, anything else read-only. Null hooks mean shapelib's default hooks.
SHPHandle OpenShapeFile(const char* path, const char* access, SAHooks* hooks);

// Copies LastShapeOpenError with its terminating zero into target (at least kShapeOpenErrorSize
// bytes); returns the number of bytes copied.
int GetLastShapeOpenError(char* target);
