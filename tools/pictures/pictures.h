// The pictures that explain how the view is made, drawn from the program's own map, walk,
// projection and motion.
#pragma once

#include <vector>

#include "gif_file.h"
#include "image.h"
#include "walks/walk.h"
#include "world/control_state.h"
#include "world/world.h"

// The plan of the maze with the 320 rays of the start view, and beside it the start view.
Image plan_with_rays();

// A close-up of one ray's grid walk: the crossings in the order it takes them, the cells it
// examines numbered, and the hit on the facing side.
Image ray_walk();

// One wall faced squarely, its heights from the distance along each ray (left) and along the
// view direction (right).
Image fisheye();

// The projected height against the distance, 0 to 16 cells.
Image heights();

// The path of a held Up at a slant into a wall, frame by frame, with the collision box.
Image wall_slide();

// The README's animation is a walk (walks/walk.h) kept in docs/WALK_TEXT_FILE, drawn as the
// program shows it, every WALK_FRAMES_PER_STILL-th frame a still.
constexpr int WALK_FRAMES_PER_STILL = 3;  // frames of the program between two stills
constexpr int WALK_STILL_DELAY = 4;       // hundredths of a second each still is shown
constexpr int WALK_LAST_DELAY = 150;      // and the last, before the walk starts again
constexpr const char* WALK_FILE = "walk.gif";       // under docs/
constexpr const char* WALK_TEXT_FILE = "walk.txt";  // under docs/

// The player along a walk: at the start, then after every WALK_FRAMES_PER_STILL frames of it,
// each frame moved by move_player.
std::vector<Player> walk_path(const Walk& walk);

// A walk as the program shows it: the view from each player of walk_path, drawn as the
// renderer draws it.
std::vector<Still> walk_stills(const Walk& walk);

// The view from a player, as the renderer draws it.
Image view_from(const Player& viewer);

// The program's icon, size by size pixels: the middle of the start view, 200 columns wide,
// each icon pixel the mean of the view's pixels it covers (sizes up to 200 lose no detail).
Image icon(int size);

struct Picture {
    const char* file;  // under docs/
    Image (*draw)();
};

constexpr Picture PICTURES[] = {
    {"plan-rays.png", plan_with_rays}, {"ray-walk.png", ray_walk}, {"fisheye.png", fisheye},
    {"heights.png", heights},          {"wall-slide.png", wall_slide},
};
