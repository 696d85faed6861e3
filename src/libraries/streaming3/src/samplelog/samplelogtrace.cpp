/*
 * Holds the ID of one sample together with a list of log entries, and writes both to a stream or
 * reads them back. Entry handling is passed on to the list, which hands its entries to a callback.
 * The byte form is creator ID, counter, then the entry list, and both directions go through a
 * temporary cSampleLogEntryList.
 */
#include <vexostreaming3/samplelogtrace.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/stream_helpers.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

cSampleLogTrace::cSampleLogTrace() : m_sID(cSampleLogEntry::GetEmptySampleID()) {}

cSampleLogTrace::~cSampleLogTrace()
{
    ClearSampleLog();
}

tResult cSampleLogTrace::SetSampleID(const tSampleLogSampleID& sSampleID)
{
    m_sID = sSampleID;
    return ERR_NOERROR;
}

tSampleLogSampleID cSampleLogTrace::GetSampleID() const
{
    return m_sID;
}

tResult cSampleLogTrace::AddLogEntry(const tSampleLogEntry& sEntry)
{
    return m_oLogList.AddEntry(sEntry);
}

tResult cSampleLogTrace::GetLogEntries(ISampleLog::IGetLogEntryCallback& oCallback) const
{
    return m_oLogList.GetLogEntries(oCallback);
}

// Resets the ID along with the entries, so a trace that is to be reused needs SetSampleID again
// afterwards.
tResult cSampleLogTrace::ClearSampleLog()
{
    m_sID = cSampleLogEntry::GetEmptySampleID();
    return m_oLogList.Clear();
}

tResult cSampleLogTrace::ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const
{
    try
    {
        VEXO_DAVA_RETURN_IF_FAILED(
            dava::ant::dava_write_to_stream(oStream, m_sID.ui64LogCreatorID, szBytes));
        VEXO_DAVA_RETURN_IF_FAILED(
            dava::ant::dava_write_to_stream(oStream, m_sID.i32Counter, szBytes));
        // A copy that cannot be made whole would be written as a shorter log.
        cSampleLogEntryList oEntries;
        VEXO_DAVA_RETURN_IF_FAILED(m_oLogList.GetLogEntries(oEntries));
        VEXO_DAVA_RETURN_IF_FAILED(oEntries.ToStream(oStream, szBytes));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "ToStream");
    }
}

tResult cSampleLogTrace::FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes)
{
    try
    {
        VEXO_DAVA_RETURN_IF_FAILED(
            dava::ant::dava_read_from_stream(oStream, m_sID.ui64LogCreatorID, szBytes));
        VEXO_DAVA_RETURN_IF_FAILED(
            dava::ant::dava_read_from_stream(oStream, m_sID.i32Counter, szBytes));
        // The entries reach m_oLogList only once the whole list has been read. The ID is already
        // overwritten by then, so a failed list read leaves the new ID beside the old entries.
        cSampleLogEntryList oEntries;
        tSize szListBytes = 0;
        VEXO_DAVA_RETURN_IF_FAILED(oEntries.FromStream(oStream, szListBytes));
        // Added only after success, so szBytes leaves out the bytes of a list that failed.
        szBytes += szListBytes;
        VEXO_DAVA_RETURN_IF_FAILED(oEntries.GetLogEntries(m_oLogList));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "FromStream");
    }
}

} // namespace ant
} // namespace streaming
} // namespace vexo
