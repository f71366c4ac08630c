// A named number, as the explanations hand their numbers to readers outside C++ (the page,
// the tests' tools): every value carries the name it is read by.
#pragma once

#include <cstdint>

struct Field {
    // Both are required: a name without its value does not compile.
    constexpr Field(const char* field_name, std::int64_t field_value) : name(field_name), value(field_value) {}

    const char* name;    // lower case with underscores, as the C++ names it
    std::int64_t value;  // in the unit the name's own definition gives
};
