// The memory plug-in in a runtime: its plug-in object and class factory,
// the service made by class identifier and registered at RL_Session, heap
// memory there, pool memory at RL_StreamingGraph, the warning for a block
// still out when that level is left, and the plug-in unloaded at the end.
#include "support/memory_test_support.h"

#include <vexosystemsdk/memory_allocator_intf.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace memory_test
{
namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::IService;
using vexo::services::ant::IMemoryAllocator;

// RTLD_NOLOAD yields a handle only if the library is already in the process and never loads it.
bool is_loaded(const char* strFile)
{
    void* pHandle = dlopen(strFile, RTLD_LAZY | RTLD_NOLOAD);
    if (pHandle != nullptr)
    {
        // A successful dlopen adds a reference even with RTLD_NOLOAD. Without this dlclose the
        // probe itself would keep the plug-in loaded and the last check of the test would fail.
        dlclose(pHandle);
    }
    return pHandle != nullptr;
}

// The size granted tells the caller where the memory came from: a request of 24 gives 24 from the
// heap, but 32 from a pool of 16-byte blocks.
std::size_t allocated_size(IMemoryAllocator& oAllocator, std::size_t szSize, tVoid*& o_pMemory)
{
    std::size_t szAllocated = 0;
    EXPECT_EQ(oAllocator.Alloc(szSize, o_pMemory, szAllocated), ERR_NOERROR);
    return szAllocated;
}

TEST(MemoryPluginTest, ThePluginServesHeapThenPoolMemoryThroughTheRunLevels)
{
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    auto& oRuntimeObject = oRuntime.Runtime();
    object_ptr<IPluginInfo> pPlugin;
    ASSERT_EQ(oRuntimeObject.RegisterPlugin(VEXO_MEMORY_PLUGIN, 1, pPlugin, 0), ERR_NOERROR);
    EXPECT_STREQ(pPlugin->GetPlugin()->GetLabel(), "VEXO Memory Allocator Service Plugin");
    oLog.Follow(pPlugin->GetPlugin());
    {
        // The inner scope releases the factory, the class list, the service and the allocator
        // before the runtime goes to level 0, so no object made by the plug-in outlives its code.
        object_ptr<const IClassFactory> pFactory;
        ASSERT_EQ(pPlugin->GetPlugin()->GetClassFactory(pFactory), ERR_NOERROR);
        vexo::dava::ant::object_enum<const IClassInfo> oClasses;
        ASSERT_EQ(pFactory->GetClasses(oClasses), ERR_NOERROR);
        std::vector<std::string> vecClasses;
        for (const auto& pClass : oClasses)
        {
            vecClasses.push_back(std::string(pClass->GetCID()) + " " + pClass->GetCLabel());
        }
        // Comparing the whole list also proves that the factory offers exactly one class.
        EXPECT_EQ(vecClasses, std::vector<std::string>{"memory_allocator.service.vexo.cid VEXO "
                                                       "Memory Allocator Service"});
        object_ptr<IObject> pOther;
        EXPECT_EQ(pFactory->CreateInstance("kernel.service.vexo.cid", pOther, ""), ERR_NO_CLASS);

        object_ptr<IObject> pObject;
        ASSERT_EQ(oRuntimeObject.CreateInstance("memory_allocator.service.vexo.cid", pObject, "memory"),
                  ERR_NOERROR);
        // The service is registered for level 2, so reaching that level initializes it and
        // dropping to 1 deinitializes it.
        ASSERT_EQ(oRuntime.AddObject(pObject, "memory", 2), ERR_NOERROR);
        object_ptr<IService> pService(pObject);
        ASSERT_TRUE(pService);

        ASSERT_EQ(oRuntimeObject.ChangeRunLevel(2), ERR_NOERROR);
        EXPECT_EQ(pService->GetState(), IService::Initialized);
        object_ptr<IMemoryAllocator> pAllocator;
        ASSERT_EQ(oRuntimeObject.GetObject(pAllocator), ERR_NOERROR);
        tVoid* pMemory = nullptr;
        EXPECT_EQ(allocated_size(*pAllocator, 24, pMemory), 24u);
        EXPECT_EQ(pAllocator->Free(pMemory), ERR_NOERROR);

        ASSERT_EQ(oRuntimeObject.ChangeRunLevel(3), ERR_NOERROR);
        // With the pools up, 24 bytes are rounded up to two blocks of 16, hence 32. The piece is
        // deliberately kept out across the next level change.
        EXPECT_EQ(allocated_size(*pAllocator, 24, pMemory), 32u);
        // Lowering ignores the service's refusal but logs the block still out.
        ASSERT_EQ(oRuntimeObject.ChangeRunLevel(2), ERR_NOERROR);
        // The warning counts blocks and not pieces: the single allocation above accounts for both.
        EXPECT_EQ(oLog.Count(vexo_util::log::Warning,
                             "There are still 2 blocks allocated in block allocator with block size "
                             "16, waiting for the memory to be released."),
                  1u);
        // The piece is still valid after its level was left, and can be freed at level 2. This
        // must happen before the service is deinitialized.
        EXPECT_EQ(pAllocator->Free(pMemory), ERR_NOERROR);

        ASSERT_EQ(oRuntimeObject.ChangeRunLevel(1), ERR_NOERROR);
        EXPECT_EQ(pService->GetState(), IService::Deinitialized);
    }
    // Dropping the objects does not unload the library; it stays until level 0 is reached.
    EXPECT_TRUE(is_loaded(VEXO_MEMORY_PLUGIN));
    ASSERT_EQ(oRuntimeObject.ChangeRunLevel(0), ERR_NOERROR);
    // The info object is still held here, yet it already reports that its plug-in is gone.
    EXPECT_FALSE(pPlugin->IsValid());
    // The last reference held by the test goes before the library is probed, so it cannot
    // influence the result.
    pPlugin.Reset();
    EXPECT_FALSE(is_loaded(VEXO_MEMORY_PLUGIN));
}

} // namespace
} // namespace memory_test
