#include "solvers/four/Util.h"

#include "solvers/four/CubieCube.h"

namespace four::Util {

int getNParity(int idx, int n) {
    int p = 0;
    for (int k = 2; k <= n; ++k) {
        p ^= idx % k;
        idx /= k;
    }
    return p & 1;
}

int getComb(const int* arr, int mask) {
    int sum = 0, order = 0, r = 4;
    bool seen[4]{};
    for (int i = 11; i >= 0; --i) {
        const int e = arr[i];
        if ((e & 12) != mask)
            continue;
        const int v = e & 3;
        int digit = 0;
        for (int k = v + 1; k < 4; ++k)
            digit += !seen[k];
        seen[v] = true;
        sum += binomial[i][r];
        order = order * r + digit;
        --r;
    }
    return order << 9 | (494 - sum);
}

void setComb(int* arr, int idx, int mask) {
    int sum = 494 - (idx & 511);
    int order = idx >> 9;
    int r = 4;
    int fill = 11;
    bool used[4]{};
    for (int i = 11; i >= 0; --i) {
        if (r > 0 && sum >= binomial[i][r]) {
            sum -= binomial[i][r];
            const int digit = order / factorial[r - 1];
            order %= factorial[r - 1];
            int v = 3;
            for (int skipped = 0;; --v)
                if (!used[v] && skipped++ == digit)
                    break;
            used[v] = true;
            arr[i] = mask | v;
            --r;
        } else {
            while ((fill & 12) == mask)
                --fill;
            arr[i] = fill--;
        }
    }
}

void toCubieCube(const int* f, CubieCube& cc) {
    for (int i = 0; i < 8; ++i)
        cc.cp[i] = -1, cc.co[i] = 0;
    for (int i = 0; i < 12; ++i)
        cc.ep[i] = -1, cc.eo[i] = 0;
    for (int i = 0; i < 8; ++i) {
        int ori = 0;
        while (ori < 3 && f[cornerFaceletIndex[i][ori]] != 0 && f[cornerFaceletIndex[i][ori]] != 3)
            ++ori;
        ori %= 3;
        const int col1 = f[cornerFaceletIndex[i][(ori + 1) % 3]];
        const int col2 = f[cornerFaceletIndex[i][(ori + 2) % 3]];
        for (int j = 0; j < 8; ++j)
            if (col1 == cornerFaceletIndex[j][1] / 9 && col2 == cornerFaceletIndex[j][2] / 9) {
                cc.cp[i] = j;
                cc.co[i] = ori;
                break;
            }
    }
    for (int i = 0; i < 12; ++i) {
        const int a = f[edgeFaceletIndex[i][0]], b = f[edgeFaceletIndex[i][1]];
        for (int j = 0; j < 12; ++j) {
            const int x = edgeFaceletIndex[j][0] / 9, y = edgeFaceletIndex[j][1] / 9;
            if (a == x && b == y) {
                cc.ep[i] = j;
                break;
            }
            if (a == y && b == x) {
                cc.ep[i] = j;
                cc.eo[i] = 1;
                break;
            }
        }
    }
}

std::string toFaceCube(const CubieCube& cc) {
    std::string s(kFaceletCount, ' ');
    for (int i = 0; i < kFaceletCount; ++i)
        s[i] = kFaceLetters[i / 9];
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j)
            s[cornerFaceletIndex[i][(cc.co[i] + j) % 3]] = kFaceLetters[cornerFaceletIndex[cc.cp[i]][j] / 9];
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 2; ++k)
            s[edgeFaceletIndex[i][(cc.eo[i] + k) % 2]] = kFaceLetters[edgeFaceletIndex[cc.ep[i]][k] / 9];
    return s;
}

std::vector<int> tomove(std::string_view s) {
    static constexpr std::string_view kAxes = "URFDLBurfdlb";
    std::vector<int> moves;
    int open = -1;
    auto close = [&] {
        if (open >= 0)
            moves.push_back(open);
        open = -1;
    };
    for (const char ch : s) {
        if (const auto axis = kAxes.find(ch); axis != std::string_view::npos) {
            close();
            open = static_cast<int>(axis) * 3;
        } else if (ch == ' ') {
            close();
        } else if (open >= 0 && ch == 'w') {
            open += 18;
        } else if (open >= 0 && ch == '2') {
            open += 1;
        } else if (open >= 0 && ch == '\'') {
            open += 2;
        }
    }
    close();
    return moves;
}

} // namespace four::Util
