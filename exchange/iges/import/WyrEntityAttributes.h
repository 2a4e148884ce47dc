#pragma once
// What one converted object carries into the model: a colour (when set), a layer name and an
// object name.
#include <string>

#include "opennurbs_string.h"

class WyrEntityAttributes {
 public:
  bool HasColor() const { return m_colorSet; }
  unsigned char Red() const { return m_red; }
  unsigned char Green() const { return m_green; }
  unsigned char Blue() const { return m_blue; }
  void ClearColor();
  void SetColor(unsigned char red, unsigned char green, unsigned char blue);

  const char* LayerName() const { return m_layerName.c_str(); }  // empty when none
  void SetLayerName(const char* name) { m_layerName = name ? name : ""; }

  const ON_wString& Name() const { return m_name; }
  void SetName(const ON_wString& name) { m_name = name; }

  // Takes other's colour when this record has none and other's name when this name is empty;
  // the layer name always becomes other's.
  void Merge(const WyrEntityAttributes& other);

 private:
  bool m_colorSet = false;
  unsigned char m_red = 0;
  unsigned char m_green = 0;
  unsigned char m_blue = 0;
  std::string m_layerName;
  ON_wString m_name;
};
