// The value a table of named numbers gives a name, as readers outside C++ read it; a name
// missing from the table fails the test that asked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "explain/field.h"

template <typename Fields>
std::int64_t field_value(const Fields& fields, const std::string& name)
{
    for (const Field& f : fields)
        if (name == f.name) return f.value;
    ADD_FAILURE() << "no field " << name;
    return -1;
}
