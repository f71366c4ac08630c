// The constant angle tables, every entry against the rules they are made by.
#include <gtest/gtest.h>

#include "table_formulas.h"
#include "world/tables.h"

namespace {

using namespace table_formulas;

struct Entry {
    int index;
    std::int32_t value;
};

TEST(SinTable, TellingValues)
{
    const Entry entries[] = {
        {0, 0},       {1, 1143},    {30, 32767},  {45, 46340},  {47, 47930},
        {60, 56755},  {89, 65526},  {90, 65536},  {133, 47930}, {150, 32767},
        {180, 0},     {181, -1143}, {210, -32767}, {227, -47930}, {270, -65536},
        {313, -47930}, {330, -32767}, {359, -1143}, {390, 32767}, {407, 47930}, {449, 65526},
    };
    for (const Entry& e : entries) EXPECT_EQ(sin_table[e.index], e.value) << "sin " << e.index;
}

TEST(SinTable, EveryEntryFollowsTheSinglePrecisionQuadrantBySymmetry)
{
    std::int32_t q[91];
    first_quadrant(q);
    for (int i = 0; i < SIN_TABLE_SIZE; ++i) EXPECT_EQ(sin_table[i], sine_entry(q, i)) << "sin " << i;
}

TEST(SinTable, Symmetries)
{
    for (int i = 0; i <= 180; ++i) EXPECT_EQ(sin_table[180 - i], sin_table[i]) << i;
    for (int i = 0; i < 180; ++i) EXPECT_EQ(sin_table[i + 180], -sin_table[i]) << i;
    for (int i = 0; i < 90; ++i) EXPECT_EQ(sin_table[360 + i], sin_table[i]) << i;
}

TEST(CosTable, TellingValues)
{
    const Entry entries[] = {{0, 65536}, {60, 32767}, {90, 0}, {180, -65536}, {359, 65526}};
    for (const Entry& e : entries) EXPECT_EQ(cos_table[e.index], e.value) << "cos " << e.index;
}

// Over the whole turn the cosine is the sine a quarter turn on, and the two make a unit
// vector to within the tables' truncation: each entry is at most one unit short of the exact
// value (two, at 47 degrees and its kin), so s^2 + c^2 falls short of 65536^2 by at most
// 2 * 65536 per unit short, summed over the two.
TEST(CosTable, IsTheSineAQuarterTurnOnAndMakesAUnitVector)
{
    constexpr std::int64_t ONE = 65536;
    for (int a = 0; a < 360; ++a) {
        EXPECT_EQ(cos_table[a], sin_table[(a + 90) % 360]) << a;
        const std::int64_t s = sin_table[a], c = cos_table[a];
        const std::int64_t short_of_one = ONE * ONE - (s * s + c * c);
        EXPECT_GE(short_of_one, 0) << a;
        EXPECT_LE(short_of_one, 2 * ONE * 3) << a;
    }
}

TEST(TanTable, TellingValues)
{
    const Entry entries[] = {{0, 57}, {449, 65421}, {450, 65650}, {899, 75098708}};
    for (const Entry& e : entries) EXPECT_EQ(tan_table[e.index], e.value) << "tan " << e.index;
}

// Every entry is trunc(65536 tan((i + 0.5) / 10 degrees)) in double precision but twelve of
// the upper part, each of which holds a stated value above the formula's by a stated amount.
// Written out here rather than taken from the table maker's list, so that a wrong list fails.
TEST(TanTable, IsTheDoubleFormulaButForTwelveEntriesAboveIt)
{
    struct Exception {
        int index;
        std::int32_t value;
        std::int32_t above;  // the value less the formula's
    };
    constexpr Exception EXCEPTIONS[] = {
        {582, 105905, 1},   {604, 115599, 1},     {684, 165948, 1},     {783, 317858, 1},
        {796, 358841, 1},   {810, 416128, 1},     {868, 1190842, 1},    {891, 4417248, 1},
        {896, 10728256, 1}, {897, 15019650, 1},   {898, 25032852, 2},   {899, 75098708, 3},
    };
    std::int32_t above[TAN_TABLE_SIZE] = {};
    for (const Exception& e : EXCEPTIONS) {
        EXPECT_EQ(tan_table[e.index], e.value) << "tan " << e.index;
        above[e.index] = e.above;
    }
    for (int i = 0; i < TAN_TABLE_SIZE; ++i) EXPECT_EQ(tan_table[i] - tangent_formula(i), above[i]) << "tan " << i;
}

TEST(TanTable, PositiveAndStrictlyRising)
{
    EXPECT_GT(tan_table[0], 0);
    for (int i = 1; i < TAN_TABLE_SIZE; ++i) EXPECT_GT(tan_table[i], tan_table[i - 1]) << i;
}

TEST(ColumnAngleTable, TellingValues)
{
    const Entry entries[] = {
        {0, 360},  {1, 358},  {2, 356},  {3, 354}, {4, 353},   {12, 339},  {122, 95},
        {150, 23}, {157, 5},  {158, 2},  {159, 0}, {160, 0},   {161, -2},  {319, -360},
    };
    for (const Entry& e : entries) EXPECT_EQ(column_angle_table[e.index], e.value) << "column " << e.index;
}

TEST(ColumnAngleTable, LeftHalfFromThePlaneAndMirrored)
{
    for (int j = 0; j < 160; ++j) EXPECT_EQ(column_angle_table[j], column_angle_entry(j)) << j;
    for (int j = 0; j < COLUMN_ANGLE_TABLE_SIZE; ++j)
        EXPECT_EQ(column_angle_table[j], -column_angle_table[319 - j]) << j;
}

TEST(ColumnAngleTable, NeverRisesAndStepsByAtMostThree)
{
    for (int j = 1; j < COLUMN_ANGLE_TABLE_SIZE; ++j) {
        const int step = column_angle_table[j - 1] - column_angle_table[j];
        EXPECT_GE(step, 0) << j;
        EXPECT_LE(step, 3) << j;
    }
}

}  // namespace
