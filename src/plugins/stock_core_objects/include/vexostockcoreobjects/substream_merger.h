// A filter that merges streams with substreams into one such stream on its
// output "substreams". The substreams of all inputs are numbered anew from
// 0, visiting the inputs in the order their pins were requested and each
// input's substreams in its type's order; their names get the pin name and
// "." in front while "pin_names_as_prefix" is true. Every input sample goes
// out as a new sample with the translated substream id; a sample of an
// input without a type, or with an id its type does not list, is dropped.
//
// Downstream readers request output substreams through cRequestProxy,
// which the output writer publishes on the output stream: the request goes
// on, with the input substream id, to the reader of the input that carries
// it. The proxy follows the input types as the upstream writers announce
// them (TypeUpdate), usually before the samples of the new layout arrive.
//
// Threads: the data path runs under the graph object's processing lock;
// the proxy has a recursive lock of its own and tells the stream-type
// handlers under it. A request is passed upstream after the lock is
// released, so it never waits for the lock while holding an upstream one.
#ifndef VEXOSTOCKCOREOBJECTS_SUBSTREAM_MERGER_H
#define VEXOSTOCKCOREOBJECTS_SUBSTREAM_MERGER_H

#include <vexostockcoreobjects/request_proxy_writer.h>

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vexo
{
namespace stock_core_objects
{

/// The inputs of a substream merger in the order their pins were requested.
class cSubStreamInputs
{
public:
    typedef streaming::flash::ISampleReader ISampleReader;

    struct tSubStream
    {
        dava::ant::object_ptr<const streaming::ant::IStreamType> pStreamType;
        /// Input substream id to output substream id.
        std::unordered_map<tUInt32, tUInt32> oIdMap;
    };

    /// Appends @p oReader to the order, without a type.
    tVoid Add(streaming::flash::cSampleReader& oReader);
    /// The entry of @p pReader; an input not added before is appended.
    tSubStream& Set(ISampleReader* pReader,
                    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);
    /// Null for an input that has no type yet.
    const tSubStream* Find(const ISampleReader* pReader) const;
    tVoid Clear();

    /// Calls @p fnVisit(reader, entry) for every input with a type, in order.
    template <typename VISIT>
    tVoid ForEach(VISIT&& fnVisit)
    {
        for (streaming::flash::cSampleReader* const pReader : m_vecOrder)
        {
            const auto itEntry = m_oEntries.find(pReader);
            if (itEntry != m_oEntries.end() && itEntry->second.pStreamType)
            {
                fnVisit(*pReader, itEntry->second);
            }
        }
    }

private:
    std::vector<streaming::flash::cSampleReader*> m_vecOrder;
    std::unordered_map<const ISampleReader*, tSubStream> m_oEntries;
};

/**
 * The merged type of @p oInputs, filling their id maps; inputs without a
 * type are left out. Throws the substream list's refusal (a type without
 * substreams, '/' in a name, a substream with substreams itself).
 */
dava::ant::object_ptr<streaming::ant::IStreamType> build_stream_type(cSubStreamInputs& oInputs,
                                                                     bool bPrefix);

class cRequestProxy : public dava::catwo::object<streaming::hollow::IStreamingRequests>
{
public:
    /// @p bPinNamesAsPrefix is read at every rebuild until Detach.
    explicit cRequestProxy(const base::hollow::property_variable<tBool>& bPinNamesAsPrefix);
    ~cRequestProxy() override;

    cRequestProxy(const cRequestProxy&) = delete;
    cRequestProxy& operator=(const cRequestProxy&) = delete;

    /// Enters an input in request order.
    tVoid AddInput(streaming::flash::cSampleReader& oReader);

    /**
     * The new type of an input: routes and output type rebuilt, the
     * handlers told. A type the build refuses is returned; the input's type
     * is stored, no route is left and the handlers are not told.
     */
    tResult TypeUpdate(streaming::flash::cSampleReader& oReader,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);

    /// ERR_NOT_FOUND "There is no sub stream with id %d" for an id no input
    /// carries; else the input reader's request with the input id.
    tResult RequestSamples(dava::ant::iobject_ptr<streaming::hollow::IStreamingRequest>& pRequest,
                           tUInt32 ui32SubStreamId,
                           const base::ant::IProperties* pRequestProperties) override;
    /// Held once; gets the current output type at once.
    tVoid RegisterStreamTypeHandler(streaming::hollow::IStreamTypeHandler& oHandler) override;
    tVoid UnregisterStreamTypeHandler(streaming::hollow::IStreamTypeHandler& oHandler) override;

    /**
     * For the filter that goes: forgets inputs, routes and handlers, waits
     * for requests passing upstream, and answers nothing from then on.
     */
    tVoid Detach();

private:
    const base::hollow::property_variable<tBool>& m_bPinNamesAsPrefix;
    std::recursive_mutex m_oLock;
    cSubStreamInputs m_oInputs;
    std::unordered_set<streaming::hollow::IStreamTypeHandler*> m_oTypeHandlers;
    std::map<tUInt32, std::pair<tUInt32, streaming::flash::cSampleReader*>> m_oSubStreamRoutes;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pOutputType;
    tBool m_bDetached = false;

    // Requests being passed upstream outside m_oLock.
    std::mutex m_oCallsLock;
    std::condition_variable m_oCallsDone;
    std::size_t m_nCallsInFlight = 0;
};

class cSubStreamMerger : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cSubStreamMerger, "substream_merger.streaming.vexo.cid",
                         "Substream Merger");

    /// Throws the annotated failure of making the output, property or texts.
    cSubStreamMerger();
    /// Ends its processing, lowers the filter and makes the proxy inert,
    /// while the members live.
    ~cSubStreamMerger() override;

    /// An input with an empty substreams type, whatever @p pType is.
    tResult RequestDynamicInputPin(
        const tChar* strName,
        const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    /// A type without substreams fails and changes nothing; else the
    /// output type is rebuilt.
    tResult AcceptType(ISampleReader* pReader,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    tResult ProcessInput(ISampleReader* pReader,
                         const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample) override;

private:
    cSubStreamInputs m_oInputs;
    cRequestProxyWriter* m_pOutputWriter = nullptr;
    base::hollow::property_variable<tBool> m_bPinNamesAsPrefix;
    dava::ant::object_ptr<cRequestProxy> m_pProxy;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_SUBSTREAM_MERGER_H
