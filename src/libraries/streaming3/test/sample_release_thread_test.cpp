// Where the block of a sample made with new is freed when the sample is
// released on another thread than the one that made it. The program replaces
// the plain operators new and delete to watch the frees.
#include <vexostreaming3/sample.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

namespace
{

constexpr std::size_t s_nWatched = 64;

// Which thread freed a watched block: 0 none yet, else the thread's number.
std::array<std::atomic<const void*>, s_nWatched> g_aWatched{};
std::array<std::atomic<int>, s_nWatched> g_aFreedBy{};
std::atomic<bool> g_bWatching{false};
thread_local int t_nThread = 0;

tVoid note_free(const void* pMemory)
{
    if (pMemory == nullptr || !g_bWatching.load(std::memory_order_acquire))
    {
        return;
    }
    for (std::size_t n = 0; n < s_nWatched; ++n)
    {
        if (g_aWatched[n].load(std::memory_order_relaxed) == pMemory)
        {
            g_aFreedBy[n].store(t_nThread, std::memory_order_relaxed);
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool s_bFreedAtOnce = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool s_bFreedAtOnce = true;
#else
constexpr bool s_bFreedAtOnce = false;
#endif
#else
constexpr bool s_bFreedAtOnce = false;
#endif

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cSample;

// A writer makes the samples, a trigger thread releases them: their blocks
// go back to the heap on the writer's thread when it makes its next sample,
// so the two threads do not contend for the heap's lock (under
// AddressSanitizer at once, on the releasing thread).
TEST(SampleReleaseThread, BlocksReleasedElsewhereAreFreedWhenTheMakerMakesTheNext)
{
    t_nThread = 1;
    std::vector<object_ptr<cSample>> vecSamples;
    for (std::size_t n = 0; n < s_nWatched; ++n)
    {
        vecSamples.push_back(make_object_ptr<cSample>());
        ASSERT_TRUE(vecSamples.back());
        const char* pObject = reinterpret_cast<const char*>(vecSamples.back().Get());
        g_aWatched[n].store(pObject - cSample::DataRoom(), std::memory_order_relaxed);
        g_aFreedBy[n].store(0, std::memory_order_relaxed);
    }
    g_bWatching.store(true, std::memory_order_release);
    std::thread oReleaser(
        [&vecSamples]
        {
            t_nThread = 2;
            vecSamples.clear();
        });
    oReleaser.join();

    object_ptr<cSample> pNext = make_object_ptr<cSample>();
    ASSERT_TRUE(pNext);
    g_bWatching.store(false, std::memory_order_release);
    const int nExpected = s_bFreedAtOnce ? 2 : 1;
    for (std::size_t n = 0; n < s_nWatched; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(g_aFreedBy[n].load(), nExpected);
    }
}

// Samples released on one thread while another makes new ones: every block
// is freed exactly once (the sanitizers watch the list they pass through).
TEST(SampleReleaseThread, MakingAndReleasingConcurrentlyFreesEveryBlock)
{
    constexpr int s_nSamples = 20000;
    std::vector<object_ptr<cSample>> vecMade(s_nSamples);
    std::atomic<int> nMade{0};
    std::thread oReleaser(
        [&]
        {
            for (int n = 0; n < s_nSamples; ++n)
            {
                while (nMade.load(std::memory_order_acquire) <= n)
                {
                    std::this_thread::yield();
                }
                vecMade[static_cast<std::size_t>(n)].Reset();
            }
        });
    for (int n = 0; n < s_nSamples; ++n)
    {
        vecMade[static_cast<std::size_t>(n)] = make_object_ptr<cSample>();
        ASSERT_TRUE(vecMade[static_cast<std::size_t>(n)]);
        nMade.store(n + 1, std::memory_order_release);
    }
    oReleaser.join();
    // What the releaser left goes with the next sample made here.
    EXPECT_TRUE(make_object_ptr<cSample>());
}

} // namespace

// Plain allocations through malloc, so that every free can be watched. GCC,
// seeing such a pair inlined, takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t nSize)
{
    if (void* pMemory = std::malloc(nSize == 0 ? 1 : nSize))
    {
        return pMemory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t nSize)
{
    return ::operator new(nSize);
}

void operator delete(void* pMemory) noexcept
{
    note_free(pMemory);
    std::free(pMemory);
}

void operator delete[](void* pMemory) noexcept
{
    ::operator delete(pMemory);
}

void operator delete(void* pMemory, std::size_t) noexcept
{
    ::operator delete(pMemory);
}

void operator delete[](void* pMemory, std::size_t) noexcept
{
    ::operator delete(pMemory);
}
