#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "explain/plan_palette.h"
#include "explain/ray_inspection.h"
#include "view/cast_ray.h"
#include "view/frame_pixels.h"
#include "view/projection.h"
#include "view/view_columns.h"
#include "view/wall_colour.h"
#include "walks/walk_replay.h"
#include "world/control_state.h"
#include "world/motion.h"
#include "world/tables.h"
#include "world/world.h"

namespace {

// The view's size in pixels: a column for each ray, rows round the horizon.
constexpr int MARGIN = 12;         // pixels round each panel's content

constexpr std::uint32_t BACKGROUND = PLAN_BACKGROUND;
constexpr std::uint32_t FLOOR = PLAN_FLOOR;
constexpr std::uint32_t GRID = PLAN_GRID;
constexpr std::uint32_t INK = PLAN_INK;
constexpr std::uint32_t MARK = PLAN_MARK;
constexpr std::uint32_t SECOND = PLAN_SECOND;

double cells(Fixed v)
{
    return v / static_cast<double>(FIXED_ONE);
}

// A part of the plan: the cells from first_column, first_row on, scale pixels each, drawn
// with its top left at (left, top) of the image.
struct Plan {
    int first_column, first_row, columns, rows;
    int scale;
    int left = MARGIN, top = MARGIN;

    double px(double x_cells) const { return left + (x_cells - first_column) * scale; }
    double py(double y_cells) const { return top + (y_cells - first_row) * scale; }
    int width() const { return columns * scale; }
    int height() const { return rows * scale; }
};

void draw_cells(Image& image, const Plan& plan, bool grid)
{
    for (int row = plan.first_row; row < plan.first_row + plan.rows; ++row)
        for (int column = plan.first_column; column < plan.first_column + plan.columns; ++column) {
            const std::uint8_t cell = world_map[row * MAP_SIZE + column];
            const std::uint32_t colour = cell == 0 ? FLOOR : rgb_of(wall_colour(cell, FIRST_COLOUR));
            fill_rect(image, static_cast<int>(plan.px(column)), static_cast<int>(plan.py(row)), plan.scale,
                      plan.scale, colour);
        }
    if (!grid) return;
    for (int column = 0; column <= plan.columns; ++column)
        fill_rect(image, plan.left + column * plan.scale, plan.top, 1, plan.height(), GRID);
    for (int row = 0; row <= plan.rows; ++row)
        fill_rect(image, plan.left, plan.top + row * plan.scale, plan.width(), 1, GRID);
}

// A bar one cell long with a tick at each end, its left end at (x, y).
void draw_scale(Image& image, int x, int y, int cell_pixels)
{
    fill_rect(image, x, y, cell_pixels + 1, 2, INK);
    fill_rect(image, x, y - 4, 2, 10, INK);
    fill_rect(image, x + cell_pixels - 1, y - 4, 2, 10, INK);
}

Image panel_for(const Plan& plan, int below = 0)
{
    return Image(plan.width() + 2 * MARGIN + 1, plan.height() + 2 * MARGIN + 1 + below, BACKGROUND);
}

// The view as the program draws it: one span per column.
Image view_of(const ViewColumns& columns)
{
    Image view(SCREEN_WIDTH, SCREEN_HEIGHT, BLACK);
    for_each_span(columns, [&](int column, SpanRows rows, Colour colour) {
        fill_rect(view, column, rows.first, 1, rows.last - rows.first + 1, rgb_of(colour));
    });
    return view;
}

Image along_view_direction(const Player& viewer)
{
    return view_of(view_columns(viewer));
}

Image with_frame(const Image& content, int margin)
{
    Image out(content.width + 2 * margin, content.height + 2 * margin, BACKGROUND);
    for (int row = 0; row < content.height; ++row)
        for (int column = 0; column < content.width; ++column)
            out.pixels[static_cast<std::size_t>((row + margin) * out.width + column + margin)] = content.at(column, row);
    return out;
}

}  // namespace

Image plan_with_rays()
{
    const Player viewer = PLAYER_START;
    const Plan plan{0, 0, MAP_SIZE, MAP_SIZE, 24};
    Image image = panel_for(plan, 16);
    draw_cells(image, plan, false);
    const double ex = plan.px(cells(viewer.x)), ey = plan.py(cells(viewer.y));
    const ViewColumns columns = view_columns(viewer);
    // Every ray thin and faint; the two edge rays and the centre ray drawn two pixels wide.
    const auto ray_to = [&](int column, std::uint32_t colour, double opacity, bool wide) {
        const RayHit& hit = columns[static_cast<std::size_t>(column)].hit;
        const double hx = plan.px(cells(hit.hit_x)), hy = plan.py(cells(hit.hit_y));
        line(image, ex, ey, hx, hy, colour, opacity);
        if (wide) line(image, ex + 1, ey, hx + 1, hy, colour, opacity);
    };
    for (int column = 0; column < SCREEN_WIDTH; ++column) ray_to(column, INK, 0.18, false);
    ray_to(0, MARK, 1.0, true);
    ray_to(SCREEN_WIDTH - 1, MARK, 1.0, true);
    ray_to(SCREEN_WIDTH / 2, SECOND, 1.0, true);
    disc(image, ex, ey, 3.5, INK);
    draw_scale(image, plan.left, plan.top + plan.height() + 14, plan.scale);

    // The view with a tick over the columns of the marked rays.
    constexpr int TICK = 10;  // pixels
    Image view(SCREEN_WIDTH, SCREEN_HEIGHT + TICK + 4, BACKGROUND);
    const Image drawn = view_of(columns);
    for (int row = 0; row < SCREEN_HEIGHT; ++row)
        for (int column = 0; column < SCREEN_WIDTH; ++column)
            view.pixels[static_cast<std::size_t>((row + TICK + 4) * view.width + column)] = drawn.at(column, row);
    fill_rect(view, 0, 0, 3, TICK, MARK);
    fill_rect(view, SCREEN_WIDTH - 3, 0, 3, TICK, MARK);
    fill_rect(view, SCREEN_WIDTH / 2 - 1, 0, 2, TICK, SECOND);
    return side_by_side(image, with_frame(view, MARGIN), 0, BACKGROUND);
}

Image ray_walk()
{
    // Column 0 of the start view: the walk alternates, row, column, row, into the green wall.
    const Player viewer = PLAYER_START;
    const RayInspection walk = inspect_ray(viewer, 0);
    const Plan plan{6, 6, 4, 3, 80};
    Image image = panel_for(plan, 18);
    draw_cells(image, plan, true);

    const RayHit& hit = walk.view.hit;
    const double ex = cells(viewer.x), ey = cells(viewer.y), hx = cells(hit.hit_x), hy = cells(hit.hit_y);
    line(image, plan.px(ex), plan.py(ey), plan.px(hx), plan.py(hy), INK);

    // Each examined cell is entered across a vertical line (the column walk's step) or a
    // horizontal one (the row walk's), where the walk found the ray crossing it.
    for (int i = 0; i < walk.examined; ++i) {
        const ExaminedCell& cell = walk.cells[static_cast<std::size_t>(i)];
        const double cx = cells(cell.crossing.x), cy = cells(cell.crossing.y);
        if (cell.crossing.vertical)
            fill_rect(image, static_cast<int>(plan.px(cx)) - 4, static_cast<int>(plan.py(cy)) - 4, 9, 9, MARK);
        else
            disc(image, plan.px(cx), plan.py(cy), 5, SECOND);
        draw_number(image, static_cast<int>(plan.px(cell.column)) + 6, static_cast<int>(plan.py(cell.row)) + 6, i + 1,
                    3, INK);
    }
    // The face turned towards the eye, and the hit on it.
    const ExaminedCell& last = walk.cells[static_cast<std::size_t>(walk.examined - 1)];
    if (!last.crossing.vertical)
        fill_rect(image, static_cast<int>(plan.px(last.column)), static_cast<int>(plan.py(hy)) - 1, plan.scale + 1, 3, INK);
    else
        fill_rect(image, static_cast<int>(plan.px(hx)) - 1, static_cast<int>(plan.py(last.row)), 3, plan.scale + 1, INK);
    disc(image, plan.px(hx), plan.py(hy), 4.5, INK);
    disc(image, plan.px(ex), plan.py(ey), 4.5, INK);
    draw_scale(image, plan.left, plan.top + plan.height() + 16, plan.scale);
    return image;
}

Image fisheye()
{
    // Facing the west wall squarely, a cell and a half away.
    const Player viewer{FIXED_ONE * 5 / 2, PLAYER_START.y, 180};
    const ViewColumns straight = view_columns(viewer);
    // The same hits, projected from the distance along each ray instead.
    ViewColumns curved = straight;
    for (ViewColumn& c : curved) {
        c.height = wall_height(static_cast<Fixed>(std::lround(std::hypot(c.hit.hit_x - viewer.x, c.hit.hit_y - viewer.y))));
        c.top = span_top(c.height);
        c.bottom = c.top + c.height;
    }
    return side_by_side(with_frame(view_of(curved), MARGIN), with_frame(view_of(straight), MARGIN), 0, BACKGROUND);
}

Image heights()
{
    constexpr int CELL = 30;            // pixels per cell of distance
    constexpr int LEFT = MARGIN + 40;   // the height axis
    constexpr int BOTTOM = MARGIN + MAX_WALL_HEIGHT + 8;  // the distance axis
    Image image(LEFT + 16 * CELL + MARGIN + 8, BOTTOM + 26 + MARGIN, BACKGROUND);

    // Axes with a tick at each cell and at every 50 pixels of height.
    fill_rect(image, LEFT - 1, BOTTOM - MAX_WALL_HEIGHT - 4, 1, MAX_WALL_HEIGHT + 5, INK);
    fill_rect(image, LEFT - 1, BOTTOM, 16 * CELL + 2, 1, INK);
    for (int d = 0; d <= 16; ++d) {
        fill_rect(image, LEFT + d * CELL - 1, BOTTOM, 1, d % 2 == 0 ? 6 : 3, INK);
        if (d % 2 == 0) draw_number(image, LEFT + d * CELL - number_width(d, 2) / 2, BOTTOM + 10, d, 2, INK);
    }
    for (int h = 0; h <= MAX_WALL_HEIGHT; h += 50) {
        fill_rect(image, LEFT - 6, BOTTOM - h, 5, 1, INK);
        if (h % 100 == 0) draw_number(image, LEFT - 10 - number_width(h, 2), BOTTOM - h - 5, h, 2, INK);
    }

    // The cap, and where the heights leave it.
    Fixed leaves_cap = 0;
    while (wall_height(leaves_cap) == MAX_WALL_HEIGHT) ++leaves_cap;
    line(image, LEFT, BOTTOM - MAX_WALL_HEIGHT, LEFT + 16 * CELL, BOTTOM - MAX_WALL_HEIGHT, MARK, 1.0, 4);
    const double cap_x = LEFT + cells(leaves_cap) * CELL;
    line(image, cap_x, BOTTOM - MAX_WALL_HEIGHT, cap_x, BOTTOM, MARK, 1.0, 4);
    // The near threshold, a three-hundredth of a cell: at this scale it is the axis itself.
    const double near_x = LEFT + cells(NEAREST_DISTANCE) * CELL;
    fill_rect(image, static_cast<int>(near_x) - 1, BOTTOM - MAX_WALL_HEIGHT - 8, 3, 8, SECOND);

    double last_x = LEFT, last_y = BOTTOM - MAX_WALL_HEIGHT;
    for (int x = 0; x <= 16 * CELL; ++x) {
        const Fixed distance = static_cast<Fixed>(static_cast<std::int64_t>(x) * FIXED_ONE / CELL);
        const double px = LEFT + x, py = BOTTOM - wall_height(distance);
        line(image, last_x, last_y, px, py, INK);
        last_x = px;
        last_y = py;
    }
    return image;
}

Image wall_slide()
{
    // Up held at heading 120 from the north of the inner ring: the player meets the north
    // wall and slides west along it into the corner.
    Player walker{PLAYER_START.x, FIXED_ONE * 9 / 2, 120};
    std::int16_t remainder = 0;
    std::vector<Player> path{walker};
    std::size_t slide_starts = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const Player before = walker;
        move_player(walker, remainder, ControlState{.forward = 1});
        if (walker.x == before.x && walker.y == before.y) break;
        if (slide_starts == 0 && walker.y == before.y) slide_starts = path.size() - 1;
        path.push_back(walker);
    }

    const Plan plan{0, 0, 10, 6, 32};
    Image image = panel_for(plan, 16);
    draw_cells(image, plan, true);
    const auto box = [&](const Player& at, std::uint32_t colour) {
        const double side = cells(2 * COLLISION_RADIUS) * plan.scale;
        frame_rect(image, static_cast<int>(std::lround(plan.px(cells(at.x)) - side / 2)),
                   static_cast<int>(std::lround(plan.py(cells(at.y)) - side / 2)), static_cast<int>(std::lround(side)) + 1,
                   static_cast<int>(std::lround(side)) + 1, colour);
    };
    box(path.front(), INK);
    box(path[slide_starts], MARK);
    box(path.back(), SECOND);
    for (const Player& at : path) disc(image, plan.px(cells(at.x)), plan.py(cells(at.y)), 1.5, INK);
    draw_scale(image, plan.left, plan.top + plan.height() + 14, plan.scale);
    return image;
}

std::vector<Player> walk_path(const Walk& walk)
{
    std::vector<Player> path{PLAYER_START};
    play_walk(walk, [&](long frame, const FrameInput&, const PlayerState& after) {
        if (frame % WALK_FRAMES_PER_STILL == 0) path.push_back(after.player);
    });
    return path;
}

std::vector<Still> walk_stills(const Walk& walk)
{
    std::vector<Still> stills;
    for (const Player& at : walk_path(walk)) stills.push_back({along_view_direction(at), WALK_STILL_DELAY});
    stills.back().delay = WALK_LAST_DELAY;
    return stills;
}

Image view_from(const Player& viewer)
{
    return along_view_direction(viewer);
}

Image icon(int size)
{
    const Image view = along_view_direction(PLAYER_START);
    constexpr int SIDE = SCREEN_HEIGHT;                    // the square taken from the view
    constexpr int LEFT = (SCREEN_WIDTH - SCREEN_HEIGHT) / 2;  // its first column
    Image out(size, size, BLACK);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The view's pixels this icon pixel covers; at sizes above the square's, the one
            // it lies in.
            const int x0 = x * SIDE / size, x1 = std::max(x0 + 1, (x + 1) * SIDE / size);
            const int y0 = y * SIDE / size, y1 = std::max(y0 + 1, (y + 1) * SIDE / size);
            std::uint32_t sum[3] = {0, 0, 0};
            for (int row = y0; row < y1; ++row)
                for (int column = x0; column < x1; ++column)
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += view.at(LEFT + column, row) >> (16 - 8 * channel) & 0xFF;
            const auto count = static_cast<std::uint32_t>((x1 - x0) * (y1 - y0));
            out.pixels[static_cast<std::size_t>(y * size + x)] =
                (sum[0] + count / 2) / count << 16 | (sum[1] + count / 2) / count << 8 | (sum[2] + count / 2) / count;
        }
    return out;
}
