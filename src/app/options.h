// The command line: the program runs with no arguments and answers --help and --version.
#pragma once

// What the command line asks for.
enum class Request { run, help, version, unknown };

// Reads the arguments main was given: none is a run, one --help or --version is that
// question, anything else is unknown.
Request read_request(int argc, const char* const* argv);

// Answers a request other than a run on the standard stream it belongs on (for an unknown
// argument, one line on standard error naming it, its bytes shown escaped, and pointing to
// --help) and returns the exit status: 0; 1 when the answer cannot be written to standard
// output (closed, or full); 2 for unknown.
int answer_request(Request request, int argc, const char* const* argv);
