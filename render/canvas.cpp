/*
 * Builds the matrices; the translation goes in the last two entries and so applies after rotation
 * or scale.
 */
#include "render/canvas.h"

#include <cmath>

Transform Transform::RotateThenTranslate(float degrees, PointF to) {
  const float radians = degrees * kDegreesToRadians;
  const float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, to.x, to.y};
}

Transform Transform::ScaleThenTranslate(float scale, PointF to) { return {scale, 0, 0, scale, to.x, to.y}; }

