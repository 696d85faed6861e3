// The writer side's bookkeeping of substream requests: readers ask it for a
// substream id through the stream's internal binding proxy, it enables the
// substream on the first request and disables it when the last holder lets
// the request go, and it hands new stream types synchronously to the
// readers that registered as stream-type handlers.
//
//     auto pBroker = make_object_ptr<hollow::cRequestBroker>(&oWriter);
//     pBroker->SetCallbacks([](tUInt32 nId, const IProperties* pProps) { ... },
//                           [](tUInt32 nId) { ... });
//     pBroker->UpdateType(pNewType);
//
// All operations take one recursive lock and hold it while callbacks and
// handlers run, which may call the broker again on the same thread.
// Requests may end on any thread, also while or after the broker goes: a
// request never calls a broker that is gone, and the late end of an old
// request never ends the request made in its place.
#ifndef VEXOSTREAMING3_REQUEST_BROKER_H
#define VEXOSTREAMING3_REQUEST_BROKER_H

#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace streaming
{
namespace hollow
{

class cRequestBroker : public dava::catwo::object<IStreamingRequests>
{
public:
    typedef std::function<void(tUInt32, const base::ant::IProperties*)> tEnableCallback;
    typedef std::function<void(tUInt32)> tDisableCallback;

    /// @p pWriter receives the broker's error reports; not owned, may be null.
    explicit cRequestBroker(flash::cSampleWriter* pWriter);
    cRequestBroker(const cRequestBroker&) = delete;
    cRequestBroker& operator=(const cRequestBroker&) = delete;

    /// Replaces both callbacks; an empty one calls nothing.
    tVoid SetCallbacks(tEnableCallback fnEnable, tDisableCallback fnDisable);

    /**
     * Shares the request of @p ui32SubStreamId or makes the first one, which
     * enables the substream. The first request with properties re-enables
     * it with them; a second with properties is reported to the writer's
     * stream error and shares the request unchanged. Exceptions of the
     * callbacks are returned, and then nothing is handed out.
     */
    tResult RequestSamples(dava::ant::iobject_ptr<IStreamingRequest>& pRequest,
                           tUInt32 ui32SubStreamId,
                           const base::ant::IProperties* pRequestProperties) override;
    /// Held once; gets the current type at once when there is one.
    tVoid RegisterStreamTypeHandler(IStreamTypeHandler& oHandler) override;
    tVoid UnregisterStreamTypeHandler(IStreamTypeHandler& oHandler) override;

    /// Stores the type and hands it to every registered handler; it is not
    /// written into the stream.
    tVoid UpdateType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType);
    /// Ends the bookkeeping of every request: those still held call nothing
    /// when they end. With @p bCallDisable the disable callback runs once
    /// per substream.
    tVoid DisableCurrentRequests(tBool bCallDisable);

    /**
     * For a writer that goes while others may still hold its broker: ends
     * the bookkeeping of the open requests without calling back, and
     * forgets the writer and both callbacks, so the broker never calls
     * into them again.
     */
    tVoid DetachWriter();

    /// Ends the open requests without calling the disable callback.
    ~cRequestBroker() override;

    class cImplementation;

private:
    // Shared with the requests, which may outlive the broker.
    std::shared_ptr<cImplementation> m_pImplementation;
};

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_REQUEST_BROKER_H
