#include "grid/library.h"

namespace grid {
namespace {
int initialized = 0;
}

void initializeLibrary() { ++initialized; }

void finalizeLibrary() {
    if (initialized > 0) --initialized;
}

int initializedLibraries() { return initialized; }

}  // namespace grid
