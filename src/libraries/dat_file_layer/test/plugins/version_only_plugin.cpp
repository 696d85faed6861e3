// A plug-in of another file layer version: it has vexoFileGetVersion but
// not vexoFileSetObjects1.
extern "C" __attribute__((visibility("default"))) const char* vexoFileGetVersion()
{
    return "2.4.0";
}
