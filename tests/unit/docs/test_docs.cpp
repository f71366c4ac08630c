// The docs a newcomer follows hold to the tree and the scripts: every folder of tests and every
// file of the browser suite is named where the tests are described, and what the README quotes
// of scripts/play without a display is what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path CHECKOUT = RAYMAZE_CHECKOUT;

std::string slurp(const fs::path& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Docs, TestingNamesEveryFolderOfTestsAndEveryBrowserSuiteFile)
{
    const std::string testing = slurp(CHECKOUT / "docs" / "testing.md");
    std::vector<std::string> missing;
    for (const auto& entry : fs::directory_iterator(CHECKOUT / "tests")) {
        const std::string name = "tests/" + entry.path().filename().string();
        if (entry.is_directory() && testing.find("`" + name + "`") == std::string::npos) missing.push_back(name);
    }
    for (const auto& entry : fs::directory_iterator(CHECKOUT / "tests" / "web")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("test_", 0) == 0 && entry.path().extension() == ".py" &&
            testing.find("`" + name + "`") == std::string::npos)
            missing.push_back(name);
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "docs/testing.md does not name these";
}

// scripts/play stops before installing anything when there is no display, with the words the
// README quotes.
TEST(Docs, TheReadmeQuotesWhatPlaySaysWithoutADisplay)
{
    const std::string command = "cd '" + CHECKOUT.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY sh scripts/play 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
    ASSERT_FALSE(said.empty());
    const std::string readme = slurp(CHECKOUT / "README.md");
    std::string joined;  // the README's words with its line breaks as spaces
    for (const char c : readme) joined += c == '\n' ? ' ' : c;
    for (std::size_t start = 0, end; start < said.size(); start = end + 1) {
        end = said.find('\n', start);
        const std::string line = said.substr(start, end - start);
        if (!line.empty()) {
            EXPECT_NE(joined.find(line), std::string::npos) << "the README does not quote: " << line;
        }
        if (end == std::string::npos) break;
    }
}

// The contributor's guide names files and folders to change: every one is there.
TEST(Docs, TheContributorsGuideNamesOnlyPathsThatAreThere)
{
    const std::string guide = slurp(CHECKOUT / "CONTRIBUTING.md");
    std::vector<std::string> named, missing;
    for (std::size_t open = guide.find('`'); open != std::string::npos; open = guide.find('`', open + 1)) {
        const std::size_t close = guide.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string quoted = guide.substr(open + 1, close - open - 1);
        open = close;
        if (quoted.find('/') == std::string::npos || quoted.find(' ') != std::string::npos) continue;
        named.push_back(quoted);
        if (!fs::exists(CHECKOUT / quoted)) missing.push_back(quoted);
    }
    EXPECT_FALSE(named.empty()) << "no path found in the guide: the check would hold nothing";
    EXPECT_EQ(missing, std::vector<std::string>{}) << "CONTRIBUTING.md names what is not there";
}

}  // namespace
