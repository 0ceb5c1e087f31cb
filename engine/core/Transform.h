#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something that owes transforms the values they are to show: an animator that puts off writing
// its pose until someone looks. A transform it owes asks it to settle before the transform's
// values are read or written, so nobody ever sees the difference.
class PoseSource {
public:
    // Writes what is owed to `bone` (one of the source's) and lets it go.
    virtual void SettlePose(const Transform& bone) = 0;

protected:
    ~PoseSource() = default;
};

// Something told whenever a transform's world placement changes after it was last read (the
// moment its version counts up) and whenever its object changes layer: the physics follows the
// transforms of its static pieces and triggers this way, instead of asking hundreds of resting
// ones every step whether they moved. A watcher leaves before the transform goes.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale of one object, relative to its parent. World values are cached
// and recomputed only after this transform or one of its parents changed.
class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}

    GameObject* const gameObject;

    // Local values.
    const Vec3& localPosition() const {
        SettleOwed();
        return localPosition_;
    }
    const Quat& localRotation() const {
        SettleOwed();
        return localRotation_;
    }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    // One write for both, so the subtree is marked changed once (animation writes bones this way).
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation()); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    const Mat4& localToWorldMatrix() const;
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Turns forward toward the target with `up` as the up hint.
    void LookAt(const Vec3& target, const Vec3& up = math::kUp);
    void LookAt(const Transform& target) { LookAt(target.position()); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale by default.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // "a/b" walks a path of direct children; a plain name that is not a direct child is searched
    // through every descendant, depth first.
    Transform* Find(std::string_view name) const;
    Transform* FindDescendant(std::string_view name) const;

    // Counts every change to this transform's world placement; physics uses it to notice moves.
    uint32_t version() const { return version_; }

    // A pose source that will write this transform's local values when anyone looks, or null,
    // and which of its tracks does. A debt is taken only while the transform has changed since it
    // was last read (so writing later counts no change that writing at once would not), and it
    // cannot be read again without the debt being settled.
    PoseSource* owedPose() const { return owedPose_; }
    int owedTrack() const { return owedTrack_; }
    void OwePose(PoseSource* source, int track) {
        owedPose_ = source;
        owedTrack_ = track;
    }
    void ForgetOwedPose() { owedPose_ = nullptr; }
    // Whether the world pose has changed since anyone last read it.
    bool changedSinceRead() const { return dirty_; }

    void AddWatcher(TransformWatcher* w);
    void RemoveWatcher(TransformWatcher* w);

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void NotifyWatchers();
    void UpdateWorld() const;
    void SettleOwed() const {
        if (owedPose_) [[unlikely]]
            owedPose_->SettlePose(*this);
    }
    void DetachChild(Transform* child);

    // The fields read on every look at the world pose and every check for a move (physics asks
    // each step of hundreds of transforms, the autopilot of every pickup each frame) come first,
    // side by side, so such a look touches as few cache lines as it can: the world matrix's last
    // column (the position) just before the flags and the parent.
    mutable Mat4 world_{1.0f};
    mutable bool dirty_ = true;
    mutable bool rotationStale_ = true;
    mutable bool inverseStale_ = true;
    uint32_t version_ = 0;
    Transform* parent_ = nullptr;
    PoseSource* owedPose_ = nullptr;
    TransformWatcher* watchers_ = nullptr;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    int owedTrack_ = 0;

    Vec3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
    // The inverse of world_, worked out when first asked after a change: objects moved in world
    // space under a parent that stands still (everything spawned under a holder) reuse it.
    mutable Mat4 worldInverse_{1.0f};
};

}  // namespace engine
