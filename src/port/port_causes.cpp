// The search for the rules that make a port's lines.
#include "port/port_causes.h"

#include <algorithm>
#include <iterator>

#include "explain/ruled_view.h"
#include "view/frame_hash.h"
#include "view/wall_colour.h"

void FormsSeen::add(std::uint8_t forms)
{
    if (!runs_.empty() && runs_.back().first == forms)
        ++runs_.back().second;
    else
        runs_.emplace_back(forms, 1);
}

ViewColumns frame_under(const Player& player, const Rules& rules)
{
    if (rules.distance != Distance::floating_point) return view_columns(player, rules);
    // Floating point is walked by its own rays: its spans, in the colours the program gives
    // their walls.
    ViewColumns columns = view_columns(player);
    const RuledColumns ruled = ruled_columns(player, rules);
    Colour colour = FIRST_COLOUR;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        ViewColumn& v = columns[c];
        v.hit.cell = static_cast<std::uint8_t>(ruled[c].code);
        v.height = static_cast<std::uint16_t>(ruled[c].height);
        v.top = ruled[c].top;
        v.bottom = ruled[c].bottom;
        v.colour = colour = wall_colour(v.hit.cell, colour);
    }
    return columns;
}

namespace {

// A frame's pixels as a line gives them: its spans where given, and its hash.
struct Pixels {
    const PortSpans* spans;
    const std::uint32_t* hash;
};

// How a frame differs from the pixels given: "column C" for the first column whose span
// differs, with the count of them; "by its hash" where the spans agree or are not given but
// the hash differs; "" where it is the frame given.
std::string pixels_differ(const ViewColumns& frame, const Pixels& given, int& columns)
{
    const std::vector<int> differing = given.spans ? spans_differing(*given.spans, frame) : std::vector<int>{};
    columns = static_cast<int>(differing.size());
    if (!differing.empty()) return "column " + std::to_string(differing.front());
    if (given.hash && *given.hash != frame_hash(frame)) return "by its hash";
    return "";
}

}  // namespace

PortCauses::PortCauses(const Walk& walk, const FormsSeen& forms, const PortFrame& parting)
    : replay_(WalkReplay::borrowing(walk)), parting_(static_cast<long>(parting.frame)), their_state_(parting.state.has_value())
{
    const auto candidate = [](const Rules& rules, const RuleChoice* first, const RuleChoice* second) {
        Candidate c;
        c.rules = rules;
        c.first = first;
        c.second = second;
        return c;
    };
    for (const RuleChoice& a : RULE_CHOICES) candidates_.push_back(candidate(a.rules, &a, nullptr));
    for (auto a = std::begin(RULE_CHOICES); a != std::end(RULE_CHOICES); ++a)
        for (auto b = a + 1; b != std::end(RULE_CHOICES); ++b) {
            Rules both;
            if (combine(a->rules, b->rules, both)) candidates_.push_back(candidate(both, &*a, &*b));
        }

    // The frames before the parting agreed with this program's: a change must make them as this
    // program does, in what their lines gave. States are checked as the walk is played; the
    // frames a change draws otherwise than this program, or from elsewhere, are drawn only for
    // the changes that make the parting frame too.
    const auto before_parting = [&](auto&& each) {
        PlayerState program = START_STATE;
        auto run = forms.runs().begin();
        long into_run = 0;
        play_walk_from(walk, 1, parting_ - 1, START_STATE, [&](long k, const FrameInput& input, const PlayerState& after) {
            program = after;
            if (into_run == run->second) {
                ++run;
                into_run = 0;
            }
            ++into_run;
            each(k, input, program, run->first);
        });
    };
    before_parting([&](long k, const FrameInput& input, const PlayerState& program, std::uint8_t given) {
        for (Candidate& c : candidates_) {
            if (!c.alive) continue;
            c.state = after_frame({c.state, input.keys}, c.rules);
            if ((given & FormsSeen::STATE) != 0 && !(c.state == program)) part(c, k, "by its state", 0);
        }
    });
    replay_.go_to(parting_ - 1);
    const ControlState keys = *replay_.next();
    if (parting_ == 1 && parting.state) first_move_differs_ = !parting.state->is(after_frame({START_STATE, keys}));
    for (Candidate& c : candidates_) {
        if (!c.alive) continue;
        c.state = after_frame({c.state, keys}, c.rules);
        int columns = 0;
        const std::string where = parts_by(parting, c, columns);
        if (!where.empty()) part(c, parting_, where, columns);
    }
    // The frames before, drawn, for the changes still alive.
    std::vector<Candidate*> drawn;
    for (Candidate& c : candidates_)
        if (c.alive) {
            drawn.push_back(&c);
            c.state = START_STATE;
        }
    if (!drawn.empty()) {
        before_parting([&](long k, const FrameInput& input, const PlayerState& program, std::uint8_t given) {
            if ((given & (FormsSeen::HASH | FormsSeen::SPANS)) == 0) {
                for (Candidate* c : drawn) c->state = after_frame({c->state, input.keys}, c->rules);
                return;
            }
            // This program's frame, which theirs was, drawn once a frame and only if asked for.
            bool drawn_ours = false;
            PortSpans spans{};
            std::uint32_t hash = 0;
            for (Candidate* c : drawn) {
                if (!c->alive) continue;
                c->state = after_frame({c->state, input.keys}, c->rules);
                if (c->state == program && draw_alike(c->rules, PROGRAM_RULES)) continue;
                if (!drawn_ours) {
                    const ViewColumns ours = view_columns(program.player);
                    for (std::size_t i = 0; i < spans.size(); ++i) spans[i] = {ours[i].top, ours[i].bottom, ours[i].hit.cell};
                    hash = frame_hash(ours);
                    drawn_ours = true;
                }
                int columns = 0;
                const std::string where =
                    pixels_differ(frame_under(c->state.player, c->rules),
                                  {(given & FormsSeen::SPANS) != 0 ? &spans : nullptr,
                                   (given & FormsSeen::HASH) != 0 ? &hash : nullptr},
                                  columns);
                if (!where.empty()) part(*c, k, where, columns);
            }
        });
        // Played to the parting frame again: each change's state after it.
        for (Candidate* c : drawn) {
            if (!c->alive) continue;
            c->state = after_frame({c->state, keys}, c->rules);
            c->agreed = parting_;
        }
    }
    last_ = parting_;
}

std::string PortCauses::parts_by(const PortFrame& theirs, const Candidate& candidate, int& columns)
{
    columns = 0;
    if (theirs.state && !theirs.state->is(candidate.state)) return "by its state";
    if (!theirs.spans && !theirs.hash) return "";
    return pixels_differ(frame_under(candidate.state.player, candidate.rules),
                         {theirs.spans ? &theirs.spans->spans : nullptr, theirs.hash ? &*theirs.hash : nullptr}, columns);
}

void PortCauses::part(Candidate& candidate, long long frame, std::string where, int columns)
{
    candidate.alive = false;
    candidate.parted = frame;
    candidate.where = std::move(where);
    candidate.columns = columns;
}

bool PortCauses::next(const PortFrame& theirs)
{
    const std::optional<ControlState> keys = replay_.next();
    if (!keys) return false;
    bool any = false;
    for (Candidate& c : candidates_) {
        if (!c.alive) continue;
        c.state = after_frame({c.state, *keys}, c.rules);
        int columns = 0;
        const std::string where = parts_by(theirs, c, columns);
        if (where.empty()) {
            c.agreed = theirs.frame;
            any = true;
        } else {
            part(c, theirs.frame, where, columns);
        }
    }
    last_ = theirs.frame;
    return any;
}

bool PortCauses::alive() const
{
    return std::any_of(candidates_.begin(), candidates_.end(), [](const Candidate& c) { return c.alive; });
}

std::string PortCauses::named(const Candidate& c) const
{
    const std::string with = c.second ? std::string(c.first->with) + " and " + c.second->with : c.first->with;
    const std::string cause =
        c.second ? std::string(c.first->cause) + "; and " + c.second->cause : std::string(c.first->cause);
    const std::string yours = last_ == 1 ? "your one frame is" : "every one of your " + std::to_string(last_) + " frames is";
    if (c.agreed >= last_) return yours + " this program's with " + with + ": " + cause + ".";
    return "frames 1 to " + std::to_string(c.agreed) + " of your " + std::to_string(last_) + " are this program's with " +
           with + " (frame " + std::to_string(c.agreed + 1) + " is not): " + cause + ".";
}

std::string PortCauses::words() const
{
    // The changes that make their parting frame, those that make every frame first, a single
    // change before a pair, then the order of RULE_CHOICES.
    std::vector<const Candidate*> making;
    for (const Candidate& c : candidates_)
        if (c.agreed >= parting_) making.push_back(&c);
    const auto whole = [&](const Candidate* c) { return c->agreed >= last_; };
    const bool single_whole =
        std::any_of(making.begin(), making.end(), [&](const Candidate* c) { return whole(c) && !c->second; });
    const bool any_whole = std::any_of(making.begin(), making.end(), whole);
    std::erase_if(making, [&](const Candidate* c) {
        return (any_whole && !whole(c)) || (single_whole && c->second != nullptr);
    });
    std::stable_sort(making.begin(), making.end(), [](const Candidate* a, const Candidate* b) {
        if (a->agreed != b->agreed) return a->agreed > b->agreed;
        return !a->second && b->second;
    });
    std::string out;
    for (const Candidate* c : making) out += (out.empty() ? "Likely cause: " : " Or: ") + named(*c);
    if (!out.empty()) return out;

    // The nearest change: the one that goes furthest, then the one that differs in the fewest
    // columns where it parts.
    const Candidate* nearest = nullptr;
    for (const Candidate& c : candidates_)
        if (!nearest || c.parted > nearest->parted ||
            (c.parted == nearest->parted && c.columns != 0 && (nearest->columns == 0 || c.columns < nearest->columns)))
            nearest = &c;
    std::string none = their_state_ ? "No known rule explains it."
                                    : "No known rule explains it; with the state in your lines more could be said.";
    if (nearest)
        none += " The nearest, this program's with " +
                (nearest->second ? std::string(nearest->first->with) + " and " + nearest->second->with
                                 : std::string(nearest->first->with)) +
                ", parts from yours at frame " + std::to_string(nearest->parted) +
                (nearest->where.rfind("column", 0) == 0 ? ", " : " ") + nearest->where + ".";
    // Lines made for another walk move otherwise from the first frame, and no rule of this
    // program's makes them.
    if (first_move_differs_) none += " Yours moves otherwise from the walk's first frame: is this the right walk?";
    return none;
}
