// A filter that offers every element of its input's described samples as
// an output substream of "substreams": one per plain element and, while
// "create_struct_and_array_substreams" is true, one per nested struct and
// array. The input is a stream with a media description, or a substreams
// stream whose substreams have one; each input (sub)stream gets its own
// cInputSubstreamHandler and a contiguous range of output ids.
//
// Downstream readers request output substreams through the output's
// request broker; only requested substreams are produced, and for a
// substreams input only the input substreams that feed a requested output
// are requested upstream.
//
// One item per announced input type waits in the type queue: samples are
// read with the front item (the type the input runner has reached),
// requests address the back item (the type announced last). A new item
// takes over the requests held on the item before it, so requests held
// across a type change keep their samples coming.
//
// Threads: types are announced on the upstream writer's thread, samples
// processed on the input runner's, requests made and released on the
// readers'; the recursive mutex guards the queue and the enabled ids.
#ifndef VEXOSTOCKCOREOBJECTS_SUBSTREAM_DISSECTOR_H
#define VEXOSTOCKCOREOBJECTS_SUBSTREAM_DISSECTOR_H

#include <vexostockcoreobjects/input_substream_handler.h>
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vexo
{
namespace stock_core_objects
{

class cSubstreamDissector : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cSubstreamDissector, "substream_dissector.streaming.vexo.cid",
                         "Substream Dissector");

    struct tHandlerForRequests
    {
        /// One past the last output id the handler owns.
        tUInt32 ui32EndId;
        std::shared_ptr<cInputSubstreamHandler> pHandler;
        tUInt32 ui32InputSubStreamId;
        /// Held while one of the handler's outputs is enabled.
        dava::ant::object_ptr<streaming::hollow::IStreamingRequest> pRequest;
    };

    struct tTypeQueueItem
    {
        dava::ant::object_ptr<const streaming::ant::IStreamType> pInputType;
        std::unordered_map<tUInt32, std::shared_ptr<cInputSubstreamHandler>> oHandlers;
        /// In creation order: the end ids never decrease.
        std::vector<tHandlerForRequests> vecRequestEntries;
        dava::ant::object_ptr<const streaming::ant::IStreamType> pOutputType;
        bool bHasSubstreams = false;
    };

    /// Throws the annotated failure of making its pins, properties or texts.
    cSubstreamDissector();
    /// Ends its processing, lowers the filter, detaches the output's
    /// callbacks and empties the type queue, while the members live.
    ~cSubstreamDissector() override;

    /**
     * The item of a type announced ahead of its samples, appended; the
     * output type is set synchronously (its result is returned). A failed
     * build is thrown and appends nothing.
     */
    tResult TypeUpdate(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);

    /// Drops the items of older types; builds one for a type never
    /// announced (its failure thrown). Every type is accepted.
    tResult
    AcceptType(ISampleReader* pReader,
               const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    /// Dropped without error before a type or for an input substream
    /// without handler; else the handler's result.
    tResult
    ProcessInput(ISampleReader* pReader,
                 const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample) override;
    using filter::hollow::cFilter::ProcessInput;

    /// ERR_NOT_FOUND thrown ("no type available yet", "no handler for
    /// substream with id %u"); a failing upstream request undoes the enable
    /// and is thrown.
    tResult EnableSubStream(ISampleWriter* pWriter, tUInt32 ui32Id,
                            const base::ant::IProperties* pRequestProperties) override;
    /// Disables the id in every queued item that owns it; never throws.
    tVoid DisableSubStream(ISampleWriter* pWriter, tUInt32 ui32Id) override;

private:
    tTypeQueueItem CreateSubstreams(const streaming::ant::IStreamType& oType);
    /// Builds and appends the item of @p pType, taking over the requests of
    /// the newest item, or of @p pDropped when the queue is empty, then
    /// announces its output type.
    tResult Append(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                   const tTypeQueueItem* pDropped);
    /// The request entry of @p ui32Id in @p oItem, or null.
    static tHandlerForRequests* FindEntry(tTypeQueueItem& oItem, tUInt32 ui32Id);
    /// The entry of the newest item; ERR_NOT_FOUND thrown.
    tHandlerForRequests& FindHandlerForRequest(tUInt32 ui32Id);
    /// The ids enabled on @p oPrevious that @p oItem owns, enabled there too.
    tVoid TakeOverRequests(const tTypeQueueItem& oPrevious, tTypeQueueItem& oItem);

    base::hollow::property_variable<tBool> m_bCreateStructAndArraySubstreams;
    base::hollow::property_variable<tBool> m_bIgnoreUnsupportedSubstreams;
    cWriterWithRequestProxy* m_pOutputWriter = nullptr;
    tStockFilterReader* m_pInputReader = nullptr;
    std::deque<tTypeQueueItem> m_oTypeQueue;
    std::recursive_mutex m_oMutex;
    /// The ids of the sample in process; input runner only.
    std::vector<tUInt32> m_vecProcessedIds;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_SUBSTREAM_DISSECTOR_H
