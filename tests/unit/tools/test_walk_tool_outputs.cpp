// The walk tool's outputs under misuse: closed descriptors, signals, an output that is the walk
// read or another output, long names, symbolic links, endless or enormous input, and renames
// refused. In each case the tool says why with the right status, its own temporary files are
// gone, and nothing else in the folder has changed but what it was asked to write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "file_in_place.h"
#include "png_file.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder of the test's own, with what it holds: each name, its kind and its bytes (a link's
// target for a link).
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("raymaze-outputs-" + name + "-" + std::to_string(getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }

    void write(const std::string& name, const std::string& bytes) const { std::ofstream(path / name, std::ios::binary) << bytes; }

    std::map<std::string, std::string> held() const
    {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(path)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_symlink())
                out[name] = "link to " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                out[name] = "folder";
            else
                out[name] = slurp(entry.path());
        }
        return out;
    }
};

// A shell command's end: its status as a shell gives it (128 + the signal that ended it), and
// what it wrote on standard error.
struct Ended {
    int status;
    std::string errors;
};

Ended shell(const std::string& command)
{
    const fs::path errors = fs::temp_directory_path() / ("raymaze-outputs-errors-" + std::to_string(getpid()));
    const std::string line = "/bin/sh -c '" + command + "' 2> " + errors.string();
    const int status = std::system(line.c_str());
    Ended ended{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(errors)};
    fs::remove(errors);
    return ended;
}

const std::string TOOL = WALK_TOOL;
const std::string WALK = "U30,L20,U25";

struct OutputCase {
    const char* name;
    std::string command;  // run in the case's folder, "T" the tool; the folder holds walk.txt,
                          // kept.png, and link.txt -> walk.txt
    int status;
    std::string said;     // in standard error
    std::map<std::string, std::string> made = {};  // what the folder holds besides, or "" for a PNG
};

void PrintTo(const OutputCase& c, std::ostream* out)
{
    *out << c.name;
}

class WalkToolOutputs : public ::testing::TestWithParam<OutputCase> {};

TEST_P(WalkToolOutputs, SaysWhyAndLeavesOnlyWhatItWasAskedFor)
{
    const OutputCase& c = GetParam();
    const Folder folder(c.name);
    folder.write("walk.txt", WALK);
    folder.write("kept.png", "not mine");
    fs::create_symlink("walk.txt", folder.path / "link.txt");
    std::map<std::string, std::string> expected = folder.held();
    std::string command = c.command;
    for (std::size_t at; (at = command.find('T')) != std::string::npos && (at == 0 || command[at - 1] == ' ');)
        command.replace(at, 1, TOOL);
    const Ended ended = shell("cd " + folder.path.string() + " && " + command);
    EXPECT_EQ(ended.status, c.status) << ended.errors;
    EXPECT_NE(ended.errors.find(c.said), std::string::npos) << ended.errors;
    std::map<std::string, std::string> held = folder.held();
    for (const auto& [name, bytes] : c.made) {
        ASSERT_TRUE(held.count(name)) << name << " was not made";
        if (bytes.empty())
            EXPECT_TRUE(read_png((folder.path / name).string()).has_value()) << name << " is not a picture";
        else
            EXPECT_EQ(held[name], bytes) << name;
        expected[name] = held[name];
    }
    EXPECT_EQ(held, expected) << "the folder holds what it should not: a temporary, or a file harmed";
}

const std::string LONG_NAME = std::string(251, 'n') + ".png";  // 255 bytes, the most a name holds

INSTANTIATE_TEST_SUITE_P(
    , WalkToolOutputs,
    ::testing::Values(
        // A closed standard output is no file's: the lines meant for it go nowhere else.
        OutputCase{"StandardOutputClosed", "T --hashes --gif out.gif walk.txt >&-", 2, "cannot write standard output"},
        OutputCase{"HelpToAClosedOutput", "T --help >&-", 2, "cannot write standard output"},
        OutputCase{"StandardInputClosed", "T --png out.png <&-", 2, "cannot read standard input"},
        OutputCase{"TheirLinesOnAClosedInput", "T --check - walk.txt <&-", 2, "cannot read standard input: Bad file descriptor"},
        OutputCase{"StandardErrorClosed", "T --png out.png walk.txt 2>&-", 0, "", {{"out.png", ""}}},
        // An output that is the walk read, by its name or through a link, or another output.
        OutputCase{"OutputIsTheWalk", "T --png walk.txt walk.txt", 2, "--png walk.txt is the walk it reads from"},
        OutputCase{"OutputIsTheWalkThroughALink", "T --gif link.txt walk.txt", 2, "--gif link.txt is the walk"},
        OutputCase{"OutputIsTheWalkOnStandardInput", "T --png walk.txt < walk.txt", 2, "is the walk it reads from"},
        OutputCase{"BothOutputsOneFile", "T --png same.out --gif ./same.out walk.txt", 2,
                   "--png and --gif name the same file"},
        OutputCase{"BothOutputsOneFileThere", "T --png kept.png --gif ./kept.png walk.txt", 2,
                   "--png and --gif name the same file"},
        // The clash is said before the walk is read: not lost behind a walk that never ends or
        // one that does not parse.
        OutputCase{"BothOutputsOneFileBeforeAnEndlessWalk", "T --png same.out --gif ./same.out < /dev/zero", 2,
                   "--png and --gif name the same file"},
        OutputCase{"BothOutputsOneFileBeforeABrokenWalk", "echo U5 X | T --png same.out --gif ./same.out", 2,
                   "--png and --gif name the same file"},
        OutputCase{"AnOptionTwice", "T --png a.png --png b.png walk.txt", 2, "--png is given twice"},
        // Links followed before the outputs are compared: two to one file not made yet, or one
        // to the file the other names; and links that name no file at all.
        OutputCase{"TwoLinksToOneNewFile", "ln -s new.png a && ln -s new.png b && T --png a --gif b walk.txt", 2,
                   "--png and --gif name the same file", {{"a", "link to new.png"}, {"b", "link to new.png"}}},
        OutputCase{"ALinkToTheOtherOutput", "ln -s new.png a && T --png a --gif new.png walk.txt", 2,
                   "--png and --gif name the same file", {{"a", "link to new.png"}}},
        OutputCase{"ALinkLoop", "ln -s b a && ln -s a b && T --png a walk.txt", 2,
                   "cannot write a: Too many levels of symbolic links", {{"a", "link to b"}, {"b", "link to a"}}},
        OutputCase{"ALinkToItself", "ln -s self self && T --gif self walk.txt", 2,
                   "cannot write self: Too many levels of symbolic links", {{"self", "link to self"}}},
        // Every output checked before the walk is read: were the walk read first, its zeros
        // would be what is said.
        OutputCase{"ANameTooLong", "T --png n" + LONG_NAME + " < /dev/zero", 2, "File name too long"},
        OutputCase{"AFolderThatIsNot", "T --gif nowhere/out.gif < /dev/zero", 2,
                   "cannot write nowhere/out.gif: No such file or directory"},
        // Any name the file system takes, and a link written through to its file.
        OutputCase{"TheLongestName", "T --png " + LONG_NAME + " walk.txt", 0, "", {{LONG_NAME, ""}}},
        OutputCase{"ThroughALinkToItsFile", "ln -s kept.png shown.png && T --png shown.png walk.txt", 0, "",
                   {{"shown.png", "link to kept.png"}, {"kept.png", ""}}},
        OutputCase{"ThroughALinkToNoFileYet", "ln -s new.png shown.png && T --png shown.png walk.txt", 0, "",
                   {{"shown.png", "link to new.png"}, {"new.png", ""}}},
        // A port's lines checked: what is said of them is on standard output, in said.
        OutputCase{"TheirZeros", "T --check /dev/zero walk.txt > said", 1, "",
                   {{"said", "/dev/zero, line 1: it holds a NUL byte: the lines are text\n"}}},
        OutputCase{"TheirStatesAlone", "T --states walk.txt > mine && T --check mine walk.txt > said; s=$?; rm mine; exit $s",
                   0, "", {{"said", "all 75 frames agree\n"}}},
        OutputCase{"TheirNumberQuotedAsWritten", "echo 99999999999999999999999999 00000000 | T --check - walk.txt > said",
                   1, "", {{"said", "standard input, line 1: frame 999999999999999999999999... where frame 1 comes\n"}}},
        OutputCase{"AWalkOfOneFrame", "echo U1 > one && T --hashes one | T --check - one > said", 0, "",
                   {{"one", "U1\n"}, {"said", "frame 1 agrees\n"}}},
        // Input read as a stream, bounded by a walk's own limits.
        OutputCase{"SpacesPastAnyOldLimit", "head -c 70000000 /dev/zero | tr \"\\\\0\" \" \" > big && echo U1 >> big && "
                                            "T --png out.png big && rm big", 0, "", {{"out.png", ""}}},
        OutputCase{"EndlessZeros", "T --png out.png < /dev/zero", 2, "an unknown key '\\x00'"},
        OutputCase{"EndlessGoodRuns", "yes U1 | T --png out.png", 2, "too many frames in all"}),
    [](const auto& info) { return info.param.name; });

// The mode an output gets is the one a plain write gives: 0666 less the umask for a new file,
// and the file's own for one that was there.
TEST(WalkToolOutputModes, AreThoseAPlainWriteGives)
{
    for (const mode_t kept : {0600u, 0755u, 0640u}) {
        const Folder folder("kept-mode");
        folder.write("walk.txt", WALK);
        folder.write("out.png", "old");
        fs::permissions(folder.path / "out.png", static_cast<fs::perms>(kept));
        const Ended ended = shell("cd " + folder.path.string() + " && umask 022 && " + TOOL + " --png out.png walk.txt");
        ASSERT_EQ(ended.status, 0) << ended.errors;
        struct stat seen {};
        ASSERT_EQ(stat((folder.path / "out.png").c_str(), &seen), 0);
        EXPECT_EQ(seen.st_mode & 0777, kept) << "a file that was there lost its mode";
    }
    for (const auto& [mask, mode] : {std::pair{"022", 0644}, std::pair{"027", 0640}, std::pair{"077", 0600}}) {
        const Folder folder("mode");
        folder.write("walk.txt", WALK);
        const Ended ended = shell("cd " + folder.path.string() + " && umask " + mask + " && " + TOOL +
                                  " --png out.png --gif out.gif walk.txt");
        ASSERT_EQ(ended.status, 0) << ended.errors;
        for (const char* name : {"out.png", "out.gif"}) {
            struct stat seen {};
            ASSERT_EQ(stat((folder.path / name).c_str(), &seen), 0);
            EXPECT_EQ(seen.st_mode & 0777, static_cast<mode_t>(mode)) << name << " under umask " << mask;
        }
    }
}

// A signal that ends the tool in the middle of its animation leaves no temporary file and every
// old output as it was, and ends it as the signal does.
TEST(WalkToolEnded, ByASignalLeavesNoTemporary)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const Folder folder("signal");
        folder.write("walk.txt", "U300000,L300000,D300000");
        folder.write("walk.gif", "the old animation");
        const std::map<std::string, std::string> before = folder.held();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (chdir(folder.path.c_str()) != 0) _exit(99);
            execl(TOOL.c_str(), TOOL.c_str(), "--gif", "walk.gif", "--png", "last.png", "walk.txt", nullptr);
            _exit(98);
        }
        // Once its temporaries are there, it is writing.
        const auto has_temporary = [&] {
            for (const auto& [name, bytes] : folder.held())
                if (!before.count(name)) return true;
            return false;
        };
        for (int i = 0; i < 500 && !has_temporary(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(has_temporary()) << "the tool made no temporary file";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "not ended by signal " << signal;
        EXPECT_EQ(folder.held(), before) << "signal " << signal << " left a temporary, or changed an output";
    }
}

// A signal the caller started the tool with ignored (nohup, a background job) stays ignored:
// the tool goes on writing, and one it was not started ignoring still ends it cleanly.
TEST(WalkToolEnded, ByNoSignalTheCallerIgnored)
{
    for (const int ignored : {SIGINT, SIGHUP, SIGQUIT}) {
        const Folder folder("ignored");
        folder.write("walk.txt", "U300000,L300000,D300000");
        const std::map<std::string, std::string> before = folder.held();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (chdir(folder.path.c_str()) != 0) _exit(99);
            std::signal(ignored, SIG_IGN);
            execl(TOOL.c_str(), TOOL.c_str(), "--gif", "walk.gif", "walk.txt", nullptr);
            _exit(98);
        }
        const auto has_temporary = [&] { return folder.held().size() > before.size(); };
        for (int i = 0; i < 500 && !has_temporary(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(has_temporary()) << "the tool made no temporary file";
        kill(child, ignored);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "signal " << ignored << ", ignored by the caller, ended it";
        kill(child, SIGTERM);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        EXPECT_EQ(folder.held(), before) << "a temporary was left";
    }
}

// Standard output closed at its reader's end, as by "| head -1": the tool ends by SIGPIPE and
// leaves nothing of its own; with SIGPIPE ignored by the caller, the closed pipe is an error like
// any other, said, with the status of trouble.
TEST(WalkToolEnded, ByABrokenPipeLeavesNoTemporary)
{
    struct Case {
        const char* trap;
        std::string status;
        const char* said;
    };
    for (const Case& c : {Case{"", std::to_string(128 + SIGPIPE) + "\n", ""},
                          Case{"trap \"\" PIPE && ", "2\n", "raymaze_walk: cannot write standard output: Broken pipe"}}) {
        const Folder folder("pipe");
        folder.write("walk.txt", "U300000,L300000");
        const std::map<std::string, std::string> before = folder.held();
        const Ended ended = shell("cd " + folder.path.string() + " && " + c.trap + "{ " + TOOL +
                                  " --hashes --gif walk.gif walk.txt; echo $? > status; } | head -1 > /dev/null");
        EXPECT_EQ(ended.status, 0) << ended.errors;
        EXPECT_NE(ended.errors.find(c.said), std::string::npos) << ended.errors;
        std::map<std::string, std::string> held = folder.held();
        EXPECT_EQ(held["status"], c.status) << c.trap;
        held.erase("status");
        EXPECT_EQ(held, before) << c.trap;
    }
}

// Renames that cannot all be made: the ones made go back, so that every output is in place or
// none is changed. The second rename is refused by a stand-in for rename(2); the first target
// was there before in one case and not in the other.
int refuse_the_second(const char* from, const char* to)
{
    static int calls = 0;
    if (++calls % 2 == 0) {
        errno = EPERM;
        return -1;
    }
    return std::rename(from, to);
}

TEST(FileInPlace, EveryOutputInPlaceOrNoneChanged)
{
    for (const bool first_was_there : {true, false}) {
        const Folder folder("commit");
        if (first_was_there) folder.write("one", "old one");
        folder.write("two", "old two");
        const std::map<std::string, std::string> before = folder.held();
        {
            FileInPlace one((folder.path / "one").string()), two((folder.path / "two").string());
            ASSERT_TRUE(one.ok() && two.ok());
            std::ofstream(one.temporary()) << "new one";
            std::ofstream(two.temporary()) << "new two";
            EXPECT_FALSE(FileInPlace::commit_all({&one, &two}, refuse_the_second));
            EXPECT_TRUE(one.ok());
            EXPECT_EQ(two.error(), std::strerror(EPERM));
        }
        EXPECT_EQ(folder.held(), before) << (first_was_there ? "an old output" : "no old output") << " was not put back";
        // And when every rename can be made, every one is in place, with nothing kept aside.
        FileInPlace one((folder.path / "one").string()), two((folder.path / "two").string());
        std::ofstream(one.temporary()) << "new one";
        std::ofstream(two.temporary()) << "new two";
        EXPECT_TRUE(FileInPlace::commit_all({&one, &two}));
        EXPECT_EQ(folder.held(), (std::map<std::string, std::string>{{"one", "new one"}, {"two", "new two"}}));
    }
}

}  // namespace
