/*
 * Puts the runtime's public operations in front of a private part that holds the registries, and
 * turns exceptions thrown behind that border into results. The constructors create the private
 * part, link it back to its owner and then call the hooks; the destructor drops it, which starts
 * its shutdown. Exec carries a program from the first level change through the change queue until
 * level 0 is reached. Hooks run with the caller's own level of the registry lock released, and a
 * separate list of running calls lets UnregisterHook wait until a hook is no longer in use.
 */
#include <vexo_dava/runtime.h>

#include "runtime_private.h"

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/sys/system.h>

#include <strings.h>

#include <algorithm>
#include <cstring>

// Every operation is an interface border: whatever the registries throw
// (allocation failures, a hook's exception) comes back as a result.
#define VEXO_RUNTIME_GUARDED(o_call)                                                               \
    try                                                                                            \
    {                                                                                              \
        return o_call;                                                                             \
    }                                                                                              \
    catch (...)                                                                                    \
    {                                                                                              \
        return ::vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,         \
                                                                       __func__);                  \
    }

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

tBool tRuntimeResult::IsBareCode(const tResult& i_oResult)
{
    return i_oResult.IsOk() || (i_oResult.GetLine() < 0 && *i_oResult.GetDescription() == '\0' &&
                                *i_oResult.GetFile() == '\0' && *i_oResult.GetFunction() == '\0');
}

// A success passes on its error code only, so a description it carried is dropped here.
tRuntimeResult::tRuntimeResult(const tResult& i_oResult)
    : tResult(IsBareCode(i_oResult)
                  // Success and bare codes hold no text of another module.
                  ? tResult(i_oResult.GetErrorCode())
                  : tResult(i_oResult, i_oResult.GetDescription(), i_oResult.GetLine(),
                            i_oResult.GetFile(), i_oResult.GetFunction()))
{
}

// A null name is stored as an empty one. A name too long for the field is cut, so two long names
// that differ only in their tails end up equal.
tVoid copy_name(tChar (&o_strField)[g_szNameField], const tChar* i_strName)
{
    vexo_util::cStringUtil::Copy(o_strField, i_strName != nullptr ? i_strName : "",
                                 vexo_util::cStringUtil::InvalidPos, g_szNameField);
}

// A null name matches nothing, not even an empty field.
tBool is_same_name(const tChar* i_strField, const tChar* i_strName)
{
    // The field holds at most g_szNameLength characters, so comparing that
    // many compares the field with the kept part of the name.
    return i_strName != nullptr && std::strncmp(i_strField, i_strName, g_szNameLength) == 0;
}

tBool is_same_name_no_case(const tChar* i_strField, const tChar* i_strName)
{
    return i_strName != nullptr && ::strncasecmp(i_strField, i_strName, g_szNameLength) == 0;
}

// The view points into the caller's text and is valid only as long as that text. The name must not
// be null, since strnlen reads it at once.
std::string_view kept_name(const tChar* i_strName)
{
    return std::string_view(i_strName, ::strnlen(i_strName, g_szNameLength));
}

cRuntime::cRuntime(tInt8 i_nMaxRunLevel)
{
    // The private constructor runs AddRuntimePlugin inside this line, before the back pointer and
    // the highest level are set.
    _d = new cRuntimePrivate();
    _d.Set_p(this);
    _d->m_nMaxRunLevel = i_nMaxRunLevel;
    // Called last, so that a hook finds the back pointer and the highest level in place.
    _d->CallRuntimeHooks(HOOK_Constructed, 0, 0, nullptr, 0, object_ptr<IObject>());
}

cRuntime::cRuntime(tInt8 i_nMaxRunLevel, const vexo_util::cCommandLine& i_oCommandLine)
{
    _d = new cRuntimePrivate();
    _d.Set_p(this);
    _d->m_nMaxRunLevel = i_nMaxRunLevel;
    _d->m_oCommandLine = i_oCommandLine;
    // The private part starts with unloading switched on, so the flag can only turn it off. It is
    // read before the hooks hear of the runtime.
    if (i_oCommandLine.GetFlag("do-not-unload-shared-libs"))
    {
        _d->m_bUnloadLibraries = false;
    }
    _d->CallRuntimeHooks(HOOK_Constructed, 0, 0, nullptr, 0, object_ptr<IObject>());
}

cRuntime::~cRuntime()
{
    // The private part tears the registries down while this object and its
    // forwarders are still whole, since hooks may call back into them.
    _d = nullptr;
}

tResult cRuntime::SetRunLevel(tInt8 i_nRunLevel, tBool i_bSynchronous)
{
    VEXO_RUNTIME_GUARDED(_d->SetRunLevel(i_nRunLevel, i_bSynchronous));
}

tInt8 cRuntime::GetRunLevel() const
{
    // Read without a lock. ExecChangeLoop tests this value before it waits for a change, so
    // storing level 0 is what ends the loop.
    return static_cast<tInt8>(_d->m_nRunLevel.load(std::memory_order_acquire));
}

tResult cRuntime::ChangeRunLevel(tInt8 i_nRunLevel)
{
    VEXO_RUNTIME_GUARDED(_d->ChangeRunLevel(i_nRunLevel));
}

// Blocks the calling thread until the runtime is back at level 0, unless the first change fails or
// the work throws.
tResult cRuntime::Exec(tInt8 i_nRunLevel, const std::function<tVoid()>& i_fnWork)
{
    const tResult oFirst = ChangeRunLevel(i_nRunLevel);
    // The caller gets the error of the failed start; the result of the shutdown that follows is
    // dropped.
    if (oFirst.IsFailed())
    {
        // No loop accepts yet, so this runs at once on this thread.
        SetRunLevel(IRuntime::RL_Shutdown, true);
        return oFirst;
    }
    // Opened before the work runs, so that changes requested meanwhile are queued instead of
    // refused. ExecChangeLoop opens it again, which changes nothing: the flag is set already and a
    // kept shutdown has been moved to the queue.
    _d->m_oChangerLoop.StartAcceptingQueuedChanges();
    // Calling an empty std::function would throw, so missing work is skipped and the loop starts
    // directly.
    if (i_fnWork)
    {
        try
        {
            i_fnWork();
        }
        catch (...)
        {
            // Nobody would work the queue off: waiting requesters are let go.
            _d->m_oChangerLoop.StopAcceptingQueuedChanges();
            return kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
    }
    // If the work has already brought the runtime to level 0, the loop executes nothing and
    // cancels what is still queued.
    VEXO_RUNTIME_GUARDED(_d->m_oChangerLoop.ExecChangeLoop(*this));
}

tResult cRuntime::RegisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory,
                                       tUInt32 i_ui32Flags)
{
    // A null factory comes back as ERR_POINTER, and one that is registered already as ERR_NOERROR.
    VEXO_RUNTIME_GUARDED(_d->RegisterClassFactory(i_pFactory, i_ui32Flags));
}

tResult cRuntime::UnregisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory)
{
    // A null or unknown factory comes back as ERR_NOT_FOUND.
    VEXO_RUNTIME_GUARDED(_d->UnregisterClassFactory(i_pFactory));
}

tResult cRuntime::GetClasses(iobject_enum<const IClassInfo>& o_oClasses) const
{
    VEXO_RUNTIME_GUARDED(_d->GetClasses(o_oClasses));
}

tResult cRuntime::GetClassFactories(iobject_enum<const IClassFactory>& o_oFactories) const
{
    VEXO_RUNTIME_GUARDED(_d->GetClassFactories(o_oFactories));
}

tResult cRuntime::RegisterObject(const iobject_ptr<IObject>& i_pObject, const tChar* i_strName,
                                 tInt8 i_nRunLevel, tUInt32 i_ui32Flags)
{
    VEXO_RUNTIME_GUARDED(_d->RegisterObject(i_pObject, i_strName, i_nRunLevel, i_ui32Flags));
}

tResult cRuntime::UnregisterObject(const iobject_ptr<IObject>& i_pObject, const tChar* i_strName)
{
    VEXO_RUNTIME_GUARDED(_d->UnregisterObject(i_pObject, i_strName));
}

tResult cRuntime::GetObjects(iobject_enum<IObject>& o_oObjects) const
{
    VEXO_RUNTIME_GUARDED(_d->GetObjects(o_oObjects));
}

tResult cRuntime::RegisterPlugin(const tChar* i_strUrl, tInt8 i_nRunLevel,
                                 iobject_ptr<IPluginInfo>& o_pPluginInfo, tUInt32 i_ui32Flags)
{
    VEXO_RUNTIME_GUARDED(_d->RegisterPlugin(i_strUrl, i_nRunLevel, o_pPluginInfo, i_ui32Flags));
}

tResult cRuntime::UnregisterPlugin(const iobject_ptr<IPluginInfo>& i_pPluginInfo,
                                   tUInt32 i_ui32Flags)
{
    VEXO_RUNTIME_GUARDED(_d->UnregisterPlugin(i_pPluginInfo, i_ui32Flags));
}

tResult cRuntime::UnregisterAllPlugins(tInt8 i_nRunLevel, tUInt32 i_ui32Flags)
{
    VEXO_RUNTIME_GUARDED(_d->UnregisterAllPlugins(i_nRunLevel, i_ui32Flags));
}

tResult cRuntime::GetPlugins(iobject_enum<const IPluginInfo>& o_oPlugins) const
{
    VEXO_RUNTIME_GUARDED(_d->GetPlugins(o_oPlugins));
}

tResult cRuntime::RegisterHook(IRuntimeHook& i_oHook)
{
    VEXO_RUNTIME_GUARDED(_d->RegisterHook(i_oHook));
}

tResult cRuntime::UnregisterHook(IRuntimeHook& i_oHook)
{
    VEXO_RUNTIME_GUARDED(_d->UnregisterHook(i_oHook));
}

tResult cRuntime::GetObject(iobject_ptr<IObject>& o_pObject, const tChar* i_strName) const
{
    VEXO_RUNTIME_GUARDED(_d->GetObject(o_pObject, i_strName));
}

tResult cRuntime::GetObject(iobject_ptr<IObject>& o_pObject) const
{
    VEXO_RUNTIME_GUARDED(_d->GetObject(o_pObject));
}

tResult cRuntime::CreateInstance(const tChar* i_strCID, iobject_ptr<IObject>& o_pObject,
                                 const tChar* i_strName) const
{
    // The factory's own code runs inside this call, so an exception it throws also ends at this
    // border.
    VEXO_RUNTIME_GUARDED(_d->CreateInstance(i_strCID, o_pObject, i_strName));
}

} // namespace detail

detail::cRuntime::cRuntimePrivate::cRuntimePrivate()
    : m_pLastClass(nullptr), m_bInitialized(false), m_nRunLevel(0), m_nRunLevelInProgress(0),
      m_bIncreasing(false), m_bUnloadLibraries(true), m_nMaxRunLevel(0),
      m_nMainThreadId(static_cast<tUInt32>(vexo_util::cSystem::GetCurrentThreadId())),
      m_nClassChanges(0)
{
    // RegisterClassImpl refuses classes while this flag is false, so it is set before
    // AddRuntimePlugin runs.
    m_bInitialized = true;
    AddRuntimePlugin();
}

detail::cRuntime::cRuntimePrivate::~cRuntimePrivate()
{
    try
    {
        Shutdown();
    }
    catch (...)
    {
        // A destructor must not throw; what is left goes with the members.
    }
}

tVoid detail::cRuntime::cRuntimePrivate::Shutdown()
{
    // Objects go before classes and classes before plug-ins, because an object or a factory may
    // have its code in a plug-in's library, which must outlast it.
    UnregisterAllObjects(0);
    UnregisterAllClasses(IRuntime::RL_Internal);
    UnregisterAllPlugins(IRuntime::RL_Internal, 0);
    // Hooks still registered hear of the end after the registries have been emptied. The flag is
    // cleared only afterwards, so CreateInstance and GetClasses do not answer ERR_INVALID_STATE to
    // a hook called until then.
    CallRuntimeHooks(detail::HOOK_Destroyed, 0, 0, nullptr, 0, object_ptr<IObject>());
    m_bInitialized = false;
    VEXO_RUNTIME_LOG(vexo_util::log::Info, "Stopped DAVA runtime");
}

// Keeps the bare address and takes no ownership: the hook must live until UnregisterHook has
// returned. Registering it again succeeds without a second entry, so one UnregisterHook is enough.
tResult detail::cRuntime::cRuntimePrivate::RegisterHook(IRuntimeHook& i_oHook)
{
    tLock oLock(m_oMutex);
    for (IRuntimeHook* pHook : m_lstHooks)
    {
        if (pHook == &i_oHook)
        {
            return ERR_NOERROR;
        }
    }
    m_lstHooks.push_back(&i_oHook);
    return ERR_NOERROR;
}

tResult detail::cRuntime::cRuntimePrivate::UnregisterHook(IRuntimeHook& i_oHook)
{
    tLock oLock(m_oMutex);
    const auto itHook = std::find(m_lstHooks.begin(), m_lstHooks.end(), &i_oHook);
    if (itHook == m_lstHooks.end())
    {
        return ERR_INVALID_ARG;
    }
    // Erased before the wait: CallRuntimeHooks looks the hook up in this list under the same lock,
    // so no new call can start once it is gone.
    m_lstHooks.erase(itHook);
    // A running hook may need this lock to finish, so waiting with it held could last forever.
    oLock.unlock();
    // The caller may free the hook once this returns: calls running on other
    // threads end first. A hook that unregisters itself from inside its own
    // call is not waited for.
    const std::thread::id idThis = std::this_thread::get_id();
    std::unique_lock<std::mutex> oCalls(m_oHookCallMutex);
    // If thread A is inside the hook and thread B unregisters it, B sleeps until A's entry is
    // erased. Entries for other hooks do not delay B.
    m_oHookCallEnded.wait(oCalls,
                          [&]()
                          {
                              return std::none_of(
                                  m_vecHookCalls.begin(), m_vecHookCalls.end(),
                                  [&](const std::pair<IRuntimeHook*, std::thread::id>& oCall)
                                  { return oCall.first == &i_oHook && oCall.second != idThis; });
                          });
    return ERR_NOERROR;
}

// Calls the hooks in the order of their registration and stops at the first failure, which becomes
// the result; later hooks then do not hear of the event.
tResult detail::cRuntime::cRuntimePrivate::CallRuntimeHooks(
    tInt32 i_idHook, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2, const tVoid* i_pvData,
    tInt32 i_nSize, const iobject_ptr<IObject>& i_pObject) const
{
    tLock oLock(m_oMutex);
    if (m_lstHooks.empty())
    {
        return ERR_NOERROR;
    }
    // A copy: hooks may register and unregister hooks while they are called.
    const std::list<IRuntimeHook*> lstHooks(m_lstHooks);
    IRuntimeHook::tHookInfo sInfo;
    sInfo.idHook = i_idHook;
    sInfo.ui32Param1 = i_ui32Param1;
    sInfo.ui32Param2 = i_ui32Param2;
    sInfo.pvData = const_cast<tVoid*>(i_pvData);
    sInfo.szData = i_nSize;
    const std::thread::id idThis = std::this_thread::get_id();
    for (IRuntimeHook* pHook : lstHooks)
    {
        // A hook unregistered since the copy was made may be gone already.
        if (std::find(m_lstHooks.begin(), m_lstHooks.end(), pHook) == m_lstHooks.end())
        {
            continue;
        }
        {
            const std::lock_guard<std::mutex> oCalls(m_oHookCallMutex);
            // Entered while the registry lock is still held, so there is no gap: UnregisterHook
            // either removes the hook before the check above or finds this entry and waits for it.
            m_vecHookCalls.emplace_back(pHook, idThis);
        }
        // A caller that holds the lock already keeps holding it: the lock is
        // recursive, so only this level is released.
        oLock.unlock();
        tResult oResult;
        try
        {
            // The result is rebuilt as the runtime's own, since its texts may lie in the module of
            // the hook.
            oResult = detail::tRuntimeResult(pHook->RuntimeHook(sInfo, i_pObject));
        }
        catch (...)
        {
            oResult = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
        {
            const std::lock_guard<std::mutex> oCalls(m_oHookCallMutex);
            // A hook that triggers its own call again on this thread has two equal entries. One
            // goes for each call that ends, and it does not matter which.
            m_vecHookCalls.erase(std::find(m_vecHookCalls.begin(), m_vecHookCalls.end(),
                                           std::make_pair(pHook, idThis)));
        }
        // Several threads may be waiting, each for a different hook, so all of them check again.
        m_oHookCallEnded.notify_all();
        if (oResult.IsFailed())
        {
            return oResult;
        }
        // The list check for the next hook needs the lock again.
        oLock.lock();
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace dava
} // namespace vexo
