/*
 * Compile-time numbers in two groups, readable without an instance and changed only by a rebuild.
 */
#pragma once

#include <cstdint>

// Start amounts of the five reward credits and the credits one watched ad brings.
class UserAssetsManager {
public:
    static constexpr std::int64_t USER_ASSET_UNDO{3};
    static constexpr std::int64_t USER_ASSET_AI_SOLVE{1};
    static constexpr std::int64_t USER_ASSEET_AI_HINTING{1};
    static constexpr std::int64_t USER_ASSET_SHOW_CUBEIN2D{1};
    static constexpr std::int64_t USER_ASSET_SHOW_CAMERA_CUBE_SOLUTION{1};

    // One ad brings as many credits as the matching start amount: undo goes from 0 to 3, the
    // others from 0 to 1.
    static constexpr std::int64_t USER_UNDOS_REWARD_WATCHING_AD{3};
    static constexpr std::int64_t USER_AI_SOLVES_REWARD_WATCHING_AD{1};
    static constexpr std::int64_t USER_AI_HINTING_REWARDED_WARTCHING_AD{1};
    static constexpr std::int64_t USER_SHOW_CUBEIN2D_REWARD_WATCHING_AD{1};
    static constexpr std::int64_t USER_SHOW_CAMERA_CUBE_SOLUTION_REWARD_WATCHING_AD{1};
};
