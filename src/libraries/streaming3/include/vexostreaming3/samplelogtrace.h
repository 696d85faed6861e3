// The log of one sample: its identifier and its entries, which any number
// of threads may add while the sample travels. Byte form: creator id of the
// identifier (uint64), its counter (int32), then the entry list's form.
#ifndef VEXOSTREAMING3_SAMPLELOGTRACE_H
#define VEXOSTREAMING3_SAMPLELOGTRACE_H

#include <vexostreaming3/samplelog_intf.h>
#include <vexostreaming3/samplelogentrylist.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cSampleLogTrace
{
public:
    cSampleLogTrace();
    virtual ~cSampleLogTrace();

    cSampleLogTrace(const cSampleLogTrace&) = delete;
    cSampleLogTrace& operator=(const cSampleLogTrace&) = delete;

    tResult SetSampleID(const tSampleLogSampleID& sSampleID);
    tSampleLogSampleID GetSampleID() const;
    /// From any thread.
    tResult AddLogEntry(const tSampleLogEntry& sEntry);
    tResult GetLogEntries(ISampleLog::IGetLogEntryCallback& oCallback) const;
    /// The empty identifier and no entries.
    tResult ClearSampleLog();

    /// @p szBytes grows by the bytes written.
    tResult ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const;
    /// The entries read follow those already held; @p szBytes grows by the
    /// identifier's bytes and, when the list is read whole, by the list's.
    tResult FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes);

private:
    tSampleLogSampleID m_sID;
    cSampleLogEntryLockFreeList m_oLogList;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOGTRACE_H
