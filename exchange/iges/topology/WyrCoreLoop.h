#pragma once
// One boundary of a face (an outer or inner boundary of a trimmed surface, a loop of a B-rep face)
// turned into chains of parameter curves with their matching 3-D curves: the edges' parameter
// curves are oriented head to tail, seam copies moved to the right side of the period, joined
// within the parameter tolerance, matched back to the 3-D curves, bridged at poles and closed.
#include <vector>

#include "WyrCoreEdge.h"
#include "WyrCoreSeamInfo.h"

class WyrCoreFace;
class WyrCoreCurveStore;

class WyrCoreLoop {
 public:
  // An empty loop on the face (not owned); its tolerance starts at the face's.
  explicit WyrCoreLoop(WyrCoreFace* face);
  WyrCoreLoop(const WyrCoreLoop&) = default;
  WyrCoreLoop& operator=(const WyrCoreLoop&) = default;
  virtual ~WyrCoreLoop() = default;

  const ON_Surface* GetSurface() const;
  WyrCoreFace* GetFace() const { return m_face; }
  WyrCoreSeamInfo& GetSeamInfo() { return m_seam; }
  const WyrCoreSeamInfo& GetSeamInfo() const { return m_seam; }
  double GetTolerance() const { return m_tolerance; }
  // The chains after a successful Build: parameter curves and, parallel, 3-D curves (null where a
  // parameter curve has no 3-D counterpart).
  const WyrCoreCurveLists& GetParameterChains() const { return m_pchains; }
  const WyrCoreCurveLists& GetChains3d() const { return m_chains3d; }
  double GetUMin() const { return m_u_min; }
  double GetUMax() const { return m_u_max; }
  double GetVMin() const { return m_v_min; }
  double GetVMax() const { return m_v_max; }

  void AddEdge(const WyrCoreEdge& edge);
  // Widens the loop's ranges to the seam record's unwrapped ranges.
  void UpdateParameterRanges();
  // Raises the loop's tolerance to deviation and passes it with the lengths on to the face.
  void UpdateTolerance(double deviation, double shortest3d, double shortest2d);

  // The edges' parameter curves and 3-D curves, poly-curves as their segments.
  void CollectSegments(WyrCoreCurveList& plist, WyrCoreCurveList& list3d) const;
  // On a surface periodic in a direction, moves a loop lying a whole period off the domain back.
  int ShiftIntoDomain(WyrCoreCurveList& plist) const;
  int AssembleCurves(WyrCoreCurveList& plist);
  int Arrange(WyrCoreCurveList& plist, WyrCoreCurveList& list3d, double tolerance);
  int CloseGaps(WyrCoreCurveList& chain, WyrCoreCurveList& chain3d, double ptol, double tolerance);
  // Builds the chains from the edges. 0, or -1 for a loop without parameter curves, without a
  // surface, or with a gap that cannot be closed.
  int Build(double tolerance);

 private:
  WyrCoreCurveStore* Store() const;
  double FaceParameterTolerance() const;
  int ArrangeAt(WyrCoreCurveList& plist, WyrCoreCurveList& list3d, double tolerance, int depth);
  // Appends to plist lines between the chains' open ends at a pole that meet in 3-D (within
  // tolerance); false when none was added.
  bool BridgePoles(const WyrCoreCurveLists& chains, WyrCoreCurveList& plist, double tolerance) const;

  WyrCoreFace* m_face = nullptr;
  WyrCoreSeamInfo m_seam;
  double m_u_min, m_u_max, m_v_min, m_v_max;
  WyrCoreCurveLists m_pchains;
  WyrCoreCurveLists m_chains3d;
  std::vector<WyrCoreEdge> m_edges;
  double m_tolerance = 0.0;
};
