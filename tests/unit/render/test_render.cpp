// Drawing the spans into the screen surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include "dummy_video.h"
#include "render/render.h"
#include "render/screen.h"
#include "start_view.h"
#include "suite_fixture.h"
#include "player_states.h"

namespace {

class Render : public SuiteFixture<DummyVideo> {
protected:
    void SetUp() override { SDL_FillRect(screen, nullptr, 0); }
};

TEST_F(Render, StartView)
{
    EXPECT_TRUE(is_start_view(view_frame(PLAYER_START)));
}

struct ColumnCase {
    int column, top, bottom;
    int first, last;  // rows expected drawn; first > last for none
};

void PrintTo(const ColumnCase& c, std::ostream* out)
{
    *out << "column " << c.column << " rows " << c.top << ".." << c.bottom;
}

class DrawWallColumn : public Render, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(DrawWallColumn, FillsTheClippedSpanAndNothingElse)
{
    const ColumnCase& c = GetParam();
    draw_wall_column(c.column, c.top, c.bottom, 0, 0, 255);
    const Frame frame = screen_frame();
    for (int column = 0; column < SCREEN_WIDTH; ++column)
        for (int row = 0; row < SCREEN_HEIGHT; ++row) {
            const bool inside = column == c.column && row >= c.first && row <= c.last;
            ASSERT_EQ(frame.at(column, row), inside ? BLUE : BLACK) << "column " << column << " row " << row;
        }
}

INSTANTIATE_TEST_SUITE_P(
    , DrawWallColumn,
    ::testing::Values(
        // The spans of heights 200, 199 and 198: a span of height h covers h + 1 rows
        // before clipping.
        ColumnCase{10, 0, 200, 0, 199}, ColumnCase{10, 1, 200, 1, 199}, ColumnCase{10, 1, 199, 1, 199},
        ColumnCase{0, 28, 173, 28, 173}, ColumnCase{319, 86, 115, 86, 115},
        ColumnCase{5, -50, 250, 0, 199}, ColumnCase{5, -1, 0, 0, 0}, ColumnCase{5, 199, 400, 199, 199},
        ColumnCase{5, 100, 100, 100, 100},
        // Wholly off the surface.
        ColumnCase{5, -10, -1, 1, 0}, ColumnCase{5, 200, 210, 1, 0}, ColumnCase{-1, 0, 199, 1, 0},
        ColumnCase{320, 0, 199, 1, 0}));

// Drawing, presenting and clearing: the next frame starts on black.
TEST_F(Render, RenderViewLeavesEveryPixelZero)
{
    player = PLAYER_START;
    render_view();
    const auto* pixels = static_cast<const Uint8*>(screen->pixels);
    for (int row = 0; row < SCREEN_HEIGHT; ++row)
        for (int column = 0; column < SCREEN_WIDTH; ++column)
            ASSERT_EQ(*reinterpret_cast<const Uint32*>(pixels + row * screen->pitch + 4 * column), 0u)
                << "column " << column << " row " << row;
}

// Every wall code has its own colour: from the start turned to face row 15, the blue walls
// beside the southern opening, and the red outer wall through it.
TEST_F(Render, EachWallCodeHasItsColour)
{
    const Frame frame = view_frame({PLAYER_START.x, PLAYER_START.y, 270});
    for (int column = 0; column < SCREEN_WIDTH; ++column) {
        const auto span = column_span(frame, column);
        ASSERT_TRUE(span.has_value()) << "column " << column;
        const bool through_the_opening = column >= 116 && column <= 204;
        EXPECT_EQ(span->colour, through_the_opening ? RED : BLUE) << "column " << column;
    }
}

// From anywhere the player can stand, every column holds exactly one span of a wall colour.
TEST_F(Render, EveryColumnHoldsOneWallSpan)
{
    const Player viewers[] = {{PLAYER_START.x, PLAYER_START.y, 0}, {88064, 88064, 45}, {960511, 960511, 225},
                           AT_NORTH_WALL, {300000, 700000, 300}};
    for (const Player& viewer : viewers) {
        const Frame frame = view_frame(viewer);
        for (int column = 0; column < SCREEN_WIDTH; ++column) {
            const auto span = column_span(frame, column);
            ASSERT_TRUE(span.has_value()) << "column " << column;
            EXPECT_TRUE(span->colour == RED || span->colour == GREEN || span->colour == BLUE);
        }
    }
}

}  // namespace
