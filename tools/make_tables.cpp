// Writes src/world/tables.cpp, the constant angle tables, to standard output:
//   make_tables > src/world/tables.cpp
#include <cstdio>

#include "table_formulas.h"

namespace {

// Calls entry for 0 up to size - 1 and starts a new row every ten values. The cast to long lets
// one format serve every integer type the entries have; C++ accepts the comma after the last
// value.
template <typename Entry>
void print_table(const char* declaration, int size, Entry entry)
{
    std::printf("\n%s = {", declaration);
    for (int i = 0; i < size; ++i)
        std::printf("%s%ld,", i % 10 == 0 ? "\n    " : " ", static_cast<long>(entry(i)));
    std::printf("\n};\n");
}

}  // namespace

int main()
{
    using namespace table_formulas;
    // Must be filled before the sine table is printed, as its lambda reads from it.
    std::int32_t q[91];
    first_quadrant(q);

    std::printf("// The constant angle tables; made by tools/make_tables.cpp, edit that, not this.\n");
    std::printf("#include \"world/tables.h\"\n");
    print_table("const Fixed sin_table[SIN_TABLE_SIZE]", 450, [&](int i) { return sine_entry(q, i); });
    print_table("const Fixed tan_table[TAN_TABLE_SIZE]", 900, tangent_entry);
    print_table("const std::int16_t column_angle_table[COLUMN_ANGLE_TABLE_SIZE]", 320, column_angle_entry);
    return 0;
}
