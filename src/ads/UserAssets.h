#pragma once

#include "ads/MeteredFeature.h"

#include <cstdint>
#include <memory>

// The reward credits. Every read and write goes to the standard defaults store (nothing is cached), so all
// screens see one count. A key that is absent or holds no integer reads as the feature's start amount;
// setters store the value unchanged. Main thread only.
class UserAssets {
public:
    static std::shared_ptr<UserAssets> shared();
    static void setShared(std::shared_ptr<UserAssets> assets);

    std::int64_t userAsset_UNDO() const { return credit(MeteredFeature::Undo); }
    void setUserAsset_UNDO(std::int64_t value) { setCredit(MeteredFeature::Undo, value); }
    std::int64_t userAsset_AI_Solve() const { return credit(MeteredFeature::AISolve); }
    void setUserAsset_AI_Solve(std::int64_t value) { setCredit(MeteredFeature::AISolve, value); }
    std::int64_t userAsset_AI_Hinting() const { return credit(MeteredFeature::AIHinting); }
    void setUserAsset_AI_Hinting(std::int64_t value) { setCredit(MeteredFeature::AIHinting, value); }
    std::int64_t userAsset_Show_CubeIn2D() const { return credit(MeteredFeature::ShowCubeIn2D); }
    void setUserAsset_Show_CubeIn2D(std::int64_t value) { setCredit(MeteredFeature::ShowCubeIn2D, value); }
    std::int64_t userAsset_Show_CameraCubeSolution() const {
        return credit(MeteredFeature::ShowCameraCubeSolution);
    }
    void setUserAsset_Show_CameraCubeSolution(std::int64_t value) {
        setCredit(MeteredFeature::ShowCameraCubeSolution, value);
    }

    std::int64_t credit(MeteredFeature feature) const;
    void setCredit(MeteredFeature feature, std::int64_t value);
};
