/*
 * Connects one sample stream with the signal providers of its substreams, or with a single
 * provider when it has none. The object is the reader's external queue: Push hands each item to a
 * worker, and ProcessItem handles them there. A stream type rebuilds m_mapProviders, keyed by
 * substream id, and a sample goes to the provider its id selects. Separate mutexes guard the
 * streaming state, the current type and the delivery of the first type; the provider map has none,
 * because here it is used only on the path through ProcessItem.
 */
#include <vexomediadescriptionservice/sample_stream_signal_provider.h>

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexo_dava/exceptions.h>

#include <map>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

constexpr const tChar* s_strFile = "src/services/media_description/src/sample_stream_signal_provider";

typedef streaming::hollow::stream_meta_type_substreams tSubStreams;

// Accepts a null stream because the constructor calls it in its initializer list, before its body
// can reject the pointer.
vexo_util::cString stream_name(const dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pStream)
{
    return pStream.Get() != nullptr ? streaming::ant::get_named_graph_object_full_name(*pStream.Get(), "/") : vexo_util::cString();
}

/// A substream provider to be made once the old ones of the type are gone.
struct tPendingCreation
{
    std::string strSubStreamName;
    std::string strProviderName;
    dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
};

} // namespace

// Members are initialized in declaration order, and m_oWorker takes m_strStreamName as an
// argument, so the name has to stay declared before the worker. If the body throws, this class's
// destructor does not run.
cSampleStreamSignalProvider::cSampleStreamSignalProvider(
    const dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pStream,
    std::shared_ptr<const sAllowBlockList> pLists)
    : m_bStreaming(false),
      m_pStream(pStream),
      m_strStreamName(stream_name(pStream)),
      m_bHasSubStreams(false),
      m_pLists(std::move(pLists)),
      m_bTypeDelivered(false),
      m_oWorker([this](const streaming::ant::IStreamItem& oItem) { ProcessItem(oItem); }, m_strStreamName)
{
    if (!m_pStream || !m_pLists)
    {
        throw tResult(ERR_POINTER, "No sample stream or no filter lists given.", __LINE__, s_strFile,
                      "cSampleStreamSignalProvider");
    }
    // The queue and the type callback are set before streaming begins, so the first item and the
    // first type change already find them.
    RegisterExternalQueue(static_cast<streaming::ant::ISampleReaderQueue*>(this));
    SetSynchronousTypeUpdateCallback([this](const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
                                     { return OnRequestTypeChanged(pType); });
    {
        std::lock_guard<std::mutex> oStreaming(m_oStreamingMutex);
        const tResult oBegun = BeginStreaming(*m_pStream.Get());
        if (oBegun.IsFailed())
        {
            throw dava::kiwi::detail::annotate_result(oBegun, s_strFile, __LINE__, "cSampleStreamSignalProvider", "");
        }
        m_bStreaming = true;
    }
    // The current type goes to the worker once streaming has begun, so the
    // sample requests of its substream providers reach the stream.
    std::lock_guard<std::mutex> oFirst(m_oFirstTypeMutex);
    dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
    // Push sets m_bTypeDelivered under the same mutex. If it came first, the worker already has a
    // type and nothing is queued here; if not, this type goes in ahead of the one Push brings
    // later.
    if (!m_bTypeDelivered && m_pStream->GetType(pType).IsOk() && pType)
    {
        {
            std::lock_guard<std::mutex> oLock(m_oTypeMutex);
            // The callback may have stored a type already; that one is kept.
            if (!m_pCurrentType)
            {
                m_pCurrentType = pType;
            }
        }
        m_oWorker.EnqueueInput(streaming::ant::cStreamItem(pType));
    }
}

// Clears the flag and ends streaming under one lock, so a concurrent RequestSubStream either
// finishes before it or sees false and requests nothing.
cSampleStreamSignalProvider::~cSampleStreamSignalProvider()
{
    std::lock_guard<std::mutex> oStreaming(m_oStreamingMutex);
    m_bStreaming = false;
    EndStreaming();
}

// Requests samples for the named substream. Without a current type, after streaming has ended or
// on an exception, it returns without a request and reports nothing to the caller.
tVoid cSampleStreamSignalProvider::RequestSubStream(
    const std::string& strName, dava::ant::iobject_ptr<streaming::hollow::IStreamingRequest>& pRequest)
{
    try
    {
        // Copied under the mutex, requested outside it: the broker holds its
        // own lock while it reports a new type, which takes this mutex.
        dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
        {
            std::lock_guard<std::mutex> oLock(m_oTypeMutex);
            pType = m_pCurrentType;
        }
        if (!pType)
        {
            return;
        }
        const tUInt32 ui32Id = tSubStreams::GetSubStreamId(*pType.Get(), strName.c_str());
        // Taken only after the type mutex has been released, so this method never holds both. The
        // flag is tested under the lock that the destructor clears it with.
        std::lock_guard<std::mutex> oStreaming(m_oStreamingMutex);
        if (m_bStreaming)
        {
            RequestSamples(pRequest, ui32Id, nullptr);
        }
    }
    catch (...)
    {
    }
}

// Runs on the delivering side and only queues the item, so a slow provider does not hold up the
// stream here. Samples skip the first-type mutex; only a type competes with the constructor.
tResult cSampleStreamSignalProvider::Push(const streaming::ant::IStreamItem& oItem, tTimeStamp)
{
    if (oItem.GetType() == streaming::ant::IStreamItem::StreamType)
    {
        std::lock_guard<std::mutex> oFirst(m_oFirstTypeMutex);
        m_bTypeDelivered = true;
        m_oWorker.EnqueueInput(oItem);
        return ERR_NOERROR;
    }
    m_oWorker.EnqueueInput(oItem);
    return ERR_NOERROR;
}

// Items are passed on to the worker and not kept here, so there is nothing to clear, and Pop
// reports empty.
tVoid cSampleStreamSignalProvider::Clear() {}

tResult cSampleStreamSignalProvider::Pop(streaming::ant::IStreamItem&)
{
    return ERR_EMPTY;
}

// Only records the type, for RequestSubStream to look up ids. The providers change later, when the
// type item reaches the worker, so this type can be ahead of theirs.
tResult cSampleStreamSignalProvider::OnRequestTypeChanged(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    std::lock_guard<std::mutex> oLock(m_oTypeMutex);
    m_pCurrentType = pType;
    return ERR_NOERROR;
}

// Handles types and samples and ignores any other item. The results of both handlers are dropped,
// so a failed sample does not affect the next one.
tVoid cSampleStreamSignalProvider::ProcessItem(const streaming::ant::IStreamItem& oItem)
{
    try
    {
        if (oItem.GetType() == streaming::ant::IStreamItem::StreamType)
        {
            dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
            if (oItem.GetStreamType(pType).IsOk())
            {
                OnTypeChanged(pType);
            }
        }
        else if (oItem.GetType() == streaming::ant::IStreamItem::Sample)
        {
            dava::ant::object_ptr<const streaming::ant::ISample> pSample;
            if (oItem.GetSample(pSample).IsOk())
            {
                ProcessSample(pSample);
            }
        }
    }
    catch (...)
    {
        // Nothing escapes into the worker.
    }
}

// Sorts the substreams of the new type against the existing providers. Say 1 and 2 exist, and the
// new type keeps 1, gives 2 another struct and adds 3: provider 1 is retyped and kept, 2 is
// destroyed and, like 3, noted in mapPending if the filter lists let it through.
tResult cSampleStreamSignalProvider::OnTypeChanged(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    if (pType.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    tProviders mapOld;
    mapOld.swap(m_mapProviders);
    std::map<tUInt32, tPendingCreation> mapPending;

    auto fnVisit = [&](const dava::ant::object_ptr<const streaming::ant::IStreamType>& pSubType, tUInt32 ui32Id,
                       const vexo_util::cString& strProviderName, const std::string& strSubStreamName)
    {
        const auto itOld = mapOld.find(ui32Id);
        if (itOld != mapOld.end())
        {
            if (itOld->second->IsSameType(pSubType))
            {
                // Keeps the registration and the enabled signals, so whoever listens notices no
                // break when only the data representation changes.
                itOld->second->Retype(pSubType);
                m_mapProviders.emplace(ui32Id, std::move(itOld->second));
                mapOld.erase(itOld);
                return;
            }
            // Released before a successor registers under the same name.
            mapOld.erase(itOld);
        }
        // Both lists see the full provider name, such as "cam/out/objects" for substream objects
        // of stream "cam/out". A name matched by both lists gets no provider.
        if (m_pLists->m_oAllowList.Accept(strProviderName) && !m_pLists->m_oBlockList.Accept(strProviderName))
        {
            mapPending.emplace(ui32Id, tPendingCreation{strSubStreamName, strProviderName.GetPtr(), pSubType});
        }
    };

    if (tSubStreams::HasSubStreams(*pType.Get()))
    {
        m_bHasSubStreams = true;
        tSubStreams::ListSubStreams(*pType.Get(),
                                    [&](const char* strName)
                                    {
                                        // Caught for each substream, so one without id or type
                                        // does not stop the listing of the others.
                                        try
                                        {
                                            const tUInt32 ui32Id = tSubStreams::GetSubStreamId(*pType.Get(), strName);
                                            const dava::ant::object_ptr<const streaming::ant::IStreamType> pSubType =
                                                tSubStreams::GetSubStreamType(*pType.Get(), strName);
                                            fnVisit(pSubType, ui32Id, m_strStreamName + "/" + strName, strName);
                                        }
                                        catch (...)
                                        {
                                            // Without id or type: no provider.
                                        }
                                    });
    }
    else
    {
        m_bHasSubStreams = false;
        // The whole stream takes the single entry 0, with an empty substream name and the stream's
        // own name as provider name.
        fnVisit(pType, 0, m_strStreamName, std::string());
    }

    for (auto& oPending : mapPending)
    {
        try
        {
            mediadescription::flash::cSampleCodecFactory oFactory;
            // A type that yields no codec factory is passed over; its samples then find no
            // provider.
            if (mediadescription::ant::get_codec_factory_from_stream_type(*oPending.second.pType.Get(), oFactory)
                    .IsFailed())
            {
                continue;
            }
            // The constructor throws when it cannot register, so only completely made providers
            // enter the map.
            auto pProvider = std::make_unique<cSubStreamStreamSignalProvider>(
                oPending.second.strSubStreamName.c_str(), oPending.second.strProviderName.c_str(),
                oPending.second.pType, std::move(oFactory), *this);
            m_mapProviders.emplace(oPending.first, std::move(pProvider));
        }
        catch (...)
        {
            // That (sub)stream stays without a provider.
        }
    }
    mapOld.clear();
    return ERR_NOERROR;
}

tResult cSampleStreamSignalProvider::ProcessSample(const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    cSubStreamStreamSignalProvider* pProvider = nullptr;
    if (m_bHasSubStreams)
    {
        // A sample whose id has no entry, because the substream was filtered out or its provider
        // could not be made, is dropped.
        const auto itProvider = m_mapProviders.find(streaming::hollow::get_sample_substream_id(pSample));
        pProvider = itProvider != m_mapProviders.end() ? itProvider->second.get() : nullptr;
    }
    else if (!m_mapProviders.empty())
    {
        // Without substreams the map holds at most one provider, so the first entry is the right
        // one and the sample's id is not asked for.
        pProvider = m_mapProviders.begin()->second.get();
    }
    // Having no provider counts as success, since leaving streams out is what the filter lists are
    // for.
    return pProvider != nullptr ? pProvider->ProcessSample(pSample) : tResult(ERR_NOERROR);
}

} // namespace ant
} // namespace services
} // namespace vexo
