// A session's filter graph built in code, its stock objects created by
// class identifier through the runtime: two sources into a substream
// assembler, whose output and a third source writing substreams through a
// writer with request proxy feed a substream merger, read through a
// substream selector. The reader gets exactly the selected substream's
// samples, and the selector's request reaches that source's broker.
#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include "support/ddl_fixtures.h"
#include "support/fake_runtime.h"
#include "support/filter_rig.h"

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/configuration.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace stock_test;
using vexo::dava::ant::IObject;
using vexo::stock_core_objects::cWriterWithRequestProxy;
typedef ant::IFilter::tFilterState tState;

/// A filter with one output "out" over WRITER; it writes what the test
/// gives it and journals the substreams requested of it.
template <typename WRITER>
class cSource : public vexo::filter::hollow::cFilter
{
public:
    // The journal is shared with the fixture and the other sources, so the entries of several
    // sources land in one sequence.
    cSource(const char* strName, tCallJournal pJournal) : m_pJournal(std::move(pJournal))
    {
        SetName(strName);
        // The proxy writer gets a requestable pin typed as substreams; a plain flash writer gets
        // an ordinary output pin. The choice is made at compile time, so the other branch is never
        // instantiated for a given WRITER.
        if constexpr (std::is_same<WRITER, cWriterWithRequestProxy>::value)
        {
            m_pOut = CreateRequestableOutputPin<WRITER>(
                "out", cStreamTypeHelper(hollow::stream_meta_type_substreams()));
        }
        else
        {
            m_pOut = CreateOutputPin<WRITER>("out");
        }
    }
    // Shut down here, while this class's overrides and m_pJournal still exist; in a base class
    // destructor a resulting DisableSubStream call could no longer reach this override.
    ~cSource() override { SetState(tFilterState::State_Shutdown); }

    // Writes the whole batch first, then flushes and triggers once, so one call stands for one
    // transmission however many samples it holds. Each pair is time, then substream id.
    void Send(const tStamps& vecSamples)
    {
        for (const tStamp& sSample : vecSamples)
        {
            m_pOut->Write(make_sample(sSample.first, sSample.second));
        }
        m_pOut->Flush();
        // The tests compare the sink's vectors right after Send without waiting, so they rely on
        // this trigger having run the downstream filters by the time it returns.
        m_pOut->ManualTrigger(vexo::base::flash::tNanoSeconds(1000));
    }

    // Only the id is journaled, as the source itself numbers it: a request for substream 5 of
    // src_c in the graph "session" reads "session.src_c.enable 5".
    tResult EnableSubStream(ISampleWriter*, tUInt32 nId, const vexo::base::ant::IProperties*) override
    {
        m_pJournal->Add(name() + ".enable " + std::to_string(nId));
        return ERR_NOERROR;
    }
    tVoid DisableSubStream(ISampleWriter*, tUInt32 nId) override
    {
        m_pJournal->Add(name() + ".disable " + std::to_string(nId));
    }

    WRITER* m_pOut = nullptr;

private:
    // Asked for at each call rather than stored in the constructor, because the expected
    // "session." prefix comes from the graph, which the filter joins only later.
    std::string name() const { return GetFullName(); }
    tCallJournal m_pJournal;
};

/// A filter with one input "in" that keeps what it reads.
class cSink : public vexo::filter::hollow::cFilter
{
public:
    cSink()
    {
        SetName("sink");
        CreateInputPin<tReader>("in", true, false);
    }
    ~cSink() override { SetState(tFilterState::State_Shutdown); }

    // Stamps and bytes are appended together, so the same index in both vectors means the same
    // sample. The id kept is the one the sample carries on arrival, after any renumbering
    // upstream.
    tResult ProcessInput(ISampleReader*, const iobject_ptr<const ant::ISample>& pSample) override
    {
        m_vecStamps.emplace_back(pSample->GetTime(), hollow::get_sample_substream_id(pSample));
        m_vecBytes.push_back(stock_ddl_test::bytes_of(*pSample.Get()));
        return ERR_NOERROR;
    }
    using vexo::filter::hollow::cFilter::ProcessInput;

    // Never cleared, so expectations made later in a test must list the earlier samples too.
    tStamps m_vecStamps;
    std::vector<stock_ddl_test::tBytes> m_vecBytes;
};

// Holds the runtime, the journal and the graph for one session. A test adds or creates its
// objects, sets their properties, connects them by name, announces the source types and only then
// sets the graph running.
class SubStreamSession : public ::testing::Test
{
protected:
    // Registers the plugin's class factory with the runtime, which Create depends on for its class
    // identifiers. The checks are EXPECT because the ASSERT macros cannot be used in a
    // constructor.
    SubStreamSession()
    {
        object_ptr<vexo::dava::ant::IPlugin> pPlugin;
        EXPECT_EQ(code(vexo::stock_core_objects::create_stock_core_objects_plugin(pPlugin)), 0);
        object_ptr<const vexo::dava::ant::IClassFactory> pFactory;
        pPlugin->GetClassFactory(pFactory);
        EXPECT_EQ(code(m_oRuntime.Runtime().RegisterClassFactory(pFactory, 0)), 0);
        m_pGraph->SetName("session");
    }

    ~SubStreamSession() override
    {
        // A failed ASSERT leaves a test early, possibly with the graph still running; this takes
        // it down before the members are destroyed.
        m_pGraph->SetState(tState::State_Constructed);
    }

    /// An object of class @p strCid from the runtime, named and added.
    object_ptr<IObject> Create(const char* strCid, const char* strName)
    {
        object_ptr<IObject> pObject;
        EXPECT_EQ(code(_runtime->CreateInstance(strCid, pObject, strName)), 0) << strCid;
        // Asks the new object for its graph interface; the pointer is empty if the class does not
        // offer it, which the next check reports with the class identifier.
        const object_ptr<ant::INamedGraphObject> pNamed(pObject);
        EXPECT_TRUE(pNamed) << strCid;
        pNamed->SetName(strName);
        Add(pNamed);
        // Returned as a plain IObject so that a test can query further interfaces, such as the
        // configuration.
        return pObject;
    }

    void Add(const object_ptr<ant::INamedGraphObject>& pObject)
    {
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(pObject, 0)), 0);
    }

    // Both ends are found by their object names, so they must have been added to the graph before.
    // An empty connector addresses the object itself, as for sample streams and the selector.
    void Connect(const char* strSource, const char* strSourceConnector, const char* strDest,
                 const char* strDestConnector)
    {
        // Built from both ends, which keeps the names of different connections apart: "s_a", "",
        // "asm", "a" gives "s_a.-asm.a".
        const std::string strName = std::string(strSource) + "." + strSourceConnector + "-" +
                                    strDest + "." + strDestConnector;
        EXPECT_EQ(text(m_pGraph->AddConnection(strName.c_str(), strSource, strSourceConnector,
                                               strDest, strDestConnector, 0, true)),
                  "ok")
            << strName;
    }

    // Declared before the graph, so it is built first and destroyed last.
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    // Take returns the calls made since the previous Take and empties the journal, so each
    // expectation covers just one phase of a test.
    tCallJournal m_pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    object_ptr<vexo::streaming::iron::cFilterGraph> m_pGraph =
        make_object_ptr<vexo::streaming::iron::cFilterGraph>();
};

TEST_F(SubStreamSession, TheSelectedSubStreamAloneReachesTheReaderAndItsRequestTheSource)
{
    const auto pA = make_object_ptr<cSource<flash::cSampleWriter>>("src_a", m_pJournal);
    const auto pB = make_object_ptr<cSource<flash::cSampleWriter>>("src_b", m_pJournal);
    const auto pC = make_object_ptr<cSource<cWriterWithRequestProxy>>("src_c", m_pJournal);
    const auto pSink = make_object_ptr<cSink>();
    Add(object_ptr<ant::INamedGraphObject>(pA));
    Add(object_ptr<ant::INamedGraphObject>(pB));
    Add(object_ptr<ant::INamedGraphObject>(pC));
    Add(object_ptr<ant::INamedGraphObject>(pSink));
    Create("substream_assembler.streaming.vexo.cid", "asm");
    Create("substream_merger.streaming.vexo.cid", "mrg");
    for (const char* strStream : {"s_a", "s_b", "s_c", "s_asm"})
    {
        Create("default_sample_stream.streaming.vexo.cid", strStream);
    }
    const object_ptr<IObject> pSelector = Create("substream_selector.streaming.vexo.cid", "sel");
    tVoid* pConfiguration = nullptr;
    // The interface comes back as an untyped raw pointer, so the cast below must match the
    // identifier asked for here; pSelector keeps the object alive meanwhile.
    ASSERT_EQ(code(pSelector->GetInterface("configuration.ant.base.vexo.iid", pConfiguration)), 0);
    // The merged name is the merger's input connector, "direct", followed by the substream's name
    // within that input, "z".
    ASSERT_EQ(code(vexo::base::ant::set_property<vexo_util::cString>(
                  *static_cast<vexo::base::ant::IConfiguration*>(pConfiguration), "substream",
                  vexo_util::cString("direct.z"))),
              0);

    Connect("src_a", "out", "s_a", "");
    Connect("s_a", "", "asm", "a");
    Connect("src_b", "out", "s_b", "");
    Connect("s_b", "", "asm", "b");
    Connect("asm", "substreams", "s_asm", "");
    Connect("s_asm", "", "mrg", "assembled");
    Connect("src_c", "out", "s_c", "");
    Connect("s_c", "", "mrg", "direct");
    Connect("mrg", "substreams", "sel", "");
    Connect("sel", "", "sink", "in");

    // src_c announces its layout before the graph connects.
    const tType pLayout = substreams_type({{"q", 6}, {"z", 5}});
    pC->m_pOut->SetTypeSynchronous(pLayout);
    pC->m_pOut->ChangeType(pLayout);
    pA->m_pOut->ChangeType(anonymous_type("a"));
    pB->m_pOut->ChangeType(anonymous_type("b"));
    ASSERT_EQ(text(m_pGraph->SetState(tState::State_Running)), "ok");
    // The selected merged id 3 has been translated back to src_c's own id 5. Nothing is asked for
    // q, nor of the other two sources.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"session.src_c.enable 5"}));

    // The sources take turns and all times differ, so a sample let through by mistake or out of
    // order would show in the stamps.
    pA->Send({{1, 0}, {2, 0}});
    pC->Send({{10, 5}, {11, 6}, {12, 5}});
    pB->Send({{3, 0}});
    pC->Send({{13, 6}, {14, 5}});

    // The merged ids: a 0, b 1 from the assembler, then q 2 and z 3.
    EXPECT_EQ(pSink->m_vecStamps, (tStamps{{10, 3}, {12, 3}, {14, 3}}));

    ASSERT_EQ(text(m_pGraph->SetState(tState::State_Constructed)), "ok");
    // Taking the graph down withdraws the request, again under the source's own id.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"session.src_c.disable 5"}));
}

TEST_F(SubStreamSession, AReducerPassesTheSelectedIdsRequestUpstreamUnchanged)
{
    const auto pC = make_object_ptr<cSource<cWriterWithRequestProxy>>("src_c", m_pJournal);
    const auto pSink = make_object_ptr<cSink>();
    Add(object_ptr<ant::INamedGraphObject>(pC));
    Add(object_ptr<ant::INamedGraphObject>(pSink));
    const object_ptr<IObject> pReducer = Create("substream_reducer.streaming.vexo.cid", "red");
    Create("default_sample_stream.streaming.vexo.cid", "s_c");
    const object_ptr<IObject> pSelector = Create("substream_selector.streaming.vexo.cid", "sel");
    tVoid* pConfiguration = nullptr;
    ASSERT_EQ(code(pReducer->GetInterface("configuration.ant.base.vexo.iid", pConfiguration)), 0);
    // The reducer keeps the substreams whose names start with "cam." and drops that prefix, which
    // is why the selector below asks for "rear" and not "cam.rear".
    ASSERT_EQ(code(vexo::base::ant::set_property<vexo_util::cString>(
                  *static_cast<vexo::base::ant::IConfiguration*>(pConfiguration), "filter",
                  vexo_util::cString("cam."))),
              0);
    // pConfiguration is reused: from here on it points to the selector's configuration.
    ASSERT_EQ(code(pSelector->GetInterface("configuration.ant.base.vexo.iid", pConfiguration)), 0);
    ASSERT_EQ(code(vexo::base::ant::set_property<vexo_util::cString>(
                  *static_cast<vexo::base::ant::IConfiguration*>(pConfiguration), "substream",
                  vexo_util::cString("rear"))),
              0);

    Connect("src_c", "out", "s_c", "");
    Connect("s_c", "", "red", "input");
    Connect("red", "output", "sel", "");
    Connect("sel", "", "sink", "in");

    const tType pLayout = substreams_type({{"cam.front", 3}, {"cam.rear", 7}, {"lidar", 9}});
    pC->m_pOut->SetTypeSynchronous(pLayout);
    pC->m_pOut->ChangeType(pLayout);
    ASSERT_EQ(text(m_pGraph->SetState(tState::State_Running)), "ok");
    // "rear" keeps its id 7 through the reducer.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"session.src_c.enable 7"}));

    // Id 9, "lidar", fails the reducer's filter; id 3, "cam.front", passes it but is not selected.
    // Only the samples at times 2 and 4 with id 7 remain.
    pC->Send({{1, 3}, {2, 7}, {3, 9}, {4, 7}});
    EXPECT_EQ(pSink->m_vecStamps, (tStamps{{2, 7}, {4, 7}}));

    ASSERT_EQ(text(m_pGraph->SetState(tState::State_Constructed)), "ok");
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"session.src_c.disable 7"}));
}

TEST_F(SubStreamSession, TheDissectedElementAloneReachesTheReaderAcrossTypeChanges)
{
    using stock_ddl_test::described_type;
    using stock_ddl_test::ddl;
    using stock_ddl_test::element;
    using stock_ddl_test::le;
    using stock_ddl_test::sample_of;
    using stock_ddl_test::strukt;
    using stock_ddl_test::tBytes;
    using stock_ddl_test::operator+;
    const auto pC = make_object_ptr<cSource<cWriterWithRequestProxy>>("src_c", m_pJournal);
    const auto pSink = make_object_ptr<cSink>();
    Add(object_ptr<ant::INamedGraphObject>(pC));
    Add(object_ptr<ant::INamedGraphObject>(pSink));
    Create("substream_dissector.streaming.vexo.cid", "dis");
    Create("default_sample_stream.streaming.vexo.cid", "s_c");
    const object_ptr<IObject> pSelector = Create("substream_selector.streaming.vexo.cid", "sel");
    tVoid* pConfiguration = nullptr;
    ASSERT_EQ(code(pSelector->GetInterface("configuration.ant.base.vexo.iid", pConfiguration)), 0);
    // The dissector names its outputs after the substream and the element: "pos" with x and y
    // gives "pos.x" and "pos.y".
    ASSERT_EQ(code(vexo::base::ant::set_property<vexo_util::cString>(
                  *static_cast<vexo::base::ant::IConfiguration*>(pConfiguration), "substream",
                  vexo_util::cString("pos.y"))),
              0);
    Connect("src_c", "out", "s_c", "");
    Connect("s_c", "", "dis", "input");
    Connect("dis", "substreams", "sel", "");
    Connect("sel", "", "sink", "in");

    // Two packed 16-bit elements at byte positions 0 and 2 make 4 bytes, the size send writes for
    // substream 4.
    const std::string strXY =
        ddl(strukt("tXY", element("x", "tInt16", 0) + element("y", "tInt16", 2)));
    const std::string strZ = ddl(strukt("tZ", element("z", "tUInt8", 0)));
    // Each call builds a new type object, so announcing layout(false) twice tests equal content,
    // not the same pointer. "a" is set before "pos", so its element z takes output 0 and moves
    // pos.x to 1 and pos.y to 2.
    const auto layout = [&](bool bWithZ)
    {
        hollow::cSubStreamTypes oBuilder(object_ptr<const ant::IStreamMetaType>(
            make_object_ptr<ant::stream_meta_type<hollow::stream_meta_type_substreams>>()));
        if (bWithZ)
        {
            oBuilder.SetSubStream("a", 2, described_type("tZ", strZ));
        }
        oBuilder.SetSubStream("pos", 4, described_type("tXY", strXY));
        return tType(oBuilder.GetStreamType());
    };
    const auto announce = [&](const tType& pLayout)
    {
        pC->m_pOut->SetTypeSynchronous(pLayout);
        pC->m_pOut->ChangeType(pLayout);
    };
    const auto send = [&](tTimeStamp tmTime, std::int16_t nX, std::int16_t nY)
    {
        pC->m_pOut->Write(sample_of(le(nX) + le(nY), tmTime, 4));
        // One byte on substream 2, at the same time stamp. The sink's stamps show a single entry
        // per send, so this sample must not get through under either layout.
        pC->m_pOut->Write(sample_of({9}, tmTime, 2));
        pC->m_pOut->Flush();
        pC->m_pOut->ManualTrigger(vexo::base::flash::tNanoSeconds(1000));
    };

    announce(layout(false));
    ASSERT_EQ(text(m_pGraph->SetState(tState::State_Running)), "ok");
    // pos.y is output 1, fed by input substream 4 alone.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"session.src_c.enable 4"}));
    send(1, 10, 11);
    send(2, 20, 21);
    EXPECT_EQ(pSink->m_vecStamps, (tStamps{{1, 1}, {2, 1}}));

    // The same layout again: the held request goes on, nothing asked anew.
    announce(layout(false));
    send(3, 30, 31);
    // Read after the send, so a request raised by the announcement or by handling the sample would
    // both be caught.
    EXPECT_TRUE(m_pJournal->Take().empty());
    // A changed layout: pos.y moves to output 2.
    announce(layout(true));
    send(4, 40, 41);
    // The output id changes from 1 to 2 while the bytes stay those of y alone: the first send
    // carries x 10 and y 11, and only the two bytes of 11 arrive.
    EXPECT_EQ(pSink->m_vecStamps, (tStamps{{1, 1}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(pSink->m_vecBytes, (std::vector<tBytes>{le<std::int16_t>(11), le<std::int16_t>(21),
                                                      le<std::int16_t>(31), le<std::int16_t>(41)}));

    ASSERT_EQ(text(m_pGraph->SetState(tState::State_Constructed)), "ok");
    // The journal was last emptied before the layout changed, so this also holds any calls that
    // change caused. Only the last entry is compared, and the emptiness check must come first
    // because back() on an empty vector is undefined.
    const tCalls vecCalls = m_pJournal->Take();
    ASSERT_FALSE(vecCalls.empty());
    EXPECT_EQ(vecCalls.back(), "session.src_c.disable 4");
}

} // namespace
