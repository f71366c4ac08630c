// The page's answers as JSON: commas and keys where they belong at every depth, and texts
// escaped so that any bytes a walk or a link holds still make one well-formed answer.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "page/json.h"

namespace {

TEST(Json, NestsObjectsAndListsWithTheirCommas)
{
    Json json;
    json.begin_object()
        .fields(std::to_array<Field>({{"x", 557056}, {"y", -3}}))
        .key("cells").begin_list().number(1).begin_list().end_list().object(std::to_array<Field>({{"a", 1}})).end_list()
        .key("empty").begin_object().end_object()
        .key("on").boolean(true)
        .key("name").text("U60")
        .end_object();
    EXPECT_EQ(json.str(), R"({"x":557056,"y":-3,"cells":[1,[],{"a":1}],"empty":{},"on":true,"name":"U60"})");
}

TEST(Json, EscapesWhatATextMustNotHoldAsItIs)
{
    struct Case {
        std::string text, written;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"a \"quoted\" \\ back", R"("a \"quoted\" \\ back")"},
        {std::string("nul\0and\n\x1b", 9), R"("nul\u0000and\u000a\u001b")"},
        {"\xc3\xa9", "\"\xc3\xa9\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Json().text(c.text).str(), c.written);
    EXPECT_EQ(Json().number(INT64_MIN).str(), "-9223372036854775808");
}

}  // namespace
