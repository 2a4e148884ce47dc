#pragma once
// B-spline arithmetic shared by the surface classes (internal to the kernel).
//
// Knot vectors follow the kernel's convention: a spline of order k with n control points has
// n + k - 2 knots (the two superfluous end knots of the textbook vector are left out), and its
// domain is [knot[k-2], knot[n-1]]. Control points are stored as cv_size doubles each; rational
// points are homogeneous (w*x, w*y, w*z, w).
#include <vector>

#include "opennurbs_interval.h"

class ON_TextLog;

namespace ON_SurfaceBspline {

int KnotCount(int order, int cv_count);
// The rules every knot vector of the kernel obeys: non-decreasing, a non-empty first and last
// span, and no knot of multiplicity above the degree.
bool IsValidKnotVector(int order, int cv_count, const double* knot, ON_TextLog* text_log);
// Index s (0 <= s <= cv_count - order) of the span [knot[s+order-2], knot[s+order-1]] that holds
// t; side < 0 picks the span below when t is a knot. Values outside the domain get the end spans.
int SpanIndex(int order, int cv_count, const double* knot, double t, int side, int hint);
// Values and derivatives of the order basis functions that are not zero on a span. span_knot is
// knot + span index; N[d * order + i] receives the d-th derivative of function i.
void BasisDerivatives(int order, const double* span_knot, double t, int der_count, double* N);
int SpanCount(int order, int cv_count, const double* knot);
bool GetSpanVector(int order, int cv_count, const double* knot, double* span_vector);
int KnotMultiplicity(int order, int cv_count, const double* knot, int knot_index);
bool MakeClampedUniformKnotVector(int order, int cv_count, double* knot, double delta);
bool MakePeriodicUniformKnotVector(int order, int cv_count, double* knot, double delta);
// end 0: start, 1: end, 2: both.
bool IsKnotVectorClamped(int order, int cv_count, const double* knot, int end);
bool IsKnotVectorPeriodic(int order, int cv_count, const double* knot);
// Maps the knots linearly so that the domain becomes [t0, t1] (t0 < t1).
bool SetKnotVectorDomain(int order, int cv_count, double* knot, double t0, double t1);
// Coordinates equal within an absolute 2^-32 or a relative 2^-42.
bool PointsAreCoincident(int dim, bool is_rat, const double* a, const double* b);

// A spline in one parameter with control points of cv_size doubles (for surfaces, a whole row of
// the net is one control point, so every operation acts on all rows at once).
struct Spline {
  int cv_size = 0;
  int order = 0;
  int cv_count = 0;
  std::vector<double> knot;  // KnotCount(order, cv_count) values
  std::vector<double> cv;    // cv_count * cv_size values

  double* CV(int i) { return cv.data() + static_cast<size_t>(i) * cv_size; }
  const double* CV(int i) const { return cv.data() + static_cast<size_t>(i) * cv_size; }
  int Degree() const { return order - 1; }
  ON_Interval Domain() const;
  bool IsValid() const;
};

// Point (and der_count derivatives) in homogeneous form: (der_count + 1) * cv_size values.
bool Evaluate(const Spline& s, double t, int der_count, double* v, int side = 0);
// Inserts t until it has the given multiplicity (at most the degree); t inside the domain.
bool InsertKnot(Spline& s, double t, int multiplicity);
// Makes the end(s) clamped (0 start, 1 end, 2 both) without changing the shape.
bool ClampEnd(Spline& s, int end);
// Restricts the spline to a sub-interval of its domain.
bool Trim(Spline& s, const ON_Interval& domain);
// Continues the end polynomials so that the domain becomes (at least) the given one.
bool Extend(Spline& s, const ON_Interval& domain);
// Reverses the direction: the domain [a, b] becomes [-b, -a].
void Reverse(Spline& s);
bool IncreaseDegree(Spline& s, int desired_degree);
bool SetDomain(Spline& s, double t0, double t1);
// Gives b the degree, domain and knots of a (a may gain degree and knots too); both clamped.
bool MakeCompatible(Spline& a, Spline& b);

}  // namespace ON_SurfaceBspline
