#pragma once
// Filling in record templates fast: the mesh writer formats millions of records, most of the time
// going to the numbers. Internal.
#include <cstdarg>
#include <string>

// Appends format filled in with args exactly as printf would in the "C" locale, whatever the
// process's locale. The template may hold only the conversions %d (int), %f (double) and %s.
void AppendRecordText(std::string& out, const char* format, va_list args);
