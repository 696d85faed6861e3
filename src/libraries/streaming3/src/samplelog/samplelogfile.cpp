/*
 * Writes the entries of sample logs as text lines into one file. Create has to succeed first: it
 * loads the kernel info, from which thread and handle names are looked up, and opens the file.
 * LogToFile then copies a log into the inherited entry list and walks that list with a local
 * callback that writes line by line. Close empties both inherited lists, so names are known only
 * between Create and Close.
 */
#include <vexostreaming3/samplelogfile.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

using vexo_util::cString;

cSampleLogFile::cSampleLogFile() = default;

cSampleLogFile::~cSampleLogFile() = default;

tResult cSampleLogFile::Create(const vexo_util::cFilename& strFile,
                               const dava::ant::IInputStream& oKernelInfo)
{
    // Closed first, so that after a failed Create no lines go on into the earlier file. The kernel
    // info is read before the new file is opened, so unreadable info does not touch that file.
    m_oFile.Close();
    tSize szBytes = 0;
    VEXO_DAVA_RETURN_IF_FAILED(cSampleLogKernelInfoList::FromStream(oKernelInfo, szBytes));
    VEXO_DAVA_RETURN_IF_FAILED(
        m_oFile.Open(strFile, vexo_util::cFile::OM_Write | vexo_util::cFile::OM_TextMode));
    return ERR_NOERROR;
}

tResult cSampleLogFile::Close()
{
    m_oFile.Close();
    // Both base classes have their own Clear, so each call has to name its class.
    cSampleLogEntryList::Clear();
    cSampleLogKernelInfoList::Clear();
    return ERR_NOERROR;
}

// An empty separator selects the plain form, with a line for the sample ID and indented entries
// below it. With a separator there is no such line and no indentation.
tResult cSampleLogFile::LogToFile(const ISampleLog& oLog, const cString& strSeparator)
{
    if (!m_oFile.IsValid())
    {
        return tResult(ERR_INVALID_STATE, "no sample log file is open", __LINE__, __FILE__,
                       "LogToFile");
    }
    const tBool bPlain = strSeparator.IsEmpty();
    // GetLogEntries appends to the inherited list, so without this the entries of the previous log
    // would be written again.
    cSampleLogEntryList::Clear();
    VEXO_DAVA_RETURN_IF_FAILED(oLog.GetLogEntries(static_cast<cSampleLogEntryList&>(*this)));

    const cString strSampleID = GetSampleIDAsString(oLog.GetSampleID());
    tSize szDepth = 0;
    if (bPlain)
    {
        if (m_oFile.WriteLine(strSampleID) < 0)
        {
            return tResult(ERR_DEVICE_IO, "the sample log file cannot be written", __LINE__,
                           __FILE__, "LogToFile");
        }
        // Entries start one step in, below the line with the sample ID.
        szDepth = 1;
    }

    /// Writes one line per entry; a failed write ends the walk.
    class cLineWriter : public ISampleLog::IGetLogEntryCallback
    {
    public:
        cLineWriter(cSampleLogFile& oFile, const cString& strSampleID, const cString& strSeparator,
                    tBool bPlain, tSize szDepth)
            : m_oFile(oFile), m_strSampleID(strSampleID), m_strSeparator(strSeparator),
              m_bPlain(bPlain), m_szDepth(szDepth)
        {
        }

        tResult GetIt(const tSampleLogEntry& sEntry) override
        {
            if (sEntry.ui32EventID == ISampleLog::MSLEE_ReceiveEvent ||
                sEntry.ui32EventID == ISampleLog::MSLEE_TransmitEvent)
            {
                // Raised before the line is built, so the event itself is already indented. In the
                // plain form create, transmit and transmit finished get 2, 4 and 4 spaces, and a
                // following receive gets 4 again.
                ++m_szDepth;
            }
            cString strLine;
            if (m_bPlain)
            {
                strLine.Set(' ', 2 * m_szDepth);
            }
            const cSampleLogEntry oEntry(sEntry);
            oEntry.ToString(m_strSampleID, strLine, &m_oFile, m_strSeparator);
            // The first m_oFile is the log file object, the second its open file, which a class
            // local to a member function may access.
            if (m_oFile.m_oFile.WriteLine(strLine) < 0)
            {
                return tResult(ERR_DEVICE_IO, "the sample log file cannot be written", __LINE__,
                               __FILE__, "LogToFile");
            }
            // An unbalanced log never takes the depth below the start.
            if ((sEntry.ui32EventID == ISampleLog::MSLEE_ReceiveFinishedEvent ||
                 sEntry.ui32EventID == ISampleLog::MSLEE_TransmitFinishedEvent) &&
                m_szDepth > 0)
            {
                // Lowered after writing, so the finished line stands level with the event it
                // closes. The test above keeps the unsigned depth from wrapping at 0.
                --m_szDepth;
            }
            return ERR_NOERROR;
        }

    private:
        // The writer only borrows these; they belong to the LogToFile call in which it lives.
        cSampleLogFile& m_oFile;
        const cString& m_strSampleID;
        const cString& m_strSeparator;
        tBool m_bPlain;
        tSize m_szDepth;
    };

    cLineWriter oWriter(*this, strSampleID, strSeparator, bPlain, szDepth);
    VEXO_DAVA_RETURN_IF_FAILED(cSampleLogEntryList::GetLogEntries(oWriter));
    return ERR_NOERROR;
}

// Creator 42 and counter 7 give "SID42-7". The casts make the arguments fit the format whatever
// the width of the typedefs.
cString cSampleLogFile::GetSampleIDAsString(const tSampleLogSampleID& sSampleID)
{
    return cString::Format("SID%llu-%ld",
                           static_cast<unsigned long long>(sSampleID.ui64LogCreatorID),
                           static_cast<long>(sSampleID.i32Counter));
}

// The lookup returns an object even without a match, so its IDs are compared with those asked for.
// An object with thread ID -1 and no handle counts as no match, even when -1 was asked for.
cString cSampleLogFile::GetThreadName(tUInt64 ui64ProcessId, tInt32 i32ThreadId) const
{
    const cThreadIDInfo oThread = FindThreadByProcessAndID(ui64ProcessId, i32ThreadId);
    if (oThread.GetThreadId() == i32ThreadId && oThread.GetProcId() == ui64ProcessId &&
        (oThread.GetHandle() != nullptr || oThread.GetThreadId() != -1))
    {
        return oThread.GetName();
    }
    return "unknown thread";
}

cString cSampleLogFile::GetHandleName(tVoid* pHandle) const
{
    const cNamedHandleInfo oHandle = FindHandleByID(pHandle);
    // An empty name stands for not found, so a handle listed without a name is reported as unknown
    // too.
    if (oHandle.GetName().IsEmpty())
    {
        return "unknown handle";
    }
    return oHandle.GetName();
}

} // namespace ant
} // namespace streaming
} // namespace vexo
