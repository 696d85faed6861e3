// Starts a number of threads that begin their work at the same moment.
#ifndef DDL_TEST_RUN_TOGETHER_H
#define DDL_TEST_RUN_TOGETHER_H

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace ddl_test
{

/// Runs body(index) on count threads released together; returns when all
/// have finished.
template <typename Body>
void runTogether(size_t count, Body body)
{
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    std::vector<std::thread> threads;
    for (size_t index = 0; index < count; ++index)
    {
        threads.emplace_back(
            [&, index]
            {
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    released.wait(lock, [&] { return go; });
                }
                body(index);
            });
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    released.notify_all();
    for (std::thread& thread : threads)
    {
        thread.join();
    }
}

} // namespace ddl_test

#endif // DDL_TEST_RUN_TOGETHER_H
