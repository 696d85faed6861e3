// A module with its own copy of the kit records into the manager it is
// handed, as a plug-in does after vexoEasySetProfilerInstance.
#include "profiler_fixture.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

namespace
{

// Loads the test module as a shared library and looks up its entry points by name. The module has
// an instance pointer separate from the host's, so the two can hold different managers.
class ProfilerModule : public ProfilerFixture
{
protected:
    void SetUp() override
    {
        ProfilerFixture::SetUp();
        // RTLD_NOW makes a missing symbol fail here instead of at the first call; RTLD_LOCAL keeps
        // the module's symbols from serving libraries loaded later.
        m_pModule = ::dlopen(VEXO_PROFILER_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_pModule, nullptr) << ::dlerror();
        setInstance = symbol<void (*)(profiler::ProfileManager*)>("vexoEasySetProfilerInstance");
        instance = symbol<profiler::ProfileManager* (*)()>("vexoProfilerTestModuleInstance");
        isEnabled = symbol<bool (*)()>("vexoProfilerTestModuleIsEnabled");
        record = symbol<void (*)()>("vexoProfilerTestModuleRecord");
    }

    void TearDown() override
    {
        if (m_pModule != nullptr)
        {
            if (setInstance != nullptr)
            {
                // The module must let go of m_oManager before it is destroyed. Doing it here
                // covers a test that stopped halfway.
                setInstance(nullptr);
            }
            ::dlclose(m_pModule);
        }
        ProfilerFixture::TearDown();
    }

    template <typename F>
    F symbol(const char* name)
    {
        void* address = ::dlsym(m_pModule, name);
        // Does not stop the test; the caller gets null, which the test body checks before using
        // the pointers.
        EXPECT_NE(address, nullptr) << name;
        return reinterpret_cast<F>(address);
    }

    // Null until SetUp has filled them, which tells TearDown how far it got.
    void* m_pModule = nullptr;
    void (*setInstance)(profiler::ProfileManager*) = nullptr;
    profiler::ProfileManager* (*instance)() = nullptr;
    bool (*isEnabled)() = nullptr;
    void (*record)() = nullptr;
};

TEST_F(ProfilerModule, RecordsIntoTheManagerItIsHanded)
{
    ASSERT_TRUE(setInstance && instance && isEnabled && record);
    m_oManager.setEnabled(true);

    // Its own copy: its own manager, which records nothing.
    profiler::ProfileManager* own = instance();
    // Kept to compare with at the end.
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &m_oManager);
    EXPECT_FALSE(isEnabled());
    record();
    EXPECT_TRUE(m_oManager.getBlocks().empty());

    setInstance(&m_oManager);
    EXPECT_EQ(instance(), &m_oManager);
    // Handing over the manager also points the module at that manager's flag, already on.
    EXPECT_TRUE(isEnabled());
    {
        profiler::ScopedBlock host("host", 0xff4caf50);
        // The module's calls are virtual and run on the host's manager, so they reach the same
        // thread buffer, where one block is already open.
        record();
    }
    const std::vector<profiler::BlockRecord> blocks = m_oManager.getBlocks();
    // Must stop on a mismatch: the loop below indexes expected by the number of blocks.
    ASSERT_EQ(blocks.size(), 3u);
    struct Expected
    {
        const char* name;
        profiler::Colour colour;
        uint32_t depth;
    };
    // The module's blocks nest into the host's open block of the same thread.
    const Expected expected[] = {
        {"host", 0xff4caf50, 0}, {"module.outer", 0xff2196f3, 1}, {"module.inner", 0xff9c27b0, 2}};
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(blocks[i].name, expected[i].name);
        EXPECT_EQ(blocks[i].colour, expected[i].colour);
        EXPECT_EQ(blocks[i].depth, expected[i].depth);
        EXPECT_EQ(blocks[i].threadId, static_cast<uint32_t>(::gettid()));
    }

    // The host switches recording for the module too.
    m_oManager.setEnabled(false);
    EXPECT_FALSE(isEnabled());
    record();
    EXPECT_EQ(m_oManager.getBlocks().size(), 3u);

    setInstance(nullptr);
    // The same object as before: the module makes its own manager once and returns to it.
    EXPECT_EQ(instance(), own);
}

} // namespace
