// The runtime's data and the operations behind cRuntime. Only the runtime's
// own sources include this header.
#ifndef VEXO_DAVA_SRC_RUNTIME_RUNTIME_PRIVATE_H
#define VEXO_DAVA_SRC_RUNTIME_RUNTIME_PRIVATE_H

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/runtime.h>
#include "class_readers.h"
#include "runlevel_changer_loop.h"
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/command_line.h>
#include <vexo_util/std/log.h>

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#define VEXO_RUNTIME_STRINGIFY_DETAIL(s_value) #s_value
#define VEXO_RUNTIME_STRINGIFY(s_value) VEXO_RUNTIME_STRINGIFY_DETAIL(s_value)

/// Logs through the module's logging hook with this file and line as source.
#define VEXO_RUNTIME_LOG(n_level, ...)                                                             \
    ::vexo::dava::ant::detail::runtime_log(                                                        \
        n_level, __FILE__ "(" VEXO_RUNTIME_STRINGIFY(__LINE__) ")", __VA_ARGS__)

/// A result with the code @p o_error, a printf-style description and this
/// position.
#define VEXO_RUNTIME_ERROR(o_error, ...)                                                           \
    ::vexo_util::cResult(o_error,                                                                  \
                         ::vexo::dava::ant::detail::runtime_format(__VA_ARGS__).GetPtr(),          \
                         __LINE__,                                                                 \
                         __FILE__,                                                                 \
                         __func__)

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

/// Size of the name fields of the registry records; one character goes to
/// the terminator.
constexpr tSize g_szNameField = 512;
constexpr tSize g_szNameLength = g_szNameField - 1;

/// Flags of class records.
constexpr tUInt32 g_ui32ClassToFront = 2;
constexpr tUInt32 g_ui32ClassFromPlugin = 4;
/// Flags of object records.
constexpr tUInt32 g_ui32ObjectRemoved = 1;
constexpr tUInt32 g_ui32ObjectRegisteredDuringRaise = 4;
/// Flags of plug-in records.
constexpr tUInt32 g_ui32PluginUnmanaged = 1;
constexpr tUInt32 g_ui32PluginUnloaded = 2;

/// The runtime's hook identifiers.
enum tRuntimeHookId : tInt32
{
    HOOK_Constructed = 0,
    HOOK_Started = 1,
    HOOK_Stopped = 2,
    HOOK_Destroyed = 3,
    HOOK_ObjectRegistered = 4,
    HOOK_ObjectUnregistered = 5,
    HOOK_ClassRegistered = 6,
    HOOK_ClassUnregistered = 7,
    HOOK_PluginRegistered = 8,
    HOOK_PluginUnregistering = 9,
    HOOK_PluginLoaded = 10,
    HOOK_ServiceInitializing = 12,
    HOOK_ServiceInitialized = 13,
    HOOK_ServiceShuttingDown = 14,
    HOOK_ServiceShutDown = 15,
    HOOK_RaiseBegins = 16,
    HOOK_LevelRaised = 17,
    HOOK_LowerBegins = 18,
    HOOK_LevelLowered = 19,
    HOOK_RaiseObjectsBegin = 20,
    HOOK_LowerObjectsDone = 21
};

/**
 * A result of this module with the code, texts and position of
 * @p i_oResult. Results made in a plug-in point into the plug-in's code;
 * a copy outlives the plug-in.
 */
class tRuntimeResult : public tResult
{
public:
    explicit tRuntimeResult(const tResult& i_oResult);

private:
    static tBool IsBareCode(const tResult& i_oResult);
};

template <typename... Args>
vexo_util::cString runtime_format(const tChar* i_strFormat, const Args&... i_oArgs)
{
    return vexo_util::cString::Format(i_strFormat, i_oArgs...);
}

inline vexo_util::cString runtime_format(const tChar* i_strText)
{
    return vexo_util::cString(i_strText);
}

template <typename... Args>
tVoid runtime_log(tUInt8 i_nLevel, const tChar* i_strSource, const tChar* i_strFormat,
                  const Args&... i_oArgs)
{
    vexo_util::log::add_entry(i_nLevel, runtime_format(i_strFormat, i_oArgs...).GetPtr(),
                              i_strSource);
}

/// Whether @p i_pRecord is an element of @p i_lstRecords; the pointer is
/// only compared, so it may be stale.
template <typename Record>
tBool is_in_list(const std::list<Record>& i_lstRecords, const Record* i_pRecord)
{
    for (const Record& sRecord : i_lstRecords)
    {
        if (&sRecord == i_pRecord)
        {
            return true;
        }
    }
    return false;
}

/// Erases the element @p i_pRecord where it still is in the list.
template <typename Record>
tVoid erase_from_list(std::list<Record>& io_lstRecords, const Record* i_pRecord)
{
    for (auto itRecord = io_lstRecords.begin(); itRecord != io_lstRecords.end(); ++itRecord)
    {
        if (&*itRecord == i_pRecord)
        {
            io_lstRecords.erase(itRecord);
            return;
        }
    }
}

/// Copies @p i_strName into a name field, cut to 511 characters.
tVoid copy_name(tChar (&o_strField)[g_szNameField], const tChar* i_strName);
/// Whether @p i_strName, cut as a name field cuts it, is the field's name.
tBool is_same_name(const tChar* i_strField, const tChar* i_strName);
tBool is_same_name_no_case(const tChar* i_strField, const tChar* i_strName);
/// The part of @p i_strName that a name field keeps.
std::string_view kept_name(const tChar* i_strName);

} // namespace detail

class detail::cRuntime::cRuntimePrivate
    : public vexo_util::d_ptr_impl<cRuntime, cRuntime::cRuntimePrivate>
{
public:
    struct tObjectInfo
    {
        tChar strName[detail::g_szNameField];
        object_ptr<IObject> pObject;
        tInt8 nRunLevel;
        tInt8 nLastRunLevel;
        tUInt32 ui32Flags;
        /// Unique per registration: a record's address can be reused.
        tUInt64 ui64Serial;
    };

    struct tClassInfo
    {
        tChar strCID[detail::g_szNameField];
        object_ptr<IClassInfo> pClassInfo;
        object_ptr<const IClassFactory> pClassFactory;
        tUInt32 ui32Flags;
        tInt8 nRunLevel;
    };

    struct tPluginInfo
    {
        tChar strName[detail::g_szNameField];
        tChar strUrl[detail::g_szNameField];
        object_ptr<IPluginInfo> pPluginInfo;
        tInt8 nRunLevel;
        tUInt32 ui32Flags;
    };

    typedef std::unique_lock<std::recursive_mutex> tLock;

    cRuntimePrivate();
    ~cRuntimePrivate() override;

    // Objects
    tResult RegisterObject(const iobject_ptr<IObject>& i_pObject,
                           const tChar* i_strName,
                           tInt8 i_nRunLevel,
                           tUInt32 i_ui32Flags);
    tResult UnregisterObject(const iobject_ptr<IObject>& i_pObject, const tChar* i_strName);
    tResult GetObjects(iobject_enum<IObject>& o_oObjects) const;
    tResult GetObject(iobject_ptr<IObject>& o_pObject, const tChar* i_strName) const;
    tResult GetObject(iobject_ptr<IObject>& o_pObject) const;
    tResult UnregisterAllObjects(tUInt32 i_ui32Flags);

    // Classes
    tResult RegisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory,
                                 tUInt32 i_ui32Flags);
    tResult UnregisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory);
    tResult GetClasses(iobject_enum<const IClassInfo>& o_oClasses) const;
    tResult GetClassFactories(iobject_enum<const IClassFactory>& o_oFactories) const;
    tResult CreateInstance(const tChar* i_strCID,
                           iobject_ptr<IObject>& o_pObject,
                           const tChar* i_strName) const;
    tResult RegisterClassImpl(const IClassInfo& i_oInfo,
                              const iobject_ptr<const IClassFactory>& i_pFactory,
                              tUInt32 i_ui32Flags);
    tResult UnregisterClassImpl(const tChar* i_strCID);
    tResult UnregisterAllClasses(tInt8 i_nRunLevel);

    // Plug-ins
    tResult RegisterPlugin(const tChar* i_strUrl,
                           tInt8 i_nRunLevel,
                           iobject_ptr<IPluginInfo>& o_pPluginInfo,
                           tUInt32 i_ui32Flags);
    tResult UnregisterPlugin(const iobject_ptr<IPluginInfo>& i_pPluginInfo, tUInt32 i_ui32Flags);
    tResult UnregisterAllPlugins(tInt8 i_nRunLevel, tUInt32 i_ui32Flags);
    tResult GetPlugins(iobject_enum<const IPluginInfo>& o_oPlugins) const;
    tResult LoadPluginImpl(const tChar* i_strUrl,
                           object_ptr<IPluginInfo>& o_pPluginInfo,
                           tUInt32 i_ui32Flags);
    tResult CallLoadModule(tVoid* i_pHandle, IPlugin*& o_pPlugin);
    tResult CallUnloadModule(tVoid* i_pHandle);
    tResult UnloadPluginImpl(const object_ptr<IPluginInfo>& i_pPluginInfo, tUInt32 i_ui32Flags);
    tVoid AddRuntimePlugin();

    // Hooks
    tResult RegisterHook(IRuntimeHook& i_oHook);
    tResult UnregisterHook(IRuntimeHook& i_oHook);
    tResult CallRuntimeHooks(tInt32 i_idHook,
                             tUInt32 i_ui32Param1,
                             tUInt32 i_ui32Param2,
                             const tVoid* i_pvData,
                             tInt32 i_nSize,
                             const iobject_ptr<IObject>& i_pObject) const;

    /// Teardown at destruction: objects, classes, plug-ins, hook 3.
    tVoid Shutdown();

    // Run levels
    tResult SetRunLevel(tInt8 i_nRunLevel, tBool i_bSynchronous);
    tResult ChangeRunLevel(tInt8 i_nRunLevel);
    tResult IncreaseRunLevelImpl(tInt8 i_nRunLevel);
    tResult DecreaseRunLevelImpl(tInt8 i_nRunLevel, tBool i_bFallback);
    tResult NotifyAllObjects(tInt32 i_nEvent,
                             tUInt32 i_ui32Param1,
                             tUInt32 i_ui32Param2,
                             tVoid* i_pvData,
                             tInt32 i_nSize,
                             tBool i_bReverse);
    tResult NotifyObject(const tObjectInfo& i_sRecord,
                         tInt32 i_nEvent,
                         tUInt32 i_ui32Param1,
                         tUInt32 i_ui32Param2,
                         tVoid* i_pvData,
                         tInt32 i_nSize);
    tResult Start();
    tResult Stop();

    std::list<tPluginInfo> m_lstPlugins;
    std::list<tObjectInfo> m_lstObjects;
    std::list<tClassInfo> m_lstClasses;
    /// Keys view the identifiers inside the records of m_lstClasses.
    std::unordered_map<std::string_view, tClassInfo*> m_mapClasses;
    object_enum<const IClassFactory> m_oClassFactories;
    std::list<IRuntimeHook*> m_lstHooks;
    /// The hooks being called and the threads calling them, under
    /// m_oHookCallMutex: UnregisterHook waits for calls on other threads.
    mutable std::vector<std::pair<IRuntimeHook*, std::thread::id>> m_vecHookCalls;
    mutable std::mutex m_oHookCallMutex;
    mutable std::condition_variable m_oHookCallEnded;
    mutable std::atomic<tClassInfo*> m_pLastClass;
    tBool m_bInitialized;
    std::atomic<tInt32> m_nRunLevel;
    tInt32 m_nRunLevelInProgress;
    vexo_util::cCommandLine m_oCommandLine;
    mutable std::recursive_mutex m_oMutex;
    tBool m_bIncreasing;
    tBool m_bUnloadLibraries;
    tInt8 m_nMaxRunLevel;
    object_ptr<IPlugin> m_pRuntimePlugin;
    tUInt32 m_nMainThreadId;
    detail::cRunlevelChangerLoop m_oChangerLoop;
    tUInt64 m_ui64NextSerial = 0;

private:
    class cRecordWalk;

    const tChar* RunLevelName(tInt8 i_nRunLevel) const;
    tVoid TakeOutLevelClassesAndPlugins(tInt8 i_nRunLevel);

    /**
     * CreateInstance at the highest run level looks classes up without the
     * lock. Such lookups mark themselves in their thread's slot of
     * m_oReaders; a class change counts itself in m_nClassChanges and waits
     * until no such lookup runs, and a lookup that sees a change going on
     * takes the lock instead.
     */
    class cClassChange
    {
    public:
        explicit cClassChange(const cRuntimePrivate& i_oRuntime);
        ~cClassChange();

    private:
        const cRuntimePrivate& m_oRuntime;
    };

    tResult FindClassFactory(const tChar* i_strCID,
                             object_ptr<const IClassFactory>& o_pFactory) const;
    tClassInfo* FindClass(const tChar* i_strCID) const;
    tBool IsFactoryRegistered(const IClassFactory* i_pFactory) const;
    tPluginInfo* FindPluginByUrl(const tChar* i_strUrl);
    tResult RefuseLoadedPlugin(const tResult& i_oFailure,
                               const object_ptr<IPluginInfo>& i_pPluginInfo);
    /// Takes out the registered objects whose code lives in the library
    /// @p i_pHandle, before that library goes.
    tVoid ReleaseObjectsOfLibrary(tVoid* i_pHandle, const tChar* i_strLabel);

    mutable std::atomic<tInt32> m_nClassChanges;
    /// Keeps the factories of gone classes while calls of them run.
    mutable detail::cClassReaders m_oReaders;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_SRC_RUNTIME_RUNTIME_PRIVATE_H
