/*
 * Repairs a description after a merge by revisiting only the objects the merge can have affected.
 * cMergeIndex maps referenced names to their referrers and keeps a separate map of live objects
 * that decides which entries still count. RepairMerged feeds it the merge log, gathers the objects
 * to visit, repairs streams before the other kinds, then indexes the visited objects again.
 * Without a usable index it runs the full repair and may build a new index from the result.
 */
#include "ddlmerge_index.h"

#include <vexo_ddl/ddlrepresentation/ddlrepair.h>

#include <algorithm>

namespace vexo_ddl
{
namespace detail
{

namespace
{

tVoid Name(std::vector<std::string>& vecNames, const cString& strName)
{
    vecNames.emplace_back(strName.GetPtr());
}

/// An empty unit name is never resolved, so it names nothing to watch.
tVoid UnitName(std::vector<std::string>& vecNames, const cString& strName)
{
    if (strName.IsNotEmpty())
    {
        Name(vecNames, strName);
    }
}

/// The names the repair reads from @p poObject, through the same getters.
tVoid NamesOf(IDDL* poObject, eReferrer eKind, std::vector<std::string>& vecNames)
{
    switch (eKind)
    {
    case eReferrer::eUnit:
        for (const cDDLRefUnit* poRefUnit : static_cast<cDDLUnit*>(poObject)->GetRefUnits())
        {
            if (poRefUnit != nullptr)
            {
                Name(vecNames, poRefUnit->GetName());
                Name(vecNames, poRefUnit->GetPrefix());
            }
        }
        break;
    case eReferrer::eDataType:
        UnitName(vecNames, static_cast<cDDLDataType*>(poObject)->GetUnit());
        break;
    case eReferrer::eEnum:
        // The type goes in even when empty, because the repair looks it up whatever its text; only
        // empty unit names are skipped.
        Name(vecNames, static_cast<cDDLEnum*>(poObject)->GetType());
        UnitName(vecNames, static_cast<cDDLEnum*>(poObject)->GetUnit());
        break;
    case eReferrer::eStruct:
        for (const cDDLElement* poElement : static_cast<cDDLComplex*>(poObject)->GetElements())
        {
            if (poElement != nullptr)
            {
                Name(vecNames, poElement->GetType());
                UnitName(vecNames, poElement->GetUnit());
            }
        }
        break;
    case eReferrer::eStream:
    {
        cDDLStream* poStream = static_cast<cDDLStream*>(poObject);
        Name(vecNames, poStream->GetType());
        for (const cDDLStreamStruct* poStreamStruct : poStream->GetStructs())
        {
            if (poStreamStruct != nullptr)
            {
                Name(vecNames, poStreamStruct->GetType());
            }
        }
        break;
    }
    case eReferrer::eNone:
        break;
    }
}

template <typename T>
tVoid AddAll(cMergeIndex& oIndex, const cDDLContainer<T>& vecObjects)
{
    for (T* poObject : vecObjects)
    {
        if (poObject != nullptr)
        {
            oIndex.Add(poObject, ReferrerKind<T>());
        }
    }
}

} // namespace

cMergeIndex::cMergeIndex(cDDLDescription& oDescription)
{
    const cDDLDescription& oConst = oDescription;
    AddAll(*this, oConst.GetUnits());
    AddAll(*this, oConst.GetDatatypes());
    AddAll(*this, oConst.GetEnums());
    AddAll(*this, oConst.GetStructs());
    AddAll(*this, oConst.GetStreams());
}

tVoid cMergeIndex::Add(IDDL* poObject, eReferrer eKind)
{
    // For an object already live, emplace keeps the old record, so its earlier entry count is
    // still there for the stale count below.
    tLive& oLive = m_mapLive.emplace(poObject, tLive{eKind, 0}).first->second;
    oLive.eKind = eKind;
    tSize szAdded = 0;
    m_vecNames.clear();
    NamesOf(poObject, eKind, m_vecNames);
    std::sort(m_vecNames.begin(), m_vecNames.end());
    m_vecNames.erase(std::unique(m_vecNames.begin(), m_vecNames.end()), m_vecNames.end());
    for (std::string& strName : m_vecNames)
    {
        std::vector<IDDL*>& vecReferrers = m_mapReferrers[std::move(strName)];
        // Only the last referrer is compared, so an object added again after others appears twice
        // in the list; CollectReferrers collapses that through its set.
        if (vecReferrers.empty() || vecReferrers.back() != poObject)
        {
            vecReferrers.push_back(poObject);
            ++szAdded;
        }
    }
    m_szEntries += szAdded;
    // An object's useful entries are its largest single Add; the surplus is stale. Adding three
    // names gives 3 entries, 0 stale; a second Add that appends one gives 4 and 1; Remove then
    // adds 3, making 4 and 4. Stale entries thus never outnumber the entries, which the
    // subtraction in IsWorn relies on.
    m_szStale += std::min(oLive.szEntries, szAdded);
    oLive.szEntries = std::max(oLive.szEntries, szAdded);
}

tVoid cMergeIndex::Remove(const IDDL* poObject)
{
    const auto itLive = m_mapLive.find(poObject);
    if (itLive != m_mapLive.end())
    {
        // The pointer serves only as a key and is not dereferenced; the entries in the name lists
        // stay behind and are counted as stale.
        m_szStale += itLive->second.szEntries;
        m_mapLive.erase(itLive);
    }
}

eReferrer cMergeIndex::KindOf(const IDDL* poObject) const
{
    const auto itLive = m_mapLive.find(poObject);
    return itLive != m_mapLive.end() ? itLive->second.eKind : eReferrer::eNone;
}

tVoid cMergeIndex::CollectReferrers(const std::string& strName, std::unordered_set<IDDL*>& setObjects) const
{
    const auto itReferrers = m_mapReferrers.find(strName);
    if (itReferrers == m_mapReferrers.end())
    {
        return;
    }
    for (IDDL* poObject : itReferrers->second)
    {
        if (m_mapLive.count(poObject) != 0)
        {
            setObjects.insert(poObject);
        }
    }
}

} // namespace detail

tVoid cDDLDescription::RepairMerged(detail::cMergeLog& oLog)
{
    // The repair reaches the description through its public operations;
    // it keeps nothing, so they hand nothing out.
    const tBool bHandedOut = m_bHandedOut.load(std::memory_order_relaxed);
    cDDLRepair oRepair;
    // With 10000 entries the index is worn from 7049 stale ones, since 7049 > 2951 + 4096.
    if (bHandedOut || !m_pMergeIndex || m_pMergeIndex->IsWorn())
    {
        m_pMergeIndex.reset();
        const tResult oResult = oRepair.VisitDDL(this);
        if (!bHandedOut && oResult.IsOk())
        {
            m_pMergeIndex.reset(new detail::cMergeIndex(*this));
        }
        m_bHandedOut.store(bHandedOut, std::memory_order_relaxed);
        return;
    }

    detail::cMergeIndex& oIndex = *m_pMergeIndex;
    // Taken first: an object taken and displaced by the same merge is gone.
    for (const detail::cMergeLog::tObject& oTaken : oLog.m_vecTaken)
    {
        // Registered without names, since those are indexed only after the visits have resolved
        // them.
        oIndex.Live(oTaken.poObject, oTaken.eKind);
    }
    for (const IDDL* poDisplaced : oLog.m_vecDisplaced)
    {
        oIndex.Remove(poDisplaced);
    }
    std::unordered_set<IDDL*> setVisit;
    for (const detail::cMergeLog::tObject& oTaken : oLog.m_vecTaken)
    {
        if (oIndex.KindOf(oTaken.poObject) != detail::eReferrer::eNone)
        {
            setVisit.insert(oTaken.poObject);
        }
    }
    std::sort(oLog.m_vecNames.begin(), oLog.m_vecNames.end());
    oLog.m_vecNames.erase(std::unique(oLog.m_vecNames.begin(), oLog.m_vecNames.end()), oLog.m_vecNames.end());
    for (const std::string& strName : oLog.m_vecNames)
    {
        oIndex.CollectReferrers(strName, setVisit);
    }

    // The visits need the description; without it they return ERR_POINTER, and a scheduled stream
    // would count as failed and be removed.
    oRepair.SetDescription(this);
    // Streams as the full repair walks them: a failing one is removed by its
    // name (or, when the name finds none, itself) and the walk starts over.
    for (tUInt32 nIndex = 0; nIndex < m_vecStreams.size();)
    {
        cDDLStream* poStream = m_vecStreams[nIndex];
        if (poStream == nullptr || setVisit.count(poStream) == 0 || poStream->Accept(&oRepair).IsOk())
        {
            ++nIndex;
            continue;
        }
        cDDLStream** itRemove = m_vecStreams.FindIt(poStream->GetName());
        if (itRemove == m_vecStreams.end())
        {
            itRemove = std::find(m_vecStreams.begin(), m_vecStreams.end(), poStream);
        }
        // The name may have found another stream than the failing one, so these steps act on
        // *itRemove. It leaves the set and the index before its deletion, or the re-indexing below
        // could read a destroyed stream; the slot is erased last because *itRemove is needed until
        // then.
        setVisit.erase(*itRemove);
        oIndex.Remove(*itRemove);
        cDDL::DeleteChild(*itRemove);
        m_vecStreams.erase(itRemove);
        nIndex = 0;
    }
    // The other kinds do not change what the visits of one another find.
    tBool bComplete = true;
    for (IDDL* poObject : setVisit)
    {
        const detail::eReferrer eKind = oIndex.KindOf(poObject);
        if (eKind != detail::eReferrer::eStream && eKind != detail::eReferrer::eNone)
        {
            // Accept stands before the &&, so one failure does not keep the remaining objects from
            // being visited.
            bComplete = poObject->Accept(&oRepair).IsOk() && bComplete;
        }
    }
    for (IDDL* poObject : setVisit)
    {
        const detail::eReferrer eKind = oIndex.KindOf(poObject);
        if (eKind != detail::eReferrer::eNone)
        {
            // References are resolved by now, so the names read here are those the next merge has
            // to match. Entries under former names remain and at worst cause an extra visit.
            oIndex.Add(poObject, eKind);
        }
    }
    oRepair.SetDescription(nullptr);
    if (!bComplete)
    {
        // Dropping the index after a failed visit forces a full repair next time.
        m_pMergeIndex.reset();
    }
    m_bHandedOut.store(bHandedOut, std::memory_order_relaxed);
}

} // namespace vexo_ddl
