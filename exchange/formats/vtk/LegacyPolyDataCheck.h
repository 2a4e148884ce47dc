#pragma once
// Checks a legacy VTK polygon-data file before VTK's reader sees it. That reader allocates what the
// file's counts say before it reads the data, and hands cell lists on unchecked: a few hundred bytes
// can make it take gigabytes, or build cells that point outside their lists.
//
// The check walks the file as the reader would: header, DATASET POLYDATA, then the field data,
// points and cell sections, up to the point and cell attributes, which the converter does not use.
// Every count must be matched by that many values in the file (binary blocks by their exact size,
// ASCII values by their words, each of which must read as a value of its type). The cell lists
// themselves are checked after the reader has read them (CheckedPolyDataReader). Internal.
#include <cstdint>

#include "LegacyPieceStream.h"

// Plans what VTK's reader is given of the file open as fd (size bytes long): the header, the points
// and the polygons, in their own order and encoding, as texts of our own around byte ranges of the
// file; field data, metadata, the other cell kinds and the attributes are left out. False when the
// file is not legacy polygon data or does not pass the check.
bool PlanLegacyPolyData(int fd, uint64_t size, LegacyStreamPlan& plan);
