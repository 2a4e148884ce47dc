#pragma once
// The viewer's display settings: the application's copy (loaded from and saved to the settings,
// edited by the Options dialog) and each document's own copy.
#include <cstdint>

enum ProjectionMode : int16_t { ProjectionOrthographic = 0, ProjectionPerspective = 1 };

enum ModelDisplayMode : int16_t {
  ModelSolidFeatures = 0,
  ModelSolidWireframe = 1,
  ModelSolid = 2,
  ModelWireframe = 3,
  ModelPoints = 4,
};

enum NavigationMode : int16_t { NavigationOrbit = 1, NavigationPan = 2, NavigationZoom = 3, NavigationZoomWindow = 4 };

struct DisplayOptions {
  ProjectionMode projection = ProjectionPerspective;
  ModelDisplayMode model = ModelSolidFeatures;
  // Application and settings: the Options list position 0 to 10 (n x 10 percent).
  // A document's copy: percent 0 to 100.
  int16_t transparency = 0;
  uint32_t frontFaceColor = 0xFFFFFF;   // colours 0x00BBGGRR
  uint32_t backFaceColor = 0x0000FF;
  uint32_t edgeColor = 0x000000;
  uint32_t lightColor = 0xC0C0C0;        // specular colour of the faces
  uint32_t backgroundColor = 0xA56E3A;  // red 58, green 110, blue 165

  bool operator==(const DisplayOptions& o) const {
    return projection == o.projection && model == o.model && transparency == o.transparency &&
           frontFaceColor == o.frontFaceColor && backFaceColor == o.backFaceColor && edgeColor == o.edgeColor &&
           lightColor == o.lightColor && backgroundColor == o.backgroundColor;
  }
  bool operator!=(const DisplayOptions& o) const { return !(*this == o); }
};

constexpr int16_t kMaxTransparencyStep = 10;
