#pragma once
// A parameter-space curve cut where the pieces of its model-space curve meet.
class ON_Curve;
class ON_PolyCurve;
class ON_Surface;

// A new poly-curve (the caller's) of the parameter curve's pieces, one for each segment of the
// model-space poly-curve: the parameter curve cut at the points whose images on the surface lie
// nearest to the segments' joints (a closed parameter curve first made to start at the first
// segment's start; cuts very near a break of its spans are made at the break). The model-space
// curve may stray from the image by distance, or by a thousandth of its length where that is more:
// its ends that near count as closed. Null when the curves are not both closed or both open, or
// when a joint lies further than that from the image.
ON_PolyCurve* ParameterCurveInPieces(const ON_Surface& surface, const ON_Curve& pcurve, const ON_PolyCurve& curve,
                                     double distance);
