// Shared object that calls a function it does not define: it loads with lazy
// binding, or once a library loaded with global symbols provides the function.
extern "C" int vexo_dl_test_answer();

extern "C" __attribute__((visibility("default"))) int vexo_dl_test_lazy()
{
    return vexo_dl_test_answer() + 1;
}
