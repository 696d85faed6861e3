#include <vexorecorder/recording_meta_data.h>

#include <vexorecorder/recording_file.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace recorder
{

tResult cRecordingMetaData::CreateStreams(cRecordingFile& oFile) const
{
    for (const tStream& sStream : m_vecStreams)
    {
        if (!sStream.pStreamType)
        {
            return tResult(ERR_UNEXPECTED,
                           vexo_util::cString::Format("No stream type for the stream %s.",
                                                      sStream.strName.GetPtr())
                               .GetPtr(),
                           __LINE__, __FILE__, __func__);
        }
        tUInt32 nId = 0;
        const tResult oResult = oFile.CreateStream(sStream.strName.GetPtr(), *sStream.pStreamType,
                                                   sStream.strSampleSerializationCid.GetPtr(), nId);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
        }
        if (nId != sStream.nStreamId)
        {
            // The file numbers its streams in creation order, the list is in
            // id order: a difference means the list is wrong.
            return tResult(ERR_UNEXPECTED,
                           vexo_util::cString::Format("The stream %s got the id %u instead of %u.",
                                                      sStream.strName.GetPtr(), nId,
                                                      sStream.nStreamId)
                               .GetPtr(),
                           __LINE__, __FILE__, __func__);
        }
    }
    return ERR_NOERROR;
}

} // namespace recorder
} // namespace vexo
