#pragma once
// Reads the 80-column records of an IGES file for the 2-D IGES reader: one record a line, or, in a
// line that holds several records without line ends between them (a file written as fixed
// records), one record per 80 columns. Internal to the library.
#include <cstddef>
#include <cstdio>

#include "WyrLineReader.h"

class IGES2DRecordReader {
 public:
  // Lines end with LF, CR LF or CR; a CR inside a record of a file with LFs is data.
  explicit IGES2DRecordReader(FILE* file) : m_lines(file) {}

  // The next record: a whole line, or 80 columns of a line of records (the last piece may be
  // shorter). Not zero-terminated; valid until the next call. False at the end of the file or
  // after a read error.
  bool Next(const char*& record, size_t& length);
  bool ReadFailed() const { return m_lines.ReadFailed(); }

 private:
  WyrLineReader m_lines;
  const char* m_line = nullptr;  // a line of records being cut
  size_t m_length = 0;
  size_t m_next = 0;  // where its next record starts
};
