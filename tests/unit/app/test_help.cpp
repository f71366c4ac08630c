// The program's answers to --help and --version reach standard output, or the program says
// they did not: closed, or on a full device, it ends with status 1 and one line saying why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct AnswerCase {
    const char* name;
    const char* argument;
    const char* output;  // where standard output goes, as the shell says it
    int status;
    const char* said;    // standard error, whole
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ProgramAnswers, OrSaysTheyCouldNotBeWritten)
{
    const AnswerCase& c = GetParam();
    const fs::path errors = fs::temp_directory_path() / ("raymaze-answers-" + std::to_string(getpid()));
    const std::string command = std::string(RAYMAZE_BINARY) + " " + c.argument + " " + c.output + " 2> " + errors.string();
    const int status = std::system(command.c_str());
    std::ifstream file(errors);
    const std::string said{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    fs::remove(errors);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(said, c.said);
}

INSTANTIATE_TEST_SUITE_P(
    , ProgramAnswers,
    ::testing::Values(
        AnswerCase{"HelpToAClosedOutput", "--help", ">&-", 1, "raymaze: cannot write standard output: Bad file descriptor\n"},
        AnswerCase{"VersionToAClosedOutput", "--version", ">&-", 1,
                   "raymaze: cannot write standard output: Bad file descriptor\n"},
        AnswerCase{"HelpToAFullDevice", "--help", "> /dev/full", 1,
                   "raymaze: cannot write standard output: No space left on device\n"},
        AnswerCase{"VersionToAFullDevice", "--version", "> /dev/full", 1,
                   "raymaze: cannot write standard output: No space left on device\n"},
        AnswerCase{"HelpWritten", "--help", "> /dev/null", 0, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
