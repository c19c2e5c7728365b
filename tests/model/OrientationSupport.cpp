/*
 * Compares rotations by their effect on the axes and collects the distinct ones reachable by
 * quarter turns.
 */
#include "OrientationSupport.h"

namespace {

const ZZVector3i kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}

bool sameRotation(ZZQuaternion a, ZZQuaternion b) {
    for (const ZZVector3i axis : kAxes) {
        if (ZZQuaternionRotateVector3i(axis, a) != ZZQuaternionRotateVector3i(axis, b)) {
            return false;
        }
    }
    return true;
}

std::vector<ZZQuaternion> allCubeOrientations() {
    std::vector<ZZQuaternion> found{ZZQuaternion{}};
    // The list doubles as the work queue and grows during the loop, hence the index: push_back may
    // invalidate iterators. It ends once no product is new.
    for (size_t i = 0; i < found.size(); ++i) {
        for (const ZZAxisIndex axis : {0, 2, 4}) {
            const ZZQuaternion next = ZZQuaternionMultiply(ZZQuaternionForQuarterTurns(axis, 1), found[i]);
            bool known = false;
            for (const ZZQuaternion q : found) {
                known = known || sameRotation(q, next);
            }
            if (!known) {
                found.push_back(next);
            }
        }
    }
    return found;
}
