#pragma once
// Numbers of ASCII STL facets: the vertex lines read and the facet text written. Independent of the
// process's locale: the decimal point is always ".".
#include <cstddef>

// Reads a vertex line, a word and three numbers ("vertex 1 2.5 -3e2"), the way scanf's "%s %f %f %f"
// reads it: numbers in single precision, reading stops at the first text that is no number, and the
// coordinates not read are 0. An exponent may also be marked with D, as Fortran writes it
// ("1.5D+02"). line[length] must be a zero byte. Returns how many numbers were read.
int ParseStlVertexLine(const char* line, size_t length, float xyz[3]);

// Room StlFacetText needs.
constexpr size_t kStlFacetTextCapacity = 1024;

// The seven lines of one ASCII facet, numbers as printf's "%f" prints them (six decimals).
// Returns the number of characters written.
size_t StlFacetText(char* out, const float normal[3], const float vertices[9]);
