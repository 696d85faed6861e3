/*
 * Keeps log entries in memory in two forms that share the same callback way of copying and
 * walking. The plain list holds entries by value and can be written to and read from a byte
 * stream. The other list takes new entries through a queue without locking, and moves them into a
 * second container under a recursive lock when someone walks it. Both accept entries through
 * GetIt, so either can be passed as the callback to another log's GetLogEntries to receive a copy.
 * Exceptions in adding, walking and streaming are turned into results.
 */
#include <vexostreaming3/samplelogentrylist.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/stream_helpers.h>

#include <limits>
#include <new>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

namespace
{

// The line is a parameter because __LINE__ written in here would name this helper instead of the
// place that failed.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

} // namespace

// Written ahead of the entry count as the start of the byte form.
const tUInt8 cSampleLogEntryList::m_ui8SerializedClassVersion = 1;
// Limit for reading: a count of 1048576 is still accepted, 1048577 is refused before any entry is
// read.
const tUInt32 cSampleLogEntryList::m_ui32MaxSerializedEntries = 1u << 20;

cSampleLogEntryList::cSampleLogEntryList() = default;

cSampleLogEntryList::cSampleLogEntryList(const cSampleLogEntryList& oOther)
    : m_lstLogList(oOther.m_lstLogList)
{
}

// Swaps with the new, still empty list, so the source ends up empty and nothing is allocated.
cSampleLogEntryList::cSampleLogEntryList(cSampleLogEntryList&& oOther) noexcept
{
    m_lstLogList.swap(oOther.m_lstLogList);
}

cSampleLogEntryList& cSampleLogEntryList::operator=(const cSampleLogEntryList& oOther)
{
    if (this != &oOther)
    {
        m_lstLogList = oOther.m_lstLogList;
    }
    return *this;
}

// The source receives the old entries of this list, which live on until the source is cleared or
// destroyed. Code that reuses the source has to clear it first.
cSampleLogEntryList& cSampleLogEntryList::operator=(cSampleLogEntryList&& oOther) noexcept
{
    if (this != &oOther)
    {
        m_lstLogList.swap(oOther.m_lstLogList);
    }
    return *this;
}

cSampleLogEntryList::~cSampleLogEntryList()
{
    Clear();
}

// emplace_back can run out of memory; the exception becomes a result here because callers of this
// interface check results.
tResult cSampleLogEntryList::AddEntry(const tSampleLogEntry& sEntry)
{
    try
    {
        m_lstLogList.emplace_back(sEntry);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "AddEntry");
    }
}

// Lets the list act as the callback of a GetLogEntries call. Entries are appended, so a list that
// is to mirror one log has to be cleared first.
tResult cSampleLogEntryList::GetIt(const tSampleLogEntry& sEntry)
{
    return AddEntry(sEntry);
}

// Passes entries to the callback in list order and stops at the first failure. The count is fixed
// at the start: a list of 3 entries given itself as callback ends with 6 instead of growing
// without end.
tResult cSampleLogEntryList::GetLogEntries(ISampleLog::IGetLogEntryCallback& oCallback) const
{
    try
    {
        // By index: the callback may be this very list and append to it.
        const tSize szCount = m_lstLogList.size();
        for (tSize szIndex = 0; szIndex < szCount; ++szIndex)
        {
            // A copy, since a callback that appends to this list can make the vector reallocate
            // and leave a reference dangling.
            const tSampleLogEntry sEntry = m_lstLogList[szIndex].GetEntry();
            const tResult oResult = oCallback.GetIt(sEntry);
            if (oResult.IsFailed())
            {
                return annotated(oResult, __LINE__, "GetLogEntries");
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "GetLogEntries");
    }
}

tResult cSampleLogEntryList::Clear()
{
    m_lstLogList.clear();
    return ERR_NOERROR;
}

tSize cSampleLogEntryList::GetSize() const
{
    return m_lstLogList.size();
}

// Writes the version, a 32-bit count and then the entries one after another. FromStream reads in
// the same order, so both have to change together.
tResult cSampleLogEntryList::ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const
{
    try
    {
        // Checked before the first byte goes out, so a list that is too long leaves the stream
        // untouched, and the cast of the size below cannot cut it off.
        if (m_lstLogList.size() > std::numeric_limits<tUInt32>::max())
        {
            return tResult(ERR_OUT_OF_RANGE, "too many entries for the byte form", __LINE__,
                           __FILE__, "ToStream");
        }
        VEXO_DAVA_RETURN_IF_FAILED(
            dava::ant::dava_write_to_stream(oStream, m_ui8SerializedClassVersion, szBytes));
        const tUInt32 ui32Count = static_cast<tUInt32>(m_lstLogList.size());
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_write_to_stream(oStream, ui32Count, szBytes));
        for (const cSampleLogEntry& oEntry : m_lstLogList)
        {
            tSize szEntry = 0;
            const tResult oResult = oEntry.ToStream(oStream, szEntry);
            // Added before the result is examined, so the total also covers what a failing entry
            // reports as written.
            szBytes += szEntry;
            if (oResult.IsFailed())
            {
                return annotated(oResult, __LINE__, "ToStream");
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "ToStream");
    }
}

// Reads into a local list and swaps it in only after the last entry. A failure on the way leaves
// the present entries as they were, while the stream has already moved on. A count of 0 empties
// the list.
tResult cSampleLogEntryList::FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes)
{
    try
    {
        tUInt8 ui8Version = 0;
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, ui8Version, szBytes));
        tUInt32 ui32Count = 0;
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, ui32Count, szBytes));
        if (ui32Count > m_ui32MaxSerializedEntries)
        {
            return tResult(ERR_OUT_OF_RANGE, "the byte form announces too many entries", __LINE__,
                           __FILE__, "FromStream");
        }
        // Grows with what is read, never with what is announced.
        std::vector<cSampleLogEntry> lstRead;
        for (tUInt32 ui32Entry = 0; ui32Entry < ui32Count; ++ui32Entry)
        {
            cSampleLogEntry oEntry;
            tSize szEntry = 0;
            const tResult oResult = oEntry.FromStream(oStream, szEntry);
            szBytes += szEntry;
            if (oResult.IsFailed())
            {
                return annotated(oResult, __LINE__, "FromStream");
            }
            lstRead.push_back(std::move(oEntry));
        }
        // The former entries go into lstRead and are destroyed on return.
        m_lstLogList.swap(lstRead);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "FromStream");
    }
}

cSampleLogEntryLockFreeList::cSampleLogEntryLockFreeList() : m_quLogList(0, true)
{
    Clear();
}

cSampleLogEntryLockFreeList::~cSampleLogEntryLockFreeList()
{
    Clear();
}

// Takes no lock: the entry is built on the heap and only its pointer is pushed. Once the push
// succeeds the list owns the entry, and Clear deletes it.
tResult cSampleLogEntryLockFreeList::AddEntry(const tSampleLogEntry& sEntry)
{
    cSampleLogEntry* pEntry = nullptr;
    try
    {
        pEntry = new (std::nothrow) cSampleLogEntry(sEntry);
    }
    catch (...)
    {
        // The nothrow form covers only the allocation; the constructor of the entry may still
        // throw, and both cases end in the null check below.
        pEntry = nullptr;
    }
    if (pEntry == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_quLogList.Push(pEntry).IsFailed())
    {
        // The queue did not take the pointer, so it is still owned here.
        delete pEntry;
        return ERR_MEMORY;
    }
    return ERR_NOERROR;
}

tResult cSampleLogEntryLockFreeList::GetIt(const tSampleLogEntry& sEntry)
{
    return AddEntry(sEntry);
}

// Moves pointers from the queue to m_lstTaken, where they can be walked more than once. The caller
// must hold m_oTakeLock. A pointer is in one of the two places at a time, which is what lets Clear
// delete each entry once.
tVoid cSampleLogEntryLockFreeList::TakeQueued() const
{
    cSampleLogEntry* pEntry = nullptr;
    while (m_quLogList.Pop(&pEntry) == ERR_NOERROR)
    {
        try
        {
            m_lstTaken.push_back(pEntry);
        }
        catch (...)
        {
            // Kept in the queue rather than lost; it is taken next time.
            m_quLogList.Push(pEntry);
            return;
        }
    }
}

tResult
cSampleLogEntryLockFreeList::GetLogEntries(ISampleLog::IGetLogEntryCallback& oCallback) const
{
    // Recursive, because a callback running on this thread may call GetLogEntries or Clear on the
    // same list.
    const std::lock_guard<std::recursive_mutex> oLock(m_oTakeLock);
    TakeQueued();
    try
    {
        // By index: a callback may add to this list or walk it again.
        const tSize szCount = m_lstTaken.size();
        // The second test covers a callback that clears the list: with 5 entries cleared during
        // the first call, the size is 0 at index 1 and the walk ends. Entries added meanwhile wait
        // for the next walk.
        for (tSize szIndex = 0; szIndex < szCount && szIndex < m_lstTaken.size(); ++szIndex)
        {
            // Copied before the call, since a callback that calls Clear deletes the object it came
            // from.
            const tSampleLogEntry sEntry = m_lstTaken[szIndex]->GetEntry();
            const tResult oResult = oCallback.GetIt(sEntry);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "GetLogEntries");
    }
}

// Deletes the entries already taken as well as those still queued, as both containers hold bare
// pointers.
tResult cSampleLogEntryLockFreeList::Clear()
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oTakeLock);
    for (cSampleLogEntry* pEntry : m_lstTaken)
    {
        delete pEntry;
    }
    m_lstTaken.clear();
    cSampleLogEntry* pEntry = nullptr;
    while (m_quLogList.Pop(&pEntry) == ERR_NOERROR)
    {
        delete pEntry;
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
