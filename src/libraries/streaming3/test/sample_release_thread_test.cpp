// Where the block of a sample made with new is freed when the sample is
// released on another thread than the one that made it. The program replaces
// the plain operators new and delete to watch the frees.
#include <vexostreaming3/sample.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace
{

// The frees of each thread while watched: thread 1 makes, thread 2 releases.
std::array<std::atomic<int>, 3> g_aFrees{};
std::atomic<bool> g_bWatching{false};
thread_local int t_nThread = 0;

tVoid note_free(const void* pMemory)
{
    if (pMemory != nullptr && t_nThread != 0 && g_bWatching.load(std::memory_order_acquire))
    {
        g_aFrees[static_cast<std::size_t>(t_nThread)].fetch_add(1, std::memory_order_relaxed);
    }
}

/// Counts the frees of thread 1 again once the thread-local state of its
/// end goes: made last, it goes first.
struct tCountedAgainAtEnd
{
    ~tCountedAgainAtEnd() { t_nThread = 1; }
};

#if defined(VEXO_ADDRESS_SANITIZER)
constexpr bool s_bFreedAtOnce = true;
#else
constexpr bool s_bFreedAtOnce = false;
#endif

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cReferenceSample;
using vexo::streaming::ant::cSample;
using vexo::streaming::ant::ISample;

/// A sample made here and released on another thread: from then on the
/// process makes its blocks so that they can be kept.
tVoid release_one_elsewhere()
{
    object_ptr<cSample> pSample = make_object_ptr<cSample>();
    std::thread oReleaser([&pSample] { pSample.Reset(); });
    oReleaser.join();
}

constexpr int s_nSamples = 64;
const std::vector<tUInt8> g_vecBytes(100, 0x5A);
// More than a sample keeps in its own block.
const std::vector<tUInt8> g_vecLargeBytes(1000, 0xA5);

struct tForm
{
    const char* strName;
    std::function<object_ptr<ISample>()> fnMake;
    // Blocks of one sample, and of those the ones the component model's own
    // counter takes (freed where released).
    int nBlocks;
    int nCounterBlocks;
    // Blocks of the next sample made on the making thread that are not taken
    // from those released elsewhere: the counter, and a block larger than a
    // thread keeps.
    int nNextNewBlocks;
};

// A writer makes the samples, a trigger thread releases them: their blocks
// go back to a making thread, which takes them when it makes the next
// sample, keeps them for its next samples and frees them at its end, so the
// two threads do not contend for the heap's lock (under AddressSanitizer
// they are freed at once, on the releasing thread).
TEST(SampleReleaseThread, BlocksReleasedElsewhereAreFreedOnTheMakingThread)
{
    // The process keeps blocks from the first one released elsewhere on
    // (before, each is freed when it is taken).
    release_one_elsewhere();
    const tForm aForms[] = {
        // make_object_ptr of the sample class itself: counter, sample and
        // data in one block, as alloc_sample makes it.
        {"made by make_object_ptr", [] { return object_ptr<ISample>(make_object_ptr<cSample>()); }, 1, 0, 0},
        // A derived class takes the component model's counter beside it.
        {"derived, made with new", [] { return object_ptr<ISample>(make_object_ptr<cReferenceSample>()); }, 2, 1, 1},
        // Small bytes lie in the sample's block.
        {"alloc_sample with bytes",
         []
         {
             object_ptr<ISample> pSample;
             EXPECT_EQ(vexo::streaming::ant::alloc_sample(pSample), ERR_NOERROR);
             EXPECT_EQ(pSample->Set(1, g_vecBytes.data(), g_vecBytes.size(), 0), ERR_NOERROR);
             return pSample;
         },
         1, 0, 0},
        {"alloc_sample with more bytes than its block holds",
         []
         {
             object_ptr<ISample> pSample;
             EXPECT_EQ(vexo::streaming::ant::alloc_sample(pSample), ERR_NOERROR);
             EXPECT_EQ(pSample->Set(1, g_vecLargeBytes.data(), g_vecLargeBytes.size(), 0), ERR_NOERROR);
             return pSample;
         },
         2, 0, 1},
    };
    for (const tForm& sForm : aForms)
    {
        SCOPED_TRACE(sForm.strName);
        std::vector<object_ptr<ISample>> vecSamples;
        int nReleaserFrees = -1;
        bool bNextMade = false;
        // The maker is a thread of its own, so that what it keeps is freed
        // when it ends.
        std::thread oMaker(
            [&]
            {
                t_nThread = 1;
                for (int n = 0; n < s_nSamples; ++n)
                {
                    vecSamples.push_back(sForm.fnMake());
                }
                for (auto& nFrees : g_aFrees)
                {
                    nFrees = 0;
                }
                g_bWatching.store(true, std::memory_order_release);
                std::thread oReleaser(
                    [&vecSamples]
                    {
                        t_nThread = 2;
                        vecSamples.clear();
                        // The thread's own state goes after this.
                        t_nThread = 0;
                    });
                oReleaser.join();
                nReleaserFrees = g_aFrees[2].load();
                object_ptr<ISample> pNext = sForm.fnMake();
                bNextMade = static_cast<bool>(pNext);
                pNext.Reset();
                // The thread's own state goes uncounted; what the thread kept
                // goes with its thread-local state, after this object's.
                t_nThread = 0;
                thread_local tCountedAgainAtEnd s_oCounted;
                (void)s_oCounted;
            });
        oMaker.join();
        g_bWatching.store(false, std::memory_order_release);
        ASSERT_TRUE(bNextMade);
        if (s_bFreedAtOnce)
        {
            EXPECT_EQ(nReleaserFrees, s_nSamples * sForm.nBlocks);
            EXPECT_EQ(g_aFrees[1].load(), sForm.nBlocks);
        }
        else
        {
            EXPECT_EQ(nReleaserFrees, s_nSamples * sForm.nCounterBlocks);
            EXPECT_EQ(g_aFrees[1].load(), s_nSamples * (sForm.nBlocks - sForm.nCounterBlocks) + sForm.nNextNewBlocks);
        }
    }
}

// The next sample that the making thread makes takes the block of one
// released elsewhere: the same place, not a new allocation (under
// AddressSanitizer every block is new).
TEST(SampleReleaseThread, TheNextSampleOfTheMakingThreadTakesABlockReleasedElsewhere)
{
    release_one_elsewhere();
    std::vector<object_ptr<cSample>> vecSamples;
    std::vector<const cSample*> vecPlaces;
    for (int n = 0; n < s_nSamples; ++n)
    {
        vecSamples.push_back(make_object_ptr<cSample>());
        ASSERT_TRUE(vecSamples.back());
        vecPlaces.push_back(vecSamples.back().Get());
    }
    std::thread oReleaser([&vecSamples] { vecSamples.clear(); });
    oReleaser.join();
    std::vector<object_ptr<cSample>> vecNext;
    int nTaken = 0;
    for (int n = 0; n < s_nSamples; ++n)
    {
        vecNext.push_back(make_object_ptr<cSample>());
        ASSERT_TRUE(vecNext.back());
        ASSERT_EQ(vecNext.back()->Set(n, g_vecBytes.data(), g_vecBytes.size(), 0), ERR_NOERROR);
        if (std::find(vecPlaces.begin(), vecPlaces.end(), vecNext.back().Get()) != vecPlaces.end())
        {
            ++nTaken;
        }
    }
    if (!s_bFreedAtOnce)
    {
        EXPECT_EQ(nTaken, s_nSamples);
    }
    // Each holds its own bytes.
    for (int n = 0; n < s_nSamples; ++n)
    {
        vexo::dava::ant::object_ptr_shared_locked<const vexo::streaming::ant::ISampleBuffer> pBuffer;
        ASSERT_EQ(vecNext[static_cast<std::size_t>(n)]->Lock(pBuffer), ERR_NOERROR);
        EXPECT_EQ(vecNext[static_cast<std::size_t>(n)]->GetTime(), n);
        EXPECT_EQ(pBuffer->GetSize(), g_vecBytes.size());
    }
}

// What a making thread keeps of the blocks released elsewhere is bounded
// (1 MiB; each block holds a sample object and its data room): of many
// more, it frees the rest when it takes them.
TEST(SampleReleaseThread, AMakingThreadKeepsABoundedShareOfTheBlocksReleasedElsewhere)
{
    const int nKeptAtMost = static_cast<int>((1u << 20) / (sizeof(cSample) + cSample::DataRoom()));
    const int nMany = 4 * nKeptAtMost;
    release_one_elsewhere();
    int nFrees = -1;
    std::thread oMaker(
        [&]
        {
            std::vector<object_ptr<cSample>> vecSamples;
            for (int n = 0; n < nMany; ++n)
            {
                vecSamples.push_back(make_object_ptr<cSample>());
            }
            std::thread oReleaser([&vecSamples] { vecSamples.clear(); });
            oReleaser.join();
            g_aFrees[1] = 0;
            t_nThread = 1;
            g_bWatching.store(true, std::memory_order_release);
            object_ptr<cSample> pNext = make_object_ptr<cSample>();
            g_bWatching.store(false, std::memory_order_release);
            t_nThread = 0;
            nFrees = g_aFrees[1].load();
            EXPECT_TRUE(pNext);
        });
    oMaker.join();
    if (s_bFreedAtOnce)
    {
        EXPECT_EQ(nFrees, 0);
    }
    else
    {
        EXPECT_GE(nFrees, nMany - nKeptAtMost);
        EXPECT_LT(nFrees, nMany);
    }
}

// Samples released on one thread while another makes new ones, by each way
// of making them: the list of waiting blocks is pushed and taken at once (the
// sanitizers watch it).
TEST(SampleReleaseThread, MakingAndReleasingConcurrentlyFreesEveryBlock)
{
    constexpr int s_nConcurrent = 20000;
    const std::pair<const char*, std::function<object_ptr<ISample>()>> aForms[] = {
        {"alloc_sample",
         []
         {
             object_ptr<ISample> pSample;
             EXPECT_EQ(vexo::streaming::ant::alloc_sample(pSample), ERR_NOERROR);
             return pSample;
         }},
        {"make_object_ptr", [] { return object_ptr<ISample>(make_object_ptr<cSample>()); }},
    };
    for (const auto& oForm : aForms)
    {
        SCOPED_TRACE(oForm.first);
        std::vector<object_ptr<ISample>> vecMade(s_nConcurrent);
        std::atomic<int> nMade{0};
        std::thread oReleaser(
            [&]
            {
                for (int n = 0; n < s_nConcurrent; ++n)
                {
                    while (nMade.load(std::memory_order_acquire) <= n)
                    {
                        std::this_thread::yield();
                    }
                    vecMade[static_cast<std::size_t>(n)].Reset();
                }
            });
        for (int n = 0; n < s_nConcurrent; ++n)
        {
            object_ptr<ISample>& pSample = vecMade[static_cast<std::size_t>(n)];
            pSample = oForm.second();
            // A sample that could not be made is released all the same.
            if (pSample)
            {
                EXPECT_EQ(pSample->Set(n, g_vecBytes.data(), g_vecBytes.size(), 0), ERR_NOERROR);
            }
            nMade.store(n + 1, std::memory_order_release);
        }
        oReleaser.join();
        EXPECT_TRUE(std::all_of(vecMade.begin(), vecMade.end(), [](const object_ptr<ISample>& p) { return !p; }));
    }
    // What the releaser left goes with the next sample made here.
    EXPECT_TRUE(make_object_ptr<cSample>());
}

// A sample refilled over and over whose copies share the buffer in its
// block and are released on another thread: each refill takes that buffer
// again once the copy that held it is gone, a buffer of the factory while
// it is still held, and no copy ever sees bytes but its own.
TEST(SampleReleaseThread, TheBufferInTheBlockIsTakenAgainOnceACopyReleasedElsewhereLetItGo)
{
    constexpr int s_nRefills = 5000;
    const object_ptr<ISample> pSample(make_object_ptr<cSample>());
    ASSERT_TRUE(pSample);
    std::vector<object_ptr<ISample>> vecCopies(s_nRefills);
    std::atomic<int> nMade{0};
    std::atomic<int> nWrong{0};
    std::thread oReleaser(
        [&]
        {
            for (int n = 0; n < s_nRefills; ++n)
            {
                while (nMade.load(std::memory_order_acquire) <= n)
                {
                    std::this_thread::yield();
                }
                object_ptr<ISample>& pCopy = vecCopies[static_cast<std::size_t>(n)];
                vexo::dava::ant::object_ptr_shared_locked<const vexo::streaming::ant::ISampleBuffer> pBuffer;
                if (!pCopy || pCopy->Lock(pBuffer).IsFailed() || pBuffer->GetSize() != g_vecBytes.size() ||
                    *static_cast<const tUInt8*>(pBuffer->GetPtr()) != static_cast<tUInt8>(n))
                {
                    nWrong.fetch_add(1, std::memory_order_relaxed);
                }
                pBuffer.Reset();
                pCopy.Reset();
            }
        });
    std::vector<tUInt8> vecBytes = g_vecBytes;
    int nFailed = 0;
    for (int n = 0; n < s_nRefills; ++n)
    {
        vecBytes[0] = static_cast<tUInt8>(n);
        object_ptr<ISample> pCopy(make_object_ptr<cSample>());
        // A failure leaves the copy out; the releaser counts it.
        if (pSample->Reset().IsOk() &&
            pSample->Set(n, vecBytes.data(), vecBytes.size(), ISample::SF_AllowBufferSharing).IsOk() && pCopy &&
            pCopy->Set(*pSample).IsOk())
        {
            vecCopies[static_cast<std::size_t>(n)] = pCopy;
        }
        else
        {
            ++nFailed;
        }
        nMade.store(n + 1, std::memory_order_release);
    }
    oReleaser.join();
    EXPECT_EQ(nFailed, 0);
    EXPECT_EQ(nWrong.load(), 0);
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

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return std::malloc(nSize == 0 ? 1 : nSize);
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    return std::malloc(nSize == 0 ? 1 : nSize);
}

void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    ::operator delete(pMemory);
}

void operator delete[](void* pMemory, const std::nothrow_t&) noexcept
{
    ::operator delete(pMemory);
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
