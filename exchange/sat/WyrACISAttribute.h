#pragma once
// Attributes of topological entities: the colour-index and RGB colour attributes. Attributes of
// one entity form a chain (next and previous attribute links); each names its owner.
#include "WyrACISEntity.h"

class WyrACISAttribute : public WyrACISEntity {
 public:
  static constexpr size_t kLinkRoom = 3;  // its owner and the attributes before and after it
};

class WyrACISAttrColor : public WyrACISAttribute {
 public:
  // Stores the colour given as red, green and blue from 0 to 255.
  virtual void SetColor(const int& red, const int& green, const int& blue) = 0;
};

// "color-adesk-attrib": the AutoCAD Color Index nearest to the colour.
class WyrACISAttrACIColor : public WyrACISAttrColor {
 public:
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 100; }
  // The index becomes the palette entry nearest to the colour (sum of the absolute component
  // differences in units of 1/255); the first of equally near entries wins, and the index stays
  // as it was when no entry is nearer than 1.0.
  void SetColor(const int& red, const int& green, const int& blue) override;
  int GetColorIndex() const { return m_index; }

 private:
  int m_index = 256;
};

// "rgb_color-st-attrib": the colour as three fractions from 0 to 1.
class WyrACISAttrRGBColor : public WyrACISAttrColor {
 public:
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 100; }
  void SetColor(const int& red, const int& green, const int& blue) override;
  void GetColor(double& red, double& green, double& blue) const;

 private:
  double m_red = 0.0;
  double m_green = 0.0;
  double m_blue = 0.0;
};
