// Block handles that pair opening and closing. Both close on the manager
// they opened on, also when the module's instance was replaced meanwhile.
// Blocks of a thread close in the reverse order they opened.
#ifndef VEXO_PROFILER_BLOCK_H
#define VEXO_PROFILER_BLOCK_H

#include <vexo_profiler/profile_manager.h>
#include <vexo_profiler/profiler.h>

namespace profiler
{

/// A block from construction to destruction, recorded when recording was on
/// at construction.
class ScopedBlock
{
public:
    ScopedBlock(const char* name, Colour colour) noexcept
        : _manager(isEnabled() ? detail::openBlock(name, colour) : nullptr)
    {
    }

    explicit ScopedBlock(const BlockDescription& description, const char* name = nullptr) noexcept
        : _manager(isEnabled() ? detail::openBlock(name != nullptr ? name : description.name,
                                                   description.colour)
                               : nullptr)
    {
    }

    ~ScopedBlock()
    {
        if (_manager != nullptr)
        {
            _manager->endBlock();
        }
    }

    ScopedBlock(const ScopedBlock&) = delete;
    ScopedBlock& operator=(const ScopedBlock&) = delete;

    bool isOpen() const noexcept { return _manager != nullptr; }

private:
    ProfileManager* _manager;
};

/// A block opened and closed explicitly, for spans that do not follow a
/// scope (one timer expiry to the next). Opening an open handle closes its
/// block first; destruction closes it too. Open and close on one thread.
class NonscopedBlock
{
public:
    NonscopedBlock() noexcept = default;
    ~NonscopedBlock() { end(); }

    NonscopedBlock(const NonscopedBlock&) = delete;
    NonscopedBlock& operator=(const NonscopedBlock&) = delete;

    /// True when a block was opened (recording is on).
    bool begin(const BlockDescription& description, const char* name = nullptr) noexcept
    {
        end();
        if (isEnabled())
        {
            _manager =
                detail::openBlock(name != nullptr ? name : description.name, description.colour);
        }
        return _manager != nullptr;
    }

    void end() noexcept
    {
        if (_manager != nullptr)
        {
            _manager->endBlock();
            _manager = nullptr;
        }
    }

    bool isOpen() const noexcept { return _manager != nullptr; }

private:
    ProfileManager* _manager = nullptr;
};

} // namespace profiler

#define VEXO_PROFILER_CONCAT_INNER(a, b) a##b
#define VEXO_PROFILER_CONCAT(a, b) VEXO_PROFILER_CONCAT_INNER(a, b)
#define VEXO_PROFILER_BLOCK_WITH_ID(name, colour, id)                                              \
    static const ::profiler::BlockDescription VEXO_PROFILER_CONCAT(vexoProfilerDescription, id) =  \
        ::profiler::registerDescription("" name "", (colour));                                     \
    ::profiler::ScopedBlock VEXO_PROFILER_CONCAT(vexoProfilerBlock, id)(                           \
        VEXO_PROFILER_CONCAT(vexoProfilerDescription, id))

/// A scoped block named @p name (a string literal) with colour @p colour
/// (0xAARRGGBB) to the end of the enclosing scope; its description is
/// registered at the first pass.
#define VEXO_PROFILER_BLOCK(name, colour) VEXO_PROFILER_BLOCK_WITH_ID(name, colour, __COUNTER__)

#endif // VEXO_PROFILER_BLOCK_H
