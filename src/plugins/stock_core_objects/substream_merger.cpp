/*
 * Merges the substreams of several input pins into one output stream, giving each listed substream
 * a fresh output id. Types and samples run downstream through AcceptType and ProcessInput; sample
 * requests run the other way through cRequestProxy, which maps an output id back to an input and
 * its own id. The filter and the proxy hold separate cSubStreamInputs, since the proxy is used
 * under its own lock and can outlive the filter. Both number their ids with build_stream_type over
 * inputs added in the same order, and that keeps the ids of samples and requests in agreement.
 */
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/substream_merger.h>

#include <vexofiltersdk/stream_type_helper.h>

#include <vexostreaming3/sample.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

#include <algorithm>
#include <string>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/substream_merger";

typedef streaming::hollow::stream_meta_type_substreams tSubStreamsMeta;

std::string reader_name(streaming::flash::ISampleReader& oReader)
{
    vexo_util::cString strName;
    oReader.GetName(base::ant::vexo_string<vexo_util::cString>(&strName));
    return strName.GetPtr();
}

} // namespace

// The order of first insertion is kept because it decides the output ids; adding a reader again
// leaves its place unchanged, so a new type on one input does not reorder the others.
tVoid cSubStreamInputs::Add(streaming::flash::cSampleReader& oReader)
{
    if (std::find(m_vecOrder.begin(), m_vecOrder.end(), &oReader) == m_vecOrder.end())
    {
        m_vecOrder.push_back(&oReader);
    }
}

// Stores the type an input now has. A reader that is not a cSampleReader still gets an entry, but
// no place in the order. The id map is left as it was until build_stream_type renumbers it, so a
// caller has to rebuild after this before it relies on the ids.
cSubStreamInputs::tSubStream&
cSubStreamInputs::Set(ISampleReader* pReader,
                      const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    auto* const pOrdered = dynamic_cast<streaming::flash::cSampleReader*>(pReader);
    if (pOrdered != nullptr)
    {
        Add(*pOrdered);
    }
    tSubStream& sEntry = m_oEntries[pReader];
    sEntry.pStreamType = pType;
    return sEntry;
}

// Gives null both for an unknown reader and for one whose stored type is null, so a caller needs a
// single check before using the id map.
const cSubStreamInputs::tSubStream* cSubStreamInputs::Find(const ISampleReader* pReader) const
{
    const auto itEntry = m_oEntries.find(pReader);
    if (itEntry == m_oEntries.end() || !itEntry->second.pStreamType)
    {
        return nullptr;
    }
    return &itEntry->second;
}

tVoid cSubStreamInputs::Clear()
{
    m_vecOrder.clear();
    m_oEntries.clear();
}

// Builds the merged type and, as a side effect, rewrites the id map of each visited entry. Output
// ids count up from 0 across the inputs. Say input "a" lists x (id 3) and y (id 7) and input "b"
// lists x (id 0): with prefixes the output has a.x = 0, a.y = 1 and b.x = 2, and the maps become
// {3:0, 7:1} for a and {0:2} for b.
dava::ant::object_ptr<streaming::ant::IStreamType> build_stream_type(cSubStreamInputs& oInputs,
                                                                     bool bPrefix)
{
    filter::hollow::cSubStreamTypes oBuilder;
    tUInt32 ui32NextId = 0;
    oInputs.ForEach(
        [&](streaming::flash::cSampleReader& oReader, cSubStreamInputs::tSubStream& sEntry)
        {
            const std::string strPinName = reader_name(oReader);
            const streaming::ant::IStreamType& oType = *sEntry.pStreamType.Get();
            // Without this, ids of substreams that the previous type had and the new one lacks
            // would still translate to output ids now given to others.
            sEntry.oIdMap.clear();
            tSubStreamsMeta::ListSubStreams(
                oType,
                [&](const char* strSubStream)
                {
                    // The pin name keeps equal substream names from different inputs apart;
                    // without the prefix the names go out just as the inputs carry them.
                    const std::string strOutputName =
                        bPrefix ? strPinName + "." + strSubStream : std::string(strSubStream);
                    oBuilder.SetSubStream(
                        strOutputName.c_str(), ui32NextId,
                        filter::flash::cStreamTypeHelper(
                            tSubStreamsMeta::GetSubStreamType(oType, strSubStream)));
                    sEntry.oIdMap[tSubStreamsMeta::GetSubStreamId(oType, strSubStream)] =
                        ui32NextId;
                    ++ui32NextId;
                });
        });
    return oBuilder.GetStreamType();
}

// The output type starts as a substreams type with no substreams, so a handler that registers
// before an input has announced its type still receives a valid one.
cRequestProxy::cRequestProxy(const base::hollow::property_variable<tBool>& bPinNamesAsPrefix)
    : m_bPinNamesAsPrefix(bPinNamesAsPrefix),
      m_pOutputType(dava::ant::make_object_ptr<streaming::ant::cStreamType>(tSubStreamsMeta()))
{
}

cRequestProxy::~cRequestProxy() = default;

tVoid cRequestProxy::AddInput(streaming::flash::cSampleReader& oReader)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    if (!m_bDetached)
    {
        m_oInputs.Add(oReader);
    }
}

// Called from the readers' synchronous type callbacks. Rebuilds the merged type and the routes
// under m_oLock, so a request sees either the old routes or the new ones, then tells the
// registered handlers. After Detach it reports success and touches neither readers nor handlers.
tResult
cRequestProxy::TypeUpdate(streaming::flash::cSampleReader& oReader,
                          const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    if (m_bDetached)
    {
        return ERR_NOERROR;
    }
    // Cleared before the rebuild because the ids are about to be renumbered. If building throws,
    // the routes stay empty and requests get ERR_NOT_FOUND until a later type succeeds, while
    // m_pOutputType keeps its previous value.
    m_oSubStreamRoutes.clear();
    m_oInputs.Set(&oReader, pType);
    try
    {
        const tBool& bPrefix = m_bPinNamesAsPrefix;
        m_pOutputType = build_stream_type(m_oInputs, bPrefix);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__, "TypeUpdate");
    }
    m_oInputs.ForEach(
        [this](streaming::flash::cSampleReader& oInput, cSubStreamInputs::tSubStream& sEntry)
        {
            for (const auto& oIds : sEntry.oIdMap)
            {
                // The id map is turned round here: output id to input id and reader. In the
                // example at build_stream_type, output id 2 leads to input id 0 on "b".
                m_oSubStreamRoutes[oIds.second] = std::make_pair(oIds.first, &oInput);
            }
        });
    // A copy: a handler may unregister itself.
    const std::vector<streaming::hollow::IStreamTypeHandler*> vecHandlers(m_oTypeHandlers.begin(),
                                                                           m_oTypeHandlers.end());
    // The handlers run with m_oLock held. The mutex is recursive so that a handler can register or
    // unregister from inside this call on the same thread.
    for (streaming::hollow::IStreamTypeHandler* const pHandler : vecHandlers)
    {
        pHandler->HandleNewStreamType(m_pOutputType);
    }
    return ERR_NOERROR;
}

// Translates an output substream id into the input's own id and passes the request to that input's
// reader, whose result is returned as it is.
tResult
cRequestProxy::RequestSamples(dava::ant::iobject_ptr<streaming::hollow::IStreamingRequest>& pRequest,
                              tUInt32 ui32SubStreamId,
                              const base::ant::IProperties* pRequestProperties)
{
    std::pair<tUInt32, streaming::flash::cSampleReader*> oRoute;
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
        const auto itRoute = m_oSubStreamRoutes.find(ui32SubStreamId);
        if (itRoute == m_oSubStreamRoutes.end())
        {
            return tResult(ERR_NOT_FOUND,
                           vexo_util::cString::Format("There is no sub stream with id %d",
                                                      static_cast<int>(ui32SubStreamId))
                               .GetPtr(),
                           __LINE__, s_strFile, "RequestSamples");
        }
        oRoute = itRoute->second;
        // Counted while m_oLock is still held: Detach clears the routes under that lock, so a
        // request either finds no route or is already counted when Detach starts to wait. Raising
        // the count after releasing m_oLock would let Detach return while this call is about to
        // use the reader.
        const std::lock_guard<std::mutex> oCalls(m_oCallsLock);
        ++m_nCallsInFlight;
    }
    // Outside m_oLock: the upstream request service takes its own lock,
    // under which it announces types to TypeUpdate.
    const tResult oResult =
        oRoute.second->RequestSamples(pRequest, oRoute.first, pRequestProperties);
    {
        const std::lock_guard<std::mutex> oCalls(m_oCallsLock);
        --m_nCallsInFlight;
    }
    m_oCallsDone.notify_all();
    return oResult;
}

// A handler that comes late gets the current type at once, under the same lock as TypeUpdate, so
// no type change can slip in between insertion and this first call.
tVoid cRequestProxy::RegisterStreamTypeHandler(streaming::hollow::IStreamTypeHandler& oHandler)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    if (m_bDetached)
    {
        return;
    }
    m_oTypeHandlers.insert(&oHandler);
    if (m_pOutputType)
    {
        oHandler.HandleNewStreamType(m_pOutputType);
    }
}

tVoid cRequestProxy::UnregisterStreamTypeHandler(streaming::hollow::IStreamTypeHandler& oHandler)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    m_oTypeHandlers.erase(&oHandler);
}

// Cuts the proxy off from the readers and blocks until the requests already passed upstream have
// returned. It must not be called from within such a request, whose own count would keep it
// waiting.
tVoid cRequestProxy::Detach()
{
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
        m_bDetached = true;
        m_oSubStreamRoutes.clear();
        m_oInputs.Clear();
        m_oTypeHandlers.clear();
    }
    // Waits without m_oLock, because a request in flight may need that lock to finish: the
    // upstream service can announce a type to TypeUpdate while handling it.
    std::unique_lock<std::mutex> oCalls(m_oCallsLock);
    m_oCallsDone.wait(oCalls, [this]() { return m_nCallsInFlight == 0; });
}

cSubStreamMerger::cSubStreamMerger() : m_bPinNamesAsPrefix(true)
{
    SetDescription(
        "This filter merges Substreams from multiple inputs into Substreams on one output.");
    m_bPinNamesAsPrefix.SetDescription(
        "If true the substream names will be prefixed with the name of the input pin.");
    RegisterPropertyVariable("pin_names_as_prefix", m_bPinNamesAsPrefix);
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_substream_merger");
    cRequestProxyWriter* const pWriter = CreateOutputPin<cRequestProxyWriter>(
        "substreams", cStreamTypeHelper(tSubStreamsMeta()));
    SetDescription("substreams", "Provides the collection of merged substreams");
    m_pProxy = dava::ant::make_object_ptr<cRequestProxy>(m_bPinNamesAsPrefix);
    if (!m_pProxy)
    {
        throw tResult(ERR_MEMORY, "No memory for the request proxy", __LINE__, s_strFile,
                      "cSubStreamMerger");
    }
    pWriter->SetRequestsObject(
        dava::ant::object_ptr<streaming::hollow::IStreamingRequests>(m_pProxy));
    m_pOutputWriter = pWriter;
}

cSubStreamMerger::~cSubStreamMerger()
{
    // No input runs any more, so lowering meets no processing step; then
    // no late type or request reaches the readers that go with this filter.
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
    // The type callbacks hold the proxy too, so it can live on after the filter. Once detached it
    // ignores new types and finds no route for a request.
    m_pProxy->Detach();
}

// The pin is created for substreams whatever type the caller asks for; that argument is ignored. A
// failure while creating it becomes a result instead of an exception.
tResult cSubStreamMerger::RequestDynamicInputPin(
    const tChar* strName, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>&)
{
    tStockFilterReader* pReader = nullptr;
    try
    {
        pReader = CreateInputPin<tStockFilterReader>(strName, cStreamTypeHelper(tSubStreamsMeta()),
                                                     true, true);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__,
                                                               "RequestDynamicInputPin");
    }
    // Adding the reader to both collections here fixes its place by pin creation, not by which
    // input announces its type first. The filter and the proxy would otherwise number the outputs
    // differently.
    m_oInputs.Add(*pReader);
    m_pProxy->AddInput(*pReader);
    const dava::ant::object_ptr<cRequestProxy> pProxy = m_pProxy;
    // The callback captures the proxy and not the filter, so an announcement that arrives late
    // meets a detached proxy rather than a destroyed filter.
    pReader->SetSynchronousTypeUpdateCallback(
        [pProxy, pReader](const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
        { return pProxy->TypeUpdate(*pReader, pType); });
    return ERR_NOERROR;
}

// A new type on one input changes the type of the whole output, and may shift the ids of the
// inputs after it. The id maps used by ProcessInput are renewed in the same step.
tResult cSubStreamMerger::AcceptType(
    ISampleReader* pReader, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    tResult oResult = filter::hollow::cFilter::AcceptType(pReader, pType);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "AcceptType", "");
    }
    m_oInputs.Set(pReader, pType);
    try
    {
        const tBool& bPrefix = m_bPinNamesAsPrefix;
        m_pOutputWriter->ChangeType(build_stream_type(m_oInputs, bPrefix));
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__, "AcceptType");
    }
    return ERR_NOERROR;
}

tResult cSubStreamMerger::ProcessInput(
    ISampleReader* pReader, const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    const cSubStreamInputs::tSubStream* const pEntry = m_oInputs.Find(pReader);
    if (pEntry == nullptr)
    {
        // An input without a type: its samples name no output substream.
        return ERR_NOERROR;
    }
    // A sample whose id the input's type does not list has no output id. It is dropped and success
    // is returned, so it does not stop the processing.
    const auto itId = pEntry->oIdMap.find(streaming::hollow::get_sample_substream_id(pSample));
    if (itId == pEntry->oIdMap.end())
    {
        return ERR_NOERROR;
    }
    // The incoming sample is const, so the translated id goes on a new sample filled from it. In
    // the example above, a sample of "b" with id 0 leaves with id 2.
    dava::ant::object_ptr<streaming::hollow::ISample> pNewSample;
    tResult oResult = streaming::flash::alloc_sample(pNewSample);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "ProcessInput",
                                                   "");
    }
    oResult = pNewSample->Set(*pSample.Get());
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "ProcessInput",
                                                   "");
    }
    pNewSample->SetSubStreamId(itId->second);
    m_pOutputWriter->Write(dava::ant::object_ptr<const streaming::ant::ISample>(pNewSample));
    return ERR_NOERROR;
}

} // namespace stock_core_objects
} // namespace vexo
