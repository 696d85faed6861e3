// The reader ends of a stream, in the order they opened. The list does not
// own them; the stream's flush holds the same mutex while it hands items to
// them, so ends come and go only between flushes.
#ifndef VEXOSTREAMING3_STREAM_VECTOR_REF_LIST_H
#define VEXOSTREAMING3_STREAM_VECTOR_REF_LIST_H

#include <vexo_dava/dava_cast.h>
#include <vexo_util/core/shared_timed_lock.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

template <typename ENTRY, typename INTERFACE>
class stream_vector_ref_list
{
public:
    stream_vector_ref_list() = default;
    virtual ~stream_vector_ref_list() = default;

    /// Appends @p pEntry, also when it is listed already.
    void AddRef(ENTRY* pEntry)
    {
        std::lock_guard<vexo_util::cSharedTimedLock> oGuard(m_oLock);
        m_oEntries.push_back(pEntry);
    }

    /// Erases the first entry whose interface is @p pInterface.
    void RemoveRef(INTERFACE* pInterface)
    {
        std::lock_guard<vexo_util::cSharedTimedLock> oGuard(m_oLock);
        EraseEntry(pInterface);
    }

protected:
    /// RemoveRef's erasure; the caller holds the lock. The erased entry, or
    /// null when none matched.
    ENTRY* EraseEntry(INTERFACE* pInterface)
    {
        auto itEntry = std::find_if(m_oEntries.begin(), m_oEntries.end(), [pInterface](ENTRY* pEntry) {
            INTERFACE* pEntryInterface = dava::ant::dava_cast<INTERFACE*>(pEntry);
            return pEntryInterface != nullptr && pEntryInterface == pInterface;
        });
        if (itEntry == m_oEntries.end())
        {
            return nullptr;
        }
        ENTRY* pErased = *itEntry;
        m_oEntries.erase(itEntry);
        return pErased;
    }

    std::vector<ENTRY*> m_oEntries;
    // The lock's word last: a derived list keeps what a flush reads with it
    // right after it.
    vexo_util::cSharedTimedLock m_oLock;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAM_VECTOR_REF_LIST_H
