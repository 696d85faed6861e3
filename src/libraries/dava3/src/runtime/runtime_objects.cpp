// The registry of named objects.
#include "runtime_private.h"

#include <vexo_dava/dava_cast.h>

#include <utility>
#include <vector>

namespace vexo
{
namespace dava
{
namespace ant
{

// Under the lock, checks the state and the name, stores a record at the end of the list and then
// tells the hooks. A refused call leaves the list as it was: the refusals all come before the
// first change. Registration order is the order in which the lookups below search.
tResult detail::cRuntime::cRuntimePrivate::RegisterObject(const iobject_ptr<IObject>& i_pObject,
                                                           const tChar* i_strName,
                                                           tInt8 i_nRunLevel,
                                                           tUInt32 i_ui32Flags)
{
    tLock oLock(m_oMutex);
    if (!m_bInitialized)
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_STATE, "The Runtime is not initialized yet!");
    }
    if (i_strName == nullptr || *i_strName == '\0')
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_ARG,
                                  "The Runtime can not register an unnamed object !");
    }
    for (const tObjectInfo& sRecord : m_lstObjects)
    {
        // A record marked as removed no longer occupies its name. While UnregisterAllObjects calls
        // the hooks for "clock", that record is still in the list, yet a new "clock" can be
        // registered.
        if ((sRecord.ui32Flags & g_ui32ObjectRemoved) == 0 &&
            is_same_name(sRecord.strName, i_strName))
        {
            return VEXO_RUNTIME_ERROR(ERR_INVALID_ARG,
                                      "The Runtime can not register two objects with the same name!");
        }
    }

    tChar strName[g_szNameField];
    copy_name(strName, i_strName);

    // The object learns the name under which it can be found, as kept.
    IObjectInfo* pObjectInfo = dava_cast<IObjectInfo*>(i_pObject.Get());
    if (pObjectInfo != nullptr)
    {
        pObjectInfo->SetOID(strName);
    }

    tObjectInfo& sRecord = m_lstObjects.emplace_back();
    copy_name(sRecord.strName, strName);
    sRecord.pObject = object_ptr<IObject>(i_pObject);
    sRecord.nRunLevel = i_nRunLevel;
    // The relaxed load reads just the number; the record itself is guarded by the lock.
    sRecord.nLastRunLevel = static_cast<tInt8>(m_nRunLevel.load(std::memory_order_relaxed));
    sRecord.ui32Flags = m_bIncreasing ? g_ui32ObjectRegisteredDuringRaise : 0;
    // Incremented before use: with the counter at 7 the record gets 8, and the counter stays at 8.
    sRecord.ui64Serial = ++m_ui64NextSerial;

    // The object is already registered here and the hooks' result is not looked at, so a hook
    // can't refuse it. The run level is signed and widened on the way: -1 reaches the hooks as
    // 4294967295.
    CallRuntimeHooks(HOOK_ObjectRegistered, static_cast<tUInt32>(i_nRunLevel), i_ui32Flags,
                     strName, 0, i_pObject);
    return ERR_NOERROR;
}

// Removes the first record that holds this very object; a non-empty name must match as well. For
// one object registered as "a" and then "b", the name "b" removes the second record, while a null
// or empty name removes only "a". Finding nothing counts as success.
tResult detail::cRuntime::cRuntimePrivate::UnregisterObject(const iobject_ptr<IObject>& i_pObject,
                                                             const tChar* i_strName)
{
    tLock oLock(m_oMutex);
    const tBool bAnyName = i_strName == nullptr || *i_strName == '\0';
    for (tObjectInfo& sRecord : m_lstObjects)
    {
        if (sRecord.pObject.Get() != i_pObject.Get() ||
            (!bAnyName && !is_same_name(sRecord.strName, i_strName)))
        {
            continue;
        }
        const tObjectInfo* pRecord = &sRecord;
        CallRuntimeHooks(HOOK_ObjectUnregistered, 1, 0, bAnyName ? "" : i_strName, 0, i_pObject);
        // The hook may have changed the list: erase the record only where it
        // still is.
        erase_from_list(m_lstObjects, pRecord);
        // The loop has to end here, because it can't step on from a record that has just been
        // erased.
        return ERR_NOERROR;
    }
    return ERR_NOERROR;
}

// Pushes the objects in registration order while the lock is held. Before initialization the
// enumeration is left untouched.
tResult detail::cRuntime::cRuntimePrivate::GetObjects(iobject_enum<IObject>& o_oObjects) const
{
    tLock oLock(m_oMutex);
    if (!m_bInitialized)
    {
        return ERR_INVALID_STATE;
    }
    for (const tObjectInfo& sRecord : m_lstObjects)
    {
        o_oObjects.PushObject(sRecord.pObject);
    }
    return ERR_NOERROR;
}

tResult detail::cRuntime::cRuntimePrivate::GetObject(iobject_ptr<IObject>& o_pObject,
                                                      const tChar* i_strName) const
{
    // Passed on before the lock is taken, since the overload takes it itself.
    if (i_strName == nullptr || *i_strName == '\0')
    {
        return GetObject(o_pObject);
    }
    tLock oLock(m_oMutex);
    if (!m_bInitialized)
    {
        return ERR_INVALID_STATE;
    }
    for (const tObjectInfo& sRecord : m_lstObjects)
    {
        if ((sRecord.ui32Flags & g_ui32ObjectRemoved) != 0 ||
            !is_same_name(sRecord.strName, i_strName))
        {
            continue;
        }
        // The out pointer decides what it accepts: a typed pointer behind it
        // takes only an object with its interface.
        const tResult oReset = tRuntimeResult(o_pObject.Reset(sRecord.pObject));
        if (oReset.IsFailed())
        {
            return VEXO_RUNTIME_ERROR(oReset, "'%s': %s", i_strName, oReset.GetDescription());
        }
        // A Reset that reports success may still leave the pointer empty. That becomes an error
        // here, so success always comes with an object.
        if (o_pObject.Get() == nullptr)
        {
            return VEXO_RUNTIME_ERROR(ERR_INVALID_INTERFACE,
                                      "'%s': Object does not provide the requested interface "
                                      "(which is not known to this method).",
                                      i_strName);
        }
        return ERR_NOERROR;
    }
    return VEXO_RUNTIME_ERROR(ERR_NOT_FOUND, "Object '%s' not found", i_strName);
}

// Offers the objects to the out pointer in registration order and stops at the first one it
// accepts. With several suitable objects, the one registered earliest wins.
tResult detail::cRuntime::cRuntimePrivate::GetObject(iobject_ptr<IObject>& o_pObject) const
{
    tLock oLock(m_oMutex);
    if (!m_bInitialized)
    {
        return ERR_INVALID_STATE;
    }
    // The refusals are kept as they come and described only when no object
    // is accepted: a search that succeeds formats nothing.
    std::vector<std::pair<const tObjectInfo*, tResult>> vecRefusals;
    for (const tObjectInfo& sRecord : m_lstObjects)
    {
        if ((sRecord.ui32Flags & g_ui32ObjectRemoved) != 0)
        {
            continue;
        }
        tResult oReset = o_pObject.Reset(sRecord.pObject);
        if (oReset.IsOk() && o_pObject.Get() != nullptr)
        {
            return ERR_NOERROR;
        }
        // Reserved at the first refusal, so a search whose first candidate fits allocates nothing
        // for the list.
        if (vecRefusals.empty())
        {
            vecRefusals.reserve(m_lstObjects.size());
        }
        // The record is kept by address, which holds because the lock stays taken until the report
        // is written.
        vecRefusals.emplace_back(&sRecord, std::move(oReset));
    }
    vexo_util::cString strReport;
    for (const auto& oRefusal : vecRefusals)
    {
        if (oRefusal.second.IsFailed())
        {
            strReport += runtime_format("'%s': %s\n", oRefusal.first->strName,
                                        oRefusal.second.GetDescription());
        }
        else
        {
            strReport += runtime_format("'%s': Object not provide the requested interface (which "
                                        "is not known to this method).\n",
                                        oRefusal.first->strName);
        }
    }
    // With no objects registered the report is empty, and the result is still ERR_NOT_FOUND.
    return VEXO_RUNTIME_ERROR(ERR_NOT_FOUND, "No object with the requested interface found:\n%s",
                              strReport);
}

// Works in two passes: first the hooks are called for the records present at the start, then the
// whole list is emptied. Records that a hook adds meanwhile get no hook call here but are dropped
// in the second pass.
tResult detail::cRuntime::cRuntimePrivate::UnregisterAllObjects(tUInt32)
{
    tLock oLock(m_oMutex);
    // Hooks may change the list while they are called: walk a list of the
    // records and skip those that are gone.
    std::vector<tObjectInfo*> vecRecords;
    vecRecords.reserve(m_lstObjects.size());
    for (tObjectInfo& sRecord : m_lstObjects)
    {
        vecRecords.push_back(&sRecord);
    }
    for (tObjectInfo* pRecord : vecRecords)
    {
        if (!is_in_list(m_lstObjects, pRecord))
        {
            continue;
        }
        // This reference and the name copied below outlast the record, which a hook may erase
        // while it still uses both.
        const object_ptr<IObject> pObject(pRecord->pObject);
        tChar strName[g_szNameField];
        copy_name(strName, pRecord->strName);
        // Marked before the hooks run, so that a lookup by name from a hook no longer finds the
        // object.
        pRecord->ui32Flags |= g_ui32ObjectRemoved;
        CallRuntimeHooks(HOOK_ObjectUnregistered, 0, 0, strName, 0, pObject);
    }
    // Front to back: the references go in registration order.
    while (!m_lstObjects.empty())
    {
        m_lstObjects.pop_front();
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace dava
} // namespace vexo
