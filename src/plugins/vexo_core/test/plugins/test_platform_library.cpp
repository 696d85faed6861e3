// A shared library that platform entries of test system files name; a test
// sees whether the loader loaded it with dlopen(RTLD_NOLOAD).
extern "C" __attribute__((visibility("default"))) const char* vexocore_test_platform_library()
{
    return TEST_PLATFORM_LIBRARY_NAME;
}
