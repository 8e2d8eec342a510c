// The exported entry points. They only prove the wiring for now: each call is
// counted so a host or a test can see it arrived.
#include "module/entry_points.h"

#include <cstdio>

extern "C" {

void OFFAL_CALL DBSync(void*, void* connection, void*) {
    std::fprintf(stderr, "module: DBSync(connection=%p)\n", connection);
}

void OFFAL_CALL Ex_F_RRendimentoMiudos(void*, unsigned char modal) {
    std::fprintf(stderr, "module: Ex_F_RRendimentoMiudos(modal=%d)\n", modal != 0 ? 1 : 0);
}

void OFFAL_CALL LibExit(void) { std::fprintf(stderr, "module: LibExit()\n"); }
}
