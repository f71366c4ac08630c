// The walk tool's descriptors, outputs and reading.
#include "walk_outputs.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "file_in_place.h"
#include "world/shown_text.h"

namespace {

// Where a path's file is, or would be once created: its device and inode when it exists; else
// its folder's real path and its name. Every symbolic link is followed first, a dangling one to
// the file it would create.
struct Place {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;
};

// Two names that don't exist yet still compare equal when they lead to one folder: "a.gif" and
// "./a.gif" both become the working folder's real path plus "/a.gif".
Place place_of(const std::string& asked)
{
    const std::string name = through_links(asked);
    Place place;
    struct stat seen {};
    if (stat(name.c_str(), &seen) == 0) {
        place.exists = true;
        place.device = seen.st_dev;
        place.inode = seen.st_ino;
        return place;
    }
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    char real[PATH_MAX];
    // When the folder cannot be resolved its spelling is kept, so such names match only if written
    // alike.
    place.path = (realpath(folder.c_str(), real) != nullptr ? std::string(real) : folder) + "/" +
                 (slash == std::string::npos ? name : name.substr(slash + 1));
    return place;
}

bool same_place(const Place& a, const Place& b)
{
    // A file that exists cannot be the one a missing name would create; between existing files,
    // device and inode also match hard links.
    if (a.exists != b.exists) return false;
    return a.exists ? a.device == b.device && a.inode == b.inode : a.path == b.path;
}

}  // namespace

unsigned close_to_null()
{
    unsigned closed = 0;
    // Going upwards matters: open takes the lowest free descriptor, so a later file cannot land on
    // 0, 1 or 2 and receive printed lines. With 0 and 2 closed the result is 5.
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            closed |= 1u << fd;
            const int opened = open("/dev/null", O_RDWR);
            if (opened >= 0 && opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
    return closed;
}

std::string outputs_clash(const std::vector<NamedOutput>& outputs, const std::string& input)
{
    Place read;
    struct stat seen {};
    // Asking the descriptor finds the file behind a redirected standard input. If this fails,
    // read.exists stays false and the comparison with the input is skipped.
    if (input == "-" ? fstat(STDIN_FILENO, &seen) == 0 : stat(input.c_str(), &seen) == 0)
        read = {true, seen.st_dev, seen.st_ino, ""};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Place place = place_of(outputs[i].name);
        if (read.exists && same_place(place, read))
            return std::string(outputs[i].option) + " " + shown_text(outputs[i].name) + " is the walk it reads from";
        // Looking only at earlier outputs compares each pair once.
        for (std::size_t j = 0; j < i; ++j)
            if (same_place(place, place_of(outputs[j].name)))
                return std::string(outputs[j].option) + " and " + outputs[i].option + " name the same file, " +
                       shown_text(outputs[i].name);
    }
    return "";
}

bool read_pieces(int fd, const std::function<bool(std::string_view)>& take, std::string& why)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is tried again.
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return false;
        }
        // A refusal by take is still a successful read: the caller finds the reason in its own
        // parser or check. The piece may end mid-line, and its bytes are overwritten by the next
        // read.
        if (!take({buffer, static_cast<std::size_t>(got)})) return true;
    }
}
