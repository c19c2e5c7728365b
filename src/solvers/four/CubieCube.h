#pragma once

#include "solvers/CubiePieces.h"

#include <array>
#include <cstdint>

// The 3x3 cube of the second two-phase solver at the level of pieces (corners URF UFL ULB UBR DFR DLF DBL
// DRB, edges UR UF UL UB DR DF DL DB FR FL BL BR), with the coordinates its tables are indexed by.
// The move, symmetry and class tables are process-wide and filled once by Search::initTable(); after
// that they are only read, so any number of searches may use them at the same time.
namespace four {

class CubieCube : public CubiePieces {
public:
    // The solved cube.
    CubieCube() = default;
    // From corner permutation rank, twist, 12-edge permutation rank and flip.
    CubieCube(int cperm, int twist, int eperm, int flip) : CubiePieces(cperm, twist, eperm, flip) {}
    // The same pieces, as the shared arithmetic hands them back.
    CubieCube(const CubiePieces& pieces) : CubiePieces(pieces) {}

    int getFlipSym() const;
    int getTwistSym() const;
    int getCPermSym() const;
    int getEPermSym() const;

    // b = CubeSym[symInverse[idx]] * a * CubeSym[idx].
    static void CornConjugate(const CubiePieces& a, int idx, CubiePieces& b);
    static void EdgeConjugate(const CubiePieces& a, int idx, CubiePieces& b);

    static const std::array<CubieCube, 18>& moveCube();

    static void initMove();
    static void initSym();
    static void initFlipSym2Raw();
    static void initTwistSym2Raw();
    static void initPermSym2Raw();

    static std::array<CubieCube, 16> CubeSym;
    static inline int symProduct[16][16]{};
    static inline int symInverse[16]{};
    static inline int symMoveMap[16][18]{};
    static inline int symMoveMapPhase2[16][10]{};
    static inline int sym8Product[8][8]{};
    static inline int sym8MoveMap[8][18]{};

    static constexpr int kFlipClasses = 336;
    static constexpr int kTwistClasses = 324;
    static constexpr int kPermClasses = 2768;

    static inline uint16_t flipRawToSym[2048]{};
    static inline uint16_t flipSymToRaw[kFlipClasses]{};
    static inline uint16_t flipSelfSymmetry[kFlipClasses]{};
    static inline uint16_t twistRawToSym[2187]{};
    static inline uint16_t twistSymToRaw[kTwistClasses]{};
    static inline uint16_t twistSelfSymmetry[kTwistClasses]{};
    static inline uint16_t permRawToSym[40320]{};
    static inline uint16_t permSymToRaw[kPermClasses]{};
    static inline uint16_t permSelfSymmetry[kPermClasses]{};
    static inline uint16_t udCombsToPermSym[24][24][70]{};

    static constexpr int cornerSymCorrection[16]{0, 0, 0, 0, 1, 3, 1, 3, 1, 3, 1, 3, 0, 0, 0, 0};

private:
    static std::array<CubieCube, 18> moveCube_;
};

} // namespace four
