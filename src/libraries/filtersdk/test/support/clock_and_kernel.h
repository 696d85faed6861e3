// The clock and kernel service plug-ins loaded into a fake runtime, their
// services registered and the runtime at run level 5, for tests whose
// runners use real kernel threads and timers:
//
//     vexo_streaming_test::cFakeRuntime oRuntime;
//     ASSERT_NO_FATAL_FAILURE(vexo_filtersdk_test::start_clock_and_kernel(oRuntime));
#ifndef VEXOFILTERSDK_TEST_SUPPORT_CLOCK_AND_KERNEL_H
#define VEXOFILTERSDK_TEST_SUPPORT_CLOCK_AND_KERNEL_H

#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

namespace vexo_filtersdk_test
{

inline void start_clock_and_kernel(vexo_streaming_test::cFakeRuntime& oFake,
                                   const char* strClockPlugin, const char* strKernelPlugin)
{
    using vexo_streaming_test::code;
    auto& oRuntime = oFake.Runtime();
    vexo::dava::ant::object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
    ASSERT_EQ(code(oRuntime.RegisterPlugin(strClockPlugin, 1, pPlugin, 0)), 0);
    ASSERT_EQ(code(oRuntime.RegisterPlugin(strKernelPlugin, 1, pPlugin, 0)), 0);
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pClock;
    ASSERT_EQ(code(oRuntime.CreateInstance("reference_clock.service.vexo.cid", pClock,
                                           "reference_clock")),
              0);
    ASSERT_EQ(code(oRuntime.RegisterObject(pClock, "reference_clock", 1, 0)), 0);
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pKernel;
    ASSERT_EQ(code(oRuntime.CreateInstance("kernel.service.vexo.cid", pKernel, "kernel")), 0);
    ASSERT_EQ(code(oRuntime.RegisterObject(pKernel, "kernel", 2, 0)), 0);
    ASSERT_EQ(code(oRuntime.ChangeRunLevel(5)), 0);
}

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_CLOCK_AND_KERNEL_H
