// Files written whole or not at all, and the temporaries a signal's handler removes.
#include "file_in_place.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// The temporary files this process holds, for a signal's handler to remove: a path in each
// slot in use. Slots are taken and given back with the signals held off.
constexpr int SLOTS = 16;
char paths[SLOTS][PATH_MAX];
volatile std::sig_atomic_t in_use[SLOTS];

// The signals that end a process whose temporaries are to be removed first.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};

// Holds off the ending signals while it lives.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : ENDING_SIGNALS) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

// Only what a signal's handler may call: unlink, signal, raise.
extern "C" inline void remove_and_end(int signal)
{
    for (int i = 0; i < SLOTS; ++i)
        if (in_use[i]) unlink(paths[i]);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A new empty file named after pattern (ending "XXXXXX"), kept in a slot: its path, or "" with
// errno set.
std::string make_temporary(const std::string& pattern, int& slot)
{
    if (pattern.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return "";
    }
    const SignalsHeld held;
    for (slot = 0; slot < SLOTS && in_use[slot]; ++slot) {}
    if (slot == SLOTS) {
        errno = EMFILE;
        return "";
    }
    std::memcpy(paths[slot], pattern.c_str(), pattern.size() + 1);
    const int fd = mkstemp(paths[slot]);
    if (fd < 0) return "";
    ::close(fd);
    in_use[slot] = 1;
    return paths[slot];
}

void give_back(int slot)
{
    const SignalsHeld held;
    in_use[slot] = 0;
}

}  // namespace

std::string through_links(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat seen {};
        if (lstat(path.c_str(), &seen) != 0 || !S_ISLNK(seen.st_mode)) return path;
        std::vector<char> named(static_cast<std::size_t>(seen.st_size > 0 ? seen.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(path.c_str(), named.data(), named.size());
        if (length < 0 || static_cast<std::size_t>(length) >= named.size()) return path;
        const std::string target(named.data(), static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return path;  // a loop: opening it says so
}

void remove_temporaries_on_signals()
{
    for (const int signal : ENDING_SIGNALS) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = remove_and_end;
        sigemptyset(&action.sa_mask);
        for (const int other : ENDING_SIGNALS) sigaddset(&action.sa_mask, other);
        sigaction(signal, &action, nullptr);
    }
}

FileInPlace::FileInPlace(std::string named) : named_(std::move(named))
{
    if (named_.empty()) {
        error_ = "no file name";
        return;
    }
    target_ = through_links(named_);
    struct stat seen {};
    const bool there = stat(target_.c_str(), &seen) == 0;
    if (!there && errno != ENOENT) {
        error_ = std::strerror(errno);  // a link loop, or a name too long for the system
        return;
    }
    if (there && !S_ISREG(seen.st_mode)) {
        error_ = S_ISDIR(seen.st_mode) ? "is a directory" : "is not a regular file";
        return;
    }
    if (!there && !name_fits(target_)) {
        error_ = std::strerror(ENAMETOOLONG);
        return;
    }
    // A short name of its own, so that any name the folder takes has room for it beside.
    temporary_ = make_temporary(folder_of(target_) + ".raymaze.XXXXXX", slot_);
    if (temporary_.empty()) {
        error_ = std::strerror(errno);
        return;
    }
    // As the file there was, or as a file the writer created would be: readable and
    // writable by all, less what the umask takes.
    mode_t mode = seen.st_mode & 0777;
    if (!there) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    chmod(temporary_.c_str(), mode);
}

bool FileInPlace::name_fits(const std::string& path)
{
    const std::string folder = folder_of(path);
    const long most = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return most < 0 || path.size() - folder.size() <= static_cast<std::size_t>(most);
}

std::string FileInPlace::folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

void FileInPlace::drop_temporary()
{
    if (temporary_.empty()) return;
    std::remove(temporary_.c_str());
    give_back(slot_);
    temporary_.clear();
}

bool FileInPlace::commit_all(const std::vector<FileInPlace*>& files, int (*rename_file)(const char*, const char*))
{
    for (FileInPlace* file : files)
        if (!file->ok()) return false;
    // No signal may end the process between two renames: what it would leave is neither.
    const SignalsHeld held;
    struct Aside {
        std::string path;  // "" when the target was not there
        int slot = -1;
    };
    std::vector<Aside> aside(files.size());
    const auto clear_aside = [&] {
        for (Aside& kept : aside)
            if (!kept.path.empty()) {
                unlink(kept.path.c_str());
                give_back(kept.slot);
                kept.path.clear();
            }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileInPlace& file = *files[i];
        struct stat seen {};
        if (files.size() == 1 || stat(file.target_.c_str(), &seen) != 0) continue;
        // The name is made as a file of its own, then that file is replaced by the link.
        std::string path = make_temporary(folder_of(file.target_) + ".raymaze.XXXXXX", aside[i].slot);
        if (path.empty() || unlink(path.c_str()) != 0 || link(file.target_.c_str(), path.c_str()) != 0) {
            file.error_ = std::string("cannot keep the old file aside while the others are put in place (") +
                          std::strerror(errno) + ")";
            if (!path.empty()) give_back(aside[i].slot);
            clear_aside();
            return false;
        }
        aside[i].path = path;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileInPlace& file = *files[i];
        if (rename_file(file.temporary_.c_str(), file.target_.c_str()) == 0) {
            give_back(file.slot_);
            file.temporary_.clear();
            continue;
        }
        file.error_ = std::strerror(errno);
        // Every one put in place before goes back to what it was.
        for (std::size_t j = 0; j < i; ++j) {
            if (aside[j].path.empty()) {
                unlink(files[j]->target_.c_str());
            } else if (std::rename(aside[j].path.c_str(), files[j]->target_.c_str()) == 0) {
                give_back(aside[j].slot);
                aside[j].path.clear();
            }
        }
        clear_aside();
        return false;
    }
    clear_aside();
    return true;
}
