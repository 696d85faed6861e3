// Stand-ins around a stock filter, joined over stock sample streams as a
// graph joins them:
//
//  - cUpstream: a writer with a real request broker on its own output pin;
//    it writes samples and types, announces types synchronously and
//    journals the substream requests that reach its broker;
//  - cDownstream: a push reader on an input pin with a runner that reads
//    every sample when triggered; it records the types handed to it
//    synchronously and asks its stream for substreams;
//  - journaled<FILTER>: the stock filter, journaling AcceptType and
//    ProcessInput with their results.
//
//     cRig<cSubStreamMerger> oRig;
//     cUpstream& oA = oRig.AddInput("a");
//     cDownstream& oOut = oRig.AddOutput("substreams");
//     oA.Send(type, {{1, 0}});
#ifndef STOCK_CORE_OBJECTS_TEST_SUPPORT_FILTER_RIG_H
#define STOCK_CORE_OBJECTS_TEST_SUPPORT_FILTER_RIG_H

#include "support/graph_object_probe.h"
#include "support/stock_links.h"

#include "support/call_journal.h"
#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/property_path.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace stock_test
{

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
namespace hollow = vexo::streaming::hollow;
template <typename T>
using object_ptr = vexo::dava::ant::object_ptr<T>;
template <typename T>
using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;
using vexo::dava::ant::make_object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::tCallJournal;
typedef object_ptr<const ant::IStreamType> tType;
typedef std::vector<std::string> tCalls;
typedef vexo::stock_core_objects::tStockFilterReader tReader;

/// (time, substream id) of a sample.
typedef std::pair<tTimeStamp, tUInt32> tStamp;
typedef std::vector<tStamp> tStamps;

inline std::string reader_name(flash::ISampleReader& oReader)
{
    std::string strName;
    oReader.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

inline std::string text(const tResult& oResult)
{
    if (oResult.IsOk())
    {
        return "ok";
    }
    const std::vector<std::string> vecLevels = vexo_streaming_test::message_levels(oResult);
    std::string strText = std::to_string(code(oResult)) + " " + vecLevels.front();
    if (vecLevels.size() > 1 && !vecLevels.back().empty())
    {
        strText += " / " + vecLevels.back();
    }
    return strText;
}

/// A type of any meta type, marked with "mark" for the tests to tell apart.
inline tType anonymous_type(const char* strMark = "")
{
    const object_ptr<ant::IStreamType> pType =
        make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous());
    object_ptr<vexo::base::ant::IProperties> pConfig;
    pType->GetConfig(pConfig);
    vexo::base::ant::set_property<vexo_util::cString>(*pConfig.Get(), "mark",
                                                      vexo_util::cString(strMark));
    return pType;
}

inline std::string mark_of(const tType& pType)
{
    return pType ? ant::get_property<vexo_util::cString>(*pType.Get(), "mark",
                                                        vexo_util::cString("<none>"))
                       .GetPtr()
                 : "<empty>";
}

/// A substreams type with these (name, id) entries of anonymous types.
inline tType substreams_type(const std::vector<std::pair<std::string, tUInt32>>& vecEntries)
{
    hollow::cSubStreamTypes oBuilder(object_ptr<const ant::IStreamMetaType>(
        make_object_ptr<ant::stream_meta_type<hollow::stream_meta_type_substreams>>()));
    for (const auto& oEntry : vecEntries)
    {
        oBuilder.SetSubStream(oEntry.first.c_str(), oEntry.second,
                              anonymous_type(oEntry.first.c_str()));
    }
    return oBuilder.GetStreamType();
}

/// The (name, id) entries of a substreams type in its order.
inline std::vector<std::pair<std::string, tUInt32>> entries_of(const tType& pType)
{
    std::vector<std::pair<std::string, tUInt32>> vecEntries;
    hollow::stream_meta_type_substreams::ListSubStreams(
        *pType.Get(), [&](const char* strName, uint32_t nId) { vecEntries.emplace_back(strName, nId); });
    return vecEntries;
}

/// A sample with four bytes holding its time.
inline object_ptr<const ant::ISample> make_sample(tTimeStamp tmTime, tUInt32 nSubStreamId)
{
    const object_ptr<ant::cSample> pSample = make_object_ptr<ant::cSample>();
    pSample->SetTime(tmTime);
    pSample->SetSubStreamId(nSubStreamId);
    vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
    EXPECT_EQ(code(pSample->WriteLock(pBuffer, sizeof(tInt32))), 0);
    *static_cast<tInt32*>(pBuffer->GetPtr()) = static_cast<tInt32>(tmTime);
    return pSample;
}

class cUpstream
{
public:
    cUpstream(const std::string& strName, tCallJournal pJournal)
        : m_strName(strName), m_pJournal(std::move(pJournal))
    {
        m_oWriter.SetName(strName.c_str());
        m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pPin));
        m_oWriter.SetCallbacks(
            [this](tUInt32 nId, const vexo::base::ant::IProperties*)
            { m_pJournal->Add(m_strName + ".enable " + std::to_string(nId)); },
            [this](tUInt32 nId) { m_pJournal->Add(m_strName + ".disable " + std::to_string(nId)); });
    }
    ~cUpstream() { m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>()); }

    /// The type to the readers' type handlers and into the stream, then the
    /// samples, one flush and one trigger.
    void Send(const tType& pType, const tStamps& vecSamples)
    {
        if (pType)
        {
            m_oWriter.SetTypeSynchronous(pType);
            m_oWriter.ChangeType(pType);
        }
        Send(vecSamples);
    }

    void Send(const tStamps& vecSamples)
    {
        for (const tStamp& sSample : vecSamples)
        {
            m_oWriter.Write(make_sample(sSample.first, sSample.second));
        }
        m_oWriter.Flush();
        m_oWriter.ManualTrigger(vexo::base::flash::tNanoSeconds(1000));
    }

    object_ptr<ant::IPin> Pin() const { return object_ptr<ant::IPin>(m_pPin); }

    vexo::stock_core_objects::cWriterWithRequestProxy m_oWriter;

private:
    std::string m_strName;
    tCallJournal m_pJournal;
    object_ptr<flash::cOutPin> m_pPin = make_object_ptr<flash::cOutPin>(m_strName.c_str());
};

class cDownstream
{
public:
    explicit cDownstream(const char* strName)
        : m_pPin(make_object_ptr<flash::cInPin>(strName)),
          m_pRunner(make_object_ptr<flash::cRunner>(
              strName, [this](vexo::base::flash::tNanoSeconds) { return Read(); }))
    {
        m_oReader.SetName(strName);
        m_oReader.SetSynchronousTypeUpdateCallback(
            [this](const iobject_ptr<const ant::IStreamType>& pType)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecSynchronousTypes.push_back(tType(pType));
                return tResult(ERR_NOERROR);
            });
        m_oReader.SetAcceptTypeCallback(
            [this](const iobject_ptr<const ant::IStreamType>& pType)
            {
                m_vecTypes.push_back(tType(pType));
                m_vecEvents.push_back("type " + mark_of(tType(pType)));
                return tResult(ERR_NOERROR);
            });
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pPin));
        m_pPin->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pRunner),
                                ant::ITriggerPipeSource::Normal);
    }
    ~cDownstream()
    {
        m_pPin->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pRunner));
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>());
    }

    tResult Read()
    {
        // Outputs of a filter may trigger from several threads.
        std::lock_guard<std::mutex> oLock(m_oReadMutex);
        ++m_nTriggers;
        object_ptr<const ant::ISample> pSample;
        while (m_oReader.GetNextSample(pSample).IsOk())
        {
            m_vecSamples.push_back(pSample);
            m_vecStamps.emplace_back(pSample->GetTime(), hollow::get_sample_substream_id(pSample));
            m_vecEvents.push_back("sample " + std::to_string(pSample->GetTime()));
        }
        m_vecEvents.push_back("trigger");
        m_vecTriggerThreads.push_back(std::this_thread::get_id());
        return ERR_NOERROR;
    }

    std::vector<tType> SynchronousTypes()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecSynchronousTypes;
    }

    object_ptr<ant::IPin> Pin() const { return object_ptr<ant::IPin>(m_pPin); }

    tReader m_oReader;
    std::mutex m_oReadMutex;
    int m_nTriggers = 0;
    tStamps m_vecStamps;
    std::vector<object_ptr<const ant::ISample>> m_vecSamples;
    std::vector<tType> m_vecTypes;
    /// "type <mark>", "sample <time>" and "trigger" in the order read.
    tCalls m_vecEvents;
    std::vector<std::thread::id> m_vecTriggerThreads;

private:
    object_ptr<flash::cInPin> m_pPin;
    object_ptr<flash::cRunner> m_pRunner;
    std::mutex m_oMutex;
    std::vector<tType> m_vecSynchronousTypes;
};

/// The stock filter FILTER, journaling its input processing.
template <typename FILTER>
class journaled : public FILTER
{
public:
    typedef typename FILTER::ISampleReader ISampleReader;

    explicit journaled(tCallJournal pJournal) : m_pJournal(std::move(pJournal)) {}

    tResult AcceptType(ISampleReader* pReader, const iobject_ptr<const ant::IStreamType>& pType) override
    {
        const tResult oResult = FILTER::AcceptType(pReader, pType);
        m_pJournal->Add("AcceptType " + reader_name(*pReader) + " " + text(oResult));
        m_vecAcceptResults.push_back(oResult);
        return oResult;
    }

    tResult ProcessInput(ISampleReader* pReader,
                         const iobject_ptr<const ant::ISample>& pSample) override
    {
        const tResult oResult = FILTER::ProcessInput(pReader, pSample);
        m_pJournal->Add("ProcessInput " + reader_name(*pReader) + " " +
                        std::to_string(hollow::get_sample_substream_id(
                            object_ptr<const ant::ISample>(pSample))) +
                        " " + text(oResult));
        return oResult;
    }
    using FILTER::ProcessInput;

    std::vector<tResult> m_vecAcceptResults;

private:
    tCallJournal m_pJournal;
};

/// Records what it is handed; registers nothing.
class cTypeHandler : public hollow::IStreamTypeHandler
{
public:
    virtual ~cTypeHandler() = default;
    tVoid HandleNewStreamType(const iobject_ptr<const ant::IStreamType>& pType) override
    {
        vecTypes.push_back(tType(pType));
    }
    std::vector<tType> vecTypes;
};

/// A text the object keeps in its configuration, by path.
struct tText
{
    const char* strPath;
    const char* strText;
};

template <typename T>
void expect_texts(const T& oObject, const std::vector<tText>& vecTexts)
{
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    ASSERT_EQ(code(oObject.GetProperties(pProperties)), 0);
    for (const tText& sText : vecTexts)
    {
        SCOPED_TRACE(sText.strPath);
        EXPECT_EQ(vexo_streaming_test::stored(*pProperties.Get(), sText.strPath).strText,
                  sText.strText);
    }
}

/// @p OBJECT is journaled<FILTER>, or FILTER itself where the filter goes
/// while other threads use it.
template <typename FILTER, typename OBJECT = journaled<FILTER>>
class cRig
{
public:
    /// At State_Ready, where a graph makes its connections.
    cRig() { EXPECT_EQ(code(m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0); }
    /// @p fnConfigure sets the filter's properties before it rises.
    explicit cRig(const std::function<void(OBJECT&)>& fnConfigure)
    {
        fnConfigure(*m_pFilter);
        EXPECT_EQ(code(m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    }

    /// Once connected: the filter runs.
    void Start()
    {
        EXPECT_EQ(code(m_pFilter->SetState(ant::IFilter::tFilterState::State_Running)), 0);
    }

    /// A requested input pin fed by a new upstream writer; @p bDirect asks
    /// the filter itself, which keeps an empty type empty.
    cUpstream& AddInput(const char* strName, const tType& pRequested = tType(),
                        bool bDirect = false)
    {
        m_lstUpstreams.emplace_back(std::string("src_") + strName, m_pJournal);
        object_ptr<ant::IInPin> pPin;
        if (bDirect)
        {
            EXPECT_EQ(text(m_pFilter->RequestDynamicInputPin(strName, pRequested)), "ok");
            m_pFilter->FindPin(strName, pPin);
        }
        else
        {
            EXPECT_EQ(text(m_pFilter->RequestPin(strName, pRequested, pPin)), "ok");
        }
        m_oLinks.Link(m_lstUpstreams.back().Pin(), object_ptr<ant::IPin>(pPin));
        return m_lstUpstreams.back();
    }

    /// A new upstream writer feeding the filter's own input pin @p strName.
    cUpstream& ConnectInput(const char* strName)
    {
        m_lstUpstreams.emplace_back(std::string("src_") + strName, m_pJournal);
        m_oLinks.Link(m_lstUpstreams.back().Pin(), vexo_filtersdk_test::find_pin(*m_pFilter, strName));
        return m_lstUpstreams.back();
    }

    /// A reader on the output pin @p strName.
    cDownstream& AddOutput(const char* strName)
    {
        m_lstDownstreams.emplace_back(strName);
        m_oLinks.Link(vexo_filtersdk_test::find_pin(*m_pFilter, strName),
                      m_lstDownstreams.back().Pin());
        return m_lstDownstreams.back();
    }

    tCalls Take() { return m_pJournal->Take(); }

    object_ptr<OBJECT> make_filter()
    {
        if constexpr (std::is_constructible<OBJECT, tCallJournal>::value)
        {
            return make_object_ptr<OBJECT>(m_pJournal);
        }
        else
        {
            return make_object_ptr<OBJECT>();
        }
    }

    tCallJournal m_pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    std::deque<cUpstream> m_lstUpstreams;
    std::deque<cDownstream> m_lstDownstreams;
    object_ptr<OBJECT> m_pFilter = make_filter();
    // Last: the links go first, as a graph takes its connections down.
    vexo_filtersdk_test::cLinks m_oLinks;
};

} // namespace stock_test

#endif // STOCK_CORE_OBJECTS_TEST_SUPPORT_FILTER_RIG_H
