/*
 * Colour flag and components change together: both setters write all four fields, so a black that
 * was set stays distinct from no colour, even after a merge.
 */
#include "WyrEntityAttributes.h"

void WyrEntityAttributes::ClearColor() {
  m_colorSet = false;
  m_red = m_green = m_blue = 0;
}

void WyrEntityAttributes::SetColor(unsigned char red, unsigned char green, unsigned char blue) {
  m_colorSet = true;
  m_red = red;
  m_green = green;
  m_blue = blue;
}

void WyrEntityAttributes::Merge(const WyrEntityAttributes& other) {
  if (!m_colorSet && other.m_colorSet) SetColor(other.m_red, other.m_green, other.m_blue);
  if (m_name.IsEmpty()) m_name = other.m_name;
  m_layerName = other.m_layerName;
}
