// Pins: where a filter or streaming service meets a sample stream. A pin is
// a trigger-pipe item (what is chained behind it runs when it runs) and a
// named graph object. IInPin and IOutPin only tell the direction.
//
// The slot orders are called across deliverables and must never change.
#ifndef VEXOSTREAMING3_PIN_INTF_H
#define VEXOSTREAMING3_PIN_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamtype_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IPin : public ITriggerPipeItem, public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IPin, "pin.ant.streaming.vexo.iid");
    typedef ITriggerPipeItem hierarchy_type;

    virtual tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pType) const = 0;
    virtual tBool IsConnected() const = 0;
    virtual tResult SetActive() = 0;
    virtual tResult SetInactive() = 0;
    virtual tResult Connect(const dava::ant::iobject_ptr<ISampleStream>& pStream) = 0;
    virtual tResult Disconnect() = 0;
    virtual tResult GetSampleStream(dava::ant::iobject_ptr<ISampleStream>& pStream) const = 0;

protected:
    ~IPin() = default;
};

class IInPin : public IPin
{
public:
    VEXO_DAVA_IID(IInPin, "inpin.ant.streaming.vexo.iid");
    typedef IPin hierarchy_type;

protected:
    ~IInPin() = default;
};

class IOutPin : public IPin
{
public:
    // Deliberately without the ".iid" ending: peers ask for this text.
    VEXO_DAVA_IID(IOutPin, "outpin.ant.streaming.vexo");
    typedef IPin hierarchy_type;

protected:
    ~IOutPin() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PIN_INTF_H
