#pragma once
#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine {

// A Bullet shape whose bounding box reaches a little past it. Bullet drops the contacts of a
// compound body's part the moment that part's box stops overlapping the other shape's, so a body
// resting on one of its parts would lose the contact (and its warm start) with every millimetre
// of jitter, rock, and flicker between Enter and Exit. The pad keeps the part's contact alive;
// the contact points themselves still come from the exact shape.
template <class Shape>
class PaddedShape : public Shape {
public:
    static constexpr btScalar kPad = 0.02f;
    using Shape::Shape;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        Shape::getAabb(t, aabbMin, aabbMax);
        aabbMin -= btVector3(kPad, kPad, kPad);
        aabbMax += btVector3(kPad, kPad, kPad);
    }
};

template <class Shape, class... Args>
std::unique_ptr<btCollisionShape> MakeShape(bool padded, Args&&... args) {
    if (padded) return std::make_unique<PaddedShape<Shape>>(std::forward<Args>(args)...);
    return std::make_unique<Shape>(std::forward<Args>(args)...);
}

}  // namespace engine
