// Starts the system's writeback of a file's new bytes while the file is still
// being written, so that the sync at its end finds little left to write. The
// start is made on a thread of the starter's own (started with the first
// range due), as it can wait for a busy disk; the writing thread only hands
// over where the written bytes end.
//
// Only bytes beyond those started before are started: bytes written again
// (a ring that overwrites its oldest items) are left to the system. A
// failing start ends the starting: it only brings forward what the system
// does anyway, and a sync still reports the disk's errors.
#ifndef UTILS5EXT_WRITEBACK_STARTER_H
#define UTILS5EXT_WRITEBACK_STARTER_H

#include <utils5ext/file.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace utils5ext
{

class WritebackStarter
{
public:
    static constexpr uint64_t default_step = uint64_t(4) << 20;

    /// Starts the writeback of @p file, once at least @p step bytes of
    /// whole pages are due. Nothing runs until then.
    explicit WritebackStarter(const File& file, uint64_t step = default_step);
    /// Starts what was handed over and not yet started, then ends the
    /// thread.
    ~WritebackStarter();

    WritebackStarter(const WritebackStarter&) = delete;
    WritebackStarter& operator=(const WritebackStarter&) = delete;

    /// The file's bytes before @p end are written. Called by the writing
    /// thread only.
    void written(int64_t end)
    {
        if (end - _handed_end >= static_cast<int64_t>(_step) && !_stopped_starting)
        {
            handOver(end);
        }
    }

private:
    void handOver(int64_t end);
    void run();

    const File& _file;
    const uint64_t _step;
    /// Of the writing thread: the end of the pages handed over.
    int64_t _handed_end = 0;
    bool _stopped_starting = false;

    std::mutex _lock;
    std::condition_variable _wake;
    int _descriptor = -1;
    int64_t _started_end = 0;
    int64_t _wanted_end = 0;
    bool _failed = false;
    bool _quit = false;
    std::thread _thread;
};

} // namespace utils5ext

#endif // UTILS5EXT_WRITEBACK_STARTER_H
