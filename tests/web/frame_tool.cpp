// What the web tests hold the page to, from the desktop's own code, on standard output:
//   frame_tool view X Y HEADING   the view the desktop renderer draws from that player state,
//                                 as a "WIDTH HEIGHT" line and raw 8-bit RGB rows
//   frame_tool png FILE           the picture a PNG file holds, the same way
//   frame_tool hits X Y HEADING   for each column, a line "CELL HIT_X HIT_Y" of cast_ray
//   frame_tool states             the named player states, a line "NAME X Y HEADING" each
//   frame_tool steps X Y HEADING REMAINDER KEYS
//                                 how the frame from that player, turn remainder and keys (a
//                                 word of U, D, L, R, or . for none) is made: a line "NAME VALUE"
//                                 for each field, then "distances D..." and "heights H..."
//   frame_tool inspect X Y HEADING COLUMN
//                                 the column's ray, step by step: a line "NAME VALUE" for each
//                                 field, then a line "cell NAME=VALUE..." for each cell examined
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "dummy_video.h"
#include "player_states.h"
#include "png_file.h"
#include "view/cast_ray.h"
#include "explain/frame_steps.h"
#include "explain/ray_inspection.h"
#include "view/view_columns.h"

namespace {

// The player state of arguments X Y HEADING; nothing, with the reason said, when the heading is
// out of range.
std::optional<Player> player_of(char** words)
{
    const Player viewer{static_cast<Fixed>(std::atol(words[0])), static_cast<Fixed>(std::atol(words[1])),
                     static_cast<std::int16_t>(std::atoi(words[2]))};
    if (viewer.heading < 0 || viewer.heading > 359) {
        std::fprintf(stderr, "frame_tool: the heading must be 0..359\n");
        return std::nullopt;
    }
    return viewer;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<Frame> frame;
    if (argc == 5 && std::strcmp(argv[1], "hits") == 0) {
        const std::optional<Player> viewer = player_of(argv + 2);
        if (!viewer) return 2;
        for (int column = 0; column < VIEW_COLUMNS; ++column) {
            const RayHit hit = cast_ray(viewer->x, viewer->y, column_ray_angle(column, viewer->heading));
            std::printf("%d %d %d\n", hit.cell, hit.hit_x, hit.hit_y);
        }
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[1], "inspect") == 0) {
        const std::optional<Player> viewer = player_of(argv + 2);
        const int column = std::atoi(argv[5]);
        if (!viewer || column < 0 || column >= VIEW_COLUMNS) return 2;
        const RayInspection inspection = inspect_ray(*viewer, column);
        for (const Field& field : inspection_fields(inspection))
            std::printf("%s %lld\n", field.name, static_cast<long long>(field.value));
        for (int cell = 0; cell < inspection.examined; ++cell) {
            std::printf("cell");
            for (const Field& field : cell_fields(inspection.cells[static_cast<std::size_t>(cell)]))
                std::printf(" %s=%lld", field.name, static_cast<long long>(field.value));
            std::printf("\n");
        }
        return 0;
    }
    if (argc == 7 && std::strcmp(argv[1], "steps") == 0) {
        const std::optional<Player> viewer = player_of(argv + 2);
        if (!viewer) return 2;
        ControlState controls{};
        for (const char* key = argv[6]; *key != '\0'; ++key) {
            if (*key == 'U') controls.forward = 1;
            else if (*key == 'D') controls.backward = 1;
            else if (*key == 'L') controls.turn_left = 1;
            else if (*key == 'R') controls.turn_right = 1;
        }
        const FrameSteps steps = explain_frame(*viewer, static_cast<std::int16_t>(std::atoi(argv[5])), controls);
        for (const Field& field : frame_fields(steps))
            std::printf("%s %lld\n", field.name, static_cast<long long>(field.value));
        std::printf("distances");
        for (const ViewColumn& column : steps.columns) std::printf(" %d", column.distance);
        std::printf("\nheights");
        for (const ViewColumn& column : steps.columns) std::printf(" %d", column.height);
        std::printf("\n");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "states") == 0) {
        const struct {
            const char* name;
            Player state;
        } states[] = {{"start", PLAYER_START}, {"north_wall", AT_NORTH_WALL}, {"south_wall", AT_SOUTH_WALL}};
        for (const auto& [name, state] : states) std::printf("%s %d %d %d\n", name, state.x, state.y, state.heading);
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "view") == 0) {
        const std::optional<Player> viewer = player_of(argv + 2);
        if (!viewer) return 2;
        frame = view_frame_alone(*viewer);
    } else if (argc == 3 && std::strcmp(argv[1], "png") == 0) {
        frame = read_png(argv[2]);
        if (!frame) {
            std::fprintf(stderr, "frame_tool: cannot read %s\n", argv[2]);
            return 1;
        }
    } else {
        std::fprintf(stderr, "usage: frame_tool view|hits X Y HEADING | frame_tool inspect X Y HEADING COLUMN | frame_tool png FILE | "
                     "frame_tool states\n");
        return 2;
    }
    std::printf("%d %d\n", frame->width, frame->height);
    for (const std::uint32_t pixel : frame->pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, stdout);
    }
    return 0;
}
