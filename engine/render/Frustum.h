#pragma once
#include "engine/core/Math.h"

namespace engine {

// The six planes of a view-projection matrix, for throwing away what the camera cannot see.
struct Frustum {
    Vec4 planes[6];  // inside where dot(xyz, p) + w >= 0; normalised

    static Frustum FromMatrix(const Mat4& viewProj) {
        Frustum f;
        // Rows of the matrix (glm is column-major).
        Vec4 r0(viewProj[0][0], viewProj[1][0], viewProj[2][0], viewProj[3][0]);
        Vec4 r1(viewProj[0][1], viewProj[1][1], viewProj[2][1], viewProj[3][1]);
        Vec4 r2(viewProj[0][2], viewProj[1][2], viewProj[2][2], viewProj[3][2]);
        Vec4 r3(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
        f.planes[0] = r3 + r0;
        f.planes[1] = r3 - r0;
        f.planes[2] = r3 + r1;
        f.planes[3] = r3 - r1;
        f.planes[4] = r3 + r2;
        f.planes[5] = r3 - r2;
        for (Vec4& p : f.planes) {
            float len = glm::length(Vec3(p));
            if (len > 0) p /= len;
        }
        return f;
    }

    bool SphereVisible(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace engine
