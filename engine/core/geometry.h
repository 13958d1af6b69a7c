// Points, sizes, rectangles and 2D affine transforms in design space (origin bottom-left).
#pragma once
#include <algorithm>
#include <cmath>

namespace pv {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares the floats exactly, so points reached through different arithmetic may differ in the
  // last bits.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// The origin is the bottom-left corner, since y grows upwards. Nothing normalises a negative size:
// the maximum then lies below the minimum and containsPoint is false for every point.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr Vec2 center() const { return {getMidX(), getMidY()}; }
  // All four edges are inside: (0, 0, 10, 10) contains (10, 10). Two rectangles that share an edge
  // both contain the points on it.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Touching counts as meeting: (0, 0, 10, 10) and (10, 0, 5, 5) intersect, because 10 < 10 is
  // false.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

// | a c tx |
// | b d ty |  applied to column vectors (x, y, 1).
struct AffineTransform {
  // The defaults form the identity, which is why identity() and the fallback in inverse() can
  // return {}.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ other: apply `other` first, then this.
  constexpr AffineTransform operator*(const AffineTransform& o) const {
    // Order matters. A move by 10 in x times a scale by 2 gives a = 2, tx = 10 and sends x = 1 to
    // 12; the other way round tx is 20 and the result is 22.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a zero scale, has no inverse; the identity is
    // returned instead of dividing by zero.
    if (det == 0) return {};
    float inv = 1.0f / det;
    // For a scale by 2 with tx = 10, det is 4, so a becomes 0.5 and tx becomes -20 * 0.25 = -5,
    // which takes 12 back to 1.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
  // Axis-aligned bounding box of a transformed rectangle.
  Rect apply(const Rect& r) const {
    // All four corners are needed, as rotation can make any of them the extreme. A quarter turn
    // anticlockwise takes (0, 0, 4, 2) to (-2, 0, 2, 4).
    Vec2 p[4] = {apply(r.origin), apply(Vec2{r.getMaxX(), r.getMinY()}),
                 apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
      minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

// White by default and without alpha; drawScene, for one, passes opacity separately.
struct Color3B {
  unsigned char r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

}  // namespace pv
