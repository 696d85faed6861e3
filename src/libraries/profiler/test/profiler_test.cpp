/*
 * Drives the profiler's block calls and checks what getBlocks() of a recording manager gives back.
 * The recording tests switch profiling on, open blocks through scoped objects, the macro, a handle
 * or the free functions, and compare the result by means of expectBlocks and expectEncloses.
 * Expected lists follow the order of opening, so an outer block stands before the blocks inside
 * it. The enabled flag and the current manager instance are shared state: the order of setEnabled,
 * setProfileManagerInstance and the block calls decides what is recorded and where.
 */
#include "profiler_fixture.h"

#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{

using profiler::BlockRecord;

constexpr profiler::Colour kGreen = 0xff4caf50;
constexpr profiler::Colour kRed = 0xffb71c1c;

struct ExpectedBlock
{
    const char* name;
    profiler::Colour colour;
    uint32_t depth;
};

// Compares position by position, so both the order and the nesting depth count. Times vary from
// run to run and are checked just for begin not being after end.
void expectBlocks(const std::vector<BlockRecord>& blocks,
                  const std::vector<ExpectedBlock>& expected)
{
    // A failed ASSERT leaves this helper and not the calling test. Callers that index into the
    // blocks afterwards therefore assert the size once more.
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("block " + std::to_string(i));
        EXPECT_EQ(blocks[i].name, expected[i].name);
        EXPECT_EQ(blocks[i].colour, expected[i].colour);
        EXPECT_EQ(blocks[i].depth, expected[i].depth);
        EXPECT_LE(blocks[i].begin, blocks[i].end);
    }
}

// a encloses b in time.
void expectEncloses(const BlockRecord& a, const BlockRecord& b)
{
    // Equal times pass, since two neighbouring calls may read the same clock value.
    EXPECT_LE(a.begin, b.begin);
    EXPECT_GE(a.end, b.end);
}

using ProfilerDisabled = ProfilerFixture;

TEST_F(ProfilerDisabled, NoWayOfOpeningABlockRecords)
{
    // Registered while profiling is off: a description can be made at any time and is no block
    // itself.
    const profiler::BlockDescription description =
        profiler::registerDescription("described", kGreen);
    struct Case
    {
        const char* what;
        std::function<void()> record;
    };
    // One entry for each way of opening a block. The lambdas run later, in the loop below, and
    // those with [&] use the description above, which outlives them.
    const Case cases[] = {
        {"scoped with name and colour",
         []
         {
             profiler::ScopedBlock block("scoped", kGreen);
             EXPECT_FALSE(block.isOpen());
         }},
        {"scoped with description",
         [&]
         {
             profiler::ScopedBlock block(description, "dynamic");
             EXPECT_FALSE(block.isOpen());
         }},
        {"macro", [] { VEXO_PROFILER_BLOCK("macro", kRed); }},
        {"non-scoped",
         [&]
         {
             profiler::NonscopedBlock block;
             EXPECT_FALSE(block.begin(description));
             EXPECT_FALSE(block.isOpen());
             // Ending a handle whose begin was refused must leave no record either.
             block.end();
         }},
        {"free functions",
         [&]
         {
             EXPECT_FALSE(profiler::beginBlock("free", kGreen));
             EXPECT_FALSE(profiler::beginBlock(description));
         }},
    };
    EXPECT_FALSE(profiler::isEnabled());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.record();
        // Checked after each case, so that the trace names the call that recorded something.
        EXPECT_TRUE(m_oManager.getBlocks().empty());
    }
}

using ProfilerEnabled = ProfilerFixture;

TEST_F(ProfilerEnabled, RecordsNamesColoursAndNesting)
{
    profiler::setEnabled(true);
    ASSERT_TRUE(m_oManager.isEnabled());
    ASSERT_TRUE(profiler::isEnabled());
    static const profiler::BlockDescription s_oRun = profiler::registerDescription("run", kGreen);
    {
        profiler::ScopedBlock outer("outer", kGreen);
        EXPECT_TRUE(outer.isOpen());
        {
            // On one line: the two must not clash.
            // clang-format off
            VEXO_PROFILER_BLOCK("inner", kRed); VEXO_PROFILER_BLOCK("innermost", kGreen);
            // clang-format on
        }
        // The description supplies the colour and the second argument replaces its name: the
        // record is "a.b::c" in kGreen. The inner scope has closed by now, so the depth is back to
        // 1.
        profiler::ScopedBlock second(s_oRun, "a.b::c");
        // "second" lives until the end of the scope, so this block lies inside it at depth 2 and
        // takes the name "run" from the description.
        profiler::ScopedBlock third(s_oRun);
    }
    // An unnamed temporary is destroyed at the end of the statement, so this block opens and
    // closes right here, at depth 0. The odd colour shows that the value comes back unchanged.
    profiler::ScopedBlock("after", 0x12345678);

    const std::vector<BlockRecord> blocks = m_oManager.getBlocks();
    expectBlocks(blocks, {{"outer", kGreen, 0},
                          {"inner", kRed, 1},
                          {"innermost", kGreen, 2},
                          {"a.b::c", kGreen, 1},
                          {"run", kGreen, 2},
                          {"after", 0x12345678, 0}});
    // Guards the fixed indexes below, because the ASSERT inside expectBlocks does not end this
    // test.
    ASSERT_EQ(blocks.size(), 6u);
    expectEncloses(blocks[0], blocks[1]);
    expectEncloses(blocks[1], blocks[2]);
    expectEncloses(blocks[0], blocks[3]);
    expectEncloses(blocks[3], blocks[4]);
    // Siblings follow one another: "inner" was closed before "a.b::c" opened, and "outer" before
    // "after".
    EXPECT_LE(blocks[1].end, blocks[3].begin);
    EXPECT_LE(blocks[0].end, blocks[5].begin);
    for (const BlockRecord& block : blocks)
    {
        // The record carries the kernel's thread id, which differs from the value of
        // pthread_self().
        EXPECT_EQ(block.threadId, static_cast<uint32_t>(::gettid()));
    }
}

TEST_F(ProfilerEnabled, FreeFunctionsPairOnTheCallingThread)
{
    profiler::setEnabled(true);
    const profiler::BlockDescription description = profiler::registerDescription("described", kRed);
    // Three begins without an end between them nest, which gives the depths 0, 1 and 2. Each begin
    // that returned true needs its own endBlock() on this thread.
    EXPECT_TRUE(profiler::beginBlock("first", kGreen));
    EXPECT_TRUE(profiler::beginBlock(description));
    EXPECT_TRUE(profiler::beginBlock(description, "renamed"));
    profiler::endBlock();
    profiler::endBlock();
    profiler::endBlock();
    // Nothing is open any more: ignored.
    profiler::endBlock();
    expectBlocks(m_oManager.getBlocks(),
                 {{"first", kGreen, 0}, {"described", kRed, 1}, {"renamed", kRed, 2}});
}

// The kernel timer's pattern: "timer" from one expiry to the next, a scoped
// "execution" inside.
TEST_F(ProfilerEnabled, NonscopedBlockSpansFromOneBeginToTheNext)
{
    profiler::setEnabled(true);
    static const profiler::BlockDescription s_oTimer =
        profiler::registerDescription("timer", kGreen);
    static const profiler::BlockDescription s_oExecution =
        profiler::registerDescription("execution", kRed);
    {
        profiler::NonscopedBlock timer;
        for (int expiry = 0; expiry < 3; ++expiry)
        {
            // From the second round on the handle is still open, and begin() closes the running
            // block before it opens the next. Without that the second "timer" would be at depth 1
            // and not 0.
            EXPECT_TRUE(timer.begin(s_oTimer));
            // Declared after begin(), so it lies inside the current "timer", and it closes at the
            // end of the round, before the next begin().
            profiler::ScopedBlock execution(s_oExecution);
        }
        EXPECT_TRUE(timer.isOpen());
        timer.end();
        EXPECT_FALSE(timer.isOpen());
        // A second end() has nothing to close and must not add a record.
        timer.end();
        // A handle left open closes when it goes.
        timer.begin(s_oTimer);
    }
    const std::vector<BlockRecord> blocks = m_oManager.getBlocks();
    // Three rounds give three pairs, and the begin after the loop adds a seventh block without an
    // "execution".
    expectBlocks(blocks, {{"timer", kGreen, 0},
                          {"execution", kRed, 1},
                          {"timer", kGreen, 0},
                          {"execution", kRed, 1},
                          {"timer", kGreen, 0},
                          {"execution", kRed, 1},
                          {"timer", kGreen, 0}});
    ASSERT_EQ(blocks.size(), 7u);
    // Steps over the pairs at 0, 2 and 4. With 7 blocks the last round reads index 6 as the
    // following "timer", which is still in range.
    for (size_t i = 0; i + 1 < blocks.size(); i += 2)
    {
        expectEncloses(blocks[i], blocks[i + 1]);
        EXPECT_LE(blocks[i].end, blocks[i + 2].begin);
    }
}

TEST_F(ProfilerEnabled, SwitchingInsideABlockKeepsThePairsMatched)
{
    profiler::setEnabled(true);
    {
        // Opened while on, this block stays open across both switches below.
        profiler::ScopedBlock outer("outer", kGreen);
        profiler::setEnabled(false);
        {
            // Opened while off: its end must not close "outer".
            profiler::ScopedBlock skipped("skipped", kRed);
            // Switched on again before "skipped" is destroyed, so its destructor runs with
            // profiling enabled although it opened nothing.
            profiler::setEnabled(true);
        }
        // Depth 1 shows that "outer" is still open. Had the end of "skipped" closed it, this block
        // would be at depth 0.
        profiler::ScopedBlock after("after", kRed);
        profiler::setEnabled(false);
    }
    // Opened while on, closed while off: still recorded.
    expectBlocks(m_oManager.getBlocks(), {{"outer", kGreen, 0}, {"after", kRed, 1}});
}

TEST_F(ProfilerEnabled, ThreadsRecordSeparatelyUnderTheirNames)
{
    profiler::setEnabled(true);
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    // Starts at the full count and is not raised by the threads themselves, otherwise the reading
    // loop could find 0 and stop before the first thread has begun.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // t is copied because the loop goes on changing it. running is shared by reference and
        // outlives the threads, which are joined below.
        threads.emplace_back(
            [t, &running]
            {
                const std::string name = "worker-" + std::to_string(t);
                profiler::registerThread(name.c_str());
                for (int round = 0; round < kRounds; ++round)
                {
                    // The name is a local of the thread, while the records are compared after the
                    // thread has ended, so a record must not depend on this string.
                    profiler::ScopedBlock outer(name.c_str(), kGreen);
                    profiler::ScopedBlock inner("inner", kRed);
                }
                // Comes after the last round, when both blocks of this thread are closed.
                --running;
            });
    }
    // Reading while the threads record sees whole blocks only.
    while (running.load() > 0)
    {
        for (const BlockRecord& block : m_oManager.getBlocks())
        {
            ASSERT_LE(block.begin, block.end);
        }
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    // Blocks of different threads may be mixed in the result. Grouping them by id keeps the order
    // within a thread, and the checks below rely on just that.
    std::map<uint32_t, std::vector<BlockRecord>> byThread;
    for (const BlockRecord& block : m_oManager.getBlocks())
    {
        byThread[block.threadId].push_back(block);
    }
    ASSERT_EQ(byThread.size(), static_cast<size_t>(kThreads));
    std::map<std::string, int> seenNames;
    for (const auto& entry : byThread)
    {
        const std::vector<BlockRecord>& blocks = entry.second;
        // Two blocks a round: 2 * 50 = 100 for each thread.
        ASSERT_EQ(blocks.size(), static_cast<size_t>(2 * kRounds));
        const std::string& threadName = blocks.front().threadName;
        ++seenNames[threadName];
        // Even indexes hold the outer block and odd ones the inner block of the same round. Index
        // 98 is round 49, the last.
        for (size_t i = 0; i < blocks.size(); i += 2)
        {
            SCOPED_TRACE(threadName + " round " + std::to_string(i / 2));
            EXPECT_EQ(blocks[i].threadName, threadName);
            EXPECT_EQ(blocks[i].name, threadName);
            EXPECT_EQ(blocks[i].depth, 0u);
            EXPECT_EQ(blocks[i + 1].name, "inner");
            EXPECT_EQ(blocks[i + 1].depth, 1u);
            expectEncloses(blocks[i], blocks[i + 1]);
        }
    }
    for (int t = 0; t < kThreads; ++t)
    {
        // A name that was not seen is created with the count 0 here and fails the check. A count
        // of 2 would mean that two threads share a name.
        EXPECT_EQ(seenNames["worker-" + std::to_string(t)], 1);
    }
}

TEST_F(ProfilerEnabled, AThreadNameAppliesToAllBlocksOfTheThread)
{
    profiler::setEnabled(true);
    // Recorded before the thread has been given its name, yet it is expected to show "main" below.
    profiler::ScopedBlock("before", kGreen);
    profiler::registerThread("main");
    profiler::ScopedBlock("after", kGreen);
    for (const BlockRecord& block : m_oManager.getBlocks())
    {
        EXPECT_EQ(block.threadName, "main") << block.name;
    }
    // Null takes the name away again, also for blocks recorded earlier.
    profiler::registerThread(nullptr);
    EXPECT_EQ(m_oManager.getBlocks().front().threadName, "");
}

using ProfilerInstance = ProfilerFixture;

TEST_F(ProfilerInstance, ASecondManagerReceivesTheBlocks)
{
    profiler::RecordingProfileManager second;
    // Both managers are enabled on their own objects, so a block missing from one of them is due
    // to the choice of instance and not to its flag.
    m_oManager.setEnabled(true);
    second.setEnabled(true);
    EXPECT_EQ(profiler::getProfileManagerInstance(), &m_oManager);

    profiler::ScopedBlock("first", kGreen);
    // Held by pointer so that the test can choose the moment it closes, which is after the
    // instance has changed.
    auto openedOnFirst = std::make_unique<profiler::ScopedBlock>("spans the change", kRed);
    profiler::setProfileManagerInstance(&second);
    EXPECT_EQ(profiler::getProfileManagerInstance(), &second);
    // Depth 0 is expected on the second manager although a block is still open on the first:
    // nesting does not carry over from one manager to the other.
    profiler::ScopedBlock("second", kGreen);
    // Closes on the manager it opened on.
    openedOnFirst.reset();

    expectBlocks(m_oManager.getBlocks(), {{"first", kGreen, 0}, {"spans the change", kRed, 0}});
    expectBlocks(second.getBlocks(), {{"second", kGreen, 0}});

    // The check follows the instance's flag.
    second.setEnabled(false);
    EXPECT_FALSE(profiler::isEnabled());
    profiler::ScopedBlock("off", kGreen);
    EXPECT_EQ(second.getBlocks().size(), 1u);
    profiler::setProfileManagerInstance(&m_oManager);
    // The first manager kept its own flag while it was not the instance.
    EXPECT_TRUE(profiler::isEnabled());
}

TEST_F(ProfilerInstance, NullReturnsToTheModulesOwnManager)
{
    profiler::setProfileManagerInstance(nullptr);
    profiler::ProfileManager* own = profiler::getProfileManagerInstance();
    ASSERT_NE(own, nullptr);
    // The own manager is a separate object, not the one the fixture installed.
    EXPECT_NE(own, &m_oManager);
    profiler::setProfileManagerInstance(&m_oManager);
    EXPECT_EQ(profiler::getProfileManagerInstance(), &m_oManager);
    profiler::setProfileManagerInstance(nullptr);
    // Null leads back to the same own manager as before, not to a new one.
    EXPECT_EQ(profiler::getProfileManagerInstance(), own);
}

TEST_F(ProfilerInstance, ADestroyedManagerIsNoLongerTheInstance)
{
    profiler::setProfileManagerInstance(nullptr);
    profiler::ProfileManager* own = profiler::getProfileManagerInstance();
    {
        // Destroyed while it is still the instance. No call resets the instance, so the end of its
        // lifetime has to do it.
        profiler::RecordingProfileManager shortLived;
        shortLived.setEnabled(true);
        profiler::setProfileManagerInstance(&shortLived);
        EXPECT_TRUE(profiler::isEnabled());
    }
    EXPECT_EQ(profiler::getProfileManagerInstance(), own);
    // Compared with the manager's own flag and not with a fixed value, since this test does not
    // set that flag.
    EXPECT_EQ(profiler::isEnabled(), own->isEnabled());
    // Goes through the instance once more after the destruction. A pointer left on the dead
    // manager would be used here.
    profiler::ScopedBlock("no crash", kGreen);
}

TEST_F(ProfilerInstance, ListeningIsRemembered)
{
    EXPECT_FALSE(profiler::isListening());
    EXPECT_EQ(m_oManager.listenPort(), 0u);
    // The free function acts on the current instance, so the state and the port show up in
    // m_oManager. Port 0 stands for not listening.
    profiler::startListen(28077);
    EXPECT_TRUE(profiler::isListening());
    EXPECT_TRUE(m_oManager.isListening());
    EXPECT_EQ(m_oManager.listenPort(), 28077u);
    profiler::stopListen();
    EXPECT_FALSE(m_oManager.isListening());
    EXPECT_EQ(m_oManager.listenPort(), 0u);
}

// Counts registrations and hands them on to the base class, so that blocks are still recorded with
// their name and colour.
class CountingManager : public profiler::RecordingProfileManager
{
public:
    void registerDescription(const char* name, profiler::Colour colour) noexcept override
    {
        ++m_nRegistered;
        RecordingProfileManager::registerDescription(name, colour);
    }
    int m_nRegistered = 0;
};

// Keeps the macro at a single place in the code, so that repeated calls pass the same
// registration.
void runCountedBlock()
{
    VEXO_PROFILER_BLOCK("counted", kGreen);
}

TEST(ProfilerDescription, IsRegisteredOnceAtTheFirstPass)
{
    // Once per process: a repeated run of the test sees it done already.
    static bool s_bFirstPass = true;
    const int expected = s_bFirstPass ? 1 : 0;
    s_bFirstPass = false;
    CountingManager manager;
    profiler::setProfileManagerInstance(&manager);
    // Profiling is still off: the description is registered on this pass, but no block is
    // recorded. That is why three calls leave two blocks below.
    runCountedBlock();
    EXPECT_EQ(manager.m_nRegistered, expected);
    manager.setEnabled(true);
    runCountedBlock();
    runCountedBlock();
    EXPECT_EQ(manager.m_nRegistered, expected);
    expectBlocks(manager.getBlocks(), {{"counted", kGreen, 0}, {"counted", kGreen, 0}});
    // No fixture restores the instance here, so the test does it itself before the local manager
    // goes out of scope.
    profiler::setProfileManagerInstance(nullptr);
}

} // namespace
