#include <vexostockcoreobjects/substream_dissector.h>

#include <vexofiltersdk/stream_type_helper.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <string>
#include <utility>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/substream_dissector";

typedef streaming::hollow::stream_meta_type_substreams tSubStreamsMeta;
typedef dava::ant::object_ptr<streaming::hollow::IStreamingRequest> tRequestPtr;

} // namespace

cSubstreamDissector::cSubstreamDissector()
    : m_bCreateStructAndArraySubstreams(true), m_bIgnoreUnsupportedSubstreams(false)
{
    SetDescription("This filter dissects the input samples into seperate substreams that provide "
                   "the data of the individual elements.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_substream_dissector");
    m_bCreateStructAndArraySubstreams.SetDescription(
        "If activated, additional substreams will be created for all struct and array "
        "(sub-)elements.");
    m_bIgnoreUnsupportedSubstreams.SetDescription(
        "If enabled, input substreams without a valid media description will be ignored.");
    RegisterPropertyVariable("create_struct_and_array_substreams",
                             m_bCreateStructAndArraySubstreams);
    RegisterPropertyVariable("ignore_unsupported_substreams", m_bIgnoreUnsupportedSubstreams);
    m_pInputReader = CreateInputPin<tStockFilterReader>(
        "input", cStreamTypeHelper(streaming::ant::stream_meta_type_anonymous()), true, true);
    m_pInputReader->SetSynchronousTypeUpdateCallback(
        [this](const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
        { return TypeUpdate(pType); });
    SetDescription("input", "input pin accepting either plain streams with a media description "
                            "set or substreams.");
    m_pOutputWriter = CreateRequestableOutputPin<cWriterWithRequestProxy>(
        "substreams", cStreamTypeHelper(tSubStreamsMeta()));
    SetDescription("substreams",
                   "output pin providing each struct's signal as an individual substream");
}

cSubstreamDissector::~cSubstreamDissector()
{
    // No input runs any more and the pins are off, so no type or sample
    // comes; a request released late finds no callback.
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
    m_pOutputWriter->SetCallbacks({}, {});
    std::deque<tTypeQueueItem> oQueue;
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        oQueue.swap(m_oTypeQueue);
    }
}

cSubstreamDissector::tTypeQueueItem
cSubstreamDissector::CreateSubstreams(const streaming::ant::IStreamType& oType)
{
    const auto pList = std::make_shared<filter::hollow::cSubStreamTypes>();
    tUInt32 ui32NextId = 0;
    const tBool& bCreateComplex = m_bCreateStructAndArraySubstreams;
    const tBool& bIgnore = m_bIgnoreUnsupportedSubstreams;
    tTypeQueueItem oItem;
    oItem.bHasSubstreams = tSubStreamsMeta::HasSubStreams(oType);
    if (oItem.bHasSubstreams)
    {
        std::vector<std::pair<std::string, tUInt32>> vecSubStreams;
        tSubStreamsMeta::ListSubStreams(oType, [&vecSubStreams](const char* strName, uint32_t nId)
                                        { vecSubStreams.emplace_back(strName, nId); });
        for (const auto& oSubStream : vecSubStreams)
        {
            std::shared_ptr<cInputSubstreamHandler> pHandler;
            try
            {
                const dava::ant::object_ptr<const streaming::ant::IStreamType> pSubType =
                    tSubStreamsMeta::GetSubStreamType(oType, oSubStream.first.c_str());
                pHandler = std::make_shared<cInputSubstreamHandler>(
                    vexo_util::cString((oSubStream.first + ".").c_str()), *pSubType.Get(),
                    ui32NextId, bCreateComplex, pList);
            }
            catch (...)
            {
                const tResult oFailure = dava::kiwi::detail::current_exception_to_result(
                    s_strFile, __LINE__, "CreateSubstreams");
                if (!bIgnore)
                {
                    throw dava::kiwi::detail::annotate_result(
                        oFailure, s_strFile, __LINE__, "CreateSubstreams",
                        vexo_util::cString::Format("Unable to dissect substream '%s'.",
                                                   oSubStream.first.c_str())
                            .GetPtr());
                }
                const vexo_util::cString strSource =
                    vexo_util::cString::Format("%s(%d)", s_strFile, __LINE__);
                vexo_util::log::add_entry(
                    20,
                    vexo_util::cString::Format(
                        "Unable to dissect substream '%s', will continue anyway.",
                        oSubStream.first.c_str())
                        .GetPtr(),
                    strSource.GetPtr());
            }
            oItem.oHandlers[oSubStream.second] = pHandler;
            if (pHandler)
            {
                ui32NextId = pHandler->GetNextSubStreamIndex();
            }
            oItem.vecRequestEntries.push_back(
                tHandlerForRequests{ui32NextId, pHandler, oSubStream.second, tRequestPtr()});
        }
    }
    else
    {
        const auto pHandler = std::make_shared<cInputSubstreamHandler>(vexo_util::cString(), oType,
                                                                       0, bCreateComplex, pList);
        oItem.oHandlers[0] = pHandler;
        oItem.vecRequestEntries.push_back(
            tHandlerForRequests{pHandler->GetNextSubStreamIndex(), pHandler, 0, tRequestPtr()});
    }
    oItem.pOutputType = pList->GetStreamType();
    return oItem;
}

tResult cSubstreamDissector::TypeUpdate(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    if (pType.Get() == nullptr)
    {
        throw tResult(ERR_POINTER, "no input stream type", __LINE__, s_strFile, "TypeUpdate");
    }
    return Append(pType, nullptr);
}

tResult
cSubstreamDissector::Append(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                            const tTypeQueueItem* pDropped)
{
    tTypeQueueItem oItem = CreateSubstreams(*pType.Get());
    oItem.pInputType = pType;
    const dava::ant::object_ptr<const streaming::ant::IStreamType> pOutputType = oItem.pOutputType;
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        if (!m_oTypeQueue.empty())
        {
            TakeOverRequests(m_oTypeQueue.back(), oItem);
        }
        else if (pDropped != nullptr)
        {
            TakeOverRequests(*pDropped, oItem);
        }
        m_oTypeQueue.push_back(std::move(oItem));
    }
    // Outside the lock: readers that hear of the type may request at once.
    return m_pOutputWriter->SetTypeSynchronous(pOutputType);
}

tVoid cSubstreamDissector::TakeOverRequests(const tTypeQueueItem& oPrevious, tTypeQueueItem& oItem)
{
    std::vector<tUInt32> vecIds;
    for (const tHandlerForRequests& sOld : oPrevious.vecRequestEntries)
    {
        if (!sOld.pHandler)
        {
            continue;
        }
        sOld.pHandler->CopyEnabledSubStreams(vecIds);
        for (const tUInt32 ui32Id : vecIds)
        {
            tHandlerForRequests* const pNew = FindEntry(oItem, ui32Id);
            if (pNew == nullptr)
            {
                // The new layout has no such output; the request stays idle.
                continue;
            }
            pNew->pHandler->EnableSubStream(ui32Id);
            if (!oItem.bHasSubstreams || pNew->pRequest)
            {
                continue;
            }
            if (oPrevious.bHasSubstreams && sOld.pRequest &&
                sOld.ui32InputSubStreamId == pNew->ui32InputSubStreamId)
            {
                pNew->pRequest = sOld.pRequest;
            }
            else if (m_pInputReader
                         ->RequestSamples(pNew->pRequest, pNew->ui32InputSubStreamId, nullptr)
                         .IsFailed())
            {
                // Asked again by the next enable of one of its outputs.
                pNew->pRequest.Reset();
            }
        }
    }
}

tResult cSubstreamDissector::AcceptType(
    ISampleReader*, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    // Released after the lock: dropping an item ends its upstream requests.
    std::deque<tTypeQueueItem> oDropped;
    bool bAnnounced = true;
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        while (!m_oTypeQueue.empty() && m_oTypeQueue.front().pInputType.Get() != pType.Get())
        {
            oDropped.push_back(std::move(m_oTypeQueue.front()));
            m_oTypeQueue.pop_front();
        }
        bAnnounced = !m_oTypeQueue.empty();
    }
    if (!bAnnounced)
    {
        // The requests held on the type before carry over as well.
        Append(pType, oDropped.empty() ? nullptr : &oDropped.back());
    }
    dava::ant::object_ptr<const streaming::ant::IStreamType> pOutputType;
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        if (!m_oTypeQueue.empty())
        {
            pOutputType = m_oTypeQueue.front().pOutputType;
        }
    }
    if (pOutputType)
    {
        m_pOutputWriter->ChangeType(pOutputType);
    }
    return ERR_NOERROR;
}

tResult cSubstreamDissector::ProcessInput(
    ISampleReader*, const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    std::shared_ptr<cInputSubstreamHandler> pHandler;
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        if (m_oTypeQueue.empty())
        {
            return ERR_NOERROR;
        }
        const tTypeQueueItem& oItem = m_oTypeQueue.front();
        const tUInt32 ui32InputId =
            oItem.bHasSubstreams ? streaming::hollow::get_sample_substream_id(pSample) : 0;
        const auto itHandler = oItem.oHandlers.find(ui32InputId);
        if (itHandler == oItem.oHandlers.end() || !itHandler->second)
        {
            return ERR_NOERROR;
        }
        pHandler = itHandler->second;
        // A copy: requests change the set on other threads.
        pHandler->CopyEnabledSubStreams(m_vecProcessedIds);
    }
    return pHandler->ProcessSample(*pSample.Get(), m_pOutputWriter, m_vecProcessedIds);
}

cSubstreamDissector::tHandlerForRequests* cSubstreamDissector::FindEntry(tTypeQueueItem& oItem,
                                                                         tUInt32 ui32Id)
{
    const auto itEntry =
        std::upper_bound(oItem.vecRequestEntries.begin(), oItem.vecRequestEntries.end(), ui32Id,
                         [](tUInt32 ui32Value, const tHandlerForRequests& sEntry)
                         { return ui32Value < sEntry.ui32EndId; });
    if (itEntry == oItem.vecRequestEntries.end() || !itEntry->pHandler)
    {
        return nullptr;
    }
    return &*itEntry;
}

cSubstreamDissector::tHandlerForRequests& cSubstreamDissector::FindHandlerForRequest(tUInt32 ui32Id)
{
    if (m_oTypeQueue.empty())
    {
        throw tResult(ERR_NOT_FOUND, "no type available yet", __LINE__, s_strFile,
                      "FindHandlerForRequest");
    }
    tHandlerForRequests* const pEntry = FindEntry(m_oTypeQueue.back(), ui32Id);
    if (pEntry == nullptr)
    {
        throw tResult(ERR_NOT_FOUND,
                      vexo_util::cString::Format("no handler for substream with id %u",
                                                 static_cast<unsigned>(ui32Id))
                          .GetPtr(),
                      __LINE__, s_strFile, "FindHandlerForRequest");
    }
    return *pEntry;
}

tResult cSubstreamDissector::EnableSubStream(ISampleWriter*, tUInt32 ui32Id,
                                             const base::ant::IProperties*)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
    tHandlerForRequests& sEntry = FindHandlerForRequest(ui32Id);
    const bool bWasEnabled = sEntry.pHandler->IsSubStreamEnabled(ui32Id);
    sEntry.pHandler->EnableSubStream(ui32Id);
    if (m_oTypeQueue.back().bHasSubstreams && !sEntry.pRequest)
    {
        const tResult oResult =
            m_pInputReader->RequestSamples(sEntry.pRequest, sEntry.ui32InputSubStreamId, nullptr);
        if (oResult.IsFailed())
        {
            if (!bWasEnabled)
            {
                sEntry.pHandler->DisableSubStream(ui32Id);
            }
            sEntry.pRequest.Reset();
            throw dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__,
                                                      "EnableSubStream", "");
        }
    }
    return ERR_NOERROR;
}

tVoid cSubstreamDissector::DisableSubStream(ISampleWriter*, tUInt32 ui32Id)
{
    // Ended after the lock; nothing escapes into the ending request.
    std::vector<tRequestPtr> vecEnded;
    try
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        for (tTypeQueueItem& oItem : m_oTypeQueue)
        {
            tHandlerForRequests* const pEntry = FindEntry(oItem, ui32Id);
            if (pEntry == nullptr)
            {
                continue;
            }
            pEntry->pHandler->DisableSubStream(ui32Id);
            if (!pEntry->pHandler->HasEnabledSubstreams() && pEntry->pRequest)
            {
                vecEnded.push_back(std::move(pEntry->pRequest));
                pEntry->pRequest.Reset();
            }
        }
    }
    catch (...)
    {
    }
}

} // namespace stock_core_objects
} // namespace vexo
