// The older sample writer: registered with an output pin, it opens the
// connected stream for writing and queues samples and types into it.
//
//     ant::cSampleWriter oWriter;
//     oWriter.SetName("video");
//     oWriter.SetType(pType);
//     pOutPin->RegisterStreamer(oWriter);
//     ...
//     oWriter << pSample << ant::flush<ant::cSampleWriter>;
#ifndef VEXOSTREAMING3_SAMPLEWRITER_H
#define VEXOSTREAMING3_SAMPLEWRITER_H

#include <vexostreaming3/pin.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/sample_streamer.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cInternalOutStream;

class cSampleWriter : public sample_streamer<ISampleWriter, cOutPin>
{
public:
    cSampleWriter() = default;
    cSampleWriter(const tChar* strName, const dava::ant::iobject_ptr<const IStreamType>& pType);
    cSampleWriter(const cSampleWriter&) = delete;
    cSampleWriter& operator=(const cSampleWriter&) = delete;

    tResult EndStreaming() override;
    tResult BeginStreaming(ISampleStream& oStream) override;
    ~cSampleWriter() override;

    virtual tResult Transmit(const dava::ant::iobject_ptr<const ISample>& pSample);
    virtual tResult ChangeType(const dava::ant::iobject_ptr<const IStreamType>& pType);
    virtual tResult Flush();
    virtual tResult SetStreamError(tResult oError);

protected:
    dava::ant::object_ptr<ISampleOutStream> m_pOutStream;
    /// The writer end of m_pOutStream when it is this library's own, which
    /// Transmit writes into straight; else null.
    cInternalOutStream* m_pOwnEnd = nullptr;
    /// The system's reference clock while streaming, if there is one.
    dava::ant::object_ptr<services::giant::IReferenceClock> _clock;
};

cSampleWriter& operator<<(cSampleWriter& oWriter, const dava::ant::iobject_ptr<const ISample>& pSample);
cSampleWriter& operator<<(cSampleWriter& oWriter, const dava::ant::iobject_ptr<const IStreamType>& pType);
cSampleWriter& operator<<(cSampleWriter& oWriter, cSampleWriter& (*fnManipulator)(cSampleWriter&));

template <typename WRITER>
WRITER& flush(WRITER& oWriter)
{
    oWriter.Flush();
    return oWriter;
}

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEWRITER_H
