// Linked into the tests that load the system's ODBC drivers. They are built
// without frame pointers, so AddressSanitizer's quick unwinding loses the
// stack inside them and a leak of a driver could not be told from one of
// ours: there, every allocation is unwound the slow, complete way. Options
// given in ASAN_OPTIONS still take precedence; without AddressSanitizer
// nothing calls this.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
