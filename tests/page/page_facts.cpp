// Writes, as JSON on standard output, what the page's module gives the page, for the tests of
// the page's scripts to read by name: with no argument the program's facts; with "tour" each
// stop of the tour as the page sees it once the stop's frame is made (the frame's steps and
// the stop's column's inspection).
#include <cstdio>
#include <cstring>

#include "app/frame_loop.h"
#include "explain/tour.h"
#include "page/answers.h"
#include "page/facts.h"

namespace {

void write_tour(Json& json)
{
    json.begin_object().key("stops").begin_list();
    for (const TourStop& stop : tour_stops()) {
        const FrameSteps steps = explain_frame(stop.input);
        json.begin_object().key("name").text(stop.name).key("part").text(stop.part).key("column").number(stop.column);
        json.key("steps");
        write_frame_steps(json, steps, FRAME_DELAY_MS);
        json.key("ray");
        write_inspection(json, inspect_ray(steps.after, stop.column));
        json.end_object();
    }
    json.end_list().end_object();
}

}  // namespace

int main(int argc, char** argv)
{
    Json json;
    if (argc > 1 && std::strcmp(argv[1], "tour") == 0)
        write_tour(json);
    else if (argc > 1) {
        std::fprintf(stderr, "page_facts: unknown argument '%s': give none, or tour\n", argv[1]);
        return 2;
    } else
        write_facts(json);
    std::puts(json.str().c_str());
    return 0;
}
