#pragma once

// How the two-phase tables pack several coordinates into one integer, with the fields named.
namespace cubie {

// A coordinate reduced by symmetry: its class, and the symmetry that carries the class representative to
// the actual value. The class move tables store it as class << SymBits | symmetry.
template <int SymBits> struct SymCoord {
    static constexpr int kSymMask = (1 << SymBits) - 1;

    int packed = 0;

    static constexpr SymCoord of(int cls, int sym) { return {cls << SymBits | sym}; }
    constexpr int cls() const { return packed >> SymBits; }
    constexpr int sym() const { return packed & kSymMask; }
    constexpr bool operator==(const SymCoord&) const = default;
};

// Flip and twist, classed under the eight even symmetries.
using OrientationSym = SymCoord<3>;
// Corner and edge permutations, classed under all sixteen symmetries.
using PermutationSym = SymCoord<4>;

// Where four edges of one group stand among the twelve places (0-494) and in which order (0-23), packed
// as order << 9 | places.
struct CombCoord {
    static constexpr int kPlaceBits = 9;
    // The places of a group standing in the first four places: the highest place value.
    static constexpr int kFirstPlaces = 494;

    int packed = 0;

    static constexpr CombCoord of(int order, int places) { return {order << kPlaceBits | places}; }
    constexpr int places() const { return packed & ((1 << kPlaceBits) - 1); }
    constexpr int order() const { return packed >> kPlaceBits; }
    constexpr bool operator==(const CombCoord&) const = default;
};

// The combinations of the four U-layer and the four D-layer edges, side by side.
struct UDEdges {
    CombCoord up;
    CombCoord down;
    constexpr bool operator==(const UDEdges&) const = default;
    // Of a cube whose U and D edges fill the U and D layers, the U edges' places counted down from
    // kFirstPlaces: 0-69, an index of the tables keyed by both combinations.
    constexpr int upPlacesFromFirst() const { return CombCoord::kFirstPlaces - up.places(); }
};

} // namespace cubie
