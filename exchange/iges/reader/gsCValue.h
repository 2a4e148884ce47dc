#pragma once
// One parameter value of an IGES file: nothing, an integer, a real or a character string, with
// the parsers that read one free-format field (integer, real or Hollerith string) at the start of
// a text.

class gsCValue {
 public:
  enum ValueKind { kNone = 0, kInteger = 1, kReal = 2, kString = 3 };

  gsCValue();
  explicit gsCValue(int value);
  explicit gsCValue(double value);
  explicit gsCValue(const char* text);  // a copy of the text
  gsCValue(const gsCValue& other);
  gsCValue(gsCValue&& other) noexcept;
  gsCValue& operator=(const gsCValue& other);
  gsCValue& operator=(gsCValue&& other) noexcept;
  virtual ~gsCValue();

  int Kind() const { return m_kind; }
  // The value as its kind holds it; 0, 0.0 or "" when the value is of another kind.
  int Integer() const { return m_kind == kInteger ? m_value.integer : 0; }
  double Real() const { return m_kind == kReal ? m_value.real : 0.0; }
  const char* String() const { return m_kind == kString && m_value.text ? m_value.text : ""; }

  void SetNone();
  void SetInteger(int value);
  void SetReal(double value);
  void SetString(const char* text);

  // Each parser reads the field at the start of text. Blanks and line feeds before it are skipped.
  // Result: -1 when the text ends or the record delimiter comes before a field, or when the field
  // is ended by the record delimiter or the end of the text (it was the record's last field);
  // otherwise the count of characters consumed through the character that ends the field (for an
  // empty field, through its parameter delimiter).
  //
  // An empty field makes the value the integer 0; it leaves a real value as it was.
  int ParseInteger(const char* text, char parameterDelimiter, char recordDelimiter);
  // The exponent may be written with 'E' or 'D' (1.5D3 is 1500). Read in the "C" locale.
  int ParseReal(const char* text, char parameterDelimiter, char recordDelimiter);
  // A Hollerith string nHc1...cn. An empty field leaves the value as it was. -2 when the field is
  // not a Hollerith string (no 'H' before the field ends, or a negative count): the value is then
  // an empty string; -3 when the string cannot be stored. Line feeds inside the string are skipped
  // and not counted; a text that ends inside the string gives what was read and -1.
  int ParseString(const char* text, char parameterDelimiter, char recordDelimiter);

 private:
  void Release();

  int m_kind = kNone;
  union {
    int integer;
    double real;
    char* text;  // owned, NUL-terminated
  } m_value;
};
