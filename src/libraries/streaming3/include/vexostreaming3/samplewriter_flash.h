// The newer sample writer: the filter-side end of an output pin. It
// registers at its pin, opens the stream the pin is connected to for
// writing, queues samples and stream types there, flushes them to the
// readers and triggers the pin by hand:
//
//     flash::cSampleWriter oWriter;
//     oWriter.SetName("video");
//     oWriter.SetType(pType);              // written first when streaming begins
//     oWriter.SetStreamerPin(pOutPin);
//     oWriter.Write(pSample);
//     oWriter.ManualTrigger(tNanoSeconds(-1));
//
// The writer takes no lock: writing, flushing and triggering run on the
// filter's thread, beginning and ending come from the pin.
#ifndef VEXOSTREAMING3_SAMPLEWRITER_FLASH_H
#define VEXOSTREAMING3_SAMPLEWRITER_FLASH_H

#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <string>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class cSampleWriter
{
public:
    /// @p oStreamer is what registers at the pin; not owned.
    explicit cSampleWriter(flash::ISampleStreamer& oStreamer);
    cSampleWriter(const cSampleWriter&) = delete;
    cSampleWriter& operator=(const cSampleWriter&) = delete;

    tVoid SetName(const tChar* strName);
    tResult GetName(base::ant::IString&& strName) const;
    /// Shares @p pType, no copy; written first at the next BeginStreaming.
    tResult SetType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType);
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const;
    tResult BeginStreaming(ant::ISampleStream& oStream);
    tResult EndStreaming();
    tResult SetStreamerPin(const dava::ant::iobject_ptr<flash::IStreamerPin>& pPin);
    /// Always ERR_NOERROR; a failure goes to the stream error.
    tResult Write(const dava::ant::iobject_ptr<const ant::ISample>& pSample);
    tResult ChangeType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType);
    /// Always ERR_NOERROR; a failure goes to the stream error.
    tResult Flush();
    /// ERR_INVALID_STATE while not streaming.
    tResult SetStreamError(tResult oError);
    /// -1: the reference clock's stream time, else the monotonic system time.
    tResult ManualTrigger(base::flash::tNanoSeconds tmTime);

private:
    std::string m_strName;
    dava::ant::object_ptr<const ant::IStreamType> m_pType;
    dava::ant::object_ptr<flash::IStreamerPin> m_pStreamerPin;
    dava::ant::object_ptr<ant::ISampleOutStream> m_pOutStream;
    dava::ant::object_ptr<services::flash::IReferenceClock> m_pClock;
    flash::ISampleStreamer& m_oStreamer;
};

} // namespace private_implementations

namespace flash
{

class cSampleWriter : public ISampleWriter
{
public:
    cSampleWriter();
    /// Leaves its pin and ends streaming.
    ~cSampleWriter() override;
    cSampleWriter(const cSampleWriter&) = delete;
    cSampleWriter& operator=(const cSampleWriter&) = delete;

    tVoid SetName(const tChar* strName) override;
    tResult GetName(base::ant::IString&& strName) override;
    tResult SetType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType) override;
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const override;
    tResult BeginStreaming(ant::ISampleStream& oStream) override;
    tResult EndStreaming() override;
    tResult SetStreamerPin(const dava::ant::iobject_ptr<IStreamerPin>& pPin) override;
    tResult Write(const dava::ant::iobject_ptr<const ant::ISample>& pSample) override;
    tResult ChangeType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType) override;
    tResult Flush() override;
    tResult SetStreamError(tResult oError) override;
    tResult ManualTrigger(base::flash::tNanoSeconds tmTime) override;
    /// Write under its older name.
    virtual tResult Transmit(const dava::ant::iobject_ptr<const ant::ISample>& pSample);

    class cImplementation;

private:
    std::unique_ptr<cImplementation> m_pImplementation;
};

class cSampleWriter::cImplementation : public private_implementations::cSampleWriter
{
public:
    using private_implementations::cSampleWriter::cSampleWriter;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEWRITER_FLASH_H
