// Lists of sample-log entries; both are also entry sinks, so one list is
// filled from another or from any sample log:
//
//     cSampleLogEntryList oCopy;
//     pSampleLog->GetLogEntries(oCopy);      // appends a copy of every entry
//     oCopy.ToStream(oStream, szWritten);
//
//  - cSampleLogEntryList, an ordered list with a byte form: uint8 version 1,
//    uint32 count, then each entry in its own byte form;
//  - cSampleLogEntryLockFreeList, filled by any number of threads at once.
#ifndef VEXOSTREAMING3_SAMPLELOGENTRYLIST_H
#define VEXOSTREAMING3_SAMPLELOGENTRYLIST_H

#include <vexostreaming3/samplelog_intf.h>
#include <vexostreaming3/samplelogentry.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <deque>
#include <mutex>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cSampleLogEntryList : public ISampleLog::IGetLogEntryCallback
{
public:
    static const tUInt8 m_ui8SerializedClassVersion;
    /// The most entries a byte form may announce.
    static const tUInt32 m_ui32MaxSerializedEntries;

    cSampleLogEntryList();
    cSampleLogEntryList(const cSampleLogEntryList& oOther);
    /// Takes the other list's entries.
    cSampleLogEntryList(cSampleLogEntryList&& oOther) noexcept;
    cSampleLogEntryList& operator=(const cSampleLogEntryList& oOther);
    cSampleLogEntryList& operator=(cSampleLogEntryList&& oOther) noexcept;
    ~cSampleLogEntryList() override;

    /// Appends a copy of @p sEntry and of its additional data.
    tResult AddEntry(const tSampleLogEntry& sEntry);
    tResult GetIt(const tSampleLogEntry& sEntry) override;
    /// Every entry, first to last; the first failing callback ends the walk.
    tResult GetLogEntries(ISampleLog::IGetLogEntryCallback& oCallback) const;
    tResult Clear();

    /// @p szBytes grows by the bytes written.
    tResult ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const;
    /**
     * Reads the byte form entry by entry into a list of its own; this list
     * is replaced only when all announced entries were read. A short stream
     * fails with its read result, a count above m_ui32MaxSerializedEntries
     * with ERR_OUT_OF_RANGE before any entry is read. The version byte is
     * not checked. @p szBytes grows by the bytes read.
     */
    tResult FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes);

    tSize GetSize() const;

private:
    std::vector<cSampleLogEntry> m_lstLogList;
};

/**
 * Entries from any number of threads. AddEntry never blocks; GetLogEntries
 * and Clear take their turns with each other. An entry comes out of
 * GetLogEntries in the order its AddEntry returned, also across walks.
 */
class cSampleLogEntryLockFreeList : public ISampleLog::IGetLogEntryCallback
{
public:
    cSampleLogEntryLockFreeList();
    ~cSampleLogEntryLockFreeList() override;

    cSampleLogEntryLockFreeList(const cSampleLogEntryLockFreeList&) = delete;
    cSampleLogEntryLockFreeList& operator=(const cSampleLogEntryLockFreeList&) = delete;

    /// ERR_POINTER when the entry cannot be allocated, ERR_MEMORY when the
    /// queue refuses it.
    tResult AddEntry(const tSampleLogEntry& sEntry);
    tResult GetIt(const tSampleLogEntry& sEntry) override;
    /// Every entry, oldest first; the first failing callback ends the walk
    /// and is returned. The entries stay in the list.
    tResult GetLogEntries(ISampleLog::IGetLogEntryCallback& oCallback) const;
    tResult Clear();

private:
    /// Moves what the queue holds behind the entries taken before.
    tVoid TakeQueued() const;

    mutable vexo_util::lock_free_queue<cSampleLogEntry*> m_quLogList;
    /// Entries taken out of the queue, oldest first; owned.
    mutable std::deque<cSampleLogEntry*> m_lstTaken;
    /// The queue has one popper at a time.
    mutable std::recursive_mutex m_oTakeLock;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOGENTRYLIST_H
