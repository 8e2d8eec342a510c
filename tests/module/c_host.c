/* A host written in plain C, without Qt: it opens the embedded ERP database
   through the database access layer's C interface, writes its connection
   parameters into the session table, loads the report module by path and
   calls the three entry points in order, as any host does. Then it does it
   all once more, as a host that opens the report a second time would.

   With --misuse it calls the entry points the wrong ways instead: out of
   order, with a null or a bad connection handle, with empty and null session
   parameters, modal without a display, LibExit twice. Each call must return;
   the module says what went wrong on standard error.

   usage: c_host [--misuse] MODULE_LIBRARY DATABASE_FILE */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "db/dbaccess.h"
#include "module/entry_points.h"

static int exec_or_report(void *connection, const char *statement) {
    if (dba_exec(connection, statement) == 0) return 1;
    fprintf(stderr, "c_host: %s: %s\n", statement, dba_last_error(connection));
    return 0;
}

struct entry_points {
    void *library;
    DBSyncProc db_sync;
    ExRRendimentoMiudosProc open_report;
    LibExitProc lib_exit;
};

static int load_module(const char *module_path, struct entry_points *module) {
    module->library = dlopen(module_path, RTLD_NOW | RTLD_LOCAL);
    if (!module->library) {
        fprintf(stderr, "c_host: %s\n", dlerror());
        return 0;
    }
    /* POSIX's way of taking a function from dlsym in ISO C. */
    *(void **)(&module->db_sync) = dlsym(module->library, "DBSync");
    *(void **)(&module->open_report) = dlsym(module->library, "Ex_F_RRendimentoMiudos");
    *(void **)(&module->lib_exit) = dlsym(module->library, "LibExit");
    if (!module->db_sync || !module->open_report || !module->lib_exit) {
        fprintf(stderr, "c_host: an entry point is missing\n");
        dlclose(module->library);
        return 0;
    }
    return 1;
}

static int write_parameters(void *connection, const char *language_value) {
    char language_row[256];
    snprintf(language_row, sizeof language_row,
             "INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', %s, 2)",
             language_value);
    return exec_or_report(connection, "INSERT INTO vorla.vorla_session (name, c_value, n_value) "
                                      "VALUES ('*BDE*USER NAME', 'VORLA', 1)") &&
           exec_or_report(connection, language_row);
}

static void said(const char *step) {
    printf("c_host: %s returned\n", step);
    fflush(stdout);
}

/* One host session: parameters written, module loaded, the three calls. */
static int run_report(const char *module_path, void *connection) {
    struct entry_points module;

    if (!write_parameters(connection, "'3'") || !load_module(module_path, &module)) return 0;
    module.db_sync(NULL, connection, NULL);
    printf("c_host: DBSync called\n");
    module.open_report(NULL, 0);
    printf("c_host: Ex_F_RRendimentoMiudos called (modeless)\n");
    module.lib_exit();
    printf("c_host: LibExit called\n");
    fflush(stdout);
    return dlclose(module.library) == 0;
}

/* Every call the wrong way; each one must come back. */
static int misuse(const char *module_path, void *connection) {
    struct entry_points module;
    /* Readable memory that is no connection handle of the access layer. */
    static char not_a_handle[64] = "not a connection handle";

    if (!load_module(module_path, &module)) return 0;
    module.lib_exit();
    said("LibExit before anything");
    module.open_report(NULL, 1);
    said("Ex_F_RRendimentoMiudos before DBSync");
    module.db_sync(NULL, NULL, NULL);
    said("DBSync with a null connection");
    module.db_sync(NULL, not_a_handle, NULL);
    said("DBSync with a bad connection");
    if (!write_parameters(connection, "NULL")) return 0;
    module.db_sync(NULL, connection, NULL);
    said("DBSync with a null language");
    if (!write_parameters(connection, "''")) return 0;
    module.db_sync(NULL, connection, NULL);
    said("DBSync with an empty language");
    module.open_report(NULL, 1);
    said("Ex_F_RRendimentoMiudos modal");
    module.open_report(NULL, 0);
    said("Ex_F_RRendimentoMiudos modeless");
    module.lib_exit();
    said("LibExit");
    module.lib_exit();
    said("LibExit again");
    return dlclose(module.library) == 0;
}

int main(int argc, char **argv) {
    char connection_string[4096];
    void *connection = NULL;
    int ok;
    int misusing = argc == 4 && strcmp(argv[1], "--misuse") == 0;

    if (argc != 3 && !misusing) {
        fprintf(stderr, "usage: c_host [--misuse] MODULE_LIBRARY DATABASE_FILE\n");
        return 2;
    }
    argv += misusing;
    snprintf(connection_string, sizeof connection_string, "sqlite:%s;user=VORLA", argv[2]);
    if (dba_open(connection_string, &connection) != 0) {
        fprintf(stderr, "c_host: %s\n", dba_last_error(NULL));
        return 3;
    }
    ok = exec_or_report(connection, "BEGIN VORLA.SET_NLS_PARAMETERS; END;") &&
         exec_or_report(connection, "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(1); END;") &&
         (misusing ? misuse(argv[1], connection)
                   : run_report(argv[1], connection) && run_report(argv[1], connection));
    /* The connection is closed only after the module released it. */
    dba_close(connection);
    return ok ? 0 : 1;
}
