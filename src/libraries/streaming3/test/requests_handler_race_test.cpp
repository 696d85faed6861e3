// A request service announces stream types from its own thread, under its
// own lock, while the stream it serves is destroyed on the graph thread.
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace vexo::streaming::ant;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::flash::cSampleStream;
using vexo::streaming::hollow::cSubStreamTypes;
using vexo::streaming::hollow::IInternalBindingProxy;
using vexo::streaming::hollow::IStreamingRequest;
using vexo::streaming::hollow::IStreamingRequests;
using vexo::streaming::hollow::IStreamTypeHandler;

namespace
{
class cRequest : public vexo::dava::catwo::object<IStreamingRequest> {};

// Keeps plain pointers to its handlers, so each handler must unregister before it dies.
// Unregistering takes the mutex that Announce holds, so it waits for a running announcement, and
// once it returns no further call can reach that handler.
class cThreadedService : public vexo::dava::catwo::object<IStreamingRequests>
{
public:
    // Takes no lock, so a handler may request samples from inside an announcement without blocking
    // itself. The id and the properties are ignored, and each call hands out a new request.
    tResult RequestSamples(vexo::dava::ant::iobject_ptr<IStreamingRequest>& o_pRequest, tUInt32,
                           const vexo::base::ant::IProperties*) override
    {
        return o_pRequest.Reset(object_ptr<IStreamingRequest>(make_object_ptr<cRequest>()));
    }
    tVoid RegisterStreamTypeHandler(IStreamTypeHandler& oHandler) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecHandlers.push_back(&oHandler);
    }
    // Removes the first matching entry and returns at once, because erase makes the iterator
    // invalid. An unknown handler is ignored.
    tVoid UnregisterStreamTypeHandler(IStreamTypeHandler& oHandler) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (auto it = m_vecHandlers.begin(); it != m_vecHandlers.end(); ++it)
            if (*it == &oHandler) { m_vecHandlers.erase(it); return; }
    }
    // The writer's thread: every new type goes to every handler, under the lock.
    tVoid Announce(const object_ptr<const IStreamType>& pType)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Handlers run with the mutex held, so one that registered or unregistered from in here
        // would deadlock.
        for (IStreamTypeHandler* pHandler : m_vecHandlers) pHandler->HandleNewStreamType(pType);
    }
    std::mutex m_oMutex;
    std::vector<IStreamTypeHandler*> m_vecHandlers;
};

object_ptr<const IStreamType> with_substream(const char* strName, tUInt32 nId)
{
    object_ptr<const IStreamMetaType> pMetaType =
        make_object_ptr<stream_meta_type<vexo::streaming::hollow::stream_meta_type_substreams>>();
    cSubStreamTypes oBuilder(pMetaType);
    object_ptr<const IStreamType> pPlain = make_object_ptr<cStreamType>();
    oBuilder.SetSubStream(strName, nId, pPlain);
    return oBuilder.GetStreamType();
}
} // namespace

TEST(RequestsHandlerLifetime, StreamDestroyedWhileItsServiceAnnouncesTypes)
{
    // One service is shared by all rounds, so a handler left behind by one round would be called
    // through a dead pointer in the next.
    auto pService = make_object_ptr<cThreadedService>();
    const object_ptr<const IStreamType> pType = with_substream("video", 5);
    for (int nRound = 0; nRound < 50; ++nRound)
    {
        auto pStream = make_object_ptr<cSampleStream>("s");
        // The filter names the one substream in pType, so the announced type matches what this
        // stream asks for.
        pStream->SetSubStreamFilter("video");
        object_ptr<IBindingProxy> pProxy;
        ASSERT_TRUE(vexo::dava::ant::dava_cast<IInternalBindingProxy*>(pStream.Get())
                        ->GetInternalBindingProxy(pProxy).IsOk());
        ASSERT_TRUE(pProxy->BindServerObject(object_ptr<IObject>(pService),
                        object_ptr<const IBindingType>(make_object_ptr<cBindingType>("r", ""))).IsOk());
        std::atomic<bool> bStop(false);
        // Announces without pause until told to stop. It uses the round's locals by reference and
        // is joined before they go.
        std::thread oWriter([&]() { while (!bStop) pService->Announce(pType); });
        // Gives the thread time to get going, so that the stream is likely to be destroyed in the
        // middle of an announcement. The checks do not depend on the length of the wait.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        pStream.Reset(); // the writer side still holds the proxy bound
        bStop = true;
        oWriter.join();
        // Read without the mutex, which is fine once the thread is joined. The proxy still has the
        // service bound here, so the handler must have left with the stream and not with the
        // unbinding.
        EXPECT_TRUE(pService->m_vecHandlers.empty());
        pProxy->UnbindServerObject(object_ptr<IObject>(pService));
    }
}
