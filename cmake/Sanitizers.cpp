// Linked into every program of a sanitizer build.

// The graphics driver stays loaded, or what its own statics hold would be reported as lost.
extern "C" int dlclose(void*)
{
    return 0;
}

// These keep a few blocks until exit, where the leak checker cannot see them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1\nleak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Its guess at where a loaded library's thread-local storage lies is now and then wrong, and crashes the leak checker.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
