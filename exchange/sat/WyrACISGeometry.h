#pragma once
// Geometric entities besides curves and surfaces: the base of all geometry, the point of a vertex
// and the parameter-space curve (pcurve) of a coedge.
#include <vector>

#include "SACISPoint.h"
#include "WyrACISEntity.h"

class WyrACISFace;

class WyrACISEntityGeom : public WyrACISEntity {
 public:
  // Geometry refers to nothing, but for a pcurve's face.
  static constexpr size_t kLinkRoom = 0;

 protected:
  // For an entity whose record another entity wrote in its place: that entity's sub-record is
  // this one's, where later records refer to it.
  void TakeSubRecordOf(const WyrACISEntityGeom& writer) const {
    m_subRecordPosition = writer.m_subRecordPosition;
    m_subRecordWriter = writer.m_subRecordWriter;
  }

 private:
  friend class WyrSATWriter;

  // Where the entity's sub-record stands among those of the file being written, and the writer
  // that wrote it (WyrSATWriter): a lookup without a map of all curves and surfaces. Only geometry
  // writes sub-records, so the topology's entities do without these.
  mutable int m_subRecordPosition = -1;
  mutable uint32_t m_subRecordWriter = 0;
};

class WyrACISPoint3d : public WyrACISEntityGeom {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 90; }
  void SetPosition(const SACISPoint3d& position) { m_position = position; }
  const SACISPoint3d& GetPosition() const { return m_position; }

 private:
  SACISPoint3d m_position;
};

// A NURBS curve in the parameter space of the surface of the face it is linked to.
class WyrACISCurve2d : public WyrACISEntityGeom, public WyrACISHasDirection {
 public:
  static constexpr size_t kLinkRoom = 1;  // the face it lies on
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 85; }
  void SetFace(WyrACISFace* face);
  WyrACISFace* GetFace() const;

  double m_tolerance = 0.0;
  int m_degree = 0;
  std::vector<double> m_knots;      // distinct values, ascending
  std::vector<int> m_multiplicities;  // one per knot
  std::vector<SACISPoint2d> m_points;
  std::vector<double> m_weights;    // one per control point
  double m_rangeStart = 0.0;
  double m_rangeEnd = 0.0;
  bool m_periodic = false;
  bool m_closed = false;
  bool m_rational = false;
};

// Stores v divided by its length in unit, or v unchanged when its length is not above the
// smallest normal double.
void SetUnitVector(SACISPoint3d& unit, const SACISPoint3d& v);
