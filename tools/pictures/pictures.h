// The pictures that explain how the view is made, drawn from the program's own map, walk,
// projection and motion.
#pragma once

#include "image.h"

// The plan of the maze with the 320 rays of the start view, and beside it the start view.
Image plan_with_rays();

// A close-up of one ray's walk: the crossings in the order the walk takes them, the cells it
// examines numbered, and the hit on the facing side.
Image ray_walk();

// One wall faced squarely, its heights from the distance along each ray (left) and along the
// view direction (right).
Image fisheye();

// The projected height against the distance, 0 to 16 cells.
Image heights();

// The path of a held Up at a slant into a wall, frame by frame, with the collision box.
Image wall_slide();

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
