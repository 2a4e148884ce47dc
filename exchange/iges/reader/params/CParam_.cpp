#include "CParam_.h"

#include <cstring>

#include "WyrIGESEntity.h"

CParam_::CParam_() = default;
CParam_::~CParam_() = default;

int CParam_::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  m_text = text ? text : "";
  m_length = std::strlen(m_text);
  m_cursor = 0;
  m_parameterDelimiter = parameterDelimiter;
  m_recordDelimiter = recordDelimiter;
  m_values.clear();
  return 0;
}

int CParam_::IntegerValue(int k) const {
  return k >= 0 && k < ValueCount() ? m_values[static_cast<size_t>(k)].Integer() : 0;
}

double CParam_::RealValue(int k) const {
  return k >= 0 && k < ValueCount() ? m_values[static_cast<size_t>(k)].Real() : 0.0;
}

const char* CParam_::StringValue(int k) const {
  return k >= 0 && k < ValueCount() ? m_values[static_cast<size_t>(k)].String() : "";
}

void CParam_::Advance(int consumed) {
  if (consumed < 0) m_cursor = m_length;
  else m_cursor += static_cast<size_t>(consumed);
  if (m_cursor > m_length) m_cursor = m_length;
  m_values.push_back(m_value);
}

int CParam_::ReadInteger() {
  m_value.SetInteger(0);
  Advance(AtEnd() ? -1 : m_value.ParseInteger(m_text + m_cursor, m_parameterDelimiter, m_recordDelimiter));
  return m_value.Integer();
}

double CParam_::ReadReal() {
  m_value.SetReal(0.0);
  Advance(AtEnd() ? -1 : m_value.ParseReal(m_text + m_cursor, m_parameterDelimiter, m_recordDelimiter));
  return m_value.Real();
}

const char* CParam_::ReadString() {
  m_value.SetString("");
  Advance(AtEnd() ? -1 : m_value.ParseString(m_text + m_cursor, m_parameterDelimiter, m_recordDelimiter));
  return m_value.String();
}

void CParam_::ReadIntegers(int count) {
  for (int i = 0; i < count; ++i) ReadInteger();
}

void CParam_::ReadReals(int count) {
  for (int i = 0; i < count; ++i) ReadReal();
}

int CParam_::ReadPointerUnlessFormZero() { return OwnerForm() != 0 ? ReadInteger() : -1; }

int CParam_::ReadAxisFrameLayout() {
  ReadIntegers(2);
  ReadReals(2);
  return ReadPointerUnlessFormZero();
}

int CParam_::OwnerForm() const { return m_owner ? m_owner->GetForm() : 0; }
