// The exported entry points: each runs one step of the module's lifecycle.
// No exception crosses into the host: an error is reported by the module.
#include "module/entry_points.h"

#include "module/lifecycle.h"

namespace {

template <class Step>
void atBoundary(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
        module::reportError(std::current_exception());
    }
}

}  // namespace

extern "C" {

void OFFAL_CALL DBSync(void*, void* connection, void*) {
    atBoundary([connection] {
        module::load();
        module::attach(connection);
    });
}

void OFFAL_CALL Ex_F_RRendimentoMiudos(void*, unsigned char modal) {
    atBoundary([modal] {
        module::load();
        module::run(modal != 0);
    });
}

void OFFAL_CALL LibExit(void) {
    atBoundary([] { module::release(); });
}
}
