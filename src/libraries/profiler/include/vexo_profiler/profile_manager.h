// The manager behind the profiling calls. Every module (program or plug-in)
// links its own copy of this library and so has its own instance pointer; a
// host hands its manager to a plug-in, and the plug-in's copy then reaches it
// through these virtual operations only. Nothing here touches a manager's
// state inline, and no template type crosses the border.
#ifndef VEXO_PROFILER_PROFILE_MANAGER_H
#define VEXO_PROFILER_PROFILE_MANAGER_H

#include <atomic>
#include <cstdint>

namespace profiler
{

/// Block colour, 0xAARRGGBB.
using Colour = uint32_t;

/// One recorded, closed block as a manager shows it to a visitor. The strings
/// belong to the manager and live until the visitor returns.
struct BlockView
{
    const char* name;
    Colour colour;
    uint32_t threadId;
    const char* threadName;
    uint64_t begin; ///< steady clock, nanoseconds
    uint64_t end;   ///< steady clock, nanoseconds
    uint32_t depth; ///< 0 for a block that no other open block of its thread enclosed
};

class BlockVisitor
{
public:
    virtual ~BlockVisitor() = default;
    virtual void onBlock(const BlockView& block) = 0;
};

class ProfileManager
{
public:
    virtual ~ProfileManager() = default;

    /// Switches recording on or off. Blocks open when it is switched off still
    /// close normally.
    virtual void setEnabled(bool enable) noexcept = 0;
    virtual bool isEnabled() const noexcept = 0;
    /// The flag behind isEnabled; it lives as long as the manager. Modules
    /// keep its address so that the check of a block needs no call.
    virtual const std::atomic<bool>& enabledFlag() const noexcept = 0;

    /// Remembers that a listener was asked for on @p port. No socket is
    /// opened: there is no network capture.
    virtual void startListen(uint16_t port) noexcept = 0;
    virtual void stopListen() noexcept = 0;
    virtual bool isListening() const noexcept = 0;
    /// The port of the last startListen, 0 when not listening.
    virtual uint16_t listenPort() const noexcept = 0;

    /// Names the calling thread; a null name is taken as empty.
    virtual void registerThread(const char* name) noexcept = 0;
    /// Learns a block description (name and colour) for the dump. The name is
    /// copied; a description known already is not added again.
    virtual void registerDescription(const char* name, Colour colour) noexcept = 0;

    /// Opens a block on the calling thread, nested in the blocks the thread
    /// has open in this manager; the name is copied. Records whether enabled
    /// or not (the callers check). False when it could not record (out of
    /// memory); then no endBlock must follow.
    virtual bool beginBlock(const char* name, Colour colour) noexcept = 0;
    /// Closes the innermost open block of the calling thread; nothing when
    /// none is open.
    virtual void endBlock() noexcept = 0;

    /// Shows each closed block to @p visitor: threads in the order they first
    /// appeared, the blocks of a thread in the order they were opened. The
    /// visitor may record blocks itself.
    virtual void visitBlocks(BlockVisitor& visitor) const = 0;

    /// Writes the descriptions, threads and closed blocks to @p file in the
    /// dump format (see dumpBlocksToFile in profiler.h) and returns the
    /// number of blocks written; 0 when the file could not be written.
    virtual uint32_t dumpBlocksToFile(const char* file) const noexcept = 0;
};

} // namespace profiler

#endif // VEXO_PROFILER_PROFILE_MANAGER_H
