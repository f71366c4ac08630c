// The page's numbers as JSON text, which the page reads by name: objects of named numbers and
// lists of them.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "explain/field.h"

// Appends {"name": value, ...} for a table of fields.
template <typename Fields>
void append_object(std::string& out, const Fields& fields)
{
    out += '{';
    bool first = true;
    for (const Field& field : fields) {
        char value[32];
        std::snprintf(value, sizeof value, "%lld", static_cast<long long>(field.value));
        out += first ? "\"" : ",\"";
        out += field.name;
        out += "\":";
        out += value;
        first = false;
    }
    out += '}';
}
