// The limits a user meets, in one place, each with its reason: how long a walk may be, how far
// the page searches and marks one, how much of a text from outside a message quotes, and the
// longest line the walk tool's check reads. Here, under everything, so that every layer and
// tool reads the same numbers.
#pragma once

#include <cstddef>

// Frames one run of a walk holds its keys, at most: a quarter of an hour at the program's
// pace, more than any walk through the maze needs, and a count a link can hold.
constexpr long MAX_RUN_FRAMES = 1000000;
// Frames of a walk in all, at most: the tool plays one in seconds, and the page keeps its
// states every few thousand frames in a few hundred kilobytes.
constexpr long MAX_WALK_FRAMES = 1000000;
static_assert(MAX_RUN_FRAMES <= MAX_WALK_FRAMES, "a run fits in a walk");

// Frames the page's search for a lens's next difference goes from where it starts: a whole
// walk of the most.
constexpr long LENS_SEARCH_FRAMES = MAX_WALK_FRAMES;
// Frames of the longest walk the page's timeline marks: a few seconds' search on a phone; a
// longer one is searched frame by frame.
constexpr long LENS_MARKED_FRAMES = 20000;
// Columns that differ under a lens the page lists one by one, at most: a screenful; the rest are
// counted in one line.
constexpr int LENS_LISTED_COLUMNS = 40;
// Frames of the no-slide lens's two paths drawn on the plan: three seconds of walking, enough
// to see the paths part and short enough to stay on the plan.
constexpr int LENS_PATH_FRAMES = 300;

// Bytes of a text from outside (a walk's file, a link, an argument) a message quotes, at
// most: a line of a terminal or two, where a longer text is no help.
constexpr std::size_t SHOWN_MAX_BYTES = 200;
// Characters of a number a message quotes back as written, at most: any number the program
// takes has far fewer, and more only hides the message.
constexpr std::size_t QUOTED_NUMBER_CHARS = 24;

// Bytes of a port's line the walk tool's check reads, at most: the longest line the tool
// writes is a spans line, "K spans" and three numbers a column, each number at most 11
// characters with its space before it; twice that leaves room for other spacing.
constexpr std::size_t LONGEST_SPANS_LINE = 7 + 6 + 320 * 3 * 12;
constexpr std::size_t CHECK_LINE_BYTES = 2 * LONGEST_SPANS_LINE;
