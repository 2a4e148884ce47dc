#pragma once
// The angle parameters of a face's parameter-space curves. Where a surface's parameter is an angle
// (the angle of a surface of revolution, the angle along a circular profile), writers do not all
// measure it as the surface does: some give the trimming curves in degrees where the surface runs
// in radians, some measure a profile arc's angle from the arc's own axis rather than from its
// start. What the curves mean is told by the data: their range against the surface's domain and,
// where the boundary has model-space curves too, where the curves' images fall against them.
#include <memory>
#include <vector>

#include "WyrTrimmedSurfaceBuilder.h"

class WyrIGESAngleParameters {
 public:
  // Decides, for the face of the surface bounded by the boundaries, how each angle coordinate of
  // the parameter-space curves maps onto the surface's parameter.
  WyrIGESAngleParameters(const ON_Surface& surface, const std::vector<WyrBoundary>& boundaries);

  // The parameter-space curves need mapping onto the surface's parameters.
  bool NeedsMapping() const;
  // A new curve (the caller's): the curve with its angle coordinates mapped onto the surface's
  // parameters; null when it cannot be made.
  ON_Curve* Mapped(const ON_Curve& pcurve) const;

  // Coordinate c of a parameter-space curve stands for the parameter factor * c + offset.
  struct Mapping {
    double factor = 1.0;
    double offset = 0.0;
  };

 private:
  Mapping m_mapping[2];
};

// The boundaries with their parameter-space curves in the surface's parameters: unchanged when they
// are already, otherwise with mapped copies, which copies keeps (and which must outlive their use).
std::vector<WyrBoundary> BoundariesInSurfaceParameters(const ON_Surface& surface,
                                                       const std::vector<WyrBoundary>& boundaries,
                                                       std::vector<std::unique_ptr<ON_Curve>>& copies);
