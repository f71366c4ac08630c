// How the view compares with a conventional floating-point raycaster and with the floor of
// its stores and rays, measured side by side in one run. Ratios are taken between medians of
// repetitions:
//   raymaze_bench --benchmark_repetitions=15
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "view/frame_hash.h"
#include "explain/lens.h"
#include "walks/walk.h"
#include "walks/walk_replay.h"
#include "float_raycaster.h"
#include "view/cast_ray.h"
#include "render/render.h"
#include "render/screen.h"
#include "view/view_columns.h"
#include "world/motion.h"
#include "world/fixed.h"
#include "world/tables.h"
#include "world/world.h"
#include "player_states.h"

namespace {

struct View {
    const char* name;
    Player viewer;
};

// The start view; a view from the west wall through both side openings of the inner ring
// to the east wall; and a view from right in front of the north wall.
const View VIEWS[] = {
    {"start", PLAYER_START},
    {"across", ACROSS},
    {"near", AT_NORTH_WALL},
};

void set_view_names(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < 3; ++i) b->Arg(i);
    b->ArgName("view");
}

void per_ray(benchmark::State& state)
{
    state.counters["per_ray"] = benchmark::Counter(SCREEN_WIDTH, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

void BM_cast_ray(benchmark::State& state)
{
    const Player viewer = VIEWS[state.range(0)].viewer;
    std::int16_t angles[SCREEN_WIDTH];
    for (int column = 0; column < SCREEN_WIDTH; ++column) angles[column] = column_ray_angle(column, viewer.heading);
    const Fixed x = viewer.x, y = viewer.y;
    for (auto _ : state) {
        for (int column = 0; column < SCREEN_WIDTH; ++column) {
            RayHit hit = cast_ray(x, y, angles[column]);
            benchmark::DoNotOptimize(hit);
        }
    }
    per_ray(state);
}
BENCHMARK(BM_cast_ray)->Apply(set_view_names);

// The same rays in double precision: directions made up front, as a table would hold them.
void BM_float_dda(benchmark::State& state)
{
    const Player viewer = VIEWS[state.range(0)].viewer;
    const std::vector<DdaRay> rays = float_rays(viewer);
    const double x = in_cells(viewer.x), y = in_cells(viewer.y);
    for (auto _ : state) {
        for (const DdaRay& ray : rays) {
            DdaHit hit = float_dda(x, y, ray);
            benchmark::DoNotOptimize(hit);
        }
    }
    per_ray(state);
}
BENCHMARK(BM_float_dda)->Apply(set_view_names);

// One frame of rays and spans, without the present and the clear.
void BM_draw_view(benchmark::State& state)
{
    const Player viewer = VIEWS[state.range(0)].viewer;
    for (auto _ : state) {
        draw_view(viewer, screen);
        benchmark::ClobberMemory();
    }
    SDL_FillRect(screen, nullptr, 0);
}
BENCHMARK(BM_draw_view)->Apply(set_view_names);

// The same frame drawn by the conventional floating-point raycaster.
void BM_float_draw_view(benchmark::State& state)
{
    const Player viewer = VIEWS[state.range(0)].viewer;
    const std::vector<DdaRay> rays = float_rays(viewer);
    const double x = in_cells(viewer.x), y = in_cells(viewer.y);
    for (auto _ : state) {
        float_draw_view(x, y, rays.data());
        benchmark::ClobberMemory();
    }
    SDL_FillRect(screen, nullptr, 0);
}
BENCHMARK(BM_float_draw_view)->Apply(set_view_names);

// The floor under drawing a frame: the same spans, heights and colours found beforehand,
// stored the same way, a 32-bit word a row down each column. MAP_EACH maps each span's colour
// on the surface's format as it is stored, as the drawing must (the like-for-like floor of
// drawing / (stores + maps + rays)); without it the colours are mapped beforehand.
template <bool MAP_EACH>
void store_floor(benchmark::State& state)
{
    struct Span {
        int first, last;
        Colour colour;
        Uint32 pixel;
    };
    std::vector<Span> spans;
    for (const ViewColumn& c : view_columns(VIEWS[state.range(0)].viewer))
        spans.push_back({std::max(c.top, 0), std::min(c.bottom, SCREEN_HEIGHT - 1), c.colour,
                         SDL_MapRGB(screen->format, c.colour.red, c.colour.green, c.colour.blue)});
    const int pitch = screen->pitch;
    SDL_FillRect(screen, nullptr, 0);
    for (auto _ : state) {
        for (int column = 0; column < SCREEN_WIDTH; ++column) {
            const Span& span = spans[static_cast<std::size_t>(column)];
            const Uint32 pixel = MAP_EACH ? SDL_MapRGB(screen->format, span.colour.red, span.colour.green, span.colour.blue)
                                          : span.pixel;
            Uint8* row = static_cast<Uint8*>(screen->pixels) + span.first * pitch + 4 * column;
            for (int r = span.first; r <= span.last; ++r, row += pitch) *reinterpret_cast<Uint32*>(row) = pixel;
        }
        benchmark::ClobberMemory();
    }
    SDL_FillRect(screen, nullptr, 0);
}
void BM_store_floor(benchmark::State& state)
{
    store_floor<false>(state);
}
BENCHMARK(BM_store_floor)->Apply(set_view_names);
void BM_store_and_map_floor(benchmark::State& state)
{
    store_floor<true>(state);
}
BENCHMARK(BM_store_and_map_floor)->Apply(set_view_names);

// One ray along row 8 towards the east wall from column 15 - n: it examines exactly n cells.
void BM_cast_ray_cells(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    const Fixed x = (15 - cells) * 65536 + 32768;
    for (auto _ : state) {
        RayHit hit = cast_ray(x, PLAYER_START.y, 0);
        benchmark::DoNotOptimize(hit);
    }
    state.SetComplexityN(cells);
    state.counters["per_cell"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_cast_ray_cells)->DenseRange(1, 14)->Complexity(benchmark::oN);

// A whole frame as the loop runs it, walking and turning, less the sleep.
void BM_whole_frame(benchmark::State& state)
{
    Player walker = PLAYER_START;
    std::int16_t remainder = 0;
    const ControlState controls{.turn_left = 1, .forward = 1};
    for (auto _ : state) {
        move_player(walker, remainder, controls);
        render_view(walker, screen);
    }
}
BENCHMARK(BM_whole_frame);

// What SDL's present and clear of the whole surface cost alone.
// A walk's frames as the walk tool plays them: the motion and the frame's 320 rays (the floor),
// then the same with each frame's hash, from its spans and, for reference, from its pixels.
Walk bench_walk()
{
    Walk walk;
    WalkError error;
    parse_walk("U60,L26,U72,R40,UL90,D30,.5,UR120", walk, error);
    return walk;
}

template <int HASH>
void walk_frames(benchmark::State& state)
{
    const Walk walk = bench_walk();
    for (auto _ : state) {
        std::uint32_t seen = 0;
        play_walk(walk, [&](long, const FrameInput&, const PlayerState& after) {
            const ViewColumns columns = view_columns(after.player);
            if constexpr (HASH == 1) seen ^= frame_hash(columns);
            if constexpr (HASH == 2) seen ^= frame_hash_of_pixels(columns);
            if constexpr (HASH == 0) seen ^= static_cast<std::uint32_t>(columns[160].height);
        });
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * walk.frames);
}
void BM_walk_floor(benchmark::State& state)
{
    walk_frames<0>(state);
}
BENCHMARK(BM_walk_floor);
void BM_walk_hashes(benchmark::State& state)
{
    walk_frames<1>(state);
}
BENCHMARK(BM_walk_hashes);
void BM_walk_hashes_of_pixels(benchmark::State& state)
{
    walk_frames<2>(state);
}
BENCHMARK(BM_walk_hashes_of_pixels);

// The walk tool's --lens NAME over the same walk: each frame's moment under the lens, counted.
void BM_walk_lens(benchmark::State& state)
{
    const Walk walk = bench_walk();
    const Lens lens = LENSES[static_cast<std::size_t>(state.range(0))].lens;
    for (auto _ : state) {
        int seen = 0;
        play_walk(walk, [&](long, const FrameInput& input, const PlayerState&) { seen += count_lens(lens, input).columns; });
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * walk.frames);
}
BENCHMARK(BM_walk_lens)->DenseRange(0, static_cast<int>(std::size(LENSES)) - 1)->ArgName("lens");

void BM_present_and_clear(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        SDL_FillRect(screen, nullptr, 0);
    }
}
BENCHMARK(BM_present_and_clear);

// Prints as the console does, and keeps the median of each benchmark (or its one run when
// there are no repetitions) for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the console reporter's own choice ignores --benchmark_color.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    void print_ratios() const
    {
        std::printf("\nRatios of medians, measured side by side in this run:\n");
        for (int i = 0; i < 3; ++i) {
            const std::string arg = "/view:" + std::to_string(i);
            ratio("cast_ray / float grid walk", VIEWS[i].name, "BM_cast_ray" + arg, {"BM_float_dda" + arg}, 1.0);
            ratio("drawing / float raycaster", VIEWS[i].name, "BM_draw_view" + arg, {"BM_float_draw_view" + arg}, 1.0);
            // Everything a frame does besides its stores, its colours' mapping and its rays:
            // distances, divisions, colours chosen, the loop.
            ratio("drawing / (stores+maps+rays)", VIEWS[i].name, "BM_draw_view" + arg,
                  {"BM_store_and_map_floor" + arg, "BM_cast_ray" + arg}, 1.15);
            // The floor without the mapping, for reference: the mapping is the drawing's own.
            ratio("drawing / (stores + rays)", VIEWS[i].name, "BM_draw_view" + arg,
                  {"BM_store_floor" + arg, "BM_cast_ray" + arg});
        }
        for (int i = 0; i < 3; ++i) {
            const std::string arg = "/view:" + std::to_string(i);
            ratio("drawing / store floor", VIEWS[i].name, "BM_draw_view" + arg, {"BM_store_floor" + arg});
            ratio("320 rays / store floor", VIEWS[i].name, "BM_cast_ray" + arg, {"BM_store_floor" + arg});
        }
        // The walk tool's --hashes against its floor, the motion and 320 rays a frame alone.
        ratio("walk hashes / walk floor", "walk", "BM_walk_hashes", {"BM_walk_floor"}, 2.0);
        ratio("hashes of pixels / floor", "walk", "BM_walk_hashes_of_pixels", {"BM_walk_floor"});
        // Every lens within twice the walk tool's --hashes.
        for (std::size_t i = 0; i < std::size(LENSES); ++i)
            ratio("lens / walk hashes", LENSES[i].name, "BM_walk_lens/lens:" + std::to_string(i), {"BM_walk_hashes"}, 2.0);
    }

private:
    // The median of a over the sum of the medians of below. Without a bar the ratio is only
    // reported.
    void ratio(const char* what, const char* view, const std::string& a, const std::vector<std::string>& below,
               double bar = 0) const
    {
        const auto ta = times_.find(a);
        if (ta == times_.end()) return;
        double sum = 0;
        for (const std::string& b : below) {
            const auto tb = times_.find(b);
            if (tb == times_.end()) return;
            sum += tb->second;
        }
        const double r = ta->second / sum;
        if (bar > 0)
            std::printf("  %-28s %-10s %6.3f  (bar <= %.2f: %s)\n", what, view, r, bar, r <= bar ? "holds" : "MISSED");
        else
            std::printf("  %-28s %-10s %6.3f\n", what, view, r);
    }

    std::map<std::string, double> times_;
};

// Once, before timing: whether the floating-point raycaster draws the program's frame on every
// view, and where it does not. Its distances are not the program's 16.16 ones, so a height
// could come out one pixel apart; a ratio between two drawings of different frames would not
// compare like with like, so a difference stops the benchmark.
bool float_frames_match()
{
    std::printf("The floating-point raycaster's frames against the program's:\n");
    const std::size_t size = static_cast<std::size_t>(screen->pitch) * SCREEN_HEIGHT;
    std::vector<Uint8> program(size);
    bool all_same = true;
    for (const View& view : VIEWS) {
        SDL_FillRect(screen, nullptr, 0);
        draw_view(view.viewer, screen);
        std::copy_n(static_cast<const Uint8*>(screen->pixels), size, program.begin());
        SDL_FillRect(screen, nullptr, 0);
        const std::vector<DdaRay> rays = float_rays(view.viewer);
        float_draw_view(in_cells(view.viewer.x), in_cells(view.viewer.y), rays.data());
        const auto* drawn = static_cast<const Uint8*>(screen->pixels);
        int columns = 0, first = -1, last = -1;
        for (int column = 0; column < SCREEN_WIDTH; ++column) {
            bool same = true;
            for (int row = 0; row < SCREEN_HEIGHT && same; ++row) {
                const std::size_t at = static_cast<std::size_t>(row * screen->pitch + 4 * column);
                same = std::equal(drawn + at, drawn + at + 4, program.begin() + static_cast<long>(at));
            }
            if (same) continue;
            ++columns;
            if (first < 0) first = column;
            last = column;
        }
        if (columns == 0)
            std::printf("  %-7s the same frame\n", view.name);
        else
            std::printf("  %-7s %d of %d columns differ, from column %d to %d\n", view.name, columns, SCREEN_WIDTH,
                        first, last);
        all_same = all_same && columns == 0;
        SDL_FillRect(screen, nullptr, 0);
    }
    std::printf("\n");
    return all_same;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    if (open_screen() == nullptr) {
        std::fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!float_frames_match()) {
        std::fprintf(stderr, "raymaze_bench: the floating-point raycaster does not draw the program's frames\n");
        SDL_Quit();
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
