// The manager that records blocks in memory: the one each module makes for
// itself, and the one a test makes to catch what a piece of code records.
//
// Each thread records into its own buffer under its own lock, so threads do
// not wait for one another; the manager's lock is taken only when a thread
// first meets the manager and when descriptions are registered or blocks read.
#ifndef VEXO_PROFILER_RECORDING_PROFILE_MANAGER_H
#define VEXO_PROFILER_RECORDING_PROFILE_MANAGER_H

#include <vexo_profiler/profile_manager.h>
#include <vexo_profiler/profiler.h>

#include <memory>
#include <vector>

namespace profiler
{

class RecordingProfileManager : public ProfileManager
{
public:
    /// Starts with recording off and no listener.
    RecordingProfileManager();
    /// When it is this module's instance, the module returns to its own
    /// manager; other modules must have dropped it before.
    ~RecordingProfileManager() override;

    RecordingProfileManager(const RecordingProfileManager&) = delete;
    RecordingProfileManager& operator=(const RecordingProfileManager&) = delete;

    void setEnabled(bool enable) noexcept override;
    bool isEnabled() const noexcept override;
    const std::atomic<bool>& enabledFlag() const noexcept override;

    void startListen(uint16_t port) noexcept override;
    void stopListen() noexcept override;
    bool isListening() const noexcept override;
    uint16_t listenPort() const noexcept override;

    void registerThread(const char* name) noexcept override;
    void registerDescription(const char* name, Colour colour) noexcept override;

    bool beginBlock(const char* name, Colour colour) noexcept override;
    void endBlock() noexcept override;

    void visitBlocks(BlockVisitor& visitor) const override;
    uint32_t dumpBlocksToFile(const char* file) const noexcept override;

    /// Same as profiler::getBlocks(*this).
    std::vector<BlockRecord> getBlocks() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace profiler

#endif // VEXO_PROFILER_RECORDING_PROFILE_MANAGER_H
