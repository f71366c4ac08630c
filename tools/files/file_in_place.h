// Files written whole or not at all: each into a new temporary file in its target's folder,
// renamed over the target once complete. A target that exists and is not a regular file, a
// link loop, a name longer than its folder takes and a folder that is not there or cannot be
// written are refused before anything is written; a target that is a symbolic link is written
// through, to the file it names, as a shell's redirection writes, and a target that is there
// keeps its permission bits, as under a redirection. Several files are put in place together or
// not at all, and on any failure, or a signal that ends the process, only the temporary files
// are removed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The file a path names once every symbolic link on its end is followed, as open() follows
// them: the path itself when it is no link or does not exist.
std::string through_links(std::string path);

// Has the ending signals remove this process's temporary files before they end it, with the
// status the signal gives. A signal the process was started with ignored (under nohup, in a
// background job, or a pipe's end ignored by the caller) stays ignored.
void remove_temporaries_on_signals();

class FileInPlace {
public:
    // named: the path asked for, as messages show it; the file written is the one it names,
    // through any symbolic links.
    explicit FileInPlace(std::string named);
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
    static bool name_fits(const std::string& path);

    static std::string folder_of(const std::string& path);

    void drop_temporary();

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

