#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider2d.h"

namespace engine::detail {

/// Twice the signed area (positive: counter-clockwise).
float SignedArea2(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& ccwPoints);
/// Whether two edges of the closed outline that do not share a corner cross or touch.
bool SelfCrossing(const std::vector<Vec2>& points);
/// Splits a simple polygon (either winding) into counter-clockwise triangles; false when no ear
/// is left to clip (the triangles found so far are kept).
bool Triangulate(std::vector<Vec2> points, std::vector<std::vector<Vec2>>& out);
/// Appends a convex polygon part unless Box2D would find it degenerate.
void AddPolygonPart(std::vector<Vec2> ccwPoints, std::vector<ShapePart>& out);
/// Point in a part (body frame), with `skin` tolerance for segments.
bool PartContains(const ShapePart& part, Vec2 p, float skin);

}  // namespace engine::detail
