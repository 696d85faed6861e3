// The older input and output pins, for the older readers and writers. They
// add the component binding, the trigger-pipe and naming mix-ins and the
// registration of older streamers (wrapped by the core) to the pin core.
// They do not answer IStreamerPin.
//
//     auto pPin = make_object_ptr<ant::cInPin>("video");
//     pPin->RegisterStreamer(oReader);   // starts it when connected
#ifndef VEXOSTREAMING3_PIN_H
#define VEXOSTREAMING3_PIN_H

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/triggerpipe.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/d_ptr.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cInPin : public dava::catwo::object<IPin, named_graph_object<trigger_pipe_item<IInPin>>>
{
public:
    cInPin();
    explicit cInPin(const tChar* strName);
    /// Inactive, then disconnected: every registered reader is ended.
    ~cInPin() override;

    tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pType) const override;
    tBool IsConnected() const override;
    tResult SetActive() override;
    tResult SetInactive() override;
    tResult Connect(const dava::ant::iobject_ptr<ISampleStream>& pStream) override;
    tResult Disconnect() override;
    tResult GetSampleStream(dava::ant::iobject_ptr<ISampleStream>& pStream) const override;

    tResult RegisterStreamer(ISampleReader& oReader);
    tResult UnregisterStreamer(ISampleStreamer& oStreamer);

private:
    class cInPinPrivate;
    vexo_util::d_ptr<cInPin, cInPinPrivate> _d;
};

class cOutPin : public dava::catwo::object<IPin, named_graph_object<trigger_pipe_item<IOutPin>>>
{
public:
    cOutPin();
    explicit cOutPin(const tChar* strName);
    /// Inactive, then disconnected: every registered writer is ended.
    ~cOutPin() override;

    tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pType) const override;
    tBool IsConnected() const override;
    tResult SetActive() override;
    tResult SetInactive() override;
    tResult Connect(const dava::ant::iobject_ptr<ISampleStream>& pStream) override;
    tResult Disconnect() override;
    tResult GetSampleStream(dava::ant::iobject_ptr<ISampleStream>& pStream) const override;

    tResult RegisterStreamer(ISampleWriter& oWriter);
    tResult UnregisterStreamer(ISampleStreamer& oStreamer);

private:
    class cOutPinPrivate;
    vexo_util::d_ptr<cOutPin, cOutPinPrivate> _d;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PIN_H
