// What a merge changed, and the index that lets the repair after a merge
// visit only the objects the change can reach: the objects taken in and
// those whose references name a name that was added or replaced. A full
// repair would find nothing to do in any other object, as long as nothing
// but merges changed the description since its last repair; the
// description only keeps the index while that holds.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLMERGE_INDEX_H
#define VEXO_DDL_DDLREPRESENTATION_DDLMERGE_INDEX_H

#include <vexo_ddl/ddlrepresentation/ddldescription.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vexo_ddl
{
namespace detail
{

/// The kinds of objects whose references the repair resolves.
enum class eReferrer : tUInt8
{
    eNone,
    eUnit,
    eDataType,
    eEnum,
    eStruct,
    eStream
};

template <typename T>
constexpr eReferrer ReferrerKind()
{
    if constexpr (std::is_same<T, cDDLUnit>::value)
    {
        return eReferrer::eUnit;
    }
    else if constexpr (std::is_same<T, cDDLDataType>::value)
    {
        return eReferrer::eDataType;
    }
    else if constexpr (std::is_same<T, cDDLEnum>::value)
    {
        return eReferrer::eEnum;
    }
    else if constexpr (std::is_same<T, cDDLComplex>::value)
    {
        return eReferrer::eStruct;
    }
    else if constexpr (std::is_same<T, cDDLStream>::value)
    {
        return eReferrer::eStream;
    }
    else
    {
        return eReferrer::eNone;
    }
}

/// The objects one merge took in and displaced, and the names it touched.
class cMergeLog
{
public:
    struct tObject
    {
        IDDL* poObject;
        eReferrer eKind;
    };

    template <typename T>
    tVoid Taken(T* poObject)
    {
        m_vecNames.emplace_back(poObject->GetName().GetPtr());
        if constexpr (ReferrerKind<T>() != eReferrer::eNone)
        {
            m_vecTaken.push_back({poObject, ReferrerKind<T>()});
        }
    }

    template <typename T>
    tVoid Displaced(T* poObject)
    {
        if constexpr (ReferrerKind<T>() != eReferrer::eNone)
        {
            m_vecDisplaced.push_back(poObject);
        }
    }

    std::vector<tObject> m_vecTaken;
    std::vector<IDDL*> m_vecDisplaced;
    std::vector<std::string> m_vecNames;
};

/**
 * The objects of a description that resolve references (units, data types,
 * enumerations, structs, streams), and for each name they refer to, the
 * objects that refer to it. Entries of removed objects are skipped through
 * the set of live objects and dropped when the index is built again.
 */
class cMergeIndex
{
public:
    /// Over every object of @p oDescription.
    explicit cMergeIndex(cDDLDescription& oDescription);

    /// Takes @p poObject in (again) with the names it refers to now.
    tVoid Add(IDDL* poObject, eReferrer eKind);
    /// Counts @p poObject among the live objects, without its names.
    tVoid Live(IDDL* poObject, eReferrer eKind) { m_mapLive.emplace(poObject, tLive{eKind, 0}); }
    tVoid Remove(const IDDL* poObject);
    /// eNone for an object that is not live.
    eReferrer KindOf(const IDDL* poObject) const;
    /// Adds the live objects that refer to @p strName.
    tVoid CollectReferrers(const std::string& strName, std::unordered_set<IDDL*>& setObjects) const;
    /// True once entries of removed objects and repeated entries make up
    /// most of it.
    tBool IsWorn() const { return m_szStale > m_szEntries - m_szStale + 4096; }

private:
    std::unordered_map<std::string, std::vector<IDDL*>> m_mapReferrers;
    struct tLive
    {
        eReferrer eKind;
        tSize szEntries;
    };
    std::unordered_map<const IDDL*, tLive> m_mapLive;
    tSize m_szEntries = 0;
    tSize m_szStale = 0;
    std::vector<std::string> m_vecNames;
};

} // namespace detail
} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLMERGE_INDEX_H
