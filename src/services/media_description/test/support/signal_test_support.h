// Stand-ins of the signal provider tests: a signal registry that records
// every call with its thread, can enable inside AnnounceSignal and from a
// thread of its own, and sees each handle released; a stand-in session
// manager whose session's streaming graph holds real sample streams, each
// written by a flash writer that publishes a request broker; "vexo/default"
// types with and without substreams, and samples filled through the codec.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_SIGNAL_TEST_SUPPORT_H
#define VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_SIGNAL_TEST_SUPPORT_H

#include "media_description_test_support.h"

#include "stand_in_session_manager.h"

#include <vexosystemsdk/signal_registry_intf.h>

#include <vexomediadescription/media_description_type.h>
#include <vexomediadescription/sample_codec.h>

#include <vexostreaming3/request_broker.h>
#include <vexostreaming3/requestable_writer.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streaming_graph.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/object.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace media_description_test
{

/// How long a wait for an event lasts at most: it only ends a hang, so it is
/// long enough for a loaded machine under a sanitizer.
constexpr std::chrono::seconds s_oLimit(60);

using vexo::services::flash::ISignalRegistry;
typedef ISignalRegistry::ISignalProvider ISignalProvider;
typedef vexo::services::ant::ISignalRegistry::ISignalProvider::IEnabledSignals IEnabledSignals;
using vexo::streaming::ant::IStreamType;

/// One published value.
struct tPublished
{
    std::string strProvider;
    tUInt64 ui64Id;
    tInt64 tmTime;
    tFloat64 f64Value;
    std::thread::id oThread;
};

/**
 * The registry. Its journal holds "register <p>", "announce <p> <id> <name>
 * <four further fields>", "release <p>"; the values go to Published().
 * Enabling from outside (Enable, Disable) runs under a lock that a
 * provider's release also takes, so no call reaches a provider whose
 * handle was released.
 */
class cFakeRegistry : public vexo::dava::catwo::object<ISignalRegistry>
{
public:
    /// Which signals the registry enables from within AnnounceSignal.
    std::function<bool(const std::string& strProvider, tUInt64 ui64Id)> fnEnableOnAnnounce;
    /// Failures to hand out: RegisterProvider, AnnounceSignal of this id.
    tResult oRegisterAnswer = ERR_NOERROR;
    tUInt64 ui64FailingAnnounce = ~tUInt64(0);

    tResult Placeholder3() override { return ERR_NOT_IMPL; }

    tResult RegisterProvider(const tChar* strName, vexo::dava::ant::iobject_ptr<ISignalProvider>& pProvider) override
    {
        Note("register " + std::string(strName));
        if (oRegisterAnswer.IsFailed())
        {
            return oRegisterAnswer;
        }
        return pProvider.Reset(object_ptr<ISignalProvider>(make_object_ptr<cProvider>(*this, strName)));
    }

    /// Enables or disables @p ui64Id of @p strProvider from the calling
    /// thread; false when there is no such signal (any more).
    bool Enable(const std::string& strProvider, tUInt64 ui64Id, bool bEnable = true)
    {
        return EnableVia(strProvider, ui64Id, ui64Id, bEnable);
    }
    /// The same for @p ui64Id through the callbacks of the announced signal
    /// @p ui64Announced.
    bool EnableVia(const std::string& strProvider, tUInt64 ui64Announced, tUInt64 ui64Id, bool bEnable = true)
    {
        std::lock_guard<std::mutex> oLock(m_oCallbacksMutex);
        const auto itSignal = m_mapCallbacks.find({strProvider, ui64Announced});
        if (itSignal == m_mapCallbacks.end())
        {
            return false;
        }
        if (bEnable)
        {
            itSignal->second->EnableSignal(ui64Id);
        }
        else
        {
            itSignal->second->DisableSignal(ui64Id);
        }
        return true;
    }

    /// The signals announced and not released, by provider.
    std::map<std::string, std::vector<tUInt64>> Signals() const
    {
        std::lock_guard<std::mutex> oLock(m_oCallbacksMutex);
        std::map<std::string, std::vector<tUInt64>> mapSignals;
        for (const auto& oEntry : m_mapCallbacks)
        {
            mapSignals[oEntry.first.first].push_back(oEntry.first.second);
        }
        return mapSignals;
    }

    std::vector<std::string> Journal() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecJournal;
    }
    std::vector<tPublished> Published() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecPublished;
    }
    /// The threads that registered, announced or published.
    std::set<std::thread::id> Threads() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_setThreads;
    }
    tVoid Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecJournal.clear();
        m_vecPublished.clear();
        m_setThreads.clear();
    }

    /// Waits (at most s_oLimit) until @p fnDone holds for the values published.
    bool WaitFor(const std::function<bool(const std::vector<tPublished>&)>& fnDone) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit, [&] { return fnDone(m_vecPublished); });
    }
    /// Waits until @p strEntry is in the journal.
    bool WaitForEntry(const std::string& strEntry) const
    {
        return WaitForEntries(strEntry, 1);
    }
    /// Waits until @p nCount entries of the journal start with @p strStart.
    bool WaitForEntries(const std::string& strStart, size_t nCount, bool bWhole = true) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit,
                                   [&]
                                   {
                                       size_t nFound = 0;
                                       for (const std::string& strLine : m_vecJournal)
                                       {
                                           if (bWhole ? strLine == strStart : strLine.rfind(strStart, 0) == 0)
                                           {
                                               ++nFound;
                                           }
                                       }
                                       return nFound >= nCount;
                                   });
    }

private:
    class cProvider : public vexo::dava::catwo::object<ISignalProvider>
    {
    public:
        cProvider(cFakeRegistry& oRegistry, const std::string& strName) : m_oRegistry(oRegistry), m_strName(strName) {}
        ~cProvider() override
        {
            {
                std::lock_guard<std::mutex> oLock(m_oRegistry.m_oCallbacksMutex);
                for (auto itSignal = m_oRegistry.m_mapCallbacks.begin(); itSignal != m_oRegistry.m_mapCallbacks.end();)
                {
                    itSignal = itSignal->first.first == m_strName ? m_oRegistry.m_mapCallbacks.erase(itSignal)
                                                                  : std::next(itSignal);
                }
            }
            m_oRegistry.Note("release " + m_strName);
        }

        tResult AnnounceSignal(const ISignalRegistry::tSignalDescription& sSignal, IEnabledSignals& oCallbacks) override
        {
            m_oRegistry.Note("announce " + m_strName + " " + std::to_string(sSignal.ui64Id) + " " + sSignal.strName +
                             " " + std::to_string(sSignal.aui64Further[0]) + std::to_string(sSignal.aui64Further[1]) +
                             std::to_string(sSignal.aui64Further[2]) + std::to_string(sSignal.aui64Further[3]));
            if (sSignal.ui64Id == m_oRegistry.ui64FailingAnnounce)
            {
                return tResult(ERR_INVALID_ARG, "announcement refused", __LINE__, __FILE__, "AnnounceSignal");
            }
            {
                std::lock_guard<std::mutex> oLock(m_oRegistry.m_oCallbacksMutex);
                m_oRegistry.m_mapCallbacks[{m_strName, sSignal.ui64Id}] = &oCallbacks;
            }
            if (m_oRegistry.fnEnableOnAnnounce && m_oRegistry.fnEnableOnAnnounce(m_strName, sSignal.ui64Id))
            {
                oCallbacks.EnableSignal(sSignal.ui64Id);
            }
            return ERR_NOERROR;
        }
        tResult Placeholder4() override { return ERR_NOT_IMPL; }
        tResult Placeholder5() override { return ERR_NOT_IMPL; }
        tResult PublishValue(tUInt64 ui64Id, const ISignalRegistry::tSignalUpdate& sUpdate) override
        {
            std::lock_guard<std::mutex> oLock(m_oRegistry.m_oMutex);
            m_oRegistry.m_vecPublished.push_back(
                {m_strName, ui64Id, sUpdate.tmTime, sUpdate.f64Value, std::this_thread::get_id()});
            m_oRegistry.m_setThreads.insert(std::this_thread::get_id());
            m_oRegistry.m_oChanged.notify_all();
            return ERR_NOERROR;
        }

    private:
        cFakeRegistry& m_oRegistry;
        std::string m_strName;
    };

    tVoid Note(const std::string& strEntry)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecJournal.push_back(strEntry);
        m_setThreads.insert(std::this_thread::get_id());
        m_oChanged.notify_all();
    }

    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    std::vector<std::string> m_vecJournal;
    std::vector<tPublished> m_vecPublished;
    std::set<std::thread::id> m_setThreads;
    mutable std::mutex m_oCallbacksMutex;
    std::map<std::pair<std::string, tUInt64>, IEnabledSignals*> m_mapCallbacks;
};

inline std::string Elem(const std::string& strName, const std::string& strType, unsigned nBytepos,
                        unsigned nArraySize = 1)
{
    return "<element name='" + strName + "' type='" + strType + "' arraysize='" + std::to_string(nArraySize) +
           "' bytepos='" + std::to_string(nBytepos) + "' byteorder='LE' alignment='1'/>";
}

/// tNested: a.b (tInt16), values[0..3] (tUInt8), inner.values[0..2].x
/// (tFloat32): eight signals, 18 bytes either way.
inline std::string NestedDdl()
{
    return Ddl(Struct("tB", Elem("b", "tInt16", 0)) + Struct("tPoint", Elem("x", "tFloat32", 0)) +
               Struct("tInner", Elem("values", "tPoint", 0, 3)) +
               Struct("tNested", Elem("a", "tB", 0) + Elem("values", "tUInt8", 2, 4) + Elem("inner", "tInner", 6)));
}

/// tPair: first (tUInt32), second (tFloat64), big endian when serialized,
/// so a serialized buffer read as deserialized gives other values.
inline std::string PairDdl()
{
    return Ddl(Struct("tPair", "<element name='first' type='tUInt32' arraysize='1' bytepos='0' byteorder='BE' "
                               "alignment='1'/><element name='second' type='tFloat64' arraysize='1' bytepos='4' "
                               "byteorder='BE' alignment='1'/>"));
}

inline object_ptr<const IStreamType> DefaultType(const char* strStruct, const std::string& strDdl,
                                                  vexo_ddl::tDataRepresentation eRepresentation =
                                                      vexo_ddl::deserialized)
{
    object_ptr<IStreamType> pType;
    const tResult oMade = vexo::mediadescription::ant::create_vexo_default_stream_type(strStruct, strDdl.c_str(),
                                                                                        pType, eRepresentation);
    EXPECT_EQ(oMade.GetErrorCode().value, 0) << oMade.GetDescription();
    return pType;
}

/// A "vexo/substreams" type of (name, id, type) entries.
inline object_ptr<const IStreamType> SubStreamType(
    const std::vector<std::tuple<std::string, tUInt32, object_ptr<const IStreamType>>>& vecSubStreams)
{
    using namespace vexo::streaming;
    const object_ptr<const ant::IStreamMetaType> pMetaType =
        make_object_ptr<ant::stream_meta_type<hollow::stream_meta_type_substreams>>();
    hollow::cSubStreamTypes oBuilder(pMetaType);
    for (const auto& oEntry : vecSubStreams)
    {
        oBuilder.SetSubStream(std::get<0>(oEntry).c_str(), std::get<1>(oEntry), std::get<2>(oEntry));
    }
    return oBuilder.GetStreamType();
}

/// A sample of @p pType's struct at @p tmNanoSeconds with the given values
/// by element index, in @p eRepresentation; @p nSize cuts the buffer.
inline object_ptr<const vexo::streaming::ant::ISample> MakeSample(
    const object_ptr<const IStreamType>& pType, tInt64 tmNanoSeconds, const std::vector<double>& vecValues,
    tUInt32 ui32SubStreamId = 0, vexo_ddl::tDataRepresentation eRepresentation = vexo_ddl::deserialized,
    tSize nSize = 0)
{
    using namespace vexo::streaming;
    auto pSample = make_object_ptr<ant::cSample>();
    giant::set_sample_time(*pSample, vexo::base::flash::tNanoSeconds(tmNanoSeconds));
    if (ui32SubStreamId != 0)
    {
        hollow::set_sample_substream_id(*pSample, ui32SubStreamId);
    }
    const vexo::mediadescription::flash::cSampleCodecFactory oFactory(*pType.Get());
    {
        // Elements without a value given are 0.
        auto oCodec = oFactory.MakeCodecFor(*pSample, eRepresentation);
        for (tSize nIndex = 0; nIndex < oFactory.GetStaticElementCount(); ++nIndex)
        {
            oCodec.SetElementValue(nIndex, vexo_util::cVariant(nIndex < vecValues.size() ? vecValues[nIndex] : 0.0));
        }
    }
    if (nSize != 0)
    {
        // A copy cut short.
        auto pShort = make_object_ptr<ant::cSample>();
        giant::set_sample_time(*pShort, vexo::base::flash::tNanoSeconds(tmNanoSeconds));
        vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
        pShort->WriteLock(pBuffer, nSize);
        return pShort;
    }
    return pSample;
}

/// One sample stream of the stand-in session with its writer and broker;
/// the broker records "enable <id>" and "disable <id>".
class cStreamStand
{
public:
    typedef vexo::streaming::hollow::writer_with_request_broker<vexo::streaming::flash::cSampleWriter> tWriter;

    explicit cStreamStand(const char* strName)
        : m_pStream(make_object_ptr<vexo::streaming::flash::cSampleStream>(strName)),
          m_pWriter(std::make_unique<tWriter>()),
          m_pBroker(make_object_ptr<vexo::streaming::hollow::cRequestBroker>(m_pWriter.get()))
    {
        m_pWriter->SetBroker(object_ptr<vexo::streaming::hollow::IStreamingRequests>(m_pBroker));
        m_pBroker->SetCallbacks(
            [this](tUInt32 nId, const vexo::base::ant::IProperties*) { Note("enable " + std::to_string(nId)); },
            [this](tUInt32 nId) { Note("disable " + std::to_string(nId)); });
        EXPECT_EQ(m_pWriter->BeginStreaming(*m_pStream).GetErrorCode().value, 0);
    }
    ~cStreamStand()
    {
        m_pWriter.reset();
    }

    /// The type to the broker (synchronously to the readers) and into the stream.
    tVoid ChangeType(const object_ptr<const IStreamType>& pType)
    {
        m_pBroker->UpdateType(pType);
        m_pWriter->ChangeType(pType);
        m_pWriter->Flush();
    }
    tVoid Write(const object_ptr<const vexo::streaming::ant::ISample>& pSample, bool bFlush = true)
    {
        m_pWriter->Write(pSample);
        if (bFlush)
        {
            m_pWriter->Flush();
        }
    }
    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecRequests;
    }
    /// Waits (at most s_oLimit) for the request entry @p strEntry.
    bool WaitForRequest(const std::string& strEntry) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit,
                                   [&] {
                                       return std::find(m_vecRequests.begin(), m_vecRequests.end(), strEntry) !=
                                              m_vecRequests.end();
                                   });
    }
    tVoid ClearRequests()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecRequests.clear();
    }

    object_ptr<vexo::streaming::flash::cSampleStream> m_pStream;

private:
    tVoid Note(const std::string& strEntry)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecRequests.push_back(strEntry);
        m_oChanged.notify_all();
    }

    std::unique_ptr<tWriter> m_pWriter;
    object_ptr<vexo::streaming::hollow::cRequestBroker> m_pBroker;
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    std::vector<std::string> m_vecRequests;
};

/// How far the session is when StartSession puts the manager in place.
enum class tSessionStage
{
    NoSession,
    NoStreamingGraph,
    StreamingGraph
};

/// The runtime with the registry and the stand-in session manager, whose
/// session's streaming graph "g" holds the streams added.
class cSignalStand
{
public:
    cSignalStand() : m_pRegistry(make_object_ptr<cFakeRegistry>())
    {
        EXPECT_EQ(m_oRuntime.AddObject(m_pRegistry, "signal_registry").GetErrorCode().value, 0);
        m_pGraph->SetName("g");
    }

    /// Puts the session manager into the runtime, its session as far as @p eStage.
    tVoid StartSession(tSessionStage eStage = tSessionStage::StreamingGraph)
    {
        const auto pManager = make_session_manager_of(
            eStage == tSessionStage::StreamingGraph ? object_ptr<vexo::streaming::ant::IStreamingGraph>(m_pGraph)
                                                    : object_ptr<vexo::streaming::ant::IStreamingGraph>());
        if (eStage == tSessionStage::NoSession)
        {
            pManager->m_pSession.Reset();
        }
        EXPECT_EQ(m_oRuntime.AddObject(pManager, "session_manager").GetErrorCode().value, 0);
    }

    cStreamStand& AddStream(const char* strName)
    {
        m_lstStreams.emplace_back(std::make_unique<cStreamStand>(strName));
        EXPECT_EQ(m_pGraph
                      ->AddNamedGraphObject(
                          object_ptr<vexo::streaming::ant::INamedGraphObject>(m_lstStreams.back()->m_pStream), 0)
                      .GetErrorCode()
                      .value,
                  0);
        return *m_lstStreams.back();
    }

    cFakeRegistry& Registry() { return *m_pRegistry; }

private:
    cInstalledRuntime m_oRuntime;
    object_ptr<cFakeRegistry> m_pRegistry;
    object_ptr<vexo::streaming::ant::cStreamingGraph> m_pGraph =
        make_object_ptr<vexo::streaming::ant::cStreamingGraph>();
    std::vector<std::unique_ptr<cStreamStand>> m_lstStreams;
};

/// The values published for @p strProvider, in order, as "id:value@time".
inline std::vector<std::string> ValuesOf(const std::vector<tPublished>& vecPublished, const std::string& strProvider)
{
    std::vector<std::string> vecValues;
    for (const tPublished& sValue : vecPublished)
    {
        if (sValue.strProvider == strProvider)
        {
            char aText[96];
            std::snprintf(aText, sizeof(aText), "%llu:%g@%lld", static_cast<unsigned long long>(sValue.ui64Id),
                          sValue.f64Value, static_cast<long long>(sValue.tmTime));
            vecValues.push_back(aText);
        }
    }
    return vecValues;
}

} // namespace media_description_test

#endif // VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_SIGNAL_TEST_SUPPORT_H
