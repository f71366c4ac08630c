// What the walk tool does so that what it reads and writes is what was meant: descriptors 0,
// 1 and 2 held on /dev/null when it was started without them, outputs that are files of their
// own, and a descriptor read to its end in pieces, whatever its size.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Descriptors 0, 1 and 2 that were closed, each opened on /dev/null so that no file this tool
// opens takes its number and so gets what was meant for it: a bit each, 1 << fd.
unsigned close_to_null();

// A file the tool is asked to write: its option, and the name it is given.
struct NamedOutput {
    const char* option;
    std::string name;
};

// Whether the outputs name files of their own: not the input read (a file's name, or "-" for
// standard input), not each other, through any symbolic links. "" when they do; else what to
// say of the first that does not.
std::string outputs_clash(const std::vector<NamedOutput>& outputs, const std::string& input);

// Reads a descriptor to its end in pieces, each handed to take, until take answers false.
// False, with the reason in why, when it cannot be read.
bool read_pieces(int fd, const std::function<bool(std::string_view)>& take, std::string& why);
