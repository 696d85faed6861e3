// What the recorder's companions reach of a recording file: the trackers
// add their extensions and ask for the file's time range, the registry
// lets files recorded at the same time name each other. The recording file
// implements it.
#ifndef VEXORECORDER_RECORDING_FILE_ACCESS_H
#define VEXORECORDER_RECORDING_FILE_ACCESS_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

class IRecordingFileAccess
{
public:
    /// Adds the extension @p strName with the @p szSize bytes at @p pData
    /// written at once.
    virtual tResult AddExtension(const vexo_util::cString& strName, const tVoid* pData,
                                 tSize szSize, tUInt32 nUserValue1, tUInt32 nUserValue2,
                                 tUInt32 nUserValue3) = 0;
    /// First and last time stamp of the file's samples, microseconds.
    virtual tResult GetTimeRange(tInt64& nFirst, tInt64& nLast) const = 0;
    /// The name the file gets when it is closed.
    virtual vexo_util::cFilename GetTargetFileName() const = 0;
    /// Adds a file written at the same time; locks the file's own mutex.
    virtual void AddReferencedFile(const vexo_util::cFilename& strName) = 0;

protected:
    ~IRecordingFileAccess() = default;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_FILE_ACCESS_H
