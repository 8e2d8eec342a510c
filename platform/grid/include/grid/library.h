#pragma once
// Per-library start-up and shut-down of the grid layer. A library that creates
// grid controls calls initializeLibrary() before the first one and
// finalizeLibrary() when it is released; calls nest.
namespace grid {

void initializeLibrary();
void finalizeLibrary();
// Number of libraries currently initialized.
int initializedLibraries();

}  // namespace grid
