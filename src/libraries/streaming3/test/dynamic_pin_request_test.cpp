// Request: where one end of a connection is a sample stream or a binding
// proxy, the other end is asked to create the pin or binding object its
// connector names, unless it has one of that name. The order of the tests,
// what is asked of whom, and every failure with its text.
#include "../src/private/filter_graph_connections/filter_graph_connection.h"

#include "support/connection_ends.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/test_graphs.h"

#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::private_implementations::create_connection;

typedef cConnectionEnds::tEnd tEnd;

// Holds one graph with a stream, a proxy and three filters, plus one journal for what the ends are
// asked. Tests go through Request, which replaces the connection "c" each time, while the filters
// keep the pins and binding objects made by earlier requests.
class DynamicPinRequest : public ::testing::Test
{
protected:
    DynamicPinRequest()
    {
        // The members are initialised before this body runs, so the ends already exist here. The
        // binding server is not among them: it stands outside the graph and is reached only
        // through the proxy.
        for (const tEnd& pObject : {m_pStream, m_pProxy, m_pDynamic, m_pPlain, m_pOther})
        {
            EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(pObject, 0)), 0);
        }
        // The proxy carries a server, so it has a binding type to hand on.
        EXPECT_EQ(code(dava_cast<IBindingServer*>(m_pServer.Get())
                           ->Bind(dava_object_ptr_cast<IBindingProxy>(m_pProxy))),
                  0);
        // Whatever the setup recorded must not count as something a request asked for.
        m_pJournal->Clear();
    }

    // Undoes the Bind of the constructor while server and proxy both still exist, since members
    // are destroyed only after this body.
    ~DynamicPinRequest() override { dava_cast<IBindingServer*>(m_pServer.Get())->Unbind(); }

    // The static_cast checks nothing. It holds only as long as m_oEnds.Filter makes a
    // cDynamicFilter, and the reference is good only while m_pDynamic keeps the filter.
    cDynamicFilter& Dynamic() const
    {
        return *static_cast<cDynamicFilter*>(dava_cast<IFilter*>(m_pDynamic.Get()));
    }

    /// Makes the connection "c" of the graph and requests for it.
    tResult Request(const tEnd& pSource, const char* strSourceConnector, const tEnd& pDest,
                    const char* strDestConnector)
    {
        // Removing a connection disconnects it, whatever it was.
        m_pGraph->RemoveNamedGraphObject("c");
        // Cleared after the removal, because disconnecting the former connection may leave entries
        // too.
        m_pJournal->Clear();
        EXPECT_EQ(code(create_connection(*m_pGraph.Get(), "c", name_of(pSource).c_str(),
                                         strSourceConnector, name_of(pDest).c_str(),
                                         strDestConnector, pSource, pDest, 0, true)),
                  0);
        object_ptr<IFilterGraphConnection> pConnection;
        const tResult nFound = m_pGraph->GetNamedGraphObject("c", pConnection);
        // A failed EXPECT above does not stop the function, so this return keeps the code below
        // from using an empty pointer. ADD_FAILURE is used because the fatal macros do not work in
        // a function that returns a value.
        if (nFound.IsFailed())
        {
            ADD_FAILURE() << "no connection";
            return nFound;
        }
        // The result is kept while the state of the connection is checked. A connection of the
        // immediate category may be connected at this point; one of another category may not.
        const tResult nResult = pConnection->Request();
        // A request changes nothing in the connection.
        EXPECT_FALSE(pConnection->IsConnected() &&
                     pConnection->GetCategory() != IFilterGraphConnection::immediate);
        return nResult;
    }

    // Dereferences the end without a test, so the caller must pass one that is set.
    static std::string name_of(const tEnd& pObject)
    {
        std::string strName;
        pObject->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        return strName;
    }

    cClockRuntime m_oRuntime;
    // The order of these members matters, as they are initialised from top to bottom: the journal
    // goes into m_oEnds, and m_oEnds makes the ends below it.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    cConnectionEnds m_oEnds{m_pJournal};
    object_ptr<cRegistryFilterGraph> m_pGraph = make_object_ptr<cRegistryFilterGraph>("fg");
    tEnd m_pStream = m_oEnds.Stream("s");
    tEnd m_pProxy = m_oEnds.Proxy("p");
    // Gets no journal, so its own calls stay out of the comparisons. Its interface ID is the one
    // that must turn up again in the binding object a filter creates on request.
    tEnd m_pServer = make_object_ptr<cRecordingBindingServer>("outer", "clock.iid", nullptr);
    tEnd m_pDynamic = m_oEnds.Filter("dyn");
    tEnd m_pOther = m_oEnds.Filter("other");
    // A filter of another type than m_pDynamic, for the cases where the end cannot create anything
    // on request.
    tEnd m_pPlain{object_ptr<IFilter>(make_object_ptr<cMixinFilter>("flt", m_pJournal))};
};

} // namespace

TEST_F(DynamicPinRequest, TheStreamOrProxyEndDecidesWhatIsAskedOfTheOtherEnd)
{
    // The role asked for follows from the place of the filter: as destination of a stream it must
    // offer an input, "in:video", as source an output, "out:result". With a proxy the pair is
    // client and server. The rows share one filter, so what the first ones create is still there
    // for the checks after the loop.
    const struct
    {
        const char* strCase;
        tEnd pSource;
        const char* strSource;
        tEnd pDest;
        const char* strDest;
        // The exact journal of the request. Empty means that Request succeeds without asking
        // anyone, as for "out" and "srv": they exist in the opposite direction, and the name alone
        // counts as present.
        std::vector<std::string> vecAsked;
    } aCases[] = {
        {"stream -> filter: an input pin",
         m_pStream,
         "",
         m_pDynamic,
         "video",
         {"dyn.RequestPin(in:video)"}},
        {"filter -> stream: an output pin",
         m_pDynamic,
         "result",
         m_pStream,
         "",
         {"dyn.RequestPin(out:result)"}},
        {"proxy -> filter: a client",
         m_pProxy,
         "",
         m_pDynamic,
         "clock",
         {"dyn.RequestBindingObject(client:clock)"}},
        {"filter -> proxy: a server",
         m_pDynamic,
         "time",
         m_pProxy,
         "",
         {"dyn.RequestBindingObject(server:time)"}},
        {"a pin of that name, of the other direction", m_pStream, "", m_pDynamic, "out", {}},
        {"a binding object of that name, of the other direction",
         m_pProxy,
         "",
         m_pDynamic,
         "srv",
         {}},
        {"runners of two filters", m_pDynamic, "run", m_pOther, "missing", {}},
        {"an active runner and a filter", m_oEnds.ActiveRunner(), "", m_pDynamic, "missing", {}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // The constructor has already added the other sources; only the active runner, made for
        // its row, still has to join the graph.
        if (sCase.pSource.Get() != m_pStream.Get() && sCase.pSource.Get() != m_pProxy.Get() &&
            sCase.pSource.Get() != m_pDynamic.Get())
        {
            m_pGraph->AddNamedGraphObject(sCase.pSource, 0);
        }
        const tResult nResult = Request(sCase.pSource, sCase.strSource, sCase.pDest, sCase.strDest);
        EXPECT_EQ(code(nResult), 0) << nResult.GetDescription();
        EXPECT_EQ(m_pJournal->Take(), sCase.vecAsked);
    }
    // What was made is there now and is not asked for again.
    object_ptr<IInPin> pVideo;
    // Looking up with a typed pointer also checks the direction, since an output pin would not
    // convert to IInPin.
    EXPECT_EQ(code(Dynamic().FindPin("video", pVideo)), 0);
    object_ptr<IBindingClient> pClock;
    EXPECT_EQ(code(Dynamic().FindBindingObject("clock", pClock)), 0);
    object_ptr<const IBindingType> pType;
    ASSERT_EQ(code(pClock->GetBindingType(pType)), 0);
    std::string strInterface;
    pType->GetInterfaceID(vexo::base::ant::vexo_string<std::string>(&strInterface));
    // Only the server bound to the proxy was given this ID, so it must have travelled from there
    // through the proxy and the request into the new client.
    EXPECT_EQ(strInterface, "clock.iid");
    // The same names as in the first and third row, which the filter now has.
    EXPECT_EQ(code(Request(m_pStream, "", m_pDynamic, "video")), 0);
    EXPECT_EQ(code(Request(m_pProxy, "", m_pDynamic, "clock")), 0);
    EXPECT_TRUE(m_pJournal->Take().empty());
}

TEST_F(DynamicPinRequest, TheStreamsTypeOrNoneIsPassedOn)
{
    // Nothing has been written to the stream yet, so the filter is handed a null type. The second
    // request below needs another pin name, because an existing pin would not be requested again.
    EXPECT_EQ(code(Request(m_pStream, "", m_pDynamic, "untyped")), 0);
    object_ptr<ISampleOutStream> pWriter;
    ASSERT_EQ(code(dava_cast<ISampleStream*>(m_pStream.Get())
                       ->Open("w", pWriter, ISampleStreamAccess::Default, 0)),
              0);
    // Written and flushed before the second request, so that the stream has a current type by
    // then.
    const object_ptr<const IStreamType> pType(make_object_ptr<cStreamType>());
    ASSERT_EQ(code(pWriter->Write(pType)), 0);
    ASSERT_EQ(code(pWriter->Flush()), 0);
    EXPECT_EQ(code(Request(m_pStream, "", m_pDynamic, "typed")), 0);
    // The comparison uses what the stream itself reports and not pType, so it holds whether or not
    // the stream keeps its own copy.
    object_ptr<const IStreamType> pCurrent;
    dava_cast<ISampleStream*>(m_pStream.Get())->GetType(pCurrent);
    ASSERT_TRUE(pCurrent);
    // Compared by address and in order: null for "untyped", the current type for "typed". pCurrent
    // keeps the object alive meanwhile.
    EXPECT_EQ(Dynamic().RequestedStreamTypes(),
              (std::vector<const IStreamType*>{nullptr, pCurrent.Get()}));
}

TEST_F(DynamicPinRequest, FailuresAndTheirTexts)
{
    // These ends are neither plain nor dynamic filters; requests towards them must fail for lack
    // of a data or interface binding, not for lack of dynamic support.
    const tEnd pPin = m_oEnds.InPin("in");
    const tEnd pClient = make_object_ptr<cRecordingBindingClient>("cli", "clock.iid", m_pJournal);
    const tEnd pActive = m_oEnds.ActiveRunner("ar");
    // With a second stream and proxy both ends are of the deciding kind. The expected texts name
    // 'fg.s2' and 'fg.p2', the destinations, as lacking a binding, so the source was considered
    // first.
    const tEnd pStream2 = m_oEnds.Stream("s2");
    const tEnd pProxy2 = m_oEnds.Proxy("p2");
    for (const tEnd& pObject : {pPin, pClient, pActive, pStream2, pProxy2})
    {
        ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pObject, 0)), 0);
    }
    // The rows depend on their order. What fnPrepare sets on the dynamic filter stays in force:
    // the refusal of a data pin also serves the next row, and throwing stays on for two rows until
    // the bare pin row switches it off. Moving a row can change its outcome.
    const struct
    {
        const char* strCase;
        std::function<void()> fnPrepare;
        tEnd pSource;
        const char* strSource;
        tEnd pDest;
        const char* strDest;
        tInt32 nCode;
        // For a refused pin these are the filter's own "refused", then the text naming pin and
        // filter, then an empty text for the level of Request. A thrown exception takes the
        // innermost place and ends as ERR_FAILED.
        std::vector<std::string> vecLevels; // innermost first, what Request adds last
    } aCases[] = {
        {"no dynamic data pins",
         [] {},
         m_pStream,
         "",
         m_pPlain,
         "video",
         code(ERR_NOT_SUPPORTED),
         {"Pin with name 'video' could not be found, Filter 'fg.flt' does not support dynamic data "
          "pins.",
          ""}},
        {"no dynamic binding objects",
         [] {},
         m_pProxy,
         "",
         m_pPlain,
         "clock",
         code(ERR_NOT_SUPPORTED),
         {"Pin with name 'clock' could not be found, Filter 'fg.flt' does not support dynamic "
          "interface binding "
          "pins.",
          ""}},
        {"a data pin refused",
         [&] { Dynamic().RefuseRequests(tResult(ERR_FAILED, "refused", 1, "f", "RequestPin")); },
         m_pStream,
         "",
         m_pDynamic,
         "video",
         code(ERR_FAILED),
         {"refused", "Unable to request data pin 'video' from 'fg.dyn'", ""}},
        {"a binding object refused",
         [] {},
         m_pProxy,
         "",
         m_pDynamic,
         "clock",
         code(ERR_FAILED),
         {"refused", "Unable to request interface pin 'clock' from 'fg.dyn'", ""}},
        {"a data pin thrown",
         [&]
         {
             // The refusal of the earlier rows is replaced by a default result first, so that the
             // failure can only come from the throw.
             Dynamic().RefuseRequests(tResult());
             Dynamic().ThrowOnRequests(true);
         },
         m_pDynamic,
         "out2",
         m_pStream,
         "",
         code(ERR_FAILED),
         {"exception: request thrown", "Unable to request data pin 'out2' from 'fg.dyn'", ""}},
        {"a binding object thrown",
         [] {},
         m_pDynamic,
         "time",
         m_pProxy,
         "",
         code(ERR_FAILED),
         {"exception: request thrown", "Unable to request interface pin 'time' from 'fg.dyn'", ""}},
        {"a stream to a bare pin",
         [&] { Dynamic().ThrowOnRequests(false); },
         m_pStream,
         "",
         pPin,
         "",
         code(ERR_NO_INTERFACE),
         {"Can not request data pin '' for the connection s. -> in., 'fg.in' has no data binding.",
          ""}},
        {"an active runner to a stream",
         [] {},
         pActive,
         "",
         m_pStream,
         "",
         code(ERR_NO_INTERFACE),
         {"Can not request data pin '' for the connection ar. -> s., 'fg.ar' has no data binding.",
          ""}},
        {"a proxy to a bare client",
         [] {},
         m_pProxy,
         "",
         pClient,
         "",
         code(ERR_NO_INTERFACE),
         {"Can not request interface pin '' for the connection p. -> cli., 'fg.cli' has no "
          "interface binding.",
          ""}},
        {"two streams: the source stream decides",
         [] {},
         m_pStream,
         "",
         pStream2,
         "",
         code(ERR_NO_INTERFACE),
         {"Can not request data pin '' for the connection s. -> s2., 'fg.s2' has no data binding.",
          ""}},
        {"two proxies: the source proxy decides",
         [] {},
         m_pProxy,
         "",
         pProxy2,
         "",
         code(ERR_NO_INTERFACE),
         {"Can not request interface pin '' for the connection p. -> p2., 'fg.p2' has no interface "
          "binding.",
          ""}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Has to run before the request of the same row, and runs even where it is empty.
        sCase.fnPrepare();
        const tResult nResult = Request(sCase.pSource, sCase.strSource, sCase.pDest, sCase.strDest);
        EXPECT_EQ(code(nResult), sCase.nCode);
        EXPECT_EQ(message_levels(nResult), sCase.vecLevels) << nResult.GetDescription();
        // These two look at the outermost level, the one with the empty text: it must carry the
        // place in Request, not that of the filter that failed.
        EXPECT_STREQ(nResult.GetFunction(), "Request");
        EXPECT_STREQ(nResult.GetFile(),
                     "src/libraries/streaming3/src/private/filter_graph_connections");
    }
    // This test judges results only; the remaining entries are dropped unread.
    m_pJournal->Clear();
}

TEST_F(DynamicPinRequest, AnEndThatIsGoneIsFoundMissingAndNothingIsAsked)
{
    // Each end disappears once while the other stays, and both cases must give the same code and
    // text.
    for (const bool bStreamGoes : {true, false})
    {
        SCOPED_TRACE(bStreamGoes);
        // Neither end is added to the graph, so the reset below can really end the object's life;
        // the graph would otherwise still hold it.
        tEnd pStream = m_oEnds.Stream("gone_s");
        tEnd pFilter = m_oEnds.Filter("gone_f");
        // A name for each round, because the connection of the first round is still in the graph
        // during the second.
        const char* strName = bStreamGoes ? "gone_stream" : "gone_filter";
        ASSERT_EQ(code(create_connection(*m_pGraph.Get(), strName, "gone_s", "", "gone_f", "video",
                                         pStream, pFilter, 0, false)),
                  0);
        object_ptr<IFilterGraphConnection> pConnection;
        ASSERT_EQ(code(m_pGraph->GetNamedGraphObject(strName, pConnection)), 0);
        (bStreamGoes ? pStream : pFilter).Reset();
        // Cleared after the reset, so that nothing recorded while an end goes away is taken for a
        // request.
        m_pJournal->Clear();
        const tResult nResult = pConnection->Request();
        EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
        // The text still names both ends although one object is gone, so the names must come from
        // the connection and not from the ends.
        EXPECT_EQ(first_message(nResult), "Can not request a pin for the connection gone_s. -> "
                                          "gone_f.video, a connection point disappeared.");
        EXPECT_TRUE(m_pJournal->Take().empty());
    }
}
