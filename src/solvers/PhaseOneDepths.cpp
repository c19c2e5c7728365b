/*
 * Builds the lookup tables with which a cube is followed through phase 1 as a flip-and-slice
 * class, a symmetry and a twist. The constructor first tabulates how moves change flip, twist and
 * slice separately, then groups all flip-and-slice pairs into symmetry classes, and last joins the
 * two into moves of class representatives. The order matters, as each stage reads the one before.
 * The distances themselves are not filled here.
 */
#include "solvers/PhaseOneDepths.h"

#include "solvers/SymmetryTables.h"

#include <limits>
#include <stdexcept>

namespace cubie {

namespace {

// Cannot clash with a real entry: the largest is 64429 << 4 | 15 = 1030879.
constexpr uint32_t kUnclassed = std::numeric_limits<uint32_t>::max();

// Undoes flipSliceOf(): 5000 is slice 2 and flip 904, as 2 * 2048 + 904 = 5000.
CubiePieces withFlipSlice(uint32_t flipSlice) {
    CubiePieces c;
    c.setUDSlice(static_cast<int>(flipSlice / PhaseOneDepths::kFlips));
    c.setFlip(static_cast<int>(flipSlice % PhaseOneDepths::kFlips));
    return c;
}

uint32_t flipSliceOf(const CubiePieces& c) {
    // places() drops the order of the four slice edges, which phase 1 does not need.
    return static_cast<uint32_t>(CombCoord{c.getUDSlice()}.places() * PhaseOneDepths::kFlips + c.getFlip());
}

} // namespace

PhaseOneDepths::PhaseOneDepths() {
    const std::array<CubiePieces, 18> moves = faceTurnCubes();
    const std::array<CubiePieces, 16> syms = symmetryCubes();
    const SymmetryMaps maps = symmetryMaps();
    const std::array<int, 16>& inverse = maps.inverse;
    symProduct_ = maps.product;
    symMoveMap_ = maps.moveMap;
    CubiePieces c;
    CubiePieces d;
    std::vector<std::array<uint16_t, 18>> flipMove(kFlips);
    for (int flip = 0; flip < kFlips; ++flip) {
        c.setFlip(flip);
        for (int m = 0; m < 18; ++m) {
            CubiePieces::EdgeMult(c, moves[m], d);
            flipMove[flip][m] = static_cast<uint16_t>(d.getFlip());
        }
    }
    for (int twist = 0; twist < kTwists; ++twist) {
        c.setTwist(twist);
        for (int m = 0; m < 18; ++m) {
            CubiePieces::CornMult(c, moves[m], d);
            twistMove_[twist][m] = static_cast<uint16_t>(d.getTwist());
        }
        for (int s = 0; s < 16; ++s) {
            // The symmetries stand the other way round than in the class loop below: there s
            // carries the representative to a member, here it takes a member's twist back into the
            // representative's frame, where index() looks it up.
            CubiePieces::CornConjugate(c, syms[inverse[s]], syms[s], d);
            twistConj_[twist][s] = static_cast<uint16_t>(d.getTwist());
        }
    }
    std::vector<std::array<uint16_t, 18>> sliceMove(kSlices);
    c = CubiePieces();
    for (int slice = 0; slice < kSlices; ++slice) {
        c.setUDSlice(slice);
        for (int m = 0; m < 18; ++m) {
            CubiePieces::EdgeMult(c, moves[m], d);
            sliceMove[slice][m] = static_cast<uint16_t>(CombCoord{d.getUDSlice()}.places());
        }
    }
    // Classes in order of their smallest member, as the other symmetry classes are numbered.
    flipSliceToClass_.assign(kSlices * kFlips, kUnclassed);
    std::vector<uint32_t> classToFlipSlice;
    // Going upwards, the first pair without a class is the smallest of its class and becomes the
    // representative. Raw 0, with slice 0 and flip 0, thus opens class 0, the one isGoal() tests
    // for.
    for (uint32_t raw = 0; raw < flipSliceToClass_.size(); ++raw) {
        if (flipSliceToClass_[raw] != kUnclassed) {
            continue;
        }
        const auto cls = static_cast<int>(classToFlipSlice.size());
        const CubiePieces rep = withFlipSlice(raw);
        uint16_t self = 0;
        for (int s = 0; s < 16; ++s) {
            CubiePieces::EdgeConjugate(rep, syms[s], syms[inverse[s]], d);
            const uint32_t r = flipSliceOf(d);
            // Several symmetries may lead to the same member; the lowest one is kept, so each pair
            // has one fixed symmetry.
            if (flipSliceToClass_[r] == kUnclassed) {
                flipSliceToClass_[r] = static_cast<uint32_t>(PermutationSym::of(cls, s).packed);
            }
            // Tested for every s, even when the member already has its entry. A representative
            // with symmetries of its own has several table entries for equivalent twists, and the
            // fill finds them from these bits.
            if (r == raw) {
                self |= static_cast<uint16_t>(1 << s);
            }
        }
        classToFlipSlice.push_back(raw);
        selfSymmetry_.push_back(self);
    }
    // The number of table entries and the array below are sized by the constant, so a different
    // count must not go further.
    if (classToFlipSlice.size() != kFlipSliceClasses) {
        throw std::logic_error("phase-one depths: " + std::to_string(classToFlipSlice.size()) +
                               " flip-and-slice classes");
    }
    flipSliceMove_.resize(kFlipSliceClasses);
    for (int cls = 0; cls < kFlipSliceClasses; ++cls) {
        const uint32_t flip = classToFlipSlice[cls] % kFlips;
        const uint32_t slice = classToFlipSlice[cls] / kFlips;
        for (int m = 0; m < 18; ++m) {
            // Flip and slice each change under a move independently of the other, so two small
            // tables give the new pair. Its class and symmetry are stored together; after() then
            // composes that symmetry with the cube's own.
            flipSliceMove_[cls][m] = flipSliceToClass_[sliceMove[slice][m] * kFlips + flipMove[flip][m]];
        }
    }
}

PhaseOneDepths::Raw PhaseOneDepths::rawOf(const CubiePieces& cube) {
    // These are plain coordinates, not yet reduced by symmetry; coords() looks up the class.
    return {cube.getFlip(), cube.getTwist(), CombCoord{cube.getUDSlice()}.places()};
}

} // namespace cubie
