#pragma once
// A PostgreSQL server of a test's own: a fresh cluster in a private folder
// under /tmp, listening only on a unix socket there, started on construction
// and stopped (and its folder removed) on destruction. initdb refuses root,
// so under root the server runs as the unprivileged user "nobody". The
// server dies with the test process: it is told to quit when its parent goes.
// The cluster is a copy of one made by initdb once and kept under /tmp
// (offal-pg-template-*), as a cache.
#include <string>
#include <sys/types.h>

namespace testsupport {

class PostgresServer {
public:
    // The folder of initdb, pg_ctl and postgres, or "" when they cannot be
    // found (on PATH or under /usr/lib/postgresql/*/bin).
    static std::string binaryDirectory();

    // Throws std::runtime_error with the server's log when it cannot start.
    explicit PostgresServer(const std::string& binaryDirectory);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Stops the server now (fast shutdown) and waits for it; idempotent.
    void stop();
    bool running() const { return pid_ > 0; }

    const std::string& socketDirectory() const { return folder_; }
    int port() const { return kPort; }
    static constexpr const char* kUser = "postgres";
    static constexpr const char* kDatabase = "postgres";

private:
    static constexpr int kPort = 5432;  // only names the socket file
    std::string binaries_;
    std::string folder_;
    pid_t pid_ = -1;
};

}  // namespace testsupport
