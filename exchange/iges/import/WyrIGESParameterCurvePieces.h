#pragma once
// The parameter-space and model-space curves of a curve on a surface, cut where the other's pieces
// meet, so that their pieces pair up one to one. The model-space curve may stray from the parameter
// curve's image by the given distance, or by a thousandth of its length where that is more: writers
// close such boundaries only roughly.
class ON_Curve;
class ON_PolyCurve;
class ON_Surface;

// A new poly-curve (the caller's) of the parameter curve's pieces, one for each segment of the
// model-space poly-curve: the parameter curve cut at the points whose images on the surface lie
// nearest to the segments' joints (a closed parameter curve first made to start at the first
// segment's start; cuts very near a break of its spans are made at the break). Null when the
// curves are not both closed or both open (model-space ends within the allowance count as closed),
// or when a joint lies further than the allowance from the image.
ON_PolyCurve* ParameterCurveInPieces(const ON_Surface& surface, const ON_Curve& pcurve, const ON_PolyCurve& curve,
                                     double distance);

// A new poly-curve (the caller's) of the model-space curve's pieces, cut where the images of the
// parameter curve's joints (the starts of its pieces) fall inside them, further than the allowance
// from their ends; a joint met twice (both ends of a piece of no length, such as a piece along a
// pole) cuts once. Null when no joint falls inside a piece.
ON_PolyCurve* ModelCurveInPieces(const ON_Surface& surface, const ON_Curve& pcurve, const ON_Curve& curve,
                                 double distance);

// New poly-curves (the caller's) of the pieces of both curves that pair up end to end, without
// their slivers (pieces whose model-space length, or that of their image, is within sliver: less
// than the file's resolution, which writers leave in one curve or both, at places of their own)
// and started at the same piece when closed: paired by position the pieces would fall out of step.
// Paired ends may lie the distance apart (more on a long curve, as for the cuts above). False, with
// nothing made, when the pieces pair up as they are or cannot be paired so.
bool PiecesPairedWithoutSlivers(const ON_Surface& surface, const ON_Curve& pcurve, const ON_Curve& curve,
                                double sliver, double distance, ON_PolyCurve*& ppieces, ON_PolyCurve*& pieces);
