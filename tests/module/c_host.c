/* A host written in plain C, without Qt: it opens the embedded ERP database
   through the database access layer's C interface, writes its connection
   parameters into the session table, loads the report module by path and
   calls the three entry points in order, as any host does. Then it does it
   all once more, as a host that opens the report a second time would.

   usage: c_host MODULE_LIBRARY DATABASE_FILE */
#include <dlfcn.h>
#include <stdio.h>

#include "db/dbaccess.h"
#include "module/entry_points.h"

static int exec_or_report(void *connection, const char *statement) {
    if (dba_exec(connection, statement) == 0) return 1;
    fprintf(stderr, "c_host: %s: %s\n", statement, dba_last_error(connection));
    return 0;
}

/* One host session: parameters written, module loaded, the three calls. */
static int run_report(const char *module_path, void *connection) {
    void *module;
    DBSyncProc db_sync;
    ExRRendimentoMiudosProc open_report;
    LibExitProc lib_exit;

    if (!exec_or_report(connection, "INSERT INTO vorla.vorla_session (name, c_value, n_value) "
                                    "VALUES ('*BDE*USER NAME', 'VORLA', 1)") ||
        !exec_or_report(connection, "INSERT INTO vorla.vorla_session (name, c_value, n_value) "
                                    "VALUES ('*BDE*LANGUAGE', '3', 2)"))
        return 0;

    module = dlopen(module_path, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "c_host: %s\n", dlerror());
        return 0;
    }
    /* POSIX's way of taking a function from dlsym in ISO C. */
    *(void **)(&db_sync) = dlsym(module, "DBSync");
    *(void **)(&open_report) = dlsym(module, "Ex_F_RRendimentoMiudos");
    *(void **)(&lib_exit) = dlsym(module, "LibExit");
    if (!db_sync || !open_report || !lib_exit) {
        fprintf(stderr, "c_host: an entry point is missing\n");
        dlclose(module);
        return 0;
    }
    db_sync(NULL, connection, NULL);
    printf("c_host: DBSync called\n");
    open_report(NULL, 0);
    printf("c_host: Ex_F_RRendimentoMiudos called (modeless)\n");
    lib_exit();
    printf("c_host: LibExit called\n");
    fflush(stdout);
    return dlclose(module) == 0;
}

int main(int argc, char **argv) {
    char connection_string[4096];
    void *connection = NULL;
    int ok;

    if (argc != 3) {
        fprintf(stderr, "usage: c_host MODULE_LIBRARY DATABASE_FILE\n");
        return 2;
    }
    snprintf(connection_string, sizeof connection_string, "sqlite:%s;user=VORLA", argv[2]);
    if (dba_open(connection_string, &connection) != 0) {
        fprintf(stderr, "c_host: %s\n", dba_last_error(NULL));
        return 3;
    }
    ok = exec_or_report(connection, "BEGIN VORLA.SET_NLS_PARAMETERS; END;") &&
         exec_or_report(connection, "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(1); END;") &&
         run_report(argv[1], connection) && run_report(argv[1], connection);
    /* The connection is closed only after the module released it. */
    dba_close(connection);
    return ok ? 0 : 1;
}
