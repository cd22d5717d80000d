// Mesa leaks a few hundred bytes in any process that opens a GL context, and suppressions by
// library name do not match them: test binaries that draw turn the leak check off for themselves.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
