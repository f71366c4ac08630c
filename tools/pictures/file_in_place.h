// A file written whole or not at all: into a new temporary file in the target's folder, renamed
// over the target once complete. A target that exists and is not a regular file is refused
// before anything is written, and on any failure only the temporary file is removed.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class FileInPlace {
public:
    explicit FileInPlace(std::string target) : target_(std::move(target))
    {
        struct stat seen {};
        if (target_.empty()) {
            error_ = "no file name";
            return;
        }
        if (stat(target_.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
            error_ = S_ISDIR(seen.st_mode) ? "is a directory" : "is not a regular file";
            return;
        }
        const std::size_t slash = target_.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
        std::string pattern = folder + "." + name + ".XXXXXX";
        std::vector<char> path(pattern.begin(), pattern.end());
        path.push_back('\0');
        const int fd = mkstemp(path.data());
        if (fd < 0) {
            error_ = std::strerror(errno);
            return;
        }
        // As a file the writer created would be: readable by all, less what the umask takes.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        ::close(fd);
        temporary_ = path.data();
    }
    ~FileInPlace()
    {
        if (!temporary_.empty()) std::remove(temporary_.c_str());
    }
    FileInPlace(const FileInPlace&) = delete;
    FileInPlace& operator=(const FileInPlace&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // why not, once something failed
    const std::string& temporary() const { return temporary_; }  // where to write
    const std::string& target() const { return target_; }

    // The writer could not write the temporary file: why, when errno does not say.
    void failed(const std::string& why) { error_ = why; }

    // Renames the temporary file over the target; false, with the reason, when it cannot be.
    bool commit()
    {
        if (!ok()) return false;
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
            error_ = std::strerror(errno);
            return false;
        }
        temporary_.clear();
        return true;
    }

private:
    std::string target_;
    std::string temporary_;
    std::string error_;
};
