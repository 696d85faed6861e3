#include <vexo_profiler/profiler.h>

#include <vexo_profiler/recording_profile_manager.h>

#include "module_instance.h"

#include <mutex>

namespace profiler
{
namespace detail
{
namespace
{

// What the flag address points to while the module has no manager yet, so
// that checking costs the same with and without one.
const std::atomic<bool> s_recordingOff{false};

struct ModuleInstance
{
    std::atomic<ProfileManager*> manager{nullptr};
    // The module's own manager once made.
    ProfileManager* own = nullptr;
    // Set when the module's own manager has been destroyed (module unload,
    // process exit): from then on there is no manager.
    bool ownManagerGone = false;
    // Serialises installing; readers only load the atomics.
    std::mutex mutex;
};

ModuleInstance& moduleInstance()
{
    static ModuleInstance s_instance;
    return s_instance;
}

// Caller holds the module mutex; null once the own manager is gone.
ProfileManager* ownManager(ModuleInstance& module)
{
    if (module.ownManagerGone)
    {
        return nullptr;
    }
    static RecordingProfileManager s_manager;
    module.own = &s_manager;
    return &s_manager;
}

// Caller holds the module mutex. The flag address goes first: a block that
// already sees the new flag but still the old manager records into the old
// one, which is alive by contract.
void install(ModuleInstance& module, ProfileManager* manager)
{
    g_enabledFlag.store(manager != nullptr ? &manager->enabledFlag() : &s_recordingOff,
                        std::memory_order_release);
    module.manager.store(manager, std::memory_order_release);
}

ProfileManager* instance() noexcept
{
    ModuleInstance& module = moduleInstance();
    ProfileManager* manager = module.manager.load(std::memory_order_acquire);
    if (manager != nullptr)
    {
        return manager;
    }
    std::lock_guard<std::mutex> lock(module.mutex);
    manager = module.manager.load(std::memory_order_relaxed);
    if (manager == nullptr)
    {
        manager = ownManager(module);
        install(module, manager);
    }
    return manager;
}

} // namespace

std::atomic<const std::atomic<bool>*> g_enabledFlag{&s_recordingOff};

ProfileManager* openBlock(const char* name, Colour colour) noexcept
{
    ProfileManager* manager = instance();
    if (manager != nullptr && manager->beginBlock(name, colour))
    {
        return manager;
    }
    return nullptr;
}

void forgetManager(const ProfileManager* manager) noexcept
{
    ModuleInstance& module = moduleInstance();
    std::lock_guard<std::mutex> lock(module.mutex);
    if (manager == module.own)
    {
        module.ownManagerGone = true;
    }
    if (module.manager.load(std::memory_order_relaxed) == manager)
    {
        install(module, nullptr);
    }
}

} // namespace detail

ProfileManager* getProfileManagerInstance()
{
    return detail::instance();
}

void setProfileManagerInstance(ProfileManager* instance)
{
    detail::ModuleInstance& module = detail::moduleInstance();
    std::lock_guard<std::mutex> lock(module.mutex);
    if (instance == nullptr)
    {
        instance = detail::ownManager(module);
    }
    detail::install(module, instance);
}

void setEnabled(bool enable)
{
    if (ProfileManager* manager = detail::instance())
    {
        manager->setEnabled(enable);
    }
}

void startListen(uint16_t port)
{
    if (ProfileManager* manager = detail::instance())
    {
        manager->startListen(port);
    }
}

void stopListen()
{
    if (ProfileManager* manager = detail::instance())
    {
        manager->stopListen();
    }
}

bool isListening()
{
    ProfileManager* manager = detail::instance();
    return manager != nullptr && manager->isListening();
}

uint32_t dumpBlocksToFile(const char* file)
{
    ProfileManager* manager = detail::instance();
    return manager != nullptr ? manager->dumpBlocksToFile(file) : 0;
}

void registerThread(const char* name)
{
    if (ProfileManager* manager = detail::instance())
    {
        manager->registerThread(name);
    }
}

BlockDescription registerDescription(const char* name, Colour colour)
{
    if (name == nullptr)
    {
        name = "";
    }
    if (ProfileManager* manager = detail::instance())
    {
        manager->registerDescription(name, colour);
    }
    return BlockDescription{name, colour};
}

bool beginBlock(const char* name, Colour colour)
{
    return isEnabled() && detail::openBlock(name, colour) != nullptr;
}

bool beginBlock(const BlockDescription& description, const char* name)
{
    return isEnabled() && detail::openBlock(name != nullptr ? name : description.name,
                                            description.colour) != nullptr;
}

void endBlock()
{
    if (ProfileManager* manager = detail::instance())
    {
        manager->endBlock();
    }
}

std::vector<BlockRecord> getBlocks(const ProfileManager& manager)
{
    class Collector : public BlockVisitor
    {
    public:
        void onBlock(const BlockView& block) override
        {
            blocks.push_back(BlockRecord{block.name, block.colour, block.threadId, block.threadName,
                                         block.begin, block.end, block.depth});
        }
        std::vector<BlockRecord> blocks;
    };
    Collector collector;
    manager.visitBlocks(collector);
    return std::move(collector.blocks);
}

} // namespace profiler
