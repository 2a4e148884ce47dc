/*
 * Builds NURBS surfaces from control points and samples surfaces into quad meshes. Both functions
 * check their counts before allocating, and check the finished geometry with IsValid before
 * reporting 1. On success `error` is left as it was.
 */
#include "IGES2DSurfaceFunctions.h"

#include <utility>

namespace {

constexpr char kIncorrectPointCount[] = "Incorrect number of control points";
constexpr char kInvalidSurface[] = "Invalid Nurbs Surface";
constexpr char kInvalidMesh[] = "Invalid mesh";

}  // namespace

int CreateSurfaceFromControlPoints(ON_NurbsSurface& surface, int u_count, int v_count, const ON_3dPointArray& points,
                                   int dimension, int rational, int u_order, int v_order, CString& error) {
  // The product is taken in 64 bits so that it cannot wrap to a matching count; the sign tests are
  // needed because -2 x -3 would match 6 points.
  if (u_count < 0 || v_count < 0 ||
      static_cast<long long>(points.Count()) != static_cast<long long>(u_count) * v_count) {
    error = kIncorrectPointCount;
    return 0;
  }
  if (!surface.Create(dimension, rational != 0, u_order, v_order, u_count, v_count)) {
    error = kInvalidSurface;
    return 0;
  }
  for (int j = 0; j < v_count; ++j)
    for (int i = 0; i < u_count; ++i) surface.SetCV(i, j, points[j * u_count + i]);
  surface.MakeClampedUniformKnotVector(0, 1.0);
  surface.MakeClampedUniformKnotVector(1, 1.0);
  // The surface is already overwritten here, so a 0 does not leave its former contents.
  if (!surface.IsValid()) {
    error = kInvalidSurface;
    return 0;
  }
  return 1;
}

int SurfaceToGridMesh(const ON_Surface& surface, int u_samples, int v_samples, ON_Mesh& mesh, CString& error) {
  // Each direction needs its two ends; the face count must fit an int.
  if (u_samples < 2 || v_samples < 2 || static_cast<long long>(u_samples) * v_samples > 100000000LL) {
    error = kInvalidMesh;
    return 0;
  }
  const ON_Interval u_domain = surface.Domain(0);
  const ON_Interval v_domain = surface.Domain(1);
  // n samples span n - 1 steps: a domain 0..10 with 5 samples steps by 2.5.
  const double du = u_domain.Length() / (u_samples - 1);
  const double dv = v_domain.Length() / (v_samples - 1);
  ON_Mesh grid((u_samples - 1) * (v_samples - 1), u_samples * v_samples, false, false);
  for (int i = 0; i < u_samples; ++i) {
    // The last sample is the domain's end itself, not a sum that may overshoot it.
    const double u = (i == u_samples - 1) ? u_domain[1] : u_domain[0] + i * du;
    for (int j = 0; j < v_samples; ++j) {
      const double v = (j == v_samples - 1) ? v_domain[1] : v_domain[0] + j * dv;
      grid.SetVertex(grid.VertexCount(), surface.PointAt(u, v));
    }
  }
  const int b = v_samples;
  // k skips the last vertex of each row, which has no neighbour in v. With b = 3, k = 0 gives quad
  // 0, 1, 4, 3 and k = 2 gives none.
  for (int k = 0; k < (u_samples - 1) * b; ++k)
    if ((k + 1) % b != 0) grid.SetQuad(grid.FaceCount(), k, k + 1, k + b + 1, k + b);
  // The quads run along v first, against the surface's u x v normal; flipping makes them agree.
  grid.Flip();
  if (!grid.IsValid()) {
    error = kInvalidMesh;
    return 0;
  }
  mesh = std::move(grid);
  return 1;
}
