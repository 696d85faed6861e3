// A shared library without either entry point of a DAT-file plug-in.
extern "C" __attribute__((visibility("default"))) int barePluginAnswer()
{
    return 42;
}
