// 16.16 products and cell coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "world/fixed.h"

namespace {

// A spread of values over the whole 32-bit range, the ends and the small ones included.
std::vector<Fixed> sample_values()
{
    std::vector<Fixed> values = {0, 1, -1, 2, -2, 32767, 32768, -32768, 65535, 65536, -65536,
                                 INT_MAX, INT_MIN, INT_MIN + 1};
    for (std::int64_t v = INT_MIN; v <= INT_MAX; v += 9973 * 1013)
        values.push_back(static_cast<Fixed>(v));
    return values;
}

TEST(FixedMul, OneIsTheIdentityAndMinusOneNegates)
{
    for (Fixed v : sample_values()) {
        EXPECT_EQ(fixed_mul(FIXED_ONE, v), v) << v;
        EXPECT_EQ(fixed_mul(v, FIXED_ONE), v) << v;
        if (v != INT_MIN) {
            EXPECT_EQ(fixed_mul(-FIXED_ONE, v), -v) << v;
        }
    }
}

struct Product {
    Fixed a, b, expected;
};

class FixedMulCases : public ::testing::TestWithParam<Product> {};

TEST_P(FixedMulCases, RoundsToNearestWithHalvesUp)
{
    const Product& p = GetParam();
    EXPECT_EQ(fixed_mul(p.a, p.b), p.expected);
    EXPECT_EQ(fixed_mul(p.b, p.a), p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedMulCases,
    ::testing::Values(
        // Exact halves go toward positive infinity whatever the sign.
        Product{1, 32768, 1}, Product{-1, 32768, 0}, Product{3, 32768, 2}, Product{-3, 32768, -1},
        // Half the walking step at 30 degrees.
        Product{32767, 5250, 2625}, Product{-32767, 5250, -2625},
        // Raw products far beyond 32 bits before the shift.
        Product{75098708, 65536, 75098708}, Product{75098708, 32768, 37549354},
        Product{-75098708, 983040, -1126480620}, Product{46340, 46340, 32767},
        // The low 32 bits are kept: no saturation.
        Product{1 << 30, 4 << 16, 0}));

// Over a grid of operands the result is the nearest integer to a * b / 65536, halves up:
// a * b - 65536 * result lies in [-32768, 32767].
TEST(FixedMul, IsTheNearestIntegerEverywhere)
{
    for (std::int64_t a = -3000000; a <= 3000000; a += 7919)
        for (std::int64_t b = -200000; b <= 200000; b += 6007) {
            const std::int64_t error = a * b - std::int64_t{65536} * fixed_mul(static_cast<Fixed>(a), static_cast<Fixed>(b));
            ASSERT_GE(error, -32768) << a << " * " << b;
            ASSERT_LE(error, 32767) << a << " * " << b;
        }
}

TEST(Cells, CoordinateIsTheFloorAndPlaceTheLow16Bits)
{
    struct Case {
        Fixed v;
        int cell;
        Fixed place;
    };
    const Case cases[] = {
        {0, 0, 0},         {65535, 0, 65535},   {65536, 1, 0},      {557056, 8, 32768},
        {1048575, 15, 65535}, {-1, -1, 65535}, {-65536, -1, 0},    {-65537, -2, 65535},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell_of(c.v), c.cell) << c.v;
        EXPECT_EQ(place_in_cell(c.v), c.place) << c.v;
    }
}

}  // namespace
