// Streamers are what a pin starts on the stream it is connected to: sample
// readers on an input pin, sample writers on an output pin. The newer
// streamers attach themselves to a pin through IStreamerPin; the older ones
// are wrapped by the older pins (see pin_core.h).
//
// The slot orders are called across deliverables and must never change.
#ifndef VEXOSTREAMING3_SAMPLESTREAMER_INTF_H
#define VEXOSTREAMING3_SAMPLESTREAMER_INTF_H

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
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

/// The older streamer. Its owner keeps it alive; nobody deletes it through
/// this interface.
class ISampleStreamer
{
public:
    virtual tResult EndStreaming() = 0;
    virtual tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pType) const = 0;

protected:
    ~ISampleStreamer() = default;
};

class ISampleReader : public ISampleStreamer
{
public:
    virtual tResult BeginStreaming(ISampleStream& oStream) = 0;

protected:
    ~ISampleReader() = default;
};

class ISampleWriter : public ISampleStreamer
{
public:
    virtual tResult BeginStreaming(ISampleStream& oStream) = 0;

protected:
    ~ISampleWriter() = default;
};

} // namespace ant

namespace flash
{

class IStreamerPin;

/// The newer streamer, no component object of its own.
class ISampleStreamer
{
protected:
    virtual ~ISampleStreamer() = default;

public:
    virtual tVoid SetName(const tChar* strName) = 0;
    virtual tResult GetName(base::ant::IString&& strName) = 0;
    virtual tResult SetType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType) = 0;
    virtual tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const = 0;
    virtual tResult BeginStreaming(ant::ISampleStream& oStream) = 0;
    virtual tResult EndStreaming() = 0;
    /// Unregisters from the pin it had and registers with @p pStreamerPin.
    virtual tResult SetStreamerPin(const dava::ant::iobject_ptr<IStreamerPin>& pStreamerPin) = 0;
};

/// A pin on which newer streamers register themselves.
class IStreamerPin : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IStreamerPin, "streamer_pin.flash.streaming.vexo.iid");

protected:
    virtual ~IStreamerPin() = default;

public:
    virtual tResult RegisterStreamer(ISampleStreamer& oStreamer) = 0;
    virtual tResult UnregisterStreamer(ISampleStreamer& oStreamer) = 0;
};

/// The filter-side end of an input pin.
class ISampleReader : public ISampleStreamer
{
public:
    /// The next sample; stream types met on the way are applied, not handed out.
    virtual tResult GetNextSample(dava::ant::iobject_ptr<const ant::ISample>& pSample) = 0;
    virtual tResult GetLastSample(dava::ant::iobject_ptr<const ant::ISample>& pSample) = 0;
    virtual tResult GetLastType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) = 0;
    virtual tResult SetStreamError(tResult oError) = 0;
    virtual tResult ReadAllAvailableItems() = 0;
};

/// The filter-side end of an output pin.
class ISampleWriter : public ISampleStreamer
{
public:
    virtual tResult Write(const dava::ant::iobject_ptr<const ant::ISample>& pSample) = 0;
    virtual tResult ChangeType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType) = 0;
    virtual tResult Flush() = 0;
    virtual tResult SetStreamError(tResult oError) = 0;
    /// -1: the current time of the reference clock, or of the system.
    virtual tResult ManualTrigger(base::flash::tNanoSeconds tmTime) = 0;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAMER_INTF_H
