// Files written whole or not at all: each into a new temporary file in its target's folder,
// renamed over the target once complete. A target that exists and is not a regular file, a
// link loop, a name longer than its folder takes and a folder that is not there or cannot be
// written are refused before anything is written; a target that is a symbolic link is written
// through, to the file it names, as a shell's redirection writes, and a target that is there
// keeps its permission bits, as under a redirection. Several files are put in place together or
// not at all, and on any failure, or a signal that ends the process, only the temporary files
// are removed.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace file_in_place_detail {

// The temporary files this process holds, for a signal's handler to remove: a path in each
// slot in use. Slots are taken and given back with the signals held off.
constexpr int SLOTS = 16;
inline char paths[SLOTS][PATH_MAX];
inline volatile std::sig_atomic_t in_use[SLOTS];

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
inline std::string make_temporary(const std::string& pattern, int& slot)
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

inline void give_back(int slot)
{
    const SignalsHeld held;
    in_use[slot] = 0;
}

// The file a path names once every symbolic link on its end is followed, as open() follows
// them: the path itself when it is no link or does not exist.
inline std::string through_links(std::string path)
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

}  // namespace file_in_place_detail

// Has the ending signals remove this process's temporary files before they end it, with the
// status the signal gives. A signal the process was started with ignored (under nohup, in a
// background job, or a pipe's end ignored by the caller) stays ignored.
inline void remove_temporaries_on_signals()
{
    for (const int signal : file_in_place_detail::ENDING_SIGNALS) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = file_in_place_detail::remove_and_end;
        sigemptyset(&action.sa_mask);
        for (const int other : file_in_place_detail::ENDING_SIGNALS) sigaddset(&action.sa_mask, other);
        sigaction(signal, &action, nullptr);
    }
}

class FileInPlace {
public:
    // named: the path asked for, as messages show it; the file written is the one it names,
    // through any symbolic links.
    explicit FileInPlace(std::string named) : named_(std::move(named))
    {
        using namespace file_in_place_detail;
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
    ~FileInPlace() { drop_temporary(); }
    FileInPlace(const FileInPlace&) = delete;
    FileInPlace& operator=(const FileInPlace&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }          // why not, once something failed
    const std::string& temporary() const { return temporary_; }  // where to write
    const std::string& target() const { return named_; }         // the name asked for
    const std::string& file() const { return target_; }          // the file it names

    // The writer could not write the temporary file: why, when errno does not say.
    void failed(const std::string& why) { error_ = why; }

    // Renames the temporary file over the target; false, with the reason, when it cannot be.
    bool commit();

    // Puts every one of files in place or none: each target that was there is kept aside (a
    // hard link beside it) until the last is in place, and put back when one cannot be. False,
    // with the reason in the file that failed. rename_file is rename(2) but in the tests.
    static bool commit_all(const std::vector<FileInPlace*>& files,
                           int (*rename_file)(const char*, const char*) = std::rename);

private:
    // Whether the last part of a path is a name its folder takes.
    static bool name_fits(const std::string& path)
    {
        const std::string folder = folder_of(path);
        const long most = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
        return most < 0 || path.size() - folder.size() <= static_cast<std::size_t>(most);
    }

    static std::string folder_of(const std::string& path)
    {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? "" : path.substr(0, slash + 1);
    }

    void drop_temporary()
    {
        if (temporary_.empty()) return;
        std::remove(temporary_.c_str());
        file_in_place_detail::give_back(slot_);
        temporary_.clear();
    }

    std::string named_;
    std::string target_;
    std::string temporary_;
    int slot_ = -1;
    std::string error_;
};

inline bool FileInPlace::commit()
{
    return commit_all({this});
}

inline bool FileInPlace::commit_all(const std::vector<FileInPlace*>& files, int (*rename_file)(const char*, const char*))
{
    using namespace file_in_place_detail;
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
