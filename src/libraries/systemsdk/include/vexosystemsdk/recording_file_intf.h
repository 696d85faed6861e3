// The recording file as the handlers of its recording signals (codes 1 and
// 100) see it while it is being released: they may still set its
// description and target name and add extensions, one after the other.
//
//     object_ptr<IOutputStream> pStream;
//     pFile->GetExtensionStream("my_extension", 0, 0, 0, pStream);
//     pStream->Write(pData, szSize, nullptr);
//     pStream.Reset();                      // ends the extension
//
// Called across plug-in borders: the slot orders must never change.
#ifndef VEXOSYSTEMSDK_RECORDING_FILE_INTF_H
#define VEXOSYSTEMSDK_RECORDING_FILE_INTF_H

#include <vexobase/rawmemory_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class IRecordingFile : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IRecordingFile, "recording_file.ant.system.vexo.iid");

    virtual tResult SetDescription(const tChar* i_strDescription) = 0;
    /// Made absolute against the working directory.
    virtual tResult SetTargetFileName(const tChar* i_strFileName) = 0;
    /// A new extension holding the whole of @p i_oData.
    virtual tResult AddExtension(const tChar* i_strName, const base::ant::IRawMemory& i_oData,
                                 tUInt32 i_ui32UserValue1, tUInt32 i_ui32UserValue2,
                                 tUInt32 i_ui32UserValue3) = 0;
    /// A new extension whose data is what is written to @p o_pStream; it
    /// ends when the stream is released. One extension stream at a time.
    virtual tResult
    GetExtensionStream(const tChar* i_strName, tUInt32 i_ui32UserValue1, tUInt32 i_ui32UserValue2,
                       tUInt32 i_ui32UserValue3,
                       dava::ant::iobject_ptr<dava::ant::IOutputStream>& o_pStream) = 0;

protected:
    ~IRecordingFile() = default;
};

} // namespace ant

namespace bat
{

class IRecordingFile : public ant::IRecordingFile
{
public:
    VEXO_DAVA_IID(IRecordingFile, "recording_file.bat.system.vexo.iid");

    /// First and last time stamp of the recording, microseconds.
    virtual tResult GetTimeRange(tInt64& o_nFirst, tInt64& o_nLast) = 0;

protected:
    ~IRecordingFile() = default;
};

} // namespace bat
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_RECORDING_FILE_INTF_H
