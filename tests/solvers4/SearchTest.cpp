#include "solvers/four/Search.h"
#include "solvers/four/Util.h"

#include <gtest/gtest.h>

using namespace four;

TEST(Search, Smoke) {
    Search s;
    EXPECT_EQ(s.solutionForFacelets("UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB", 21, 5000, 0, 0), "");
    EXPECT_EQ(s.solutionForFacelets("UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB", 21, 5000, 0, 0), "U' ");
}
