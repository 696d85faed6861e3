// The substream reducer's requests object: requests from below go to the
// reducer's input reader unchanged (the reducer keeps every identifier),
// and every reduced type goes to the stream-type handlers below; a handler
// that registers late gets the current type at once.
//
// Threads: handlers and the current type are guarded by a recursive lock,
// held while handlers are told, so a handler may call back on its thread.
// Requests take no lock of it; Detach waits for them and answers nothing
// from then on.
#ifndef VEXOSTOCKCOREOBJECTS_REDUCER_REQUEST_PROXY_H
#define VEXOSTOCKCOREOBJECTS_REDUCER_REQUEST_PROXY_H

#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace vexo
{
namespace stock_core_objects
{

class cReducerRequestProxy : public dava::catwo::object<streaming::hollow::IStreamingRequests>
{
public:
    /// @p oInputReader is not owned; it must outlive the proxy or Detach.
    explicit cReducerRequestProxy(streaming::flash::cSampleReader& oInputReader);
    ~cReducerRequestProxy() override;

    cReducerRequestProxy(const cReducerRequestProxy&) = delete;
    cReducerRequestProxy& operator=(const cReducerRequestProxy&) = delete;

    /// The input reader's request for the same id and properties;
    /// ERR_NOT_INITIALIZED once detached.
    tResult RequestSamples(dava::ant::iobject_ptr<streaming::hollow::IStreamingRequest>& pRequest,
                           tUInt32 ui32SubStreamId,
                           const base::ant::IProperties* pRequestProperties) override;
    /// Held once; gets the current type at once.
    tVoid RegisterStreamTypeHandler(streaming::hollow::IStreamTypeHandler& oHandler) override;
    tVoid UnregisterStreamTypeHandler(streaming::hollow::IStreamTypeHandler& oHandler) override;

    /// Stores @p pType as the current type and tells every handler.
    tVoid TypeUpdate(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);

    /// For the reducer that goes: forgets the reader and the handlers and
    /// waits for requests passing upstream.
    tVoid Detach();

private:
    streaming::flash::cSampleReader* m_pInputReader;
    std::recursive_mutex m_oLock;
    std::unordered_set<streaming::hollow::IStreamTypeHandler*> m_oHandlers;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pCurrentType;

    // Requests passing upstream.
    std::mutex m_oCallsLock;
    std::condition_variable m_oCallsDone;
    std::size_t m_nCallsInFlight = 0;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_REDUCER_REQUEST_PROXY_H
