// A shared library that the platform dependency tests load from copies.
extern "C" __attribute__((visibility("default"))) int vexo_generator_probe_library()
{
    return 1;
}
