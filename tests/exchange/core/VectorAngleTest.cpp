#include <gtest/gtest.h>

#include <cmath>

#include "VectorAngle.h"

namespace {
const double kPi = 3.141592653589793;
}

TEST(VectorAngleTest, AngleBetweenTwoVectors) {
  const struct {
    ON_3dVector a, b;
    int degrees;
    double expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 1, 90.0},
      {{1, 0, 0}, {-1, 0, 0}, 0, kPi},
      {{1, 0, 0}, {0, 0, 0}, 0, kPi},   // a zero vector
      {{0, 0, 0}, {0, 0, 0}, 1, 180.0},
      {{2, 0, 0}, {5, 0, 0}, 1, 0.0},
      {{1, 1, 0}, {1, 0, 0}, 1, 45.0},
      {{0, 3, 0}, {0, 0, -7}, 0, kPi / 2.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(VectorAngle(c.a, c.b, c.degrees), c.expected, 1e-12);
  // Rounding can push the cosine of parallel vectors above 1: the angle is then 0, not NaN.
  for (double s = 0.1; s < 10.0; s += 0.37) {
    const ON_3dVector v(s, 0.7 * s + 0.01, 0.3);
    const double angle = VectorAngle(v, 3.0 * v, 0);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_LT(angle, 1e-7);
  }
}

TEST(VectorAngleTest, SignedAngleRunsCounterClockwiseAboutTheNormal) {
  const struct {
    ON_3dVector a, b, n;
    int degrees;
    double expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, 90.0},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1, 270.0},
      {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 1, 180.0},   // parallel
      {{1, 0, 0}, {-2, 0, 0}, {0, 0, 1}, 1, 180.0},  // anti-parallel
      {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, kPi},     // zero vector
      {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 0, 1.5 * kPi},
      {{1, 0, 0}, {-1, 1, 0}, {0, 0, 1}, 1, 135.0},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 1, 90.0},
      // A normal square to a x b (exactly 90 degrees from it) keeps the short way; one just past
      // it turns the angle the long way round.
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1, 90.0},
      {{1, 0, 0}, {0, 1, 0}, {1, 0, -1e-3}, 1, 270.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(SignedVectorAngle(c.a, c.b, c.n, c.degrees), c.expected, 1e-12);
}
