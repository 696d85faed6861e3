/*
 * Drives pin_base, the connection core of a pin, through registering, connecting, activating,
 * querying and destruction, and checks both the returned codes and the calls its streamers
 * receive. The streamers write into one shared journal, so a test can compare the order of calls
 * across several of them with a list of strings. Expectations depend on the order of setup: a
 * streamer registered on a connected core begins at once, while one registered earlier begins on
 * connect. Many tests clear the journal between setup and the step they look at, so that the list
 * holds just that step's calls.
 */
#include <vexostreaming3/pin_core.h>
#include <vexostreaming3/streamtype.h>

#include "support/fake_sample_stream.h"
#include "support/recording_streamer.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::IStreamType;
using vexo::streaming::ant::pin_base;
using vexo_streaming_test::cFakeSampleStream;
using vexo_streaming_test::cRecordingReader;
using vexo_streaming_test::cRecordingStreamer;
using vexo_streaming_test::cRecordingWriter;
using vexo_streaming_test::cStreamerJournal;
using vexo_streaming_test::code;

// Entries read name, event and, for a begin, the stream's name: "a:begin:s1" is streamer a
// starting on stream s1, "a:end" is its end.
typedef std::vector<std::string> tCalls;

/// The smallest pin around a core: only its name matters to the core.
class cStubPin : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::IPin>
{
public:
    explicit cStubPin(const char* strName) { SetName(strName); }

    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override { return ERR_NOERROR; }
    tResult RegisterSubItem(const iobject_ptr<vexo::streaming::ant::ITriggerPipeItem>&, tPriority) override
    {
        return ERR_NOERROR;
    }
    tResult UnregisterSubItem(const iobject_ptr<vexo::streaming::ant::ITriggerPipeItem>&) override
    {
        return ERR_NOERROR;
    }
    tResult ChangePriority(const iobject_ptr<vexo::streaming::ant::ITriggerPipeItem>&, tPriority) override
    {
        return ERR_NOERROR;
    }
    tResult GetSubItems(vexo::dava::ant::iobject_enum<const vexo::streaming::ant::ITriggerPipeItem>&) const override
    {
        return ERR_NOERROR;
    }
    tResult GetType(iobject_ptr<const IStreamType>& pType) const override { return m_oCore.GetType(pType); }
    tBool IsConnected() const override { return m_oCore.IsConnected(); }
    tResult SetActive() override { return m_oCore.SetActive(); }
    tResult SetInactive() override { return m_oCore.SetInactive(); }
    tResult Connect(const iobject_ptr<ISampleStream>& pStream) override { return m_oCore.Connect(pStream, *this); }
    tResult Disconnect() override { return m_oCore.Disconnect(); }
    tResult GetSampleStream(iobject_ptr<ISampleStream>& pStream) const override
    {
        return m_oCore.GetSampleStream(pStream);
    }

    // Public so that tests can call the core directly and reach methods the stub does not forward,
    // such as RegisterStreamer and Register.
    pin_base m_oCore;
};

class PinCoreTest : public ::testing::Test
{
protected:
    object_ptr<cStubPin> m_pPin = make_object_ptr<cStubPin>("in");
    // Bound to a member of the pin, so m_pPin has to stay declared above it; the other way round
    // it would bind through a pointer not yet constructed.
    pin_base& m_oCore = m_pPin->m_oCore;
    object_ptr<ISampleStream> m_pStream = make_object_ptr<cFakeSampleStream>("s1");
    object_ptr<ISampleStream> m_pOther = make_object_ptr<cFakeSampleStream>("s2");
    // Handed to both streamers on construction, so it must stay declared ahead of them. Sharing
    // one journal is what makes their relative order visible.
    cStreamerJournal m_oJournal;
    cRecordingStreamer m_oFirst{"a", m_oJournal};
    cRecordingStreamer m_oSecond{"b", m_oJournal};

    tResult Connect(const object_ptr<ISampleStream>& pStream) { return m_oCore.Connect(pStream, *m_pPin); }

    // The streamers are declared after the pin and are therefore destroyed before it, so they have
    // to leave the core first; otherwise it would still list destroyed objects. Results are
    // ignored because some tests end with a streamer that has already left, which gives
    // ERR_NOT_FOUND.
    void TearDown() override
    {
        m_oCore.SetInactive();
        m_oCore.UnregisterStreamer(m_oFirst);
        m_oCore.UnregisterStreamer(m_oSecond);
    }
};

// Each row starts from one of the four states with streamer "a" registered
// and applies one operation.
TEST_F(PinCoreTest, StateTable)
{
    // Connect uses the second stream and register the second streamer, while unregister removes
    // the first streamer, so the recorded calls show which object was touched.
    enum tOperation
    {
        OpConnect,
        OpDisconnect,
        OpRegister,
        OpUnregister
    };
    struct tCase
    {
        const char* strName;
        // Both flags false is idle, bConnected alone is connected, bActive alone is active without
        // a stream, and both together are running.
        bool bConnected;
        bool bActive;
        tOperation eOperation;
        tInt32 nExpected;
        bool bConnectedAfter;
        tCalls oCalls;
    };
    // In "connected register", a is begun on s1 and the journal cleared; registering b then begins
    // it at once, which leaves {"b:begin:s1"}. The active and running rows show that being active
    // blocks connect, disconnect and register but lets unregister through, and that
    // ERR_INVALID_STATE wins over ERR_RESOURCE_IN_USE when the core is connected as well.
    const tCase aCases[] = {
        {"idle connect", false, false, OpConnect, 0, true, {"a:begin:s2"}},
        {"idle disconnect", false, false, OpDisconnect, 0, false, {}},
        {"idle register", false, false, OpRegister, 0, false, {}},
        {"idle unregister", false, false, OpUnregister, 0, false, {}},
        {"connected connect", true, false, OpConnect, code(ERR_RESOURCE_IN_USE), true, {}},
        {"connected disconnect", true, false, OpDisconnect, 0, false, {"a:end"}},
        {"connected register", true, false, OpRegister, 0, true, {"b:begin:s1"}},
        {"connected unregister", true, false, OpUnregister, 0, true, {"a:end"}},
        {"active connect", false, true, OpConnect, code(ERR_INVALID_STATE), false, {}},
        {"active disconnect", false, true, OpDisconnect, code(ERR_INVALID_STATE), false, {}},
        {"active register", false, true, OpRegister, code(ERR_INVALID_STATE), false, {}},
        {"active unregister", false, true, OpUnregister, 0, false, {}},
        {"running connect", true, true, OpConnect, code(ERR_INVALID_STATE), true, {}},
        {"running disconnect", true, true, OpDisconnect, code(ERR_INVALID_STATE), true, {}},
        {"running register", true, true, OpRegister, code(ERR_INVALID_STATE), true, {}},
        {"running unregister", true, true, OpUnregister, 0, true, {"a:end"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        pin_base oCore;
        ASSERT_TRUE(oCore.RegisterStreamer(m_oFirst).IsOk());
        if (oCase.bConnected)
        {
            // Has to precede SetActive, because an active core refuses to connect.
            ASSERT_TRUE(oCore.Connect(m_pStream, *m_pPin).IsOk());
        }
        if (oCase.bActive)
        {
            oCore.SetActive();
        }
        m_oJournal.Clear();

        tResult oResult;
        switch (oCase.eOperation)
        {
        case OpConnect:
            oResult = oCore.Connect(m_pOther, *m_pPin);
            break;
        case OpDisconnect:
            oResult = oCore.Disconnect();
            break;
        case OpRegister:
            oResult = oCore.RegisterStreamer(m_oSecond);
            break;
        case OpUnregister:
            oResult = oCore.UnregisterStreamer(m_oFirst);
            break;
        }
        EXPECT_EQ(oCase.nExpected, code(oResult));
        // A refused operation must also leave the connection as it was: "running disconnect" fails
        // and the core stays connected.
        EXPECT_EQ(oCase.bConnectedAfter, static_cast<bool>(oCore.IsConnected()));
        EXPECT_EQ(oCase.oCalls, m_oJournal.m_oCalls);

        // Leaving: inactive and disconnected ends whatever is still registered.
        oCore.SetInactive();
        // Rows that did not add b, or that already removed a, get ERR_NOT_FOUND here, so the
        // results are dropped. The counts must come back to 0, since the same two streamers serve
        // the next row.
        oCore.UnregisterStreamer(m_oSecond);
        oCore.UnregisterStreamer(m_oFirst);
        EXPECT_EQ(0, m_oFirst.m_nStreaming);
        EXPECT_EQ(0, m_oSecond.m_nStreaming);
    }
}

TEST_F(PinCoreTest, ConnectChecksBeforeCallingStreamers)
{
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());

    // The null check comes first, even on an active pin.
    m_oCore.SetActive();
    EXPECT_EQ(code(ERR_POINTER), code(Connect(object_ptr<ISampleStream>())));
    EXPECT_EQ(code(ERR_INVALID_STATE), code(Connect(m_pStream)));
    m_oCore.SetInactive();

    ASSERT_TRUE(Connect(m_pStream).IsOk());
    m_oJournal.Clear();
    // The stream that is already connected is refused just like a different one, so connecting
    // twice is an error and not a no-op.
    for (const object_ptr<ISampleStream>* pStream : {&m_pStream, &m_pOther})
    {
        tResult oResult = Connect(*pStream);
        EXPECT_EQ(code(ERR_RESOURCE_IN_USE), code(oResult));
        EXPECT_NE(nullptr, std::strstr(oResult.GetDescription(),
                                       "Pin 'in' will disconnect and reconnect to another stream"));
    }
    EXPECT_TRUE(m_oJournal.m_oCalls.empty());
    object_ptr<ISampleStream> pConnected;
    ASSERT_TRUE(m_oCore.GetSampleStream(pConnected).IsOk());
    EXPECT_EQ(m_pStream.Get(), pConnected.Get());
}

TEST_F(PinCoreTest, ConnectStopsAtFirstFailingStreamerAndEndsTheOnesBegun)
{
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oSecond).IsOk());
    // Carries a description and an origin of its own, so the checks below can tell what survives:
    // the description is kept, while the function name becomes that of the core method, "Connect".
    m_oSecond.m_oBeginResult = tResult(ERR_DEVICE_IN_USE, "second refuses", 1, "f", "g");

    tResult oResult = Connect(m_pStream);
    EXPECT_EQ(code(ERR_DEVICE_IN_USE), code(oResult));
    EXPECT_NE(nullptr, std::strstr(oResult.GetDescription(), "second refuses"));
    EXPECT_STREQ("Connect", oResult.GetFunction());
    EXPECT_FALSE(m_oCore.IsConnected());
    // The first streamer would otherwise keep the stream's writer slot with
    // no pin to end it.
    EXPECT_EQ((tCalls{"a:begin:s1", "b:begin:s1", "a:end"}), m_oJournal.m_oCalls);
    EXPECT_EQ(0, m_oFirst.m_nStreaming);

    // Nothing is ended on disconnect of an unconnected pin.
    m_oJournal.Clear();
    EXPECT_TRUE(m_oCore.Disconnect().IsOk());
    EXPECT_TRUE(m_oJournal.m_oCalls.empty());

    // A thrown exception becomes a result as well.
    m_oSecond.m_oBeginResult = ERR_NOERROR;
    m_oSecond.m_fnOnBegin = [] { throw std::runtime_error("broken reader"); };
    m_oJournal.Clear();
    oResult = Connect(m_pStream);
    EXPECT_EQ(code(ERR_FAILED), code(oResult));
    EXPECT_FALSE(m_oCore.IsConnected());
    EXPECT_EQ((tCalls{"a:begin:s1", "b:begin:s1", "a:end"}), m_oJournal.m_oCalls);
    EXPECT_EQ(0, m_oFirst.m_nStreaming);
    // The journal shows no end for b after its throwing begin, so its count is put back by hand.
    m_oSecond.m_nStreaming = 0;
}

TEST_F(PinCoreTest, DisconnectEndsEveryStreamerInOrderDespiteFailures)
{
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oSecond).IsOk());
    ASSERT_TRUE(Connect(m_pStream).IsOk());
    // The first streamer fails to end, yet b is still ended, Disconnect reports success and the
    // core does not stay connected.
    m_oFirst.m_oEndResult = ERR_FAILED;
    m_oJournal.Clear();
    EXPECT_TRUE(m_oCore.Disconnect().IsOk());
    EXPECT_EQ((tCalls{"a:end", "b:end"}), m_oJournal.m_oCalls);
    EXPECT_FALSE(m_oCore.IsConnected());
    object_ptr<ISampleStream> pStream;
    EXPECT_EQ(code(ERR_INVALID_STATE), code(m_oCore.GetSampleStream(pStream)));
}

TEST_F(PinCoreTest, RegistrationIsByIdentity)
{
    // Connecting first makes registration begin the streamer at once, so a second begin would show
    // in the journal. The repeated RegisterStreamer succeeds without one, and a single unregister
    // undoes both calls.
    ASSERT_TRUE(Connect(m_pStream).IsOk());
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());
    EXPECT_EQ((tCalls{"a:begin:s1"}), m_oJournal.m_oCalls);

    EXPECT_TRUE(m_oCore.UnregisterStreamer(m_oFirst).IsOk());
    EXPECT_EQ(code(ERR_NOT_FOUND), code(m_oCore.UnregisterStreamer(m_oFirst)));
    EXPECT_EQ((tCalls{"a:begin:s1", "a:end"}), m_oJournal.m_oCalls);

    // A streamer that fails to begin is not registered.
    m_oSecond.m_oBeginResult = ERR_NOT_SUPPORTED;
    tResult oResult = m_oCore.RegisterStreamer(m_oSecond);
    EXPECT_EQ(code(ERR_NOT_SUPPORTED), code(oResult));
    EXPECT_STREQ("RegisterStreamer", oResult.GetFunction());
    EXPECT_EQ(code(ERR_NOT_FOUND), code(m_oCore.UnregisterStreamer(m_oSecond)));
}

TEST_F(PinCoreTest, TypeComesFromTheFirstStreamerThatKnowsIt)
{
    object_ptr<IStreamType> pType = make_object_ptr<vexo::streaming::ant::cStreamType>(
        vexo::streaming::ant::stream_meta_type_anonymous());
    object_ptr<const IStreamType> pOut;

    ASSERT_TRUE(Connect(m_pStream).IsOk());
    EXPECT_EQ(code(ERR_NOT_INITIALIZED), code(m_oCore.GetType(pOut)));

    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oSecond).IsOk());
    EXPECT_EQ(code(ERR_NOT_INITIALIZED), code(m_oCore.GetType(pOut)));

    // From here b knows its type and a still does not. Streamers are asked in order of
    // registration, so a is tried first and its failure is passed over: {"a:type", "b:type"}.
    m_oSecond.m_oTypeResult = ERR_NOERROR;
    m_oSecond.m_pType = pType;
    m_oJournal.Clear();
    ASSERT_TRUE(m_oCore.GetType(pOut).IsOk());
    EXPECT_EQ(pType.Get(), pOut.Get());
    EXPECT_EQ((tCalls{"a:type", "b:type"}), m_oJournal.m_oCalls);
}

TEST_F(PinCoreTest, StreamerMayReenterItsPinFromCallbacks)
{
    // EndStreaming unregisters the streamer itself: the recursive lock allows it.
    m_oFirst.m_fnOnEnd = [this] { m_oCore.UnregisterStreamer(m_oFirst); };
    // Asks the core for a type while Connect is still under way, which is where "a:type" and
    // "b:type" in the list below come from.
    m_oSecond.m_fnOnBegin = [this]
    {
        object_ptr<const IStreamType> pType;
        m_oCore.GetType(pType);
    };
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oSecond).IsOk());
    ASSERT_TRUE(Connect(m_pStream).IsOk());
    // The end hook calls the same method again for the same streamer. The nested call must neither
    // end it a second time nor make the outer call fail.
    EXPECT_TRUE(m_oCore.UnregisterStreamer(m_oFirst).IsOk());
    EXPECT_EQ(code(ERR_NOT_FOUND), code(m_oCore.UnregisterStreamer(m_oFirst)));
    EXPECT_EQ((tCalls{"a:begin:s1", "b:begin:s1", "a:type", "b:type", "a:end"}), m_oJournal.m_oCalls);

    // Both leave from inside a disconnect: each is ended exactly once.
    m_oJournal.Clear();
    // Coming back while the core is connected, a begins at once and now stands behind b, which is
    // why the disconnect below ends b first.
    ASSERT_TRUE(m_oCore.RegisterStreamer(m_oFirst).IsOk());
    m_oSecond.m_fnOnEnd = [this] { m_oCore.UnregisterStreamer(m_oSecond); };
    EXPECT_TRUE(m_oCore.Disconnect().IsOk());
    EXPECT_EQ((tCalls{"a:begin:s1", "b:end", "a:end"}), m_oJournal.m_oCalls);
    EXPECT_EQ(code(ERR_NOT_FOUND), code(m_oCore.UnregisterStreamer(m_oFirst)));
    EXPECT_EQ(code(ERR_NOT_FOUND), code(m_oCore.UnregisterStreamer(m_oSecond)));
    m_oFirst.m_fnOnEnd = nullptr;
    m_oSecond.m_fnOnEnd = nullptr;
}

TEST_F(PinCoreTest, OlderStreamersAreWrappedOncePerRegistration)
{
    cRecordingReader oReader("r", m_oJournal);
    // Unlike RegisterStreamer, a second Register of the same reader adds a second registration.
    // One connect therefore begins it twice, and it takes two calls of Unregister to remove it.
    ASSERT_TRUE(m_oCore.Register(oReader).IsOk());
    ASSERT_TRUE(m_oCore.Register(oReader).IsOk());
    ASSERT_TRUE(Connect(m_pStream).IsOk());
    EXPECT_EQ((tCalls{"r:begin:s1", "r:begin:s1"}), m_oJournal.m_oCalls);

    m_oJournal.Clear();
    EXPECT_TRUE(m_oCore.Unregister(oReader).IsOk());
    EXPECT_TRUE(m_oCore.Unregister(oReader).IsOk());
    EXPECT_EQ(code(ERR_NOT_FOUND), code(m_oCore.Unregister(oReader)));
    EXPECT_EQ((tCalls{"r:end", "r:end"}), m_oJournal.m_oCalls);

    // A reader that fails to begin on a connected pin is not kept.
    cRecordingWriter oWriter("w", m_oJournal);
    oWriter.m_oBeginResult = ERR_FAILED;
    tResult oResult = m_oCore.Register(oWriter);
    EXPECT_EQ(code(ERR_FAILED), code(oResult));
    EXPECT_STREQ("Register", oResult.GetFunction());
    EXPECT_EQ(code(ERR_NOT_FOUND), code(m_oCore.Unregister(oWriter)));
}

TEST_F(PinCoreTest, WrapperAnswersOnlyWhatTheOlderStreamerHas)
{
    cRecordingReader oReader("r", m_oJournal);
    vexo::streaming::ant::streamer_wrapper_implementation<vexo::streaming::ant::ISampleReader> oWrapper(oReader);
    std::string strName;
    // The wrapper answers ERR_NOT_IMPL here instead of reporting success, so a caller can tell
    // that an older streamer has no name, type setter or pin setter behind it.
    EXPECT_EQ(code(ERR_NOT_IMPL), code(oWrapper.GetName(vexo::base::ant::vexo_string<std::string>(&strName))));
    EXPECT_EQ(code(ERR_NOT_IMPL), code(oWrapper.SetType(object_ptr<const IStreamType>())));
    EXPECT_EQ(code(ERR_NOT_IMPL), code(oWrapper.SetStreamerPin(object_ptr<vexo::streaming::flash::IStreamerPin>())));
    oWrapper.SetName("ignored");
    EXPECT_EQ(&oReader, oWrapper.GetInterface());
    object_ptr<const IStreamType> pType;
    EXPECT_EQ(code(ERR_NOT_INITIALIZED), code(oWrapper.GetType(pType)));
    EXPECT_EQ((tCalls{"r:type"}), m_oJournal.m_oCalls);
}

TEST_F(PinCoreTest, DestroyingActiveConnectedCoreEndsEveryStreamer)
{
    cRecordingReader oReader("r", m_oJournal);
    {
        pin_base oCore;
        ASSERT_TRUE(oCore.Register(oReader).IsOk());
        ASSERT_TRUE(oCore.RegisterStreamer(m_oFirst).IsOk());
        ASSERT_TRUE(oCore.Connect(m_pStream, *m_pPin).IsOk());
        // An active core refuses Disconnect, so this checks that destruction ends the streamers
        // without a SetInactive first.
        oCore.SetActive();
        m_oJournal.Clear();
    }
    EXPECT_EQ((tCalls{"r:end", "a:end"}), m_oJournal.m_oCalls);
    EXPECT_EQ(0, oReader.m_nStreaming);
    EXPECT_EQ(0, m_oFirst.m_nStreaming);
}

} // namespace
