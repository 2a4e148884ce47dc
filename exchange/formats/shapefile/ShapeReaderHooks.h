#pragma once
// shapelib's file hooks for reading shapefiles: reads and seeks served from a buffer of the file's
// bytes (shapelib seeks to every record before reading it: with stdio that is a system call per
// record), and shapelib's messages kept for the caller. Internal to the library.
#include <shapefil.h>

// Fills hooks for reading: files open read-only (an access for writing or update is refused), a
// seek only moves the read position and a read outside the buffered bytes refills the buffer from
// there. Error keeps the message as the calling thread's LastShapeReaderMessage and writes it to
// the standard error stream, as shapelib's own hook does.
void SetupShapeReaderHooks(SAHooks* hooks);

// The latest message shapelib gave through those hooks on this thread; empty when none was given
// since ClearShapeReaderMessage.
const char* LastShapeReaderMessage();
void ClearShapeReaderMessage();
