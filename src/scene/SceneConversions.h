#pragma once

#include "model/ZZGeometry.h"
#include "platform/scene3d/Math.h"

// The model's geometry types and the scene graph's are the same numbers in the same conventions
// (x, y, z, w quaternions, Hamilton product); these only change the type.
inline scene3d::Vec3 toSceneVector(ZZVector3f v) {
    return {v.x, v.y, v.z};
}
inline scene3d::Vec3 toSceneVector(ZZVector3i v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
inline scene3d::Quat toSceneQuaternion(ZZQuaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline ZZVector3f toModelVector(scene3d::Vec3 v) {
    return {v.x, v.y, v.z};
}
inline ZZQuaternion toModelQuaternion(scene3d::Quat q) {
    return {q.x, q.y, q.z, q.w};
}
