#include "ShapeParts.h"

#include <cmath>

namespace {

ON_3dPoint Vertex(const SHPObject& shape, int v) {
  return ON_3dPoint(shape.padfX[v], shape.padfY[v], shape.padfZ ? shape.padfZ[v] : 0.0);
}

bool IsFinite(const ON_3dPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Removes the parts from first on that hold a vertex that is not finite.
void DropPartsNotFinite(ON_ClassArray<ON_Polyline>& parts, int first) {
  for (int i = parts.Count() - 1; i >= first; --i) {
    const ON_Polyline& part = parts[i];
    for (int k = 0; k < part.Count(); ++k) {
      if (!IsFinite(part[k])) {
        parts.Remove(i);
        break;
      }
    }
  }
}

}  // namespace

void SplitShapeParts(const SHPObject& shape, ON_ClassArray<ON_Polyline>& parts, std::vector<int>* partNumbers) {
  ON_Polyline* part = &parts.AppendNew();
  if (partNumbers) partNumbers->push_back(0);
  int nextPart = 1;
  for (int v = 0; v < shape.nVertices; ++v) {
    if (nextPart < shape.nParts && shape.panPartStart && v == shape.panPartStart[nextPart]) {
      part = &parts.AppendNew();
      if (partNumbers) partNumbers->push_back(nextPart);
      ++nextPart;
    }
    part->Append(Vertex(shape, v));
  }
}

namespace {

void AddTriangleRing(const ON_Polyline& part, int a, int b, int c, ON_ClassArray<ON_Polyline>& rings) {
  ON_Polyline& ring = rings.AppendNew();
  ring.Append(part[a]);
  ring.Append(part[b]);
  ring.Append(part[c]);
  ring.Append(part[a]);
}

// The parts of a multipatch: triangle strips and fans as one closed three-sided ring per triangle,
// rings as they are stored.
void AddMultiPatchParts(const SHPObject& shape, ON_ClassArray<ON_Polyline>& rings) {
  ON_ClassArray<ON_Polyline> parts;
  std::vector<int> partNumbers;
  SplitShapeParts(shape, parts, &partNumbers);
  for (int i = 0; i < parts.Count(); ++i) {
    const ON_Polyline& part = parts[i];
    // A shape without parts still gives one part, which has no type: a ring.
    const int number = partNumbers[i];
    const int type = shape.panPartType && number < shape.nParts ? shape.panPartType[number] : SHPP_RING;
    if (type == SHPP_TRISTRIP) {
      // Every vertex after the first two makes a triangle with the two before it; every other
      // triangle is taken in reverse so that all face the way the first does.
      for (int k = 0; k + 2 < part.Count(); ++k) {
        if (k % 2 == 0)
          AddTriangleRing(part, k, k + 1, k + 2, rings);
        else
          AddTriangleRing(part, k + 1, k, k + 2, rings);
      }
    } else if (type == SHPP_TRIFAN) {
      // Every vertex after the first two makes a triangle with the one before it and the first.
      for (int k = 1; k + 1 < part.Count(); ++k) AddTriangleRing(part, 0, k, k + 1, rings);
    } else {
      rings.Append(part);
    }
  }
}

}  // namespace

void AddShapeToObjects(const SHPObject& shape, ON_3dPointArray& points, ON_ClassArray<ON_Polyline>& polylines,
                       ON_ClassArray<ON_Polyline>& rings) {
  ON_ClassArray<ON_Polyline>* target = nullptr;
  switch (shape.nSHPType) {
    case SHPT_POINT:
    case SHPT_MULTIPOINT:
    case SHPT_POINTZ:
    case SHPT_MULTIPOINTZ:
    case SHPT_POINTM:
    case SHPT_MULTIPOINTM:
      // Every vertex of every part, in order: the parts need not be told apart.
      for (int v = 0; v < shape.nVertices; ++v) {
        const ON_3dPoint p = Vertex(shape, v);
        if (IsFinite(p)) points.Append(p);
      }
      return;
    case SHPT_ARC:
    case SHPT_ARCZ:
    case SHPT_ARCM: target = &polylines; break;
    case SHPT_POLYGON:
    case SHPT_POLYGONZ:
    case SHPT_POLYGONM:
    case SHPT_MULTIPATCH: target = &rings; break;
    default: return;
  }
  const int first = target->Count();
  if (shape.nSHPType == SHPT_MULTIPATCH)
    AddMultiPatchParts(shape, *target);
  else
    SplitShapeParts(shape, *target);
  DropPartsNotFinite(*target, first);
}
