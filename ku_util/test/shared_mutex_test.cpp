/*
 * Checks a reader-writer mutex, first with try calls on one thread, where the answers are fixed,
 * and then with threads that wait for each other on atomic flags. The main rule under test is that
 * a waiting writer shuts out new readers and enters once the readers already inside have left. A
 * closing stress test mixes blocking and trying locks over plain counters. The tests share a
 * fixture that supplies a fresh mutex and a watchdog, so a lost wakeup ends the run.
 */
#include <ku_util/memory/shared_mutex.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace
{

using ku_util::concurrency::detail::shared_mutex;

// Turns a deadlock into a failed run instead of a hang. It only ever fires on
// a fault; no test waits for it.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit)
        : _thread([this, limit] {
              std::unique_lock<std::mutex> guard(_mutex);
              // With a predicate, wait_for returns false only if the limit has passed and _done is
              // still unset. An early wakeup, or a notification sent before the wait began, does
              // no harm.
              if (!_done_cond.wait_for(guard, limit, [this] { return _done; }))
              {
                  std::fprintf(stderr, "watchdog: shared_mutex test deadlocked\n");
                  // Ends the whole process, because a thread stuck in the mutex could never be
                  // joined.
                  std::abort();
              }
          })
    {
    }

    ~Watchdog()
    {
        {
            // Setting the flag under the mutex closes the gap between the waiting thread's test of
            // _done and its going to sleep; otherwise the notification could be lost and the join
            // would last until the limit.
            std::lock_guard<std::mutex> guard(_mutex);
            _done = true;
        }
        _done_cond.notify_one();
        _thread.join();
    }

private:
    std::mutex _mutex;
    std::condition_variable _done_cond;
    bool _done = false;
    // Must stay the last member. The thread starts while the members are being initialised and
    // uses the three above at once, so they have to exist first.
    std::thread _thread;
};

class SharedMutexTest : public ::testing::Test
{
protected:
    // Returns once a writer has announced itself: from then on no reader gets
    // in. A successful probe is given back at once.
    void waitForAnnouncedWriter()
    {
        // The caller must hold a shared lock, so that the writer stays waiting; a writer that
        // could enter and leave between two probes would be missed. The loop ends on a failed
        // probe, so nothing is held on return.
        while (_mutex.try_lock_shared())
        {
            _mutex.unlock_shared();
            std::this_thread::yield();
        }
    }

    // Declared before the mutex and therefore destroyed after it, so the time limit also covers
    // the mutex's own destruction.
    Watchdog _watchdog{std::chrono::seconds(60)};
    shared_mutex _mutex;
};

TEST_F(SharedMutexTest, ExclusiveLockShutsOutEveryone)
{
    EXPECT_TRUE(_mutex.try_lock());
    // Asks again from the thread that already owns the lock. std::mutex leaves that undefined;
    // this mutex has to answer false.
    EXPECT_FALSE(_mutex.try_lock());
    EXPECT_FALSE(_mutex.try_lock_shared());
    _mutex.unlock();

    EXPECT_TRUE(_mutex.try_lock_shared());
    EXPECT_TRUE(_mutex.try_lock_shared());
    EXPECT_FALSE(_mutex.try_lock());
    _mutex.unlock_shared();
    // One of the two readers is still inside, so a writer must be refused until the second
    // release.
    EXPECT_FALSE(_mutex.try_lock());
    _mutex.unlock_shared();

    _mutex.lock();
    EXPECT_FALSE(_mutex.try_lock_shared());
    _mutex.unlock();
    _mutex.lock_shared();
    _mutex.unlock_shared();
    EXPECT_TRUE(_mutex.try_lock());
    _mutex.unlock();
}

TEST_F(SharedMutexTest, UnlockSharedWithoutReadersChangesNothing)
{
    // With no reader inside there is nothing to count down. If the count wrapped around, the
    // try_lock that follows would be refused.
    _mutex.unlock_shared();
    EXPECT_TRUE(_mutex.try_lock());
    // The writer bit must survive a stray reader release.
    _mutex.unlock_shared();
    EXPECT_FALSE(_mutex.try_lock_shared());
    EXPECT_FALSE(_mutex.try_lock());
    _mutex.unlock();
    EXPECT_TRUE(_mutex.try_lock_shared());
    _mutex.unlock_shared();
}

TEST_F(SharedMutexTest, TwoThreadsHoldTheSharedLockAtOnce)
{
    std::atomic<int> holding{0};
    std::atomic<bool> release{false};
    auto reader = [&] {
        _mutex.lock_shared();
        ++holding;
        // Both must be inside together; were the lock exclusive, this would
        // never end and the watchdog would fire.
        while (holding.load() < 2 || !release.load())
        {
            std::this_thread::yield();
        }
        _mutex.unlock_shared();
    };
    std::thread first(reader);
    std::thread second(reader);
    while (holding.load() < 2)
    {
        std::this_thread::yield();
    }
    // Both readers are held inside by release until this probe is done, so the refusal does not
    // depend on timing.
    EXPECT_FALSE(_mutex.try_lock());
    release = true;
    first.join();
    second.join();
    EXPECT_TRUE(_mutex.try_lock());
    _mutex.unlock();
}

TEST_F(SharedMutexTest, AnnouncedWriterBlocksNewReaders)
{
    _mutex.lock_shared(); // the reader that is already inside

    std::atomic<bool> writer_inside{false};
    std::atomic<bool> late_reader_inside{false};
    std::atomic<bool> late_reader_before_writer{false};
    std::atomic<bool> release_writer{false};

    std::thread writer([&] {
        _mutex.lock();
        writer_inside = true;
        // Recorded while the writer still owns the lock, so it tells whether the late reader
        // slipped in ahead of it.
        late_reader_before_writer = late_reader_inside.load();
        while (!release_writer.load())
        {
            std::this_thread::yield();
        }
        _mutex.unlock();
    });
    waitForAnnouncedWriter();
    EXPECT_FALSE(_mutex.try_lock_shared());
    EXPECT_FALSE(writer_inside.load()); // still waits for the reader inside

    std::thread late_reader([&] {
        _mutex.lock_shared();
        late_reader_inside = true;
        _mutex.unlock_shared();
    });

    // The last reader inside leaves, which lets the announced writer in. The late reader has to
    // wait, whether or not it has reached its lock call yet.
    _mutex.unlock_shared();
    while (!writer_inside.load())
    {
        std::this_thread::yield();
    }
    // The writer keeps the lock until release_writer is set, so this holds however the threads are
    // scheduled. Setting the flag first would let the reader in and spoil the check.
    EXPECT_FALSE(late_reader_inside.load());
    release_writer = true;
    writer.join();
    late_reader.join();
    EXPECT_FALSE(late_reader_before_writer.load());
    EXPECT_TRUE(late_reader_inside.load());
}

TEST_F(SharedMutexTest, WriterEntersWhenTheLastReaderLeaves)
{
    _mutex.lock_shared();
    _mutex.lock_shared();

    std::atomic<bool> writer_inside{false};
    std::thread writer([&] {
        _mutex.lock();
        writer_inside = true;
        _mutex.unlock();
    });
    waitForAnnouncedWriter();

    _mutex.unlock_shared();
    EXPECT_FALSE(writer_inside.load()); // one reader is still inside
    EXPECT_FALSE(_mutex.try_lock());
    _mutex.unlock_shared();
    writer.join();
    EXPECT_TRUE(writer_inside.load());
    EXPECT_TRUE(_mutex.try_lock_shared());
    _mutex.unlock_shared();
}

TEST_F(SharedMutexTest, WaitingWritersTakeTurns)
{
    // Held by the test itself, so none of the three writers can finish before the unlock below.
    _mutex.lock();
    std::atomic<int> inside{0};
    std::atomic<int> finished{0};
    auto writer = [&] {
        _mutex.lock();
        // The increment gives 1 only if no other writer is inside at that moment.
        EXPECT_EQ(++inside, 1);
        --inside;
        ++finished;
        _mutex.unlock();
    };
    std::vector<std::thread> writers;
    for (int i = 0; i < 3; ++i)
    {
        writers.emplace_back(writer);
    }
    EXPECT_EQ(finished.load(), 0);
    // Lets in one writer; its own unlock must then let in the next. Should a handover be lost, a
    // join below would hang until the watchdog fires.
    _mutex.unlock();
    for (std::thread& thread : writers)
    {
        thread.join();
    }
    EXPECT_EQ(finished.load(), 3);
}

// Readers and writers hammer one pair of counters; the lock must keep the
// pair consistent and never let a writer in beside anybody else.
TEST_F(SharedMutexTest, ReadersAndWritersKeepDataConsistent)
{
    constexpr int readers = 4;
    constexpr int writers = 2;
    constexpr int rounds = 2000;

    // Plain variables on purpose of the check: only the mutex orders the accesses to them, so a
    // hole in the locking can show up as unequal values.
    long first = 0;
    long second = 0;
    std::atomic<int> readers_inside{0};
    std::atomic<int> writers_inside{0};
    std::atomic<int> violations{0};
    std::atomic<long> reads{0};

    auto write = [&](int id) {
        for (int round = 0; round < rounds; ++round)
        {
            // Alternate the blocking lock, a try_lock loop and the standard
            // lock adaptor.
            std::unique_lock<shared_mutex> guard(_mutex, std::defer_lock);
            // Shifting by id makes the writers differ: writer 0 tries in rounds 0, 3 and 6, writer
            // 1 in rounds 2, 5 and 8.
            if ((round + id) % 3 == 0)
            {
                while (!guard.try_lock())
                {
                    std::this_thread::yield();
                }
            }
            else
            {
                guard.lock();
            }
            if (++writers_inside != 1 || readers_inside.load() != 0)
            {
                ++violations;
            }
            ++first;
            ++second;
            // Lowered while guard still owns the lock, which is released at the end of the round.
            // Done later, the next thread inside could count a violation that never happened.
            --writers_inside;
        }
    };
    auto read = [&](int id) {
        for (int round = 0; round < rounds; ++round)
        {
            std::shared_lock<shared_mutex> guard(_mutex, std::defer_lock);
            if ((round + id) % 4 == 0)
            {
                // On a shared_lock this calls try_lock_shared of the mutex, so readers can pass it
                // together.
                while (!guard.try_lock())
                {
                    std::this_thread::yield();
                }
            }
            else
            {
                guard.lock();
            }
            ++readers_inside;
            if (writers_inside.load() != 0 || first != second)
            {
                ++violations;
            }
            ++reads;
            --readers_inside;
        }
    };

    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i)
    {
        threads.emplace_back(write, i);
    }
    for (int i = 0; i < readers; ++i)
    {
        threads.emplace_back(read, i);
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    EXPECT_EQ(violations.load(), 0);
    // Two writers with 2000 rounds make 4000; a lost update would leave less. The readers likewise
    // add up to 8000 reads.
    EXPECT_EQ(first, long{writers} * rounds);
    EXPECT_EQ(second, first);
    EXPECT_EQ(reads.load(), long{readers} * rounds);
    EXPECT_TRUE(_mutex.try_lock());
    _mutex.unlock();
}

} // namespace
