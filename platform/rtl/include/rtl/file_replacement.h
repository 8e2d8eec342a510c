#pragma once
// The one way every writer of the platform and its tools puts a file on disk
// (PDF, workbook, CSV, a new database): the text goes to a temporary file
// beside the target and is renamed onto it only once complete, so an error
// half-way leaves what was there.
//
// A rename replaces whatever bears the name, so the target is checked first:
// - an existing target must be a regular file: a FIFO, socket, device or
//   folder is refused (a rename would put a plain file in its place);
// - a symbolic link is followed and the file it leads to is replaced, the
//   link stays; a link that leads nowhere is refused;
// - the target may not be a file in use by the process (the database file of
//   an open connection) nor one of that file's companions (journal, WAL):
//   compared by device and inode, so a relative name, a link or a hard link
//   is recognised, and by resolved name for companions not yet on disk.
// Refusals throw rtl::Exception naming the target and the reason; nothing is
// written then.
#include <string>
#include <vector>

namespace rtl {

// A file in use for as long as the object lives: no FileReplacement may
// replace it or a companion (its name followed by one of the suffixes). kind
// names it in messages ("database"). The database layer keeps one per open
// connection.
class FileInUse {
public:
    FileInUse(const std::string& path, const std::string& kind, const std::vector<std::string>& companionSuffixes);
    ~FileInUse();
    FileInUse(const FileInUse&) = delete;
    FileInUse& operator=(const FileInUse&) = delete;
};

class FileReplacement {
public:
    enum class Existing {
        Replace,  // an existing regular file is replaced
        Keep,     // an existing file of any kind is never touched: "already exists"
    };

    // Checks the target and creates the temporary file beside the file it
    // names (mode 0600 until commit). Throws rtl::Exception when refused.
    explicit FileReplacement(const std::string& target, Existing existing = Existing::Replace);
    // Removes the temporary file unless committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the writer writes; it must close the file before commit.
    const std::string& temporaryPath() const { return temporary_; }
    // Checks the target again and moves the temporary file onto it, with the
    // permissions of the file it replaces (a new file: what the umask
    // allows). Throws rtl::Exception; the target is untouched then.
    void commit();

private:
    std::string target_;     // as the caller named it, for messages
    std::string resolved_;   // the file actually replaced (links followed)
    std::string temporary_;  // empty once committed
    Existing existing_;
};

// Throws rtl::Exception when a FileReplacement of target would be refused;
// for a question that should not be asked ("replace it?") about a target that
// can never be written.
void checkReplaceable(const std::string& target);

}  // namespace rtl
