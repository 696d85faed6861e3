// The registry of classes and class factories, and CreateInstance.
#include "runtime_private.h"

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result_to_string.h>

#include <vector>

namespace vexo
{
namespace dava
{
namespace ant
{

// Opens a window in which lookups without the lock are turned away. The counter rises before the
// wait: a lookup marks its slot and then reads the counter, so it either sees the change and takes
// the lock or is waited for here.
detail::cRuntime::cRuntimePrivate::cClassChange::cClassChange(const cRuntimePrivate& i_oRuntime)
    : m_oRuntime(i_oRuntime)
{
    m_oRuntime.m_nClassChanges.fetch_add(1, std::memory_order_seq_cst);
    cClassReaders::WaitForLookups();
}

detail::cRuntime::cRuntimePrivate::cClassChange::~cClassChange()
{
    // The list and the map must agree again by now, since the next lookup may read them without
    // the lock.
    m_oRuntime.m_nClassChanges.fetch_sub(1, std::memory_order_seq_cst);
}

tBool detail::cRuntime::cRuntimePrivate::IsFactoryRegistered(const IClassFactory* i_pFactory) const
{
    for (auto itFactory = m_oClassFactories.cbegin(); itFactory != m_oClassFactories.cend();
         ++itFactory)
    {
        if (itFactory->Get() == i_pFactory)
        {
            return true;
        }
    }
    return false;
}

// Needs either the registry lock or a lookup begun while no class changes, because it reads
// records that a change may free. The identifier must not be null.
detail::cRuntime::cRuntimePrivate::tClassInfo*
detail::cRuntime::cRuntimePrivate::FindClass(const tChar* i_strCID) const
{
    // The last class found is tried first, which spares the map search when one class is created
    // many times in a row.
    tClassInfo* pLast = m_pLastClass.load(std::memory_order_acquire);
    if (pLast != nullptr && is_same_name(pLast->strCID, i_strCID))
    {
        return pLast;
    }
    const auto itClass = m_mapClasses.find(kept_name(i_strCID));
    if (itClass == m_mapClasses.end())
    {
        return nullptr;
    }
    // Threads may overwrite each other's value freely: it is only a hint, and its name is compared
    // before use. Misses are not stored.
    m_pLastClass.store(itClass->second, std::memory_order_release);
    return itClass->second;
}

// Registers all classes of a factory or none. With A, B and C where B is taken already, A is
// entered, B fails with ERR_RESOURCE_IN_USE, A is taken out again and the factory stays unlisted.
tResult detail::cRuntime::cRuntimePrivate::RegisterClassFactory(
    const iobject_ptr<const IClassFactory>& i_pFactory, tUInt32 i_ui32Flags)
{
    tLock oLock(m_oMutex);
    const IClassFactory* pFactory = i_pFactory.Get();
    if (pFactory == nullptr)
    {
        return VEXO_RUNTIME_ERROR(ERR_POINTER, "The Runtime can not register an empty class factory!");
    }
    if (IsFactoryRegistered(pFactory))
    {
        return ERR_NOERROR;
    }

    object_enum<const IClassInfo> oClasses;
    if (pFactory->GetClasses(oClasses).IsFailed())
    {
        // A factory that cannot list its classes is still accepted. GetClassFactories reports it,
        // but no class leads CreateInstance to it.
        m_oClassFactories.PushBack(object_ptr<const IClassFactory>(i_pFactory));
        return ERR_NOERROR;
    }

    // Texts of the factory's descriptions stay valid while oClasses holds them.
    std::vector<const tChar*> vecRegistered;
    for (const auto& pInfo : oClasses)
    {
        if (!pInfo)
        {
            continue;
        }
        const tResult oResult = RegisterClassImpl(*pInfo, i_pFactory, i_ui32Flags);
        if (oResult.IsFailed())
        {
            VEXO_RUNTIME_LOG(vexo_util::log::Error, "%s", vexo_util::to_string(oResult));
            for (const tChar* strCID : vecRegistered)
            {
                UnregisterClassImpl(strCID);
            }
            return oResult;
        }
        vecRegistered.push_back(pInfo->GetCID());
    }
    // Listed only after its classes: RegisterClassImpl returns early for a listed factory, so
    // listing it sooner would leave them all out.
    m_oClassFactories.PushBack(object_ptr<const IClassFactory>(i_pFactory));
    return ERR_NOERROR;
}

tResult detail::cRuntime::cRuntimePrivate::RegisterClassImpl(
    const IClassInfo& i_oInfo, const iobject_ptr<const IClassFactory>& i_pFactory, tUInt32 i_ui32Flags)
{
    if (IsFactoryRegistered(i_pFactory.Get()))
    {
        return ERR_NOERROR;
    }
    if (!m_bInitialized)
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_STATE, "The Runtime is not yet initialized !");
    }
    const tChar* strCID = i_oInfo.GetCID();
    if (strCID == nullptr)
    {
        return ERR_POINTER;
    }
    // The comparison covers the kept part of the name only, so a long identifier that differs from
    // a registered one beyond that part is refused as well.
    if (FindClass(strCID) != nullptr)
    {
        return VEXO_RUNTIME_ERROR(ERR_RESOURCE_IN_USE, "    The class %s can not be registered twice!",
                                  strCID);
    }

    // The runtime's own copy: it must not depend on the factory's object.
    const object_ptr<IClassInfo> pClassInfo(make_object_ptr<cClassInfo>(i_oInfo));
    if (!pClassInfo)
    {
        return ERR_POINTER;
    }

    tClassInfo* pRecord = nullptr;
    {
        // Covers the changes to both the list and the map, since a lookup without the lock must
        // not meet a half-linked map.
        const cClassChange oChange(*this);
        // The position decides the order in GetClasses and, as UnregisterAllClasses walks
        // backwards, makes a class at the front go last. Finding a class by name does not depend
        // on it.
        auto itRecord = (i_ui32Flags & g_ui32ClassToFront) != 0
                            ? m_lstClasses.emplace(m_lstClasses.begin())
                            : m_lstClasses.emplace(m_lstClasses.end());
        // Elements of a std::list keep their address while others come and go. The map's values,
        // its keys and the last-class pointer rely on that.
        pRecord = &*itRecord;
        copy_name(pRecord->strCID, strCID);
        pRecord->pClassInfo = pClassInfo;
        pRecord->pClassFactory = object_ptr<const IClassFactory>(i_pFactory);
        pRecord->ui32Flags = i_ui32Flags;
        // While the level rises, the class belongs to the level being entered. Going from 1 to 2
        // it is stored with 2, so UnregisterAllClasses(2) selects it; stored with 1 it would be
        // left behind.
        pRecord->nRunLevel = static_cast<tInt8>(
            m_bIncreasing ? m_nRunLevelInProgress : m_nRunLevel.load(std::memory_order_relaxed));
        try
        {
            // The key is a view of the record's own field, not of the caller's text, so it lives
            // as long as the record.
            m_mapClasses.emplace(std::string_view(pRecord->strCID), pRecord);
        }
        catch (...)
        {
            // Without this a failed insertion would leave a record that GetClasses shows but
            // FindClass cannot find.
            m_lstClasses.erase(itRecord);
            throw;
        }
    }

    VEXO_RUNTIME_LOG(vexo_util::log::Info, "    Registered class \"%s\". ( %d )", pRecord->strCID,
                     static_cast<tInt32>(m_lstClasses.size()));
    // The result is dropped, so a hook cannot refuse the class. A hook may also unregister it at
    // once, which is why the record is not used after this call.
    CallRuntimeHooks(HOOK_ClassRegistered, 0, i_ui32Flags, strCID, 0, pClassInfo);
    return ERR_NOERROR;
}

// Tells the hooks first, then takes the record out and retires its factory. A null or unknown
// identifier counts as success.
tResult detail::cRuntime::cRuntimePrivate::UnregisterClassImpl(const tChar* i_strCID)
{
    if (i_strCID == nullptr)
    {
        return ERR_NOERROR;
    }
    // The identifier may live in the record that goes.
    tChar strCID[g_szNameField];
    copy_name(strCID, i_strCID);
    for (tClassInfo& sRecord : m_lstClasses)
    {
        if (!is_same_name(sRecord.strCID, strCID))
        {
            continue;
        }
        const tClassInfo* pRecord = &sRecord;
        // The hooks see the class while it is still registered. The lock may be free during the
        // call, so the record has to be looked for again by its address before it is touched.
        CallRuntimeHooks(HOOK_ClassUnregistered, 0, sRecord.ui32Flags, strCID, 0,
                         object_ptr<IObject>(sRecord.pClassInfo));
        if (!is_in_list(m_lstClasses, pRecord))
        {
            // A hook took it out already.
            return ERR_NOERROR;
        }
        object_ptr<IClassInfo> pClassInfo;
        object_ptr<const IClassFactory> pFactory;
        {
            const cClassChange oChange(*this);
            // Released after the change, outside the window of the lookups.
            pClassInfo.Swap(const_cast<tClassInfo*>(pRecord)->pClassInfo);
            pFactory.Swap(const_cast<tClassInfo*>(pRecord)->pClassFactory);
            // Cleared before the record is freed, because FindClass reads the name through this
            // pointer.
            m_pLastClass.store(nullptr, std::memory_order_release);
            // The map goes first: its key is a view into the record, and erasing the record before
            // it would leave the key pointing at freed memory.
            m_mapClasses.erase(std::string_view(pRecord->strCID));
            erase_from_list(m_lstClasses, pRecord);
        }
        VEXO_RUNTIME_LOG(vexo_util::log::Info, "    Unregistered class \"%s\". ( %d )", strCID,
                         static_cast<tInt32>(m_lstClasses.size()));
        // Calls of the factory that run now keep it until they end.
        m_oReaders.Retire(pFactory);
        return ERR_NOERROR;
    }
    return ERR_NOERROR;
}

tResult detail::cRuntime::cRuntimePrivate::UnregisterClassFactory(
    const iobject_ptr<const IClassFactory>& i_pFactory)
{
    tLock oLock(m_oMutex);
    const IClassFactory* pFactory = i_pFactory.Get();
    if (pFactory == nullptr || !IsFactoryRegistered(pFactory))
    {
        return ERR_NOT_FOUND;
    }
    // Kept alive until its classes are gone, whoever else lets it go.
    const object_ptr<const IClassFactory> pKeep(i_pFactory);
    object_enum<const IClassInfo> oClasses;
    if (pFactory->GetClasses(oClasses).IsOk())
    {
        for (const auto& pInfo : oClasses)
        {
            // Another factory may have registered a class of the same name, so the name alone does
            // not decide; the record's factory is compared as well.
            const tChar* strCID = pInfo ? pInfo->GetCID() : nullptr;
            const tClassInfo* pRecord = strCID != nullptr ? FindClass(strCID) : nullptr;
            // Only the classes this factory registered.
            if (pRecord != nullptr && pRecord->pClassFactory.Get() == pFactory)
            {
                UnregisterClassImpl(strCID);
            }
        }
    }
    // Classes the factory no longer lists would otherwise keep pointing into
    // it.
    for (tBool bFound = true; bFound;)
    {
        // The scan starts over after every removal, since UnregisterClassImpl erases from the list
        // and its hooks may change it further.
        bFound = false;
        for (const tClassInfo& sRecord : m_lstClasses)
        {
            if (sRecord.pClassFactory.Get() == pFactory)
            {
                UnregisterClassImpl(sRecord.strCID);
                bFound = true;
                break;
            }
        }
    }
    // The factory stays listed until here, so RegisterClassImpl enters no new classes for it while
    // the hooks run.
    m_oClassFactories.DeleteObject(pKeep);
    return ERR_NOERROR;
}

tResult detail::cRuntime::cRuntimePrivate::UnregisterAllClasses(tInt8 i_nRunLevel)
{
    tLock oLock(m_oMutex);
    std::vector<object_ptr<const IClassFactory>> vecFactories;
    // RL_Internal selects everything. For level 2, a class of level 3 goes, while one of level 1,
    // one of RL_Internal and one that came from a plug-in stay.
    const tBool bAll = i_nRunLevel == IRuntime::RL_Internal;
    for (tBool bFound = true; bFound;)
    {
        bFound = false;
        // Walks from the back, so classes go in reverse order of the list, and starts again after
        // each removal because the iterator may no longer be valid.
        for (auto itRecord = m_lstClasses.rbegin(); itRecord != m_lstClasses.rend(); ++itRecord)
        {
            const tBool bSelected =
                itRecord->pClassInfo && itRecord->pClassFactory &&
                (bAll || (itRecord->nRunLevel >= i_nRunLevel &&
                          itRecord->nRunLevel != IRuntime::RL_Internal));
            const tBool bTaken =
                bSelected && ((itRecord->ui32Flags & g_ui32ClassFromPlugin) == 0 || bAll);
            if (bTaken)
            {
                // Held before the record goes, so the factory is still alive for the second pass
                // below.
                vecFactories.push_back(itRecord->pClassFactory);
                UnregisterClassImpl(itRecord->strCID);
                bFound = true;
                break;
            }
        }
    }
    for (const auto& pFactory : vecFactories)
    {
        // A factory with three selected classes is in the vector three times: the first call
        // removes it and the other two get ERR_NOT_FOUND, which is ignored.
        UnregisterClassFactory(pFactory);
    }
    return ERR_NOERROR;
}

tResult detail::cRuntime::cRuntimePrivate::GetClasses(iobject_enum<const IClassInfo>& o_oClasses) const
{
    tLock oLock(m_oMutex);
    if (!m_bInitialized)
    {
        return ERR_INVALID_STATE;
    }
    for (const tClassInfo& sRecord : m_lstClasses)
    {
        // The descriptions handed out are the runtime's own copies, in list order.
        o_oClasses.PushObject(object_ptr<const IClassInfo>(sRecord.pClassInfo));
    }
    return ERR_NOERROR;
}

tResult detail::cRuntime::cRuntimePrivate::GetClassFactories(
    iobject_enum<const IClassFactory>& o_oFactories) const
{
    tLock oLock(m_oMutex);
    return m_oClassFactories.GetObjects(o_oFactories);
}

// Has two ways to the factory: without the lock at the highest run level while no class changes,
// and under the registry lock otherwise.
tResult detail::cRuntime::cRuntimePrivate::CreateInstance(const tChar* i_strCID,
                                                           iobject_ptr<IObject>& o_pObject,
                                                           const tChar* i_strName) const
{
    if (!m_bInitialized)
    {
        return ERR_INVALID_STATE;
    }
    if (i_strCID == nullptr)
    {
        return ERR_POINTER;
    }

    cClassReaders::tSlot* pSlot = cClassReaders::ThisThread();
    // Below the highest level, or for a thread without a slot, the lookup goes through the lock.
    if (pSlot != nullptr && m_nRunLevel.load(std::memory_order_acquire) == m_nMaxRunLevel)
    {
        // At the highest level the lookup takes no lock and writes only this
        // thread's slot; a class that goes meanwhile keeps its factory until
        // the call has ended.
        const IClassFactory* pFactory = nullptr;
        // The slot is marked before the counter is read. In the other order a change could begin
        // between the two steps and find no lookup to wait for.
        cClassReaders::BeginLookup(*pSlot);
        const tBool bUnchanged = m_nClassChanges.load(std::memory_order_seq_cst) == 0;
        if (bUnchanged)
        {
            const tClassInfo* pRecord = FindClass(i_strCID);
            pFactory = pRecord != nullptr ? pRecord->pClassFactory.Get() : nullptr;
            if (pFactory != nullptr)
            {
                // Marked before the lookup ends, so that the two overlap. In a gap between them
                // the class could go and its factory be released, as only a bare pointer is held
                // here.
                cClassReaders::BeginCall(*pSlot);
            }
        }
        cClassReaders::EndLookup(*pSlot);
        if (bUnchanged)
        {
            if (pFactory == nullptr)
            {
                return VEXO_RUNTIME_ERROR(ERR_NO_CLASS, "Class not found: \"%s\"", i_strCID);
            }
            const cClassReaders::cCall oCall(m_oReaders, pSlot);
            const tResult oResult = pFactory->CreateInstance(i_strCID, o_pObject, i_strName);
            // The failure is rebuilt before oCall ends, while the factory whose texts it may hold
            // is still kept.
            return oResult.IsOk() ? oResult : tRuntimeResult(oResult);
        }
        // A class changes right now: wait for it under the lock.
    }

    // Held while the factory creates the object. The lock is recursive, so the factory may use the
    // runtime on this thread, while other threads that need the lock wait.
    tLock oLock(m_oMutex);
    const tClassInfo* pRecord = FindClass(i_strCID);
    if (pRecord == nullptr)
    {
        return VEXO_RUNTIME_ERROR(ERR_NO_CLASS, "Class not found: \"%s\"", i_strCID);
    }
    // Marked as a call as well: the factory may take its own class out on
    // this thread while it creates.
    if (pSlot != nullptr)
    {
        cClassReaders::BeginCall(*pSlot);
    }
    const cClassReaders::cCall oCall(m_oReaders, pSlot);
    const tResult oResult = pRecord->pClassFactory->CreateInstance(i_strCID, o_pObject, i_strName);
    // A failure of the factory is kept as the runtime's own: the plug-in may
    // be gone before the caller drops it.
    return oResult.IsOk() ? oResult : tRuntimeResult(oResult);
}

} // namespace ant
} // namespace dava
} // namespace vexo
