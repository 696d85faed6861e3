// The streams a store thread creates in its new file, taken by the memory
// recording mode when it hands a queue over: id, name, the type the stream
// begins with and its sample serializer. Made on the recorder's processing
// thread and then only read by the store thread that owns it.
//
//     auto pMeta = std::make_shared<cRecordingMetaData>();
//     pMeta->m_vecStreams.push_back({1, "video", pType, strSerializerCid});
//     pMeta->CreateStreams(*pFile);
#ifndef VEXORECORDER_RECORDING_META_DATA_H
#define VEXORECORDER_RECORDING_META_DATA_H

#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <vector>

namespace vexo
{
namespace recorder
{

class cRecordingFile;

class cRecordingMetaData
{
public:
    struct tStream
    {
        /// The recorder's id, which the stream must get in the new file.
        tUInt32 nStreamId = 0;
        vexo_util::cString strName;
        dava::ant::object_ptr<const streaming::ant::IStreamType> pStreamType;
        vexo_util::cString strSampleSerializationCid;
    };

    /// In the order the streams are created: ascending ids 1, 2, ...
    std::vector<tStream> m_vecStreams;

    /**
     * Creates the listed streams in @p oFile, in list order. The first
     * failure ends it and is returned (the streams made before stay). A
     * stream that gets another id than its nStreamId, or an entry without
     * a type, is ERR_UNEXPECTED.
     */
    tResult CreateStreams(cRecordingFile& oFile) const;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_META_DATA_H
