// A stand-in plug-in: its own copy of the kit, reached only through these
// C entry points.
#include <vexo_profiler.h>

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

TEST_MODULE_EXPORT void vexoEasySetProfilerInstance(profiler::ProfileManager* instance)
{
    profiler::setProfileManagerInstance(instance);
}

TEST_MODULE_EXPORT profiler::ProfileManager* vexoProfilerTestModuleInstance()
{
    return profiler::getProfileManagerInstance();
}

TEST_MODULE_EXPORT bool vexoProfilerTestModuleIsEnabled()
{
    return profiler::isEnabled();
}

// "module.outer" (0xff2196f3) around "module.inner" (0xff9c27b0).
TEST_MODULE_EXPORT void vexoProfilerTestModuleRecord()
{
    VEXO_PROFILER_BLOCK("module.outer", 0xff2196f3);
    {
        VEXO_PROFILER_BLOCK("module.inner", 0xff9c27b0);
    }
}
