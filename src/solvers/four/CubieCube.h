#pragma once

#include <array>
#include <cstdint>

// The 3x3 cube of the second two-phase solver at the level of pieces (corners URF UFL ULB UBR DFR DLF DBL
// DRB, edges UR UF UL UB DR DF DL DB FR FL BL BR), with the coordinates its tables are indexed by.
// The move, symmetry and class tables are process-wide and filled once by Search::initTable(); after
// that they are only read, so any number of searches may use them at the same time.
namespace four {

class CubieCube {
public:
    // The solved cube.
    CubieCube() = default;
    // From corner permutation rank, twist, 12-edge permutation rank and flip.
    CubieCube(int cperm, int twist, int eperm, int flip);

    int cp[8]{0, 1, 2, 3, 4, 5, 6, 7};
    int co[8]{};
    int ep[12]{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    int eo[12]{};

    void invCubieCube();
    // The cube seen after turning the whole cube a third about the URF-DBL diagonal.
    void URFConjugate();

    int getFlip() const;
    void setFlip(int idx);
    int getTwist() const;
    void setTwist(int idx);
    int getUDSlice() const;
    void setUDSlice(int idx);
    int getU4Comb() const;
    int getD4Comb() const;
    int getCPerm() const;
    void setCPerm(int idx);
    int getEPerm() const;
    void setEPerm(int idx);
    int getMPerm() const;
    void setMPerm(int idx);

    int getFlipSym() const;
    int getTwistSym() const;
    int getCPermSym() const;
    int getEPermSym() const;

    // 0 for a legal cube, else -2 edges, -3 flip, -4 corners, -5 twist, -6 parity.
    int verify() const;

    static void CornMult(const CubieCube& a, const CubieCube& b, CubieCube& prod);
    static void EdgeMult(const CubieCube& a, const CubieCube& b, CubieCube& prod);
    static void CornConjugate(const CubieCube& a, int idx, CubieCube& b);
    static void EdgeConjugate(const CubieCube& a, int idx, CubieCube& b);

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
