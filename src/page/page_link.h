// The links the page writes: fragments of its address that open it on a tour's stop, a walk's
// frame or a moment, with the column inspected and the lens compared. The page follows them
// in web/links.js; this is their only writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explain/moment.h"
#include "walks/walk.h"

// The extras every link may carry: column (0..VIEW_COLUMNS - 1) inspected, or none, and lens
// (a name of LENSES), or empty for none.
inline std::string link_extras(std::optional<int> column, std::string_view lens)
{
    std::string out;
    if (column) out.append("&column=").append(std::to_string(*column));
    if (!lens.empty()) out.append("&lens=").append(lens);
    return out;
}

// The tour's stop (from 1).
inline std::string tour_link(int stop, std::string_view lens)
{
    return std::string("#tour=").append(std::to_string(stop)).append(link_extras(std::nullopt, lens));
}

// A walk's frame (from 1), or its start for 0.
inline std::string walk_frame_link(const std::vector<WalkRun>& runs, long frame, std::optional<int> column,
                                   std::string_view lens)
{
    std::string out = "#walk=" + walk_text(runs);
    if (frame > 0) out.append("&frame=").append(std::to_string(frame));
    return out.append(link_extras(column, lens));
}

// A moment: the player and turn remainder a frame starts from.
inline std::string moment_link(const PlayerState& moment, std::optional<int> column, std::string_view lens)
{
    return "#at=" + moment_text(moment) + link_extras(column, lens);
}
