// The profiling calls of one module. They go to the module's manager
// instance: its own RecordingProfileManager until a host installs another
// one with setProfileManagerInstance (what a plug-in's
// vexoEasySetProfilerInstance does).
//
// While recording is off, a block costs two relaxed loads (the module's flag
// address, then the flag; VEXO_PROFILER_BLOCK adds the guard check of its
// description's static): no call, no lock, no allocation.
//
// Dump format (text, UTF-8 as given, one record per line, fields separated
// by one tab, in this order):
//     vexo_profiler_dump<TAB>1
//     description<TAB><colour><TAB><name>                      (each description)
//     thread<TAB><thread id><TAB><name>                         (each thread)
//     block<TAB><thread id><TAB><depth><TAB><begin><TAB><end><TAB><colour><TAB><name>
// Colours are 8 lower-case hexadecimal digits (AARRGGBB), thread ids, depths
// and times (steady clock, nanoseconds) decimal. In names a backslash is
// written as \\, a tab as \t, a line feed as \n and a carriage return as \r.
// Only closed blocks are written, per thread in the order they were opened.
#ifndef VEXO_PROFILER_PROFILER_H
#define VEXO_PROFILER_PROFILER_H

#include <vexo_profiler/profile_manager.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace profiler
{

/// A block kind, registered once per module with registerDescription and
/// kept in a guarded static. @c name must outlive the description (a
/// literal).
struct BlockDescription
{
    const char* name;
    Colour colour;
};

/// A copy of one recorded block (see BlockView).
struct BlockRecord
{
    std::string name;
    Colour colour;
    uint32_t threadId;
    std::string threadName;
    uint64_t begin;
    uint64_t end;
    uint32_t depth;
};

namespace detail
{

// The address of the enabled flag of the module's manager. Hidden, so that
// each module keeps its own.
extern __attribute__((visibility("hidden"))) std::atomic<const std::atomic<bool>*> g_enabledFlag;

/// Opens a block in the module's manager; that manager, or null when none
/// was opened.
ProfileManager* openBlock(const char* name, Colour colour) noexcept;

} // namespace detail

/// The module's manager; the module's own RecordingProfileManager, made at
/// the first call, unless another one was installed.
ProfileManager* getProfileManagerInstance();
/// Makes @p instance the module's manager; null returns to the module's own.
/// @p instance must outlive its use by this module.
void setProfileManagerInstance(ProfileManager* instance);

void setEnabled(bool enable);

inline bool isEnabled() noexcept
{
    // The flag is read on its own; what a block records is ordered by the
    // manager, not by this check.
    // Acquire: the flag may belong to a manager another thread just made.
    return detail::g_enabledFlag.load(std::memory_order_acquire)->load(std::memory_order_relaxed);
}

void startListen(uint16_t port);
void stopListen();
bool isListening();

/// The module manager's blocks into @p file (format above); the number of
/// blocks written, 0 when the file could not be written (a null or empty name
/// among the causes).
uint32_t dumpBlocksToFile(const char* file);

/// Names the calling thread in the module's manager (whether recording or
/// not).
void registerThread(const char* name);

/// Tells the module's manager about a block kind and returns it. Call it once
/// per block kind, as the initialiser of a static:
///     static const profiler::BlockDescription s_oRun =
///         profiler::registerDescription("run", 0xff4caf50);
BlockDescription registerDescription(const char* name, Colour colour);

/// Opens a block while recording is on; true when one was opened, which a
/// matching endBlock on the same thread must close. ScopedBlock and
/// NonscopedBlock (block.h) do the pairing.
bool beginBlock(const char* name, Colour colour);
/// The same with the description's colour, named @p name or, when null,
/// after the description.
bool beginBlock(const BlockDescription& description, const char* name = nullptr);
/// Closes the calling thread's innermost open block in the module's manager.
void endBlock();

/// A copy of the closed blocks of @p manager, in the order of visitBlocks.
std::vector<BlockRecord> getBlocks(const ProfileManager& manager);

} // namespace profiler

#endif // VEXO_PROFILER_PROFILER_H
