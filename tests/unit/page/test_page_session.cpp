// What the page keeps between frames: a walk replayed hands each frame its keys and then gives
// the page's back, a recording always parses, and the player is followed through every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "page/page_session.h"
#include "explain/tour.h"
#include "walks/walk.h"
#include "walks/walk_recorder.h"
#include "walks/walk_replay.h"
#include "world/motion.h"

namespace {

constexpr ControlState UP{.forward = 1};
constexpr ControlState LEFT{.turn_left = 1};
constexpr ControlState DOWN_RIGHT{.turn_right = 1, .backward = 1};
constexpr ControlState NONE{};

std::string letters(const ControlState& keys)
{
    const std::string run = walk_text({{keys, 1}});
    return run.substr(0, run.size() - 1);  // the run's letters, without its count of 1
}

Walk walk_of(const char* text)
{
    Walk walk;
    WalkError error;
    EXPECT_TRUE(parse_walk(text, walk, error)) << text << ": " << error.what;
    return walk;
}

// The run a frame is in, worked out from the text's runs by counting, apart from the replay.
TEST(WalkReplay, HandsEachFrameItsRunsKeysThenNothing)
{
    const Walk walk = walk_of("U2,.1,L3,DR1");
    const std::vector<std::string> expected = {"U", "U", ".", "L", "L", "L", "DR"};
    WalkReplay replay(walk);
    EXPECT_EQ(replay.frames(), 7);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(replay.done(), static_cast<long>(k));
        const std::optional<ControlState> keys = replay.next();
        ASSERT_TRUE(keys.has_value()) << "frame " << k + 1;
        EXPECT_EQ(letters(*keys), expected[k]) << "frame " << k + 1;
    }
    EXPECT_FALSE(replay.next().has_value());
    EXPECT_FALSE(replay.next().has_value());
    EXPECT_EQ(replay.done(), 7);
}

// Every frame's keys go in, and the text the recorder holds reads back as those frames.
TEST(WalkRecorder, WritesWhatReadsBackFrameForFrame)
{
    WalkRecorder recorder;
    const std::vector<ControlState> frames = {UP, UP, UP, LEFT, NONE, NONE, DOWN_RIGHT, UP};
    for (const ControlState& keys : frames) {
        ControlState sampled = keys;
        sampled.quit = 1;  // not a key: never kept
        EXPECT_TRUE(recorder.add(sampled));
    }
    EXPECT_EQ(walk_text(recorder.walk().runs), "U3,L1,.2,DR1,U1");
    WalkReplay replay(walk_of(walk_text(recorder.walk().runs).c_str()));
    for (const ControlState& keys : frames) EXPECT_EQ(letters(*replay.next()), letters(keys));
}

// Keys held past the most a walk holds: the recording is full there, and what it holds still
// parses.
TEST(WalkRecorder, NeverHoldsAWalkThatDoesNotParse)
{
    WalkRecorder recorder;
    for (long i = 0; i < MAX_WALK_FRAMES - 1; ++i) ASSERT_TRUE(recorder.add(i < 10 ? LEFT : UP)) << "frame " << i + 1;
    EXPECT_FALSE(recorder.full());
    EXPECT_TRUE(recorder.add(UP));
    EXPECT_TRUE(recorder.full());
    EXPECT_FALSE(recorder.add(UP)) << "a frame was kept past the most a walk holds";
    EXPECT_EQ(recorder.walk().frames, MAX_WALK_FRAMES);
    Walk walk;
    WalkError error;
    EXPECT_TRUE(parse_walk(walk_text(recorder.walk().runs), walk, error)) << error.what;
    EXPECT_EQ(walk.frames, MAX_WALK_FRAMES);
    EXPECT_EQ(walk_text(walk.runs), "L10,U" + std::to_string(MAX_WALK_FRAMES - 10));
}

// A run of the page: the frame loop's sample, then its move, as the module's hook and the
// program take them; and the loop itself, whose delay the session may hold.
struct PageRun {
    Player player = PLAYER_START;
    std::int16_t remainder = 0;
    PageSession session{player, remainder};
    bool started = false;

    ControlState frame()
    {
        const ControlState keys = session.keys_for_frame();
        session.sampled(keys);
        move_player(player, remainder, keys);
        return keys;
    }

    // One turn of the frame loop: the first frame is made at once, every later one once the
    // delay after the frame before lets it through. True when a frame was made.
    bool turn()
    {
        if (started && session.waits()) return false;
        started = true;
        frame();
        return true;
    }
};

TEST(PageSession, AReplayStartsAtTheStartAndGivesThePageItsKeysBackLetGo)
{
    PageRun run;
    run.session.set_key(&ControlState::turn_left, true);
    EXPECT_EQ(letters(run.frame()), "L");
    run.player.x += FIXED_ONE;
    run.remainder = 5;
    ASSERT_TRUE(run.session.replay(walk_of("U2,R1")));
    EXPECT_EQ(run.player.x, PLAYER_START.x) << "a replay did not start from the start";
    EXPECT_EQ(run.remainder, 0);
    EXPECT_EQ(letters(run.frame()), "U") << "the page's keys went through during a replay";
    EXPECT_EQ(letters(run.frame()), "U");
    EXPECT_EQ(letters(run.frame()), "R");
    EXPECT_EQ(run.session.frame(), 3);
    EXPECT_TRUE(run.session.replaying());
    EXPECT_EQ(letters(run.frame()), ".") << "a key held through the replay walked on";
    EXPECT_FALSE(run.session.replaying());
    run.session.set_key(&ControlState::turn_left, true);
    EXPECT_EQ(letters(run.frame()), "L") << "the page's keys were not given back";
    EXPECT_EQ(run.session.frame(), 3);
    EXPECT_EQ(run.session.walk_frames(), 3);
    // What the replay left is the motion's own.
    Player expected = PLAYER_START;
    std::int16_t remainder = 0;
    for (const ControlState& keys : {UP, UP, ControlState{.turn_right = 1}, NONE, LEFT}) move_player(expected, remainder, keys);
    EXPECT_EQ(run.player.y, expected.y);
    EXPECT_EQ(run.player.heading, expected.heading);
    EXPECT_EQ(run.remainder, remainder);
}

TEST(PageSession, ARecordingReplaysToTheSameMoment)
{
    PageRun run;
    run.player.y -= FIXED_ONE;
    run.session.record(true);
    EXPECT_EQ(run.player.y, PLAYER_START.y) << "a recording did not start from the start";
    const std::vector<std::pair<std::uint8_t ControlState::*, int>> presses = {
        {&ControlState::forward, 30}, {&ControlState::turn_left, 12}, {&ControlState::forward, 25}};
    for (const auto& [flag, frames] : presses) {
        run.session.set_key(flag, true);
        for (int i = 0; i < frames; ++i) run.frame();
        run.session.set_key(flag, false);
    }
    run.frame();
    run.session.record(false);
    run.frame();  // not recorded
    const Walk recorded = run.session.recorder().walk();
    EXPECT_EQ(walk_text(recorded.runs), "U30,L12,U25,.1");
    const Player at_stop = run.player;
    ASSERT_TRUE(run.session.replay(recorded));
    while (run.session.replaying()) run.frame();
    // The last frame of the loop above gave the keys back and moved with none held.
    EXPECT_EQ(run.player.x, at_stop.x);
    EXPECT_EQ(run.player.y, at_stop.y);
    EXPECT_EQ(run.player.heading, at_stop.heading);
}

// The frames before the first key are not kept, and the status says what recording waits for.
TEST(PageSession, ARecordingStartsAtItsFirstKey)
{
    PageRun run;
    run.session.record(true);
    for (int i = 0; i < 5; ++i) run.frame();
    EXPECT_EQ(run.session.recorder().walk().frames, 0);
    EXPECT_EQ(run.session.status(), "Recording: the walk starts at the first key held.");
    run.session.set_key(&ControlState::turn_left, true);
    for (int i = 0; i < 3; ++i) run.frame();
    run.session.set_key(&ControlState::turn_left, false);
    run.frame();
    EXPECT_EQ(run.session.status(), "Recording a walk: Stop ends it.");
    run.session.record(false);
    EXPECT_EQ(walk_text(run.session.recorder().walk().runs), "L3,.1");
    EXPECT_EQ(run.session.status(), "Running.");
}

TEST(PageSession, AFullRecordingStopsItself)
{
    PageRun run;
    run.session.record(true);
    run.session.set_key(&ControlState::forward, true);
    for (long i = 0; i < MAX_WALK_FRAMES; ++i) run.session.sampled(UP);
    EXPECT_TRUE(run.session.recording());
    run.session.sampled(UP);
    EXPECT_FALSE(run.session.recording());
    EXPECT_TRUE(run.session.recorder().full());
    EXPECT_EQ(run.session.recorder().walk().frames, MAX_WALK_FRAMES);
}

// The frame on show is explained from where its sample found the player.
TEST(PageSession, KeepsWhereTheFrameStarted)
{
    PageRun run;
    run.session.set_key(&ControlState::forward, true);
    run.frame();
    const Player before = run.player;
    run.frame();
    EXPECT_EQ(run.session.frame_start().before.player.y, before.y);
    EXPECT_EQ(run.session.frame_start().keys.forward, 1);
}

// Whether a count has moved since it was last asked: a change seen.
template <class Count>
auto moved(Count count)
{
    return [count, seen = count()]() mutable {
        const long now = count();
        const bool was = now != seen;
        seen = now;
        return was;
    };
}

// A change of any one of the four numbers is a change; asking again without one is not.
TEST(PageSession, CountsEveryChangeOfThePlayer)
{
    PageRun run;
    auto changed = moved([&] { return run.session.changes(); });
    EXPECT_FALSE(changed());
    run.player.x += 1;
    EXPECT_TRUE(changed()) << "x";
    run.player.y += 1;
    EXPECT_TRUE(changed()) << "y";
    EXPECT_FALSE(changed());
    run.player.heading = 91;
    EXPECT_TRUE(changed()) << "the heading alone";
    run.remainder = -5;
    EXPECT_TRUE(changed()) << "the remainder alone";
    // Left and Right together from -15: one degree each way, the heading and remainder as they were.
    run.remainder = -15;
    EXPECT_TRUE(changed());
    run.session.set_key(&ControlState::turn_left, true);
    run.session.set_key(&ControlState::turn_right, true);
    run.frame();
    EXPECT_FALSE(changed()) << "nothing changed";
    // A moment put in place that differs in its remainder alone.
    EXPECT_EQ(run.session.place(run.player.x, run.player.y, run.player.heading, 10), Placing::placed);
    EXPECT_TRUE(changed()) << "a moment placed with another remainder alone";
}

TEST(PageSession, PlacesOnlyWherePlacingAllows)
{
    PageRun run;
    EXPECT_EQ(run.session.place(FIXED_ONE, FIXED_ONE, 0, 0), Placing::not_free);
    EXPECT_EQ(run.session.place(PLAYER_START.x, PLAYER_START.y, 360, 0), Placing::out_of_range);
    EXPECT_EQ(run.player.heading, PLAYER_START.heading) << "a refused place moved the player";
    EXPECT_EQ(run.session.place(PLAYER_START.x + 7, PLAYER_START.y, 12, -10), Placing::placed);
    EXPECT_EQ(run.player.x, PLAYER_START.x + 7);
    EXPECT_EQ(run.player.heading, 12);
    EXPECT_EQ(run.remainder, -10);
}

}  // namespace

namespace {

// Random runs of every set of keys, frames in all.
Walk random_walk(long frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<WalkRun> runs;
    for (long total = 0; total < frames;) {
        WalkRun run{{}, std::min<long>(frames - total, 1 + static_cast<long>(random() % 300))};
        const unsigned bits = random() % 16;
        for (std::size_t i = 0; i < CONTROL_COUNT; ++i)
            run.keys.*CONTROLS[i].flag = static_cast<std::uint8_t>(bits >> i & 1);
        runs.push_back(run);
        total += run.frames;
    }
    return walk_of(walk_text(runs).c_str());
}

// The state after every frame of a long walk, worked out from the states kept, is the one the
// walk played straight through reaches.
TEST(WalkTimeline, EveryFrameIsTheOnePlayedStraightThrough)
{
    const Walk walk = random_walk(3 * TIMELINE_STRIDE + 777, 32);
    const WalkTimeline timeline(walk);
    ASSERT_EQ(timeline.frames(), walk.frames);
    EXPECT_EQ(timeline.state_after(0).player.y, PLAYER_START.y);
    play_walk(walk, [&](long k, const FrameInput&, const PlayerState& after) {
        const PlayerState state = timeline.state_after(k);
        ASSERT_EQ(state.player.x, after.player.x) << "frame " << k;
        ASSERT_EQ(state.player.y, after.player.y) << "frame " << k;
        ASSERT_EQ(state.player.heading, after.player.heading) << "frame " << k;
        ASSERT_EQ(state.remainder, after.remainder) << "frame " << k;
    });
    long k = 0;
    for (const WalkRun& run : walk.runs)
        for (long i = 0; i < run.frames; ++i) ASSERT_EQ(letters(timeline.keys_of(++k)), letters(run.keys)) << "frame " << k;
}

// Going to any frame, forwards or backwards, then letting one frame through, is that frame.
TEST(PageSession, GoingToAFrameMakesThatFrameNext)
{
    const Walk walk = random_walk(20000, 33);
    std::vector<PlayerState> straight;
    play_walk(walk, [&](long, const FrameInput&, const PlayerState& after) { straight.push_back(after); });
    PageRun run;
    EXPECT_FALSE(run.session.show(1)) << "no walk replayed";
    ASSERT_TRUE(run.session.replay(walk));
    std::mt19937 random(34);
    std::vector<long> frames = {1, walk.frames, TIMELINE_STRIDE, TIMELINE_STRIDE + 1, 2};
    for (int i = 0; i < 50; ++i) frames.push_back(1 + static_cast<long>(random() % static_cast<unsigned>(walk.frames)));
    for (const long k : frames) {
        ASSERT_TRUE(run.session.show(k));
        run.frame();
        const PlayerState& expected = straight[static_cast<std::size_t>(k - 1)];
        ASSERT_EQ(run.player.x, expected.player.x) << "frame " << k;
        ASSERT_EQ(run.player.y, expected.player.y) << "frame " << k;
        ASSERT_EQ(run.player.heading, expected.player.heading) << "frame " << k;
        ASSERT_EQ(run.remainder, expected.remainder) << "frame " << k;
        ASSERT_EQ(run.session.frame(), k);
    }
    // And it goes on from there, frame after frame, to the walk's end.
    ASSERT_TRUE(run.session.show(walk.frames - 2));
    for (int i = 0; i < 3; ++i) run.frame();
    EXPECT_EQ(run.player.y, straight.back().player.y);
    EXPECT_FALSE(run.session.show(0));
    EXPECT_FALSE(run.session.show(walk.frames + 1));
}

}  // namespace

namespace {

// Where a call into the session may come: before the first frame (a link opened as the page
// loads), between frames while the program runs, while it is held, and once a frame has been
// made but not yet slept after (the page told of a frame).
enum class CallPoint { before_the_first_frame, running, paused, after_a_frame };

const char* name_of(CallPoint point)
{
    switch (point) {
    case CallPoint::before_the_first_frame: return "before the first frame";
    case CallPoint::running: return "while running";
    case CallPoint::paused: return "while paused";
    case CallPoint::after_a_frame: return "after a frame, before its delay";
    }
    return "";
}

// Brings the run to a call point.
void reach(PageRun& run, CallPoint point)
{
    switch (point) {
    case CallPoint::before_the_first_frame: break;
    case CallPoint::running:
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.turn());
        break;
    case CallPoint::paused:
        ASSERT_TRUE(run.turn());
        run.session.pause(true);
        ASSERT_FALSE(run.turn());
        break;
    case CallPoint::after_a_frame:
        run.started = true;
        run.frame();
        break;
    }
}

constexpr CallPoint CALL_POINTS[] = {CallPoint::before_the_first_frame, CallPoint::running, CallPoint::paused,
                                     CallPoint::after_a_frame};

// A walk's frame asked for is the frame on show, whenever the call comes and however many
// turns the loop takes after it: exactly one frame is made, and it is that one.
TEST(PageSession, AFrameShownIsTheFrameOnShowWheneverItIsMade)
{
    const Walk walk = random_walk(600, 35);
    std::vector<PlayerState> straight;
    play_walk(walk, [&](long, const FrameInput&, const PlayerState& after) { straight.push_back(after); });
    for (const CallPoint point : CALL_POINTS)
        for (const long k : {1L, 2L, 10L, 299L, walk.frames}) {
            PageRun run;
            ASSERT_TRUE(run.session.replay(walk));
            reach(run, point);
            ASSERT_TRUE(run.session.show(k));
            int made = 0;
            for (int i = 0; i < 20; ++i) made += run.turn();
            const PlayerState& expected = straight[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(made, 1) << name_of(point) << ", frame " << k;
            EXPECT_TRUE(run.session.paused());
            EXPECT_EQ(run.session.frame(), k) << name_of(point);
            EXPECT_EQ(run.player.x, expected.player.x) << name_of(point) << ", frame " << k;
            EXPECT_EQ(run.player.y, expected.player.y) << name_of(point) << ", frame " << k;
            EXPECT_EQ(run.player.heading, expected.player.heading) << name_of(point) << ", frame " << k;
            EXPECT_EQ(run.remainder, expected.remainder) << name_of(point) << ", frame " << k;
        }
}

// A stop of the tour is its own frame, made from its moment with its keys, whenever it is
// taken; the keys go with that frame alone, so the program let go walks on with none.
TEST(PageSession, AStopIsItsOwnFrameAndItsKeysGoWithIt)
{
    const std::array<TourStop, TOUR_STOPS> stops = tour_stops();
    for (const CallPoint point : CALL_POINTS)
        for (long n = 1; n <= TOUR_STOPS; ++n) {
            const TourStop& stop = stops[static_cast<std::size_t>(n - 1)];
            PageRun run;
            run.session.set_key(&ControlState::turn_right, true);  // the page's keys, let go by the stop
            reach(run, point);
            ASSERT_TRUE(run.session.take_stop(n));
            int made = 0;
            for (int i = 0; i < 20; ++i) made += run.turn();
            Player expected = stop.input.before.player;
            std::int16_t remainder = stop.input.before.remainder;
            move_player(expected, remainder, stop.input.keys);
            EXPECT_EQ(made, 1) << name_of(point) << ", stop " << n;
            EXPECT_EQ(run.session.tour_stop(), n);
            EXPECT_EQ(run.player.x, expected.x) << name_of(point) << ", stop " << n;
            EXPECT_EQ(run.player.y, expected.y) << name_of(point) << ", stop " << n;
            EXPECT_EQ(run.player.heading, expected.heading) << name_of(point) << ", stop " << n;
            EXPECT_EQ(run.session.frame_start().before.player.x, stop.input.before.player.x) << "the frame on show is not the stop's";
            // Left, the program goes on with no keys held: the player stands still.
            run.session.leave_tour();
            EXPECT_EQ(run.session.tour_stop(), 0);
            for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.turn());
            EXPECT_EQ(run.player.x, expected.x) << "stop " << n << "'s keys were held past its frame";
            EXPECT_EQ(run.player.y, expected.y) << "stop " << n << "'s keys were held past its frame";
            EXPECT_EQ(run.player.heading, expected.heading) << "stop " << n << "'s keys were held past its frame";
        }
    PageRun run;
    EXPECT_FALSE(run.session.take_stop(0));
    EXPECT_FALSE(run.session.take_stop(TOUR_STOPS + 1));
    EXPECT_EQ(run.session.tour_stop(), 0);
    EXPECT_FALSE(run.session.paused()) << "a stop refused held the program";
}

// Pause holds the loop; each step lets exactly one frame through, however the turns fall.
TEST(PageSession, EachStepLetsExactlyOneFrameThrough)
{
    PageRun run;
    ASSERT_TRUE(run.turn());
    run.session.pause(true);
    EXPECT_FALSE(run.turn()) << "a frame made once paused";
    run.session.step();
    run.session.step();
    EXPECT_TRUE(run.turn());
    EXPECT_TRUE(run.turn());
    EXPECT_FALSE(run.turn());
    run.session.pause(false);
    run.session.step();  // running: nothing to let through
    EXPECT_TRUE(run.turn());
    run.session.pause(true);
    EXPECT_FALSE(run.turn()) << "a step asked for while running was kept";
}

// The walk's frame on show goes on past a tour and a replay's end, where the page left it;
// playing from it goes on there, and from its last frame starts again at the first.
TEST(PageSession, TheWalksFrameIsWhereItWasLeft)
{
    const Walk walk = walk_of("U300");
    PageRun run;
    ASSERT_TRUE(run.session.replay(walk));
    ASSERT_TRUE(run.session.show(100));
    while (run.turn()) {}
    EXPECT_EQ(run.session.frame(), 100);
    ASSERT_TRUE(run.session.take_stop(2));
    while (run.turn()) {}
    EXPECT_FALSE(run.session.replaying());
    EXPECT_EQ(run.session.frame(), 100) << "the tour moved the walk's frame";
    run.session.leave_tour();
    ASSERT_TRUE(run.session.play(run.session.frame() + 1, PROGRAM_PACE));
    EXPECT_FALSE(run.session.paused());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.turn());
    EXPECT_TRUE(run.session.replaying());
    EXPECT_EQ(run.session.frame(), 110);
    while (run.session.replaying()) ASSERT_TRUE(run.turn());
    EXPECT_EQ(run.session.frame(), walk.frames) << "the replay's end is its last frame";
    EXPECT_FALSE(run.session.play(walk.frames + 1, PROGRAM_PACE));
    EXPECT_EQ(run.session.play_from(), 1) << "from the last frame, the first again";
    ASSERT_TRUE(run.session.play(1, PROGRAM_PACE));
    ASSERT_TRUE(run.turn());
    EXPECT_EQ(run.session.frame(), 1);
    EXPECT_EQ(run.player.y, PLAYER_START.y - MOVE_STEP);
}

}  // namespace

namespace {

// The loop by its ticks: each frame is followed by its delay, which sleeps as many ticks as the
// session's pace asks. Answers the ticks slept while that many frames were made.
long ticks_for_frames(PageRun& run, long frames)
{
    long slept = 0;
    for (long made = 0; made < frames; ++made) {
        run.frame();
        slept += run.session.ticks_to_sleep();
    }
    return slept;
}

struct PaceCase {
    int quarters;
    const char* status;
    long ticks_for_64_frames;
};

class PlayPace : public ::testing::TestWithParam<PaceCase> {};

// Each speed plays its frames by the loop's own ticks, says so while it plays, pauses and goes
// on at the same pace, and at the walk's end gives the keys back, every one let go.
TEST_P(PlayPace, PlaysByTheLoopsTicksAndSaysSo)
{
    const PaceCase& c = GetParam();
    PageRun run;
    run.session.set_key(&ControlState::turn_left, true);  // the page's, held through the walk
    ASSERT_TRUE(run.session.replay(walk_of("U1000")));
    ASSERT_TRUE(run.session.show(1));
    run.frame();
    ASSERT_TRUE(run.session.play(run.session.play_from(), c.quarters));
    EXPECT_EQ(run.session.status(), c.status);
    EXPECT_FALSE(run.session.waits());
    EXPECT_EQ(ticks_for_frames(run, 64), c.ticks_for_64_frames);
    EXPECT_EQ(run.session.frame(), 65) << "played from the frame after the one on show";
    run.session.pause(true);
    EXPECT_EQ(run.session.status(), "Paused.");
    EXPECT_TRUE(run.session.waits());
    run.session.pause(false);
    EXPECT_EQ(run.session.status(), c.status) << "going on, the pace was lost";
    EXPECT_EQ(ticks_for_frames(run, 64), c.ticks_for_64_frames);
    // To the walk's end, where the pace is the program's again and the keys the page's, let go.
    const long ended = run.session.replays_ended();
    while (run.session.replaying()) run.frame();
    EXPECT_EQ(run.session.frame(), 1000);
    EXPECT_EQ(run.session.replays_ended(), ended + 1);
    EXPECT_EQ(run.session.status(), "Running.");
    EXPECT_EQ(run.session.ticks_to_sleep(), 1);
    EXPECT_EQ(letters(run.frame()), ".") << "a key held through the replay walked on";
}

INSTANTIATE_TEST_SUITE_P(EachSpeed, PlayPace,
                         ::testing::Values(PaceCase{1, "Playing the walk at \u00bc\u00d7.", 256},
                                           PaceCase{PROGRAM_PACE, "Replaying a walk.", 64},
                                           PaceCase{16, "Playing the walk at 4\u00d7.", 16}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                             return std::to_string(info.param.quarters) + "Quarters";
                         });

TEST(PageSession, PlaysOnlyAtItsSpeedsAndAFrameShownEndsThePace)
{
    PageRun run;
    EXPECT_FALSE(run.session.play(1, PROGRAM_PACE)) << "no walk";
    ASSERT_TRUE(run.session.replay(walk_of("U50")));
    for (const int quarters : {0, 2, 8, -4}) EXPECT_FALSE(run.session.play(1, quarters)) << quarters;
    EXPECT_FALSE(run.session.play(0, PROGRAM_PACE));
    ASSERT_TRUE(run.session.play(1, 16));
    EXPECT_EQ(run.session.pace(), 16);
    ASSERT_TRUE(run.session.show(10));
    EXPECT_EQ(run.session.pace(), PROGRAM_PACE);
    EXPECT_EQ(run.session.status(), "Paused.");
    ASSERT_TRUE(run.session.play(1, 1));
    ASSERT_TRUE(run.session.take_stop(1));
    EXPECT_EQ(run.session.pace(), PROGRAM_PACE) << "the tour kept the walk's pace";
}

// Leaving the tour lets the program go only when it was on the tour; a key pressed leaves it.
TEST(PageSession, LeavingTheTourOffItChangesNothing)
{
    PageRun run;
    run.session.pause(true);
    run.session.leave_tour();
    EXPECT_TRUE(run.session.paused()) << "a page not on the tour was let go";
    ASSERT_TRUE(run.session.take_stop(3));
    run.session.leave_tour();
    EXPECT_FALSE(run.session.paused());
    EXPECT_EQ(run.session.tour_stop(), 0);
    // A key let go on the tour stays on it; one pressed leaves it.
    ASSERT_TRUE(run.session.take_stop(3));
    run.session.set_key(&ControlState::forward, false);
    EXPECT_EQ(run.session.tour_stop(), 3);
    run.session.set_key(&ControlState::forward, true);
    EXPECT_EQ(run.session.tour_stop(), 0);
    EXPECT_FALSE(run.session.paused());
}

// Every change of the walk is counted, and only those: what is keyed on the walk follows it.
TEST(PageSession, CountsEveryChangeOfItsWalk)
{
    PageRun run;
    auto changed = moved([&] { return run.session.walk_changes(); });
    ASSERT_TRUE(run.session.replay(walk_of("U10")));
    EXPECT_TRUE(changed()) << "a walk replayed";
    ASSERT_TRUE(run.session.replay(walk_of("U10")));
    EXPECT_TRUE(changed()) << "the same walk replayed again";
    ASSERT_TRUE(run.session.show(5));
    ASSERT_TRUE(run.session.play(1, 16));
    ASSERT_TRUE(run.session.take_stop(2));
    EXPECT_FALSE(changed()) << "travelling the walk or the tour";
    run.session.record(true);
    EXPECT_TRUE(changed()) << "a recording let go of the walk";
    run.session.set_key(&ControlState::forward, true);
    run.frame();
    run.frame();
    run.session.record(false);
    EXPECT_TRUE(changed()) << "the recorded walk";
    run.session.record(false);
    EXPECT_FALSE(changed()) << "a recording stopped twice";
}

// The link to what is on show: the tour's stop; a walk's frame while it is replayed or held;
// else the moment, as the link's reader takes each.
TEST(PageSession, LinksToWhatIsOnShow)
{
    PageRun run;
    EXPECT_EQ(run.session.link(160, ""), "#at=" + moment_text(START_STATE) +
                                              "&column=160");
    EXPECT_EQ(run.session.walk_link(3), "") << "no walk";
    ASSERT_TRUE(run.session.replay(walk_of("U60\nL26 U72")));
    EXPECT_EQ(run.session.link(7, "float"), "#walk=U60,L26,U72&column=7&lens=float") << "before its first frame";
    ASSERT_TRUE(run.session.show(100));
    run.frame();
    EXPECT_EQ(run.session.link(7, ""), "#walk=U60,L26,U72&frame=100&column=7");
    ASSERT_TRUE(run.session.take_stop(3));
    EXPECT_EQ(run.session.link(7, "corners"), "#tour=3&lens=corners");
    run.session.leave_tour();
    run.frame();
    EXPECT_EQ(run.session.link(0, "").substr(0, 4), "#at=") << "off the walk, the moment";
    EXPECT_EQ(run.session.walk_link(3), "#walk=U60,L26,U72&column=3");
    // And the moment's link is where the player stands.
    run.session.place(PLAYER_START.x + 5, PLAYER_START.y, 7, -5);
    EXPECT_EQ(run.session.link(1, ""), "#at=" + moment_text({{PLAYER_START.x + 5, PLAYER_START.y, 7}, -5}) + "&column=1");
    // The gallery's links, to a walk's frame with a lens and no column.
    EXPECT_EQ(walk_frame_link(walk_of("U60 L26").runs, 3, std::nullopt, "corners"), "#walk=U60,L26&frame=3&lens=corners");
}

// A link held on any frame names that frame, the first and the last as much as one between:
// a link without it opens the walk playing from its start.
TEST(PageSession, ALinkHeldOnAFrameNamesItFromTheFirstToTheLast)
{
    const Walk walk = walk_of("U60 L26 U72");
    for (const long frame : {1L, 2L, 60L, walk.frames}) {
        PageRun run;
        ASSERT_TRUE(run.session.replay(walk));
        ASSERT_TRUE(run.session.show(frame));
        run.frame();
        const std::string held = "#walk=U60,L26,U72&frame=" + std::to_string(frame);
        EXPECT_EQ(run.session.link(7, ""), held + "&column=7")
            << "the link to frame " << frame << " would not open the walk held on that frame";
        EXPECT_EQ(walk_frame_link(walk.runs, frame, std::nullopt, ""), held)
            << "the porter's and the gallery's link to frame " << frame << " would not open that frame";
    }
}

// Each change of what the page shows of the session is seen once; frames that change nothing
// of it are not.
TEST(PageSession, CountsEveryChangeOfWhatThePageShows)
{
    PageRun run;
    auto changed = moved([&] { return run.session.session_changes(); });
    run.frame();
    EXPECT_FALSE(changed()) << "a frame running free";
    run.session.pause(true);
    EXPECT_TRUE(changed()) << "paused";
    run.session.link_refused(true);
    EXPECT_TRUE(changed()) << "a link refused, which the status says";
    ASSERT_TRUE(run.session.replay(walk_of("U5")));
    EXPECT_TRUE(changed()) << "a walk replayed";
    run.session.step();
    EXPECT_TRUE(changed()) << "a frame let through: no longer held";
    run.frame();
    EXPECT_TRUE(changed()) << "the walk's frame on show";
    EXPECT_FALSE(changed());
    ASSERT_TRUE(run.session.play(2, 16));
    EXPECT_TRUE(changed()) << "played at another pace";
}

TEST(PageSession, TheStatusSaysWhatTheProgramDoes)
{
    PageRun run;
    EXPECT_EQ(run.session.status(), "Running.");
    run.session.link_refused(true);
    EXPECT_EQ(run.session.status(), "Running, from the start: the link cannot be followed.");
    ASSERT_TRUE(run.session.replay(walk_of("U3")));
    EXPECT_EQ(run.session.status(), "Replaying a walk.");
    run.session.link_refused(false);
    while (run.session.replaying()) run.frame();
    EXPECT_EQ(run.session.status(), "Running.");
}

}  // namespace
