#pragma once
// The text of IGES parameter records as the 2-D IGES reader reads it: splitting a record into its
// parameters, numbers with Fortran exponents, and Hollerith texts as UTF-8. Internal to the library.
#include <string>
#include <vector>

// Width of a record slot of the record store: the 80 columns of a line and a terminating NUL.
constexpr int kIGES2DSlotSize = 81;
// Columns 1-64 of a P line hold the parameter data.
constexpr int kIGES2DParameterColumns = 64;

struct IGES2DSplitResult {
  bool complete = false;   // the record ended with its ";" before the last P line ran out
  long long lines = 0;     // P lines read
};

// Splits the parameter record that starts on P line `first` (counted from 1) of `slots` (`count`
// slots of kIGES2DSlotSize bytes) into its parameters, in order; parameter 0 is the entity type.
// Columns 1-64 of the lines are read as one text that ends at the first ";" outside a Hollerith
// text. Parameters are separated by "," and trimmed of blanks; an empty parameter keeps its place
// (it reads as 0 or as an empty text). A Hollerith text (count, "H", that many characters) is one
// parameter whatever characters it holds, also across line ends; it is kept with its count and
// "H". `first` must lie within 1..count.
IGES2DSplitResult SplitIGES2DParameterRecord(const char* slots, int count, int first,
                                             std::vector<std::string>& parameters);

// The number of a parameter: the standard conversion in the "C" locale, after a Fortran
// double-precision exponent ("1.5D2") has been read as an ordinary one ("1.5E2").
double ParseIGES2DReal(const std::string& parameter);

// A parameter read as a count or pointer: truncated toward zero and kept within the range of int;
// a value that is not a number reads as 0.
int IGES2DValueToInt(double value);

// Text bytes of a drawing as UTF-8 with "$" and "~" turned into the degree sign. Bytes that are not
// valid UTF-8 are read as Latin-1 (the code page of the drawings' single-byte texts).
std::string IGES2DTextToUtf8(const std::string& bytes);
