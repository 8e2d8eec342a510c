/*
 * Runs a private PostgreSQL server for tests, reachable only through a Unix socket in its own
 * folder under /tmp. binaryDirectory finds the server programs, and the constructor copies a
 * shared template cluster into that folder, starts postgres and polls until it is ready. stop
 * shuts the server down, and the destructor stops it and deletes the folder. Every child process
 * gets a signal when the test process dies, so none outlive it. Under root, processes run as
 * "nobody" and folders are chowned to that user, since PostgreSQL refuses to run as root.
 */
#include "testsupport/postgres_server.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Bounds initdb, the cluster copy and server start-up each.
constexpr auto kStartTimeout = 60s;
// Grace period for a fast shutdown before stop falls back to SIGKILL.
constexpr auto kStopTimeout = 30s;

bool executable(const fs::path& p) { return ::access(p.c_str(), X_OK) == 0; }

bool hasServerBinaries(const fs::path& dir) {
    return executable(dir / "initdb") && executable(dir / "postgres");
}

// Starts a program with its output in logFile; under root as "nobody".
// The child asks for signal onParentDeath when the test process goes.
pid_t spawn(const std::vector<std::string>& argv, const std::string& logFile, int onParentDeath) {
    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !nobody) throw std::runtime_error("running as root and there is no user 'nobody'");
    std::vector<char*> args;
    // The argument array is built before fork, so the child only changes identity, redirects
    // output and execs. The pointers stay valid because argv outlives the child's exec.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // setgid must come before setuid, because once the uid is dropped the process may no
        // longer change its group.
        if (nobody && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)) ::_exit(126);
        ::prctl(PR_SET_PDEATHSIG, onParentDeath);
        // If the log cannot be opened, the child keeps the parent's stdout and stderr.
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

// A missing or unreadable file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits for a child up to the timeout; true when it has ended.
bool waitFor(pid_t pid, std::chrono::steady_clock::duration timeout, int* status) {
    // Polls every 20ms and reaps the child on success. On timeout the child is neither killed nor
    // reaped here.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// A fresh cluster made once per machine and set of binaries, copied for each
// server: initdb takes seconds, a copy a fraction of one. Made aside and
// renamed into place, so parallel test processes never see half of one.
std::string templateCluster(const std::string& binaries) {
    // Keyed by effective uid and a hash of the binary folder, so different users and installations
    // each get their own template.
    const std::string path = "/tmp/offal-pg-template-" + std::to_string(::geteuid()) + "-" +
                             std::to_string(std::hash<std::string>{}(binaries));
    // PG_VERSION marks a finished cluster, since only a complete folder is ever renamed to this
    // path.
    if (fs::exists(path + "/data/PG_VERSION")) return path;
    char building[] = "/tmp/offal-pg-building-XXXXXX";
    if (!::mkdtemp(building)) throw std::runtime_error("cannot create a folder for the server");
    if (const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr)
        if (::chown(building, nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error(std::string("cannot chown ") + building);
    const std::string log = std::string(building) + "/initdb.log";
    int status = 0;
    // Trust authentication, C locale and no fsync keep the template quick to build and open to the
    // test user.
    const pid_t initdb = spawn({binaries + "/initdb", "-D", std::string(building) + "/data", "-U",
                                PostgresServer::kUser, "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync",
                                "--no-instructions"},
                               log, SIGKILL);
    if (!waitFor(initdb, kStartTimeout, &status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string why = readFile(log);
        std::error_code ec;
        fs::remove_all(building, ec);
        throw std::runtime_error("initdb failed:\n" + why);
    }
    // Either way the path now holds a complete cluster, so it is returned.
    if (::rename(building, path.c_str()) != 0) {  // another process was first
        std::error_code ec;
        fs::remove_all(building, ec);
    }
    return path;
}

}  // namespace

// Searches PATH first, then each versioned folder under /usr/lib/postgresql, returning an empty
// string when nothing has both initdb and postgres. With several versions installed, which one
// wins depends on directory order.
std::string PostgresServer::binaryDirectory() {
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');) {
            // initdb on PATH is often a link into the server's own folder.
            std::error_code ec;
            const fs::path initdb = fs::canonical(fs::path(dir) / "initdb", ec);
            if (!ec && hasServerBinaries(initdb.parent_path())) return initdb.parent_path().string();
        }
    }
    std::error_code ec;
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (hasServerBinaries(version.path() / "bin")) return (version.path() / "bin").string();
    return {};
}

PostgresServer::PostgresServer(const std::string& binaryDirectory) : binaries_(binaryDirectory) {
    char folder[] = "/tmp/offal-pg-XXXXXX";  // short: a socket path has a small limit
    if (!::mkdtemp(folder)) throw std::runtime_error("cannot create a folder for the server");
    folder_ = folder;
    if (const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr)
        if (::chown(folder, nobody->pw_uid, nobody->pw_gid) != 0) throw std::runtime_error("cannot chown " + folder_);
    const std::string data = folder_ + "/data", log = folder_ + "/server.log";
    try {
        int status = 0;
        // cp -a keeps the modes and owner that initdb gave the data folder.
        const pid_t copy = spawn({"/bin/cp", "-a", templateCluster(binaries_) + "/data", data}, log, SIGKILL);
        if (!waitFor(copy, kStartTimeout, &status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("cannot copy the template cluster:\n" + readFile(log));
        // An empty listen_addresses turns TCP off, and -F turns fsync off. SIGQUIT makes postgres
        // do an immediate shutdown if the test process dies.
        pid_ = spawn({binaries_ + "/postgres", "-D", data, "-k", folder_, "-p", std::to_string(kPort), "-c",
                      "listen_addresses=", "-F"},
                     log, SIGQUIT);
        // Each server has its own socket folder, so every instance can share kPort without
        // clashing.
        const std::string socket = folder_ + "/.s.PGSQL." + std::to_string(kPort);
        const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
        // Ready once the socket is there and the server says so in its log.
        while (!(fs::exists(socket) && readFile(log).find("ready to accept connections") != std::string::npos)) {
            // The child has already been reaped, so pid_ is cleared before stop() in the catch
            // block can signal a stale pid.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("the server ended at start:\n" + readFile(log));
            }
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the server did not start in time:\n" + readFile(log));
            std::this_thread::sleep_for(50ms);
        }
    } catch (...) {
        // Kills a server that started but never became ready, before its folder is removed.
        stop();
        std::error_code ec;
        fs::remove_all(folder_, ec);
        throw;
    }
}

PostgresServer::~PostgresServer() {
    stop();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

// Safe to call twice: pid_ is reset, so the destructor's call after an explicit stop returns at
// once.
void PostgresServer::stop() {
    if (pid_ <= 0) return;
    int status = 0;
    ::kill(pid_, SIGINT);  // fast shutdown: ends every session now
    // After the grace period, SIGKILL and a blocking waitpid guarantee the process is gone and
    // reaped.
    if (!waitFor(pid_, kStopTimeout, &status)) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

}  // namespace testsupport
