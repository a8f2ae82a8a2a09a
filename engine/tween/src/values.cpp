/*
 * Works out what a node animates and writes it. CaptureStart reads the current property once and
 * derives the end value, the shake offsets or the path table; ApplyAt then turns a loop number and
 * a fraction into a value and passes it to Write. The capture has to come first, since ApplyAt
 * indexes points that BuildShake and BuildPath fill. Read reports a lost object by returning
 * false, while Write quietly does nothing.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/src/core.h"

namespace engine::detail {
namespace {

// Straight pieces measured per curved segment. More of them give a more even speed along the
// curve, at the cost of a longer table for each path.
constexpr int kCatmullRomSamples = 64;

bool IsRotation(Prop prop) { return prop == Prop::Euler || prop == Prop::LocalEuler; }

// Decaying swing for punches: out towards the punch, back past the start by `elasticity`
// of the current swing, `vibrato` times; 0 at both ends.
float PunchCurve(float t, int vibrato, float elasticity) {
    // The ends are exact so the property returns to its start value. With vibrato 1 and elasticity
    // 0.5, t 0.25 gives 0.75 and t 0.75 gives 0.25 * -0.5 = -0.125.
    if (t <= 0 || t >= 1) return 0;
    float swing = std::sin(2 * kPi * static_cast<float>(std::max(vibrato, 1)) * t);
    if (swing < 0) swing *= elasticity;
    return (1 - t) * swing;
}

float Lerp1(float a, float b, float e) {
    // Exact ends whatever the rounding of a + (b - a); overshooting eases pass through.
    if (e == 0) return a;
    if (e == 1) return b;
    return a + (b - a) * e;
}

// The curve passes through p1 at t 0 and p2 at t 1; p0 and p3 only shape how it leaves and
// arrives.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vec3 SegmentPoint(const Node& n, int segment, float u) {
    const auto& pts = n.points;
    const int count = static_cast<int>(pts.size());
    if (n.pathType == PathType::Linear) return Lerp(pts[segment], pts[segment + 1], u);
    // Supplies the neighbours beyond either end. With 5 stored points on a closed path, ring is 4
    // and index -1 wraps to 3; on an open path it clamps to 0, repeating the end point. The double
    // modulo is needed because % keeps a negative sign.
    auto at = [&](int i) {
        if (n.closed) {
            const int ring = count - 1;  // the last point repeats the first
            return pts[static_cast<size_t>(((i % ring) + ring) % ring)];
        }
        return pts[static_cast<size_t>(std::clamp(i, 0, count - 1))];
    };
    return CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), u);
}

}  // namespace

float TweenCore::Random01() {
    // xorshift64*: small, fast and the same on every platform, so a seed replays a shake.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    const uint64_t r = random_ * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(r >> 40) / 16777216.0f;
}

float TweenCore::EaseOf(const Node& n, float t) const {
    // The result is not clamped, so a curve or ease may go outside 0..1; callers that cannot take
    // this clamp it themselves.
    return n.curve ? n.curve(t) : EaseValue(n.ease, t, n.overshoot);
}

bool TweenCore::Read(Node& n, Vals& out) {
    if (n.prop == Prop::Custom) {
        if (!n.get) return false;
        out = n.get();
        return true;
    }
    const Object* o = n.object.Get();
    if (o == nullptr) return false;
    switch (n.prop) {
        case Prop::Position: out = ToVals(o->Position()); break;
        case Prop::LocalPosition: out = ToVals(o->LocalPosition()); break;
        case Prop::LocalScale: out = ToVals(o->LocalScale()); break;
        case Prop::Euler: out = ToVals(o->Euler()); break;
        case Prop::LocalEuler: out = ToVals(o->LocalEuler()); break;
        case Prop::Custom: break;
    }
    return true;
}

void TweenCore::Write(Node& n, const Vals& v) {
    if (n.prop == Prop::Custom) {
        if (n.set) n.set(v);
        return;
    }
    Object* o = n.object.Get();
    if (o == nullptr) return;
    Vec3 value = ToVec3(v);
    // With mask 5, x and z come from the tween and y is read back from the object. Rotations are
    // written whole, so an axis outside the mask is held at its captured value.
    if ((n.mask & 7) != 7 && !IsRotation(n.prop)) {
        // Per-axis tween: the other axes stay live, so X and Y tweens of one object compose.
        Vals current;
        Read(n, current);
        for (int i = 0; i < 3; ++i)
            if ((n.mask & (1 << i)) == 0) value[i] = current.v[i];
    }
    switch (n.prop) {
        case Prop::Position: o->SetPosition(value); break;
        case Prop::LocalPosition: o->SetLocalPosition(value); break;
        case Prop::LocalScale: o->SetLocalScale(value); break;
        case Prop::Euler: o->SetEuler(value); break;
        case Prop::LocalEuler: o->SetLocalEuler(value); break;
        case Prop::Custom: break;
    }
}

void TweenCore::ApplyFrom(Node& n) {
    // Works once, and only before the start: a second call would read the "from" value already
    // written and take it as the end.
    if (n.kind != NodeKind::Value || n.started || n.fromApplied) return;
    Vals current;
    if (!Read(n, current)) return;
    Vals from = current;
    Vals to = current;
    for (int i = 0; i < 4; ++i) {
        if ((n.mask & (1 << i)) == 0) continue;
        from.v[i] = n.relative ? current.v[i] + n.param.v[i] : n.param.v[i];
        // Moves the end to the equivalent angle nearest the start: from 350 to a current 10
        // becomes 350 to 370, a turn of 20 degrees.
        if (IsRotation(n.prop) && n.rotateMode == RotateMode::Shortest && !n.relative)
            to.v[i] = from.v[i] + DeltaAngle(from.v[i], current.v[i]);
    }
    n.start = from;
    n.end = to;
    n.fromApplied = true;
    Write(n, from);
}

bool TweenCore::CaptureStart(Node& n) {
    if (n.kind == NodeKind::Call || n.kind == NodeKind::Interval) return true;
    // After ApplyFrom both ends are already set, and reading now would pick up the "from" value as
    // the current one.
    if (!n.fromApplied) {
        Vals current;
        if (!Read(n, current)) return false;
        n.start = current;
        n.end = current;
        switch (n.kind) {
            case NodeKind::Value:
                for (int i = 0; i < 4; ++i) {
                    if ((n.mask & (1 << i)) == 0) continue;
                    const float from = current.v[i];
                    const float to = n.param.v[i];
                    if (!IsRotation(n.prop)) {
                        n.end.v[i] = n.relative ? from + to : to;
                        continue;
                    }
                    const RotateMode mode = n.relative ? RotateMode::Add : n.rotateMode;
                    // Starting at 350 with a parameter of 10, Shortest ends at 370, FullTurns at
                    // 10 after turning back 340 degrees, and Add at 360. Relative tweens always
                    // use Add.
                    switch (mode) {
                        case RotateMode::Shortest: n.end.v[i] = from + DeltaAngle(from, to); break;
                        case RotateMode::FullTurns: n.end.v[i] = to; break;
                        case RotateMode::Add: n.end.v[i] = from + to; break;
                    }
                }
                break;
            case NodeKind::Jump:
                for (int i = 0; i < 3; ++i) n.end.v[i] = n.relative ? current.v[i] + n.param.v[i] : n.param.v[i];
                break;
            case NodeKind::Shake: BuildShake(n); break;
            case NodeKind::Path: BuildPath(n); break;
            default: break;
        }
    }
    // Until now the duration held units per second: distance 10 at 5 gives 2 seconds. This comes
    // after the ends and the path length are known, and it overwrites the field, so capturing
    // again would take the seconds for a speed.
    if (n.speedBased && n.parent == kNone) {
        const float distance = Distance(n);
        if (distance >= 0) n.duration = n.duration > 0 ? distance / n.duration : 0;
    }
    return true;
}

float TweenCore::Distance(const Node& n) const {
    switch (n.kind) {
        case NodeKind::Value: {
            float sum = 0;
            for (int i = 0; i < 4; ++i) {
                if ((n.mask & (1 << i)) == 0) continue;
                const float d = n.end.v[i] - n.start.v[i];
                sum += d * d;
            }
            return std::sqrt(sum);
        }
        case NodeKind::Jump: return engine::Distance(ToVec3(n.start), ToVec3(n.end));
        case NodeKind::Path: return n.pathLength;
        default: return -1;  // no distance: the duration stays as given
    }
}

void TweenCore::BuildShake(Node& n) {
    // At least 2 segments are needed for one offset between the zero first and last points, which
    // make the shake begin and end at rest. It also keeps the fade's divisor at 1 or more.
    const int segments = std::max(n.count, 2);
    n.points.assign(static_cast<size_t>(segments) + 1, Vec3{});
    const Vec3 strength = ToVec3(n.param);
    float angle = Random01() * 360;
    for (int i = 1; i < segments; ++i) {
        // Each shake turns roughly back on the previous one, `randomness` degrees off.
        if (i > 1) angle += 180 + (Random01() * 2 - 1) * n.power;
        // With 5 segments the inner points fade 1, 0.75, 0.5, 0.25.
        const float fade = n.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments - 1) : 1.0f;
        const float rad = angle * kDegToRad;
        n.points[static_cast<size_t>(i)] = {std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade,
                                            std::sin(rad) * strength.z * fade};
    }
}

void TweenCore::BuildPath(Node& n) {
    const Vec3 origin = ToVec3(n.start);
    if (n.relative)
        for (Vec3& p : n.points) p += origin;
    // Inserted after the relative shift, or the origin would be offset by itself. The points are
    // changed in place, so this must run only once per node.
    n.points.insert(n.points.begin(), origin);
    if (n.closed && n.points.size() > 1) n.points.push_back(origin);
    const int segments = static_cast<int>(n.points.size()) - 1;
    const int samples = n.pathType == PathType::Linear ? 1 : kCatmullRomSamples;
    // Holds the running length after each sample, with a leading 0. For curves, entry 67 is
    // segment 1, sample 3.
    n.lengths.assign(static_cast<size_t>(std::max(segments, 0) * samples) + 1, 0.0f);
    float length = 0;
    Vec3 previous = origin;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= samples; ++k) {
            const Vec3 p = SegmentPoint(n, s, static_cast<float>(k) / static_cast<float>(samples));
            length += engine::Distance(previous, p);
            previous = p;
            n.lengths[static_cast<size_t>(s * samples + k)] = length;
        }
    }
    n.pathLength = length;
}

Vec3 TweenCore::PathPoint(const Node& n, float fraction) const {
    if (n.points.size() < 2 || n.pathLength <= 0 || fraction >= 1) return n.points.back();
    if (fraction <= 0) return n.points.front();
    const int samples = n.pathType == PathType::Linear ? 1 : kCatmullRomSamples;
    const float distance = fraction * n.pathLength;
    const auto it = std::upper_bound(n.lengths.begin(), n.lengths.end(), distance);
    // Finds the piece that contains the distance, for even speed. With linear lengths 0, 2, 6 and
    // fraction 0.5, the distance is 3, k is 2 and f is 0.25, which gives segment 1 at u 0.25.
    const size_t k = std::clamp<size_t>(static_cast<size_t>(it - n.lengths.begin()), 1, n.lengths.size() - 1);
    const float piece = n.lengths[k] - n.lengths[k - 1];
    const float f = piece > 0 ? (distance - n.lengths[k - 1]) / piece : 0;
    const float sample = static_cast<float>(k - 1) + f;
    const int segment = std::min(static_cast<int>(sample) / samples, static_cast<int>(n.points.size()) - 2);
    const float u = (sample - static_cast<float>(segment * samples)) / static_cast<float>(samples);
    return SegmentPoint(n, segment, u);
}

void TweenCore::ApplyAt(Node& n, int loop, float t) {
    // Each finished loop adds the whole start-to-end change: from 0 to 10, loop 2 at t 0.5 gives
    // 25 with a linear ease. Punch and Shake ignore it.
    const float increments = n.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    Vals v = n.start;
    switch (n.kind) {
        case NodeKind::Value: {
            const float e = EaseOf(n, t);
            for (int i = 0; i < 4; ++i)
                v.v[i] = Lerp1(n.start.v[i], n.end.v[i], e) + (n.end.v[i] - n.start.v[i]) * increments;
            break;
        }
        case NodeKind::Punch: {
            const float k = PunchCurve(EaseOf(n, t), n.count, n.power);
            for (int i = 0; i < 3; ++i) v.v[i] = n.start.v[i] + n.param.v[i] * k;
            break;
        }
        case NodeKind::Shake: {
            const float e = std::clamp(EaseOf(n, t), 0.0f, 1.0f);
            const size_t segments = n.points.size() - 1;
            const float f = e * static_cast<float>(segments);
            // At e = 1 the index would be one past the last segment; capping it makes the Lerp end
            // on the final point.
            const size_t i = std::min(static_cast<size_t>(f), segments - 1);
            const Vec3 offset = Lerp(n.points[i], n.points[i + 1], f - static_cast<float>(i));
            v = ToVals(ToVec3(n.start) + offset);
            break;
        }
        case NodeKind::Jump: {
            const float e = EaseOf(n, t);
            for (int i = 0; i < 3; ++i)
                v.v[i] = Lerp1(n.start.v[i], n.end.v[i], e) + (n.end.v[i] - n.start.v[i]) * increments;
            // Arcs run on plain time so the touch-downs are evenly spaced.
            if (t > 0 && t < 1) {
                // With count 2, t 0.25 gives u 0.5, the top of the first arc at full power, and t
                // 0.5 gives arc 0, a touch-down.
                const float u = t * static_cast<float>(std::max(n.count, 1));
                const float arc = u - std::floor(u);
                v.v[1] += n.power * 4 * arc * (1 - arc);
            }
            break;
        }
        case NodeKind::Path: {
            // On a closed path the first and last points match, so the offset is zero and each
            // loop repeats in place.
            const Vec3 offset = (n.points.back() - n.points.front()) * increments;
            v = ToVals(PathPoint(n, EaseOf(n, t)) + offset);
            break;
        }
        case NodeKind::Call:
        case NodeKind::Interval:
        case NodeKind::Sequence:
            return;
    }
    Write(n, v);
}

}  // namespace engine::detail
