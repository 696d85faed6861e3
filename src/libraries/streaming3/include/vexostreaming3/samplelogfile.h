// Sample logs as a text file: the names of threads and handles come from a
// stream once, then each log is one block of lines, one line per entry:
//
//     cSampleLogFile oFile;
//     oFile.Create("samples.log", oKernelInfoStream);
//     oFile.LogToFile(oSampleLog, "");      // plain: indented by nesting
//     oFile.LogToFile(oSampleLog, ";");     // separated fields, no indent
//
// In plain output the block starts with the sample's identifier and every
// entry stands two spaces in per level; a transmit or receive event opens a
// level that its finished event closes (after its own line). Lines end with
// a carriage return and a line feed.
#ifndef VEXOSTREAMING3_SAMPLELOGFILE_H
#define VEXOSTREAMING3_SAMPLELOGFILE_H

#include <vexostreaming3/samplelog_intf.h>
#include <vexostreaming3/samplelogentry.h>
#include <vexostreaming3/samplelogentrylist.h>
#include <vexostreaming3/samplelogkernelinfolist.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cSampleLogFile : public cSampleLogKernelInfoList,
                       public cSampleLogEntryList,
                       public cSampleLogEntry::IHandleInfo
{
public:
    cSampleLogFile();
    ~cSampleLogFile() override;

    cSampleLogFile(const cSampleLogFile&) = delete;
    cSampleLogFile& operator=(const cSampleLogFile&) = delete;

    /**
     * Reads the names from @p oKernelInfo, then opens @p strFile for
     * writing (truncated). A failed read keeps the file closed; a failed
     * open is returned as the open gave it. Names read stay until Close.
     */
    tResult Create(const vexo_util::cFilename& strFile, const dava::ant::IInputStream& oKernelInfo);
    /// Closes the file and forgets names and entries.
    tResult Close();
    /**
     * Writes the block of one log; plain for an empty @p strSeparator.
     * ERR_INVALID_STATE when no file is open; a line that cannot be
     * written ends it with ERR_DEVICE_IO.
     */
    tResult LogToFile(const ISampleLog& oLog, const vexo_util::cString& strSeparator);

    /// "SID<creator>-<counter>".
    static vexo_util::cString GetSampleIDAsString(const tSampleLogSampleID& sSampleID);

    /// The name of the thread with both ids; "unknown thread" without one.
    vexo_util::cString GetThreadName(tUInt64 ui64ProcessId, tInt32 i32ThreadId) const override;
    /// "unknown handle" for an unknown handle or an empty name.
    vexo_util::cString GetHandleName(tVoid* pHandle) const override;

private:
    vexo_util::cFile m_oFile;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOGFILE_H
