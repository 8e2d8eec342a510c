#include "rtl/file_replacement.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "rtl/exceptions.h"

namespace rtl {
namespace {

struct InUse {
    std::string path;  // resolved
    std::string kind;
    std::vector<std::string> suffixes;
    dev_t device = 0;
    ino_t inode = 0;
};

// The files in use, by the object that keeps each: connections open and
// close on any thread. Both live until the process ends, never destroyed: a
// connection kept in a static may close after this file's statics are gone.
std::mutex& inUseMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::map<const FileInUse*, InUse>& filesInUse() {
    static auto* files = new std::map<const FileInUse*, InUse>;
    return *files;
}

// The system's text for an error number, in English whatever the user's
// locale, as every message of the platform is.
std::string errorText(int error) {
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return english ? std::string(::strerror_l(error, english)) : std::string("system error");
}

[[noreturn]] void refuse(const std::string& target, const std::string& why) {
    throw Exception("Cannot write " + target + ": " + why);
}

std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path with its folder resolved, for a file that need not exist.
std::string resolvedName(const std::string& path) {
    const std::string folder = realPath(folderOf(path));
    if (folder.empty()) return {};
    return (folder == "/" ? folder : folder + "/") + nameOf(path);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

// What a target name designates once links are followed.
struct Target {
    std::string resolved;
    bool exists = false;
    struct stat status {};
};

Target inspect(const std::string& target) {
    if (target.empty()) throw Exception("Cannot write a file without a name");
    Target t;
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0) {
        if (errno != ENOENT) refuse(target, errorText(errno));
        t.resolved = resolvedName(target);
        if (t.resolved.empty()) refuse(target, errorText(errno));
        return t;
    }
    t.exists = true;
    if (S_ISLNK(link.st_mode)) {
        t.resolved = realPath(target);
        if (t.resolved.empty() || ::stat(t.resolved.c_str(), &t.status) != 0)
            refuse(target, "it is a link to a file that does not exist");
    } else {
        t.status = link;
        t.resolved = S_ISREG(link.st_mode) ? realPath(target) : target;
        if (t.resolved.empty()) refuse(target, errorText(errno));
    }
    if (!S_ISREG(t.status.st_mode)) refuse(target, std::string("it is ") + kindOf(t.status.st_mode) + ", not a regular file");
    return t;
}

bool sameFile(const std::string& path, const struct stat& status) {
    struct stat other {};
    return ::stat(path.c_str(), &other) == 0 && other.st_dev == status.st_dev && other.st_ino == status.st_ino;
}

// Refuses a target that is a file in use or one of its companions.
void checkNotInUse(const std::string& target, const Target& t) {
    const std::lock_guard lock(inUseMutex());
    for (const auto& [owner, file] : filesInUse()) {
        const bool isFile = t.resolved == file.path ||
                            (t.exists && t.status.st_dev == file.device && t.status.st_ino == file.inode);
        if (isFile) refuse(target, "it is the open " + file.kind + " " + file.path);
        for (const std::string& suffix : file.suffixes) {
            const std::string companion = file.path + suffix;
            if (t.resolved == companion || (t.exists && sameFile(companion, t.status)))
                refuse(target, "it is the " + suffix + " file of the open " + file.kind + " " + file.path);
        }
    }
}

Target checked(const std::string& target, FileReplacement::Existing existing) {
    const Target t = inspect(target);
    if (t.exists && existing == FileReplacement::Existing::Keep) refuse(target, "it already exists");
    checkNotInUse(target, t);
    return t;
}

mode_t permissionsFor(const Target& t) {
    if (t.exists) return t.status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileInUse::FileInUse(const std::string& path, const std::string& kind, const std::vector<std::string>& suffixes) {
    InUse file{realPath(path), kind, suffixes};
    if (file.path.empty()) file.path = resolvedName(path);
    if (file.path.empty()) file.path = path;
    struct stat status {};
    if (::stat(file.path.c_str(), &status) == 0) {
        file.device = status.st_dev;
        file.inode = status.st_ino;
    }
    const std::lock_guard lock(inUseMutex());
    filesInUse()[this] = std::move(file);
}

FileInUse::~FileInUse() {
    const std::lock_guard lock(inUseMutex());
    filesInUse().erase(this);
}

FileReplacement::FileReplacement(const std::string& target, Existing existing)
    : target_(target), existing_(existing) {
    resolved_ = checked(target, existing).resolved;
    // Beside the file replaced: the same file system, so the final move is a
    // rename that happens whole or not at all.
    std::string name = resolved_ + ".XXXXXX.tmp";
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        throw Exception("Cannot create a file in the folder " + folderOf(resolved_) + ": " + errorText(errno));
    ::close(fd);
    temporary_ = name;
}

FileReplacement::~FileReplacement() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::commit() {
    const Target t = checked(target_, existing_);
    if (t.resolved != resolved_) refuse(target_, "it was moved or relinked while being written");
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced || ::chmod(temporary_.c_str(), permissionsFor(t)) != 0) refuse(target_, errorText(errno));
    if (existing_ == Existing::Replace) {
        if (::rename(temporary_.c_str(), resolved_.c_str()) != 0) refuse(target_, errorText(errno));
    } else {
        // A link fails when the name was taken meanwhile, where a rename
        // would replace what took it.
        if (::link(temporary_.c_str(), resolved_.c_str()) != 0)
            refuse(target_, errno == EEXIST ? std::string("it already exists") : errorText(errno));
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
}

void checkReplaceable(const std::string& target) { checked(target, FileReplacement::Existing::Replace); }

}  // namespace rtl
