// Writes the facts the page's module gives the page, as JSON on standard output, for the tests
// of the page's scripts to read by name.
#include <cstdio>

#include "page/facts.h"

int main()
{
    Json json;
    std::puts(write_facts(json).str().c_str());
    return 0;
}
