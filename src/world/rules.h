// The rules a port of this program is likeliest to get wrong, as one value: this program's
// choice of each, and the others a port might make. The motion, the grid walk, the distance and
// the height take the rules as a parameter; the program's own path takes them as a type whose
// choices are constants, so that its code is the same as if it knew no other.
#pragma once

#include <cstdint>

#include "world/fixed.h"

// How a 16.16 product drops its low 16 bits: rounded to the nearest, halves up (this
// program's), or truncated (shifted off, as a plain shift does).
enum class Product : std::uint8_t { nearest, truncated };

// Where a grid walk's crossing lies exactly on a grid line: for the column walk in the row of
// the greater index (this program's), in the row before it, or, at a grid corner, in the cell
// diagonally beyond, as geometry has it.
enum class Tie : std::uint8_t { greater_row, row_before, corner };

// What a column's distance to its wall is: along the view direction (this program's), along
// the ray itself, or walked and measured in floating point.
enum class Distance : std::uint8_t { along_view, along_ray, floating_point };

// What the turn starts from each frame: the remainder carried from the frame before (this
// program's), or none, dropped.
enum class Remainder : std::uint8_t { carried, dropped };

// What a step blocked tries next: along x alone, then along y alone (this program's), y before
// x, or nothing.
enum class Tries : std::uint8_t { x_then_y, y_then_x, none };

// The collision box's far edges, where x and y grow: closed, so that a far edge exactly on a
// wall's edge meets the wall (this program's), or open, leaving out the box's last row and
// column of cells there.
enum class Box : std::uint8_t { closed, far_edges_open };

struct Rules {
    Product product = Product::nearest;
    Tie tie = Tie::greater_row;
    Distance distance = Distance::along_view;
    Remainder remainder = Remainder::carried;
    Tries tries = Tries::x_then_y;
    Box box = Box::closed;

    bool operator==(const Rules&) const = default;
};

constexpr Rules PROGRAM_RULES{};

// Rules known at compile time, as a type: each choice a constant that a test of it folds away.
template <Rules R>
struct FixedRules {
    static constexpr Product product = R.product;
    static constexpr Tie tie = R.tie;
    static constexpr Distance distance = R.distance;
    static constexpr Remainder remainder = R.remainder;
    static constexpr Tries tries = R.tries;
    static constexpr Box box = R.box;
};

// This program's own rules, as its frame loop, drawing and tools take them.
using ProgramRules = FixedRules<PROGRAM_RULES>;

// The 16.16 product of a and b under the rules' rounding: fixed_mul_wide for this program's.
template <class R>
constexpr std::int64_t rules_mul_wide(std::int64_t a, std::int64_t b, const R& rules)
{
    if (rules.product == Product::truncated) return (a * b) >> FIXED_SHIFT;  // arithmetic shift: floor
    return fixed_mul_wide(a, b);
}

// The same as a 16.16 value: fixed_mul for this program's.
template <class R>
constexpr Fixed rules_mul(Fixed a, Fixed b, const R& rules)
{
    if (rules.product == Product::truncated) return static_cast<Fixed>(rules_mul_wide(a, b, rules));
    return fixed_mul(a, b);
}

// Two rules' changes together: each rule as the one that changes it has it. Rules that both
// change the same rule do not combine: nothing is returned for them.
constexpr bool combine(const Rules& a, const Rules& b, Rules& out)
{
    const Rules p = PROGRAM_RULES;
    const auto pick = [](auto mine, auto theirs, auto program, bool& clash) {
        clash = clash || (mine != program && theirs != program);
        return mine != program ? mine : theirs;
    };
    bool clash = false;
    out.product = pick(a.product, b.product, p.product, clash);
    out.tie = pick(a.tie, b.tie, p.tie, clash);
    out.distance = pick(a.distance, b.distance, p.distance, clash);
    out.remainder = pick(a.remainder, b.remainder, p.remainder, clash);
    out.tries = pick(a.tries, b.tries, p.tries, clash);
    out.box = pick(a.box, b.box, p.box, clash);
    // Floating point walks rays of its own, which no tie of the grid walk's changes.
    return !clash && !(out.distance == Distance::floating_point && out.tie != p.tie);
}

// Whether two sets of rules draw every place alike: the rules of the drawing agree, whatever
// the motion's do.
constexpr bool draw_alike(const Rules& a, const Rules& b)
{
    return a.product == b.product && a.tie == b.tie && a.distance == b.distance;
}

// Every other choice a port can make of one rule, each as this program's rules with that one
// changed: what a port's likely cause is searched among, alone and in pairs.
struct RuleChoice {
    Rules rules;
    const char* with;   // the rules named as a change of this program's: "the 16.16 product truncated"
    const char* cause;  // what a port does that makes it, and what this program does instead
};

inline constexpr RuleChoice RULE_CHOICES[] = {
    {{.product = Product::truncated}, "the 16.16 product truncated",
     "your 16.16 multiply truncates, where this program's rounds to the nearest, halves up"},
    {{.tie = Tie::row_before}, "the grid walk's tie the other way",
     "your grid walk ties the other way: a crossing exactly on a horizontal grid line is, for this program's "
     "column walk, in the row of the greater index, and for yours in the row before"},
    {{.tie = Tie::corner}, "corners as geometry",
     "where a ray crosses a grid corner exactly, your walk enters the cell beyond the corner, where this "
     "program's tie rule examines a cell beside it"},
    {{.distance = Distance::along_ray}, "the distance along the ray",
     "your distance to a wall is the length along the ray, where this program takes the distance along the "
     "view direction (the ray's length times the cosine of its angle off the heading)"},
    {{.distance = Distance::floating_point}, "floating point",
     "your rays are walked and measured in floating point, not in this program's 16.16"},
    {{.remainder = Remainder::dropped}, "the turn's remainder dropped",
     "you start each frame's turn from a remainder of 0, where this program carries the turn's remainder on "
     "from frame to frame"},
    {{.tries = Tries::y_then_x}, "the step along y tried before the step along x",
     "you try the two single-axis steps in the other order; this program tries the step along x before the "
     "step along y"},
    {{.tries = Tries::none}, "no slide",
     "you try the full step alone, where this program, the full step blocked, tries the step along x alone, "
     "then along y alone"},
    {{.box = Box::far_edges_open}, "the collision box's far edges open",
     "your collision box leaves out its last row and column of cells, so that a box whose far edge lies exactly "
     "on a wall's edge is free for you, where this program's closed box meets the wall"},
};
