#pragma once
// Number parsing and substring cutting shared by the text readers. Internal to the library.

// The standard conversion of text to double (like atof, always in the "C" locale): leading white
// space is skipped and the longest valid prefix converted; 0.0 when there is none or text is null.
// Fortran's exponent letter D (or d) counts as E where it stands inside a number: after a digit or
// a decimal point and before a digit or a sign and a digit ("1.0D+01" is 10).
double ParseDouble(const char* text);
// The same; *end receives the first character not converted (text itself when none was).
double ParseDouble(const char* text, const char** end);

// Copies the characters of source at positions first..last (inclusive, counted from 0) into
// target, cut at the end of source, and terminates target with a zero. An empty or null source,
// or first beyond the end of source or beyond last, gives an empty target. target must hold
// last - first + 2 characters.
void CopySubstring(const char* source, unsigned int first, unsigned int last, char* target);
