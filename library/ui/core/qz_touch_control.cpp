/*
 * Draws a particle effect and a shrinking ribbon for fingers on the layer and passes their touches
 * to script handlers. A claimed touch starts a trail of one point and later moves append to it.
 * `draw` shortens the trail from its old end, has `line` turn it into triangles and gives these to
 * the renderer. The per-finger arrays are indexed by touch id, so ids are checked with `isTracked`
 * before use. The bit in `_active` alone decides whether a finger is drawn; a lift clears it and
 * leaves the trail's points in place until the next touch with that id.
 */
#include "ui/core/qz_touch_control.h"

#include "engine-patches/qz_map.h"
#include "engine/core/director.h"
#include "engine/core/geometry.h"
#include "engine/input/touch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The particle systems lie above anything a script adds without an order.
constexpr int kParticleOrder = 10;
// Points, before the content scale factor: how far a finger moves before its trail takes a point, and
// how far the ribbon's tip reaches past the finger.
constexpr float kStepDistance = 5;
constexpr float kTipLength = 10;

float scaleFactor() {
    return eng::Director::getInstance()->getContentScaleFactor();
}

eng::Point scaled(const eng::Point& point) {
    const float factor = scaleFactor();
    return {point.x * factor, point.y * factor};
}

} // namespace

QZTouchControl* QZTouchControl::create(const char* particleFile) {
    auto control = eng::makeRef<QZTouchControl>();
    return control->init(particleFile) ? eng::autoreleased(control) : nullptr;
}

QZTouchControl::~QZTouchControl() {
    unregisterTouchBeganHandler();
    unregisterTouchMovedHandler();
    unregisterTouchEndedHandler();
}

bool QZTouchControl::init(const char* particleFile) {
    if (!QZUIComponent::init() || !particleFile) {
        return false;
    }
    for (int id = 0; id < kFingers; ++id) {
        eng::ParticleSystem* system = eng::ParticleSystem::create(particleFile);
        if (!system) {
            // The systems added so far are children already and go with the layer when `create`
            // drops its reference.
            return false;
        }
        system->stopSystem();
        // Hidden until the finger first moves: `onTouchBegan` restarts the system, but
        // `onTouchMoved` shows it.
        system->setVisible(false);
        _particles[id] = system;
        addChild(system, kParticleOrder);
    }
    _lengths.fill(0);
    _erasePhase = 0;
    _active = 0;
    _touchStartPos = _touchEndPos = {};
    // Must follow the base `init`, which switches touch off.
    setTouchEnabled(true);
    return true;
}

void QZTouchControl::executeScriptFunc(const eng::ScriptHandler& handler, const eng::Point& location,
                                       int id) {
    if (!handler) {
        return;
    }
    // The handler may release the layer; this reference keeps it alive until the call is over.
    const eng::RefPtr<QZTouchControl> self(this);
    QZMap::call(handler, {{"self", this},
                          {"touchX", eng::wholeWithin(location.x, std::numeric_limits<int>::max())},
                          {"touchY", eng::wholeWithin(location.y, std::numeric_limits<int>::max())},
                          {"id", id}});
}

// Moves the newer points down one place, so that index 0 stays the oldest. It stops at 2 points,
// too few for `line` to draw. Under a finger that holds still, a full trail of 16 is down to 2
// after 14 calls, about 28 frames.
void QZTouchControl::erasureNail(int id) {
    if (!isTracked(id) || _lengths[id] < 3) {
        return;
    }
    auto& trail = _trails[id];
    std::copy(trail.begin() + 1, trail.begin() + static_cast<long>(_lengths[id]), trail.begin());
    --_lengths[id];
}

// Gives a point at the ribbon's edge, at right angles to the path. For a (10, 0), b (0, 0) and w
// 3, t is 0 and the result is (10, -3); with w -3 it is (10, 3).
eng::Point QZTouchControl::triangle(const eng::Point& a, const eng::Point& b, float w) {
    const float t = std::atan2(a.y - b.y, a.x - b.x);
    return {a.x + w * std::sin(t), a.y - w * std::cos(t)};
}

// Walks from the newest point to the oldest. `left` and `right` end up with n entries: the tip, an
// edge point for each inner trail point, and the oldest point, where both sides meet. Entry j,
// from 1 to n - 2, lies beside trail point n - 1 - j. The result is 2 + 4(n - 2) triangles: 6 for
// 3 points, 58 for 16.
std::vector<eng::Point> QZTouchControl::line(int id) const {
    if (!isTracked(id) || _lengths[id] < 3) {
        return {};
    }
    const auto n = static_cast<std::size_t>(_lengths[id]);
    const auto& p = _trails[id];
    const float a = std::atan2(p[n - 1].y - p[n - 2].y, p[n - 1].x - p[n - 2].x);
    const float reach = kTipLength * scaleFactor();
    const eng::Point tip{p[n - 1].x + reach * std::cos(a), p[n - 1].y + reach * std::sin(a)};
    std::vector<eng::Point> k(p.begin(), p.begin() + static_cast<long>(n));
    k[n - 1] = tip;
    std::vector<eng::Point> left{tip};
    std::vector<eng::Point> right{tip};
    for (std::size_t m = n - 2; m >= 1; --m) {
        // Half the ribbon's width, thinner toward the tail: m from 1 to 6 gives 3, m 10 gives 5,
        // and 14, the highest m of a full trail, gives 7.
        const float w = std::clamp(static_cast<float>(m) * 0.5F, 3.0F, 8.0F);
        left.push_back(triangle(p[m], p[m - 1], w));
        right.push_back(triangle(p[m], p[m - 1], -w));
    }
    left.push_back(p[0]);
    right.push_back(p[0]);
    std::vector<eng::Point> triangles{k[n - 1], k[n - 2], left[1], k[n - 1], right[1], k[n - 2]};
    // Each step fills the stretch between two neighbouring middle points, with two triangles on
    // either side. At the last step `c3`, `left[u + 2]` and `right[u + 2]` are the same oldest
    // point, so one triangle on either side has no area and the ribbon ends in a point.
    for (std::size_t u = 0; u + 3 <= n; ++u) {
        const eng::Point c2 = k[n - 2 - u];
        const eng::Point c3 = k[n - 3 - u];
        triangles.insert(triangles.end(), {c2, c3, left[u + 1], left[u + 1], c3, left[u + 2], right[u + 1],
                                           right[u + 2], c2, c2, right[u + 2], c3});
    }
    return triangles;
}

std::vector<eng::Point> QZTouchControl::getTrail(int id) const {
    if (!isTracked(id)) {
        return {};
    }
    return {_trails[id].begin(), _trails[id].begin() + static_cast<long>(_lengths[id])};
}

bool QZTouchControl::isFingerDown(int id) const {
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    return isTracked(id) && (_active & (1U << (id + 1))) != 0;
}

eng::ParticleSystem* QZTouchControl::getParticleSystem(int id) const {
    return isTracked(id) ? _particles[id].get() : nullptr;
}

// The finger's bit is set only once the touch is claimed: a refused touch gets no end, and would leave
// an old ribbon drawn.
bool QZTouchControl::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch || !isTracked(touch->getId())) {
        return false;
    }
    // Held for the whole method, since members are still used after the handler returns.
    const eng::RefPtr<QZTouchControl> self(this);
    if (!QZUIComponent::onTouchBegan(touch, event)) {
        return false;
    }
    const int id = touch->getId();
    _active |= 1U << (id + 1);
    // Runs before the new trail starts: `getTrail` called from the handler still gives the points
    // of this id's last touch.
    executeScriptFunc(_beganHandler, touch->getLocation(), id);
    const eng::Point p = touch->getLocation();
    _touchStartPos = _touchEndPos = p;
    _trails[id][0] = scaled(convertToNodeSpace(p));
    _lengths[id] = 1;
    _particles[id]->resetSystem();
    _particles[id]->setPosition(convertToNodeSpace(p));
    return true;
}

void QZTouchControl::onTouchMoved(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !isTracked(touch->getId())) {
        return;
    }
    const eng::RefPtr<QZTouchControl> self(this);
    const int id = touch->getId();
    executeScriptFunc(_movedHandler, touch->getLocation(), id);
    _touchStartPos = touch->getLocation();
    _touchEndPos = touch->getPreviousLocation();
    _particles[id]->setVisible(true);
    _particles[id]->setPosition(convertToNodeSpace(touch->getLocation()));
    const eng::Point q = scaled(convertToNodeSpace(touch->getLocation()));
    auto& trail = _trails[id];
    std::uint64_t& length = _lengths[id];
    // With an empty trail the unsigned `length - 1` would wrap round. The distance is taken from
    // the last stored point, not the last event, so small moves add up: at a scale factor of 1,
    // steps of 3 in one direction store a point at 6, then at 12.
    if (length > 0) {
        const eng::Point last = trail[length - 1];
        if (std::hypot(q.x - last.x, q.y - last.y) < kStepDistance) {
            return;
        }
    }
    if (length < kTrailPoints) {
        trail[length++] = q;
    } else {
        // Entries 1 to 15 move to 0 to 14, dropping the oldest, and the new point takes entry 15.
        std::copy(trail.begin() + 1, trail.end(), trail.begin());
        trail[kTrailPoints - 1] = q;
    }
}

void QZTouchControl::lift(int id) {
    _active &= ~(1U << (id + 1));
    _particles[id]->stopSystem();
}

void QZTouchControl::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !isTracked(touch->getId())) {
        return;
    }
    const eng::RefPtr<QZTouchControl> self(this);
    const int id = touch->getId();
    // Cleared before the handler runs, so a script that asks `isFingerDown` gets false already.
    _active &= ~(1U << (id + 1));
    executeScriptFunc(_endedHandler, touch->getLocation(), id);
    _touchEndPos = touch->getLocation();
    _particles[id]->stopSystem();
}

void QZTouchControl::onTouchCancelled(eng::Touch* touch, eng::EventTouch*) {
    if (touch && isTracked(touch->getId())) {
        lift(touch->getId());
    }
}

void QZTouchControl::onExit() {
    for (int id = 0; id < kFingers; ++id) {
        // A bit left set would make `draw` show the old ribbon again once the layer is back on the
        // stage.
        if (isFingerDown(id)) {
            lift(id);
        }
    }
    QZUIComponent::onExit();
}

void QZTouchControl::draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool) {
    // Goes 1, 0, 1, 0 from the first draw on, so that every second draw takes a point off. Trails
    // therefore shrink by frames drawn, not by time.
    _erasePhase ^= 1;
    for (int id = 0; id < kFingers; ++id) {
        if (!isFingerDown(id)) {
            continue;
        }
        if (_erasePhase == 0) {
            erasureNail(id);
        }
        std::vector<eng::Point> points = line(id);
        if (points.empty()) {
            continue;
        }
        for (eng::Point& point : points) {
            point = transform.apply(point);
        }
        // The renderer is given the command's address, so it lives in the layer and not on the
        // stack. One for each finger keeps a second ribbon in the same frame from overwriting the
        // first.
        eng::PrimitiveCommand& ribbon = _ribbons[id];
        ribbon.kind = eng::PrimitiveCommand::Kind::Triangles;
        ribbon.points = std::move(points);
        ribbon.color = {255, 255, 255, 255};
        ribbon.globalZOrder = getGlobalZOrder();
        renderer.addCommand(&ribbon, {this});
    }
}
