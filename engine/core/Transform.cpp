/*
 * Keeps a tree of local poses and works out world poses lazily. Setters write local values and
 * mark the subtree dirty; the next world read rebuilds the matrix from the parent's, cleaning the
 * parents on the way. The world rotation and the inverse matrix are cached separately, each with
 * its own stale flag. World-space setters convert into the parent's space and go through the local
 * setters. Watchers form a linked list that is told when a clean transform turns dirty.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkDirty() {
    // A dirty transform's whole subtree is dirty already and has counted a change since anyone
    // last read it (reading the world pose cleans a transform and its parents only), so there is
    // nothing more to mark. Animated rigs write every bone every frame; this keeps that linear.
    if (dirty_) return;
    ++version_;
    dirty_ = true;
    if (watchers_) [[unlikely]]
        NotifyWatchers();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::NotifyWatchers() {
    // Runs before the children are marked, so a child still clean would give its old world pose to
    // a watcher reading it here. The next link is read after the call, so TransformChanged must
    // leave the list as it is.
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
}

void Transform::AddWatcher(TransformWatcher* w) {
    w->nextWatcher_ = watchers_;
    watchers_ = w;
}

void Transform::RemoveWatcher(TransformWatcher* w) {
    // at points to the link itself, so removing the head needs no special case; a watcher not on
    // the list changes nothing.
    for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_)
        if (*at == w) {
            *at = w->nextWatcher_;
            w->nextWatcher_ = nullptr;
            return;
        }
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    SettleOwed();
    // Translation × rotation × scale written out: the rotation's columns scaled, the position
    // last. The same numbers as multiplying the three matrices, without two of the products.
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Worked out when first asked: most reads want the position alone (an enemy's hips).
        rotationStale_ = true;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    inverseStale_ = true;
}

const Mat4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return worldInverse_;
}

void Transform::SetLocalPosition(const Vec3& p) {
    SettleOwed();
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    SettleOwed();
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    SettleOwed();
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition();
    UpdateWorld();
    return Vec3(world_[3]);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation();
    UpdateWorld();
    if (rotationStale_) {
        // From the same values as when the world matrix was made: a change to either since would
        // have marked this transform changed, and UpdateWorld would have run again.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationStale_ = false;
    }
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Multiplied axis by axis without rotation: a parent scale of (2, 1, 1) and a local (3, 1, 1)
    // give (6, 1, 1).
    return parent_->lossyScale() * localScale_;
}

void Transform::SetPosition(const Vec3& p) {
    if (parent_)
        SetLocalPosition(parent_->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(const Quat& q) {
    if (parent_)
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& e, bool worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    Quat r = math::Euler(e);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation() * r);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = math::AngleAxis(degrees, axis);
    // A quarter turn about up around the origin takes (0, 0, 1) to (1, 0, 0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::DetachChild(Transform* child) { std::erase(children_, child); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the walks up the parents and down the children endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;
    SettleOwed();
    // Read while the old parent is still attached; afterwards these would describe the new place.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes 3; a zero parent axis gives 0
            // instead of a division by zero.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    gameObject->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    // Taken out first, so index counts among the other siblings: in A, B, C, moving A to 1 gives
    // B, A, C.
    std::erase(c, this);
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// True for the transform itself as well.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// A path follows direct children up to its last slash, taking the first child of each name without
// trying later namesakes. The last part prefers a direct child and then searches the whole
// subtree, so Arm/Hand also finds a Hand several levels below Arm.
Transform* Transform::Find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        Transform* first = nullptr;
        for (Transform* c : children_)
            if (c->gameObject->name == name.substr(0, slash)) {
                first = c;
                break;
            }
        return first ? first->Find(name.substr(slash + 1)) : nullptr;
    }
    for (Transform* c : children_)
        if (c->gameObject->name == name) return c;
    return FindDescendant(name);
}

// Depth first: a child's whole subtree is searched before its next sibling.
Transform* Transform::FindDescendant(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject->name == name) return c;
        if (Transform* t = c->FindDescendant(name)) return t;
    }
    return nullptr;
}

}  // namespace engine
