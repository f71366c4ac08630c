// The view from the start position, as worked out by hand: every column black but for one
// span of one wall colour.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "frame.h"

struct Span {
    std::uint32_t colour;
    int first;  // rows, both included
    int last;
};

// The one non-black run of a column, all of one colour; nothing if the column is black or
// holds anything else.
inline std::optional<Span> column_span(const Frame& frame, int column)
{
    int row = 0;
    while (row < frame.height && frame.at(column, row) == BLACK) ++row;
    if (row == frame.height) return std::nullopt;
    Span span{frame.at(column, row), row, row};
    while (span.last + 1 < frame.height && frame.at(column, span.last + 1) == span.colour) ++span.last;
    for (row = span.last + 1; row < frame.height; ++row)
        if (frame.at(column, row) != BLACK) return std::nullopt;
    return span;
}

// Start view, heading 90 from 8.5, 8.5 cells: the green walls beside the northern opening
// 1.5 cells ahead, their side faces, and the red outer wall through the gap 7.5 cells away.
inline ::testing::AssertionResult is_start_view(const Frame& frame)
{
    if (frame.width != 320 || frame.height != 200)
        return ::testing::AssertionFailure() << "frame is " << frame.width << "x" << frame.height;
    struct Range {
        int from, to;
        std::uint32_t colour;
        Span first_span, last_span;  // at columns from and to; heights move monotonically between
    };
    const Range ranges[] = {
        {0, 86, GREEN, {GREEN, 28, 173}, {GREEN, 28, 173}},
        {87, 115, GREEN, {GREEN, 29, 172}, {GREEN, 57, 144}},
        {116, 204, RED, {RED, 86, 115}, {RED, 86, 115}},
        {205, 233, GREEN, {GREEN, 56, 145}, {GREEN, 28, 172}},
        {234, 319, GREEN, {GREEN, 28, 173}, {GREEN, 28, 173}},
    };
    for (const Range& range : ranges) {
        const int first_height = range.first_span.last - range.first_span.first;
        const int last_height = range.last_span.last - range.last_span.first;
        int previous_height = first_height;
        for (int column = range.from; column <= range.to; ++column) {
            const std::optional<Span> span = column_span(frame, column);
            std::ostringstream where;
            where << "column " << column << ": ";
            if (!span) return ::testing::AssertionFailure() << where.str() << "not one span on black";
            if (span->colour != range.colour)
                return ::testing::AssertionFailure() << where.str() << "colour " << std::hex << span->colour;
            const int height = span->last - span->first;
            const bool at_end = column == range.from || column == range.to;
            const Span& end = column == range.from ? range.first_span : range.last_span;
            if (at_end && (span->first != end.first || span->last != end.last))
                return ::testing::AssertionFailure() << where.str() << "rows " << span->first << ".." << span->last;
            // Inside a range: the span sits round the horizon as every span does, and its
            // height moves from one end's to the other's without turning back.
            if (span->first != 100 - height / 2)
                return ::testing::AssertionFailure() << where.str() << "span off the horizon";
            const bool falling = last_height <= first_height;
            if (falling ? height > previous_height : height < previous_height)
                return ::testing::AssertionFailure() << where.str() << "height " << height << " turns back";
            previous_height = height;
        }
    }
    return ::testing::AssertionSuccess();
}
