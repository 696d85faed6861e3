// Shared object loaded by the dynamic-loading tests: one exported function.
extern "C" __attribute__((visibility("default"))) int vexo_dl_test_answer()
{
    return 42;
}
