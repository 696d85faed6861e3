/*
 * Tests how connect_pin puts one pin on a sample stream and how connect_pins joins an output and
 * an input pin over a new, an existing or a forced stream. A fixture owns the two pins, a writer,
 * a reader and a recording runner chained behind the input pin. Two paths are told apart: data
 * goes from writer over stream to reader, while triggers go from output pin to stream to input pin
 * to runner, and exist only where sync wired them. Tests therefore connect first, compare the
 * sub-item lists, then write a sample, trigger, and look at the journal and the reader. Failure
 * tests also check what the pins and the caller's stream pointer hold afterwards.
 */
#include <vexostreaming3/testing/connect_pins.h>

#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>

#include "support/fake_sample_stream.h"
#include "support/recording_sink.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::IPin;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleOutStream;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::ISampleStreamAccess;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::flash::cSampleStream;
using vexo::streaming::testing::connect_pin;
using vexo::streaming::testing::connect_pins;
using vexo_streaming_test::code;
using vexo_streaming_test::cRunJournal;
using vexo_streaming_test::sample_at;

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

object_ptr<ISampleStream> make_stream(const char* strName)
{
    return object_ptr<ISampleStream>(make_object_ptr<cSampleStream>(strName));
}

// Returns borrowed raw pointers in the order the source lists them. They serve for identity
// comparison only and add no reference, so the source has to outlive their use.
std::vector<const ITriggerPipeItem*> subs_of(const ITriggerPipeSource& oSource)
{
    vexo::dava::ant::object_enum<const ITriggerPipeItem> lstSubs;
    oSource.GetSubItems(lstSubs);
    std::vector<const ITriggerPipeItem*> vecSubs;
    for (const auto& pSub : lstSubs)
    {
        vecSubs.push_back(pSub.Get());
    }
    return vecSubs;
}

// Gives both branches of a conditional expression the same type, which bare braces cannot do
// there, and converts stream and pin pointers to the item base that subs_of returns.
std::vector<const ITriggerPipeItem*> items(std::initializer_list<const ITriggerPipeItem*> lstItems)
{
    return std::vector<const ITriggerPipeItem*>(lstItems);
}

/// The stream @p oPin is on; null when it is on none.
const ISampleStream* stream_of(const IPin& oPin)
{
    object_ptr<ISampleStream> pStream;
    return oPin.GetSampleStream(pStream).IsOk() ? pStream.Get() : nullptr;
}

// A null description becomes an empty string, because building a std::string from a null pointer
// is undefined.
std::string description_of(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

std::string name_of(const ISampleStream& oStream)
{
    // Starts with a text no test expects, so a GetName that wrote nothing is not mistaken for a
    // stream with an empty name.
    std::string strName = "untouched";
    oStream.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

/// Triggers @p oItem on a thread of its own; the id of that thread.
std::thread::id trigger_on_own_thread(ITriggerPipeItem& oItem)
{
    // Written by the new thread and read here only after the join, so it needs no lock.
    std::thread::id oThread;
    std::thread oTrigger([&] {
        oThread = std::this_thread::get_id();
        // The result of the run is dropped; callers judge the trigger by the journal and by the
        // samples received.
        oItem.Run(0, IRunnable::RUN_TRIGGER, nullptr, 0);
    });
    // Once joined, Run has returned. Whatever it ran synchronously is in the journal by then,
    // under the id returned here; work handed to another thread would carry a different id.
    oTrigger.join();
    return oThread;
}

/**
 * An output pin with a writer and an input pin with a reader and, chained
 * behind it, a recording stand-in for the filter's runner. The newer
 * generation has no streamers: it carries triggers only.
 */
struct tPins
{
    // With bNewer set, oWriter and oReader stay without a pin, so tests must not write or read
    // samples through them.
    explicit tPins(bool bNewer = false)
    {
        if (bNewer)
        {
            pOut = object_ptr<IOutPin>(make_object_ptr<flash::cOutPin>("out"));
            pIn = object_ptr<IInPin>(make_object_ptr<flash::cInPin>("in"));
        }
        else
        {
            // The concrete pointers are kept long enough to attach writer and reader; after that
            // the tests see both generations through the same two interfaces.
            auto pOldOut = make_object_ptr<ant::cOutPin>("out");
            auto pOldIn = make_object_ptr<ant::cInPin>("in");
            oWriter.ResetPin(pOldOut);
            oReader.ResetPin(pOldIn);
            pOut = object_ptr<IOutPin>(pOldOut);
            pIn = object_ptr<IInPin>(pOldIn);
        }
        // The runner records into oJournal each time the input pin passes a trigger on, which
        // makes "did the trigger arrive, and on which thread" testable without a filter.
        pRunner = vexo_streaming_test::as_item(vexo_streaming_test::make_recording_item("runner", &oJournal));
        // EXPECT rather than ASSERT: a fatal assertion returns from the function, which does not
        // compile in a constructor.
        EXPECT_EQ(pIn->RegisterSubItem(pRunner, ITriggerPipeSource::Normal), ERR_NOERROR);
    }

    ~tPins()
    {
        // Some tests end with active pins, so both are set inactive before any wiring or
        // connection is taken down.
        pOut->SetInactive();
        pIn->SetInactive();
        // Trigger wiring closes a reference cycle (the stream holds the pin
        // that holds it): take it down as a graph would.
        object_ptr<ISampleStream> pStream;
        // Fails for a pin on no stream, and then there is nothing to unwire. On a stream connected
        // without sync the unregistering finds no such sub-item, so its result is not checked.
        if (pOut->GetSampleStream(pStream).IsOk())
        {
            pOut->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pStream));
        }
        if (pIn->GetSampleStream(pStream).IsOk())
        {
            // Here the stream is the source and the pin the sub-item, the reverse of the output
            // side, because triggers flow from output pin to stream to input pin.
            pStream->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pIn));
        }
        pOut->Disconnect();
        pIn->Disconnect();
    }

    const ITriggerPipeItem* OutItem() const { return pOut.Get(); }
    // The input pin as the stream lists it among its sub-items, ready to compare with subs_of.
    const ITriggerPipeItem* InItem() const { return pIn.Get(); }

    /// The next sample the reader has received.
    tResult ReadNext(object_ptr<const ISample>& pSample) { return oReader.GetNextSample(pSample); }

    // Declared before pRunner, which keeps a pointer to it: members are destroyed in reverse
    // order, so the journal outlives this reference to the runner.
    cRunJournal oJournal;
    object_ptr<ITriggerPipeItem> pRunner;
    object_ptr<IOutPin> pOut;
    object_ptr<IInPin> pIn;
    ant::cSampleWriter oWriter;
    ant::sample_reader<> oReader;
};

// Runs five combinations of pin generation, sync and overload. Example {false, true, true}: the
// output pin lists the stream, the stream lists the input pin, one trigger gives one journal
// record, and the reader gets the sample. With sync false both lists are empty and the same
// trigger leaves the journal empty.
TEST(ConnectPin, MakesTheDataPathAndWithSyncTheTriggerChain)
{
    struct tCase
    {
        bool bNewer;
        bool bSync;
        bool bConstStream; ///< the overload over a constant stream pointer
    };
    const tCase aCases[] = {{false, false, true}, {false, true, true}, {false, true, false},
                            {true, false, false}, {true, true, true}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(::testing::Message() << "newer " << sCase.bNewer << " sync " << sCase.bSync << " const "
                                          << sCase.bConstStream);
        tPins oPins(sCase.bNewer);
        object_ptr<ISampleStream> pStream = make_stream("s");
        // A const reference to the same pointer, not a second stream: it only makes overload
        // resolution pick the version for constant pointers.
        const object_ptr<ISampleStream>& pConstStream = pStream;
        if (sCase.bConstStream)
        {
            ASSERT_EQ(code(connect_pin(oPins.pOut, pConstStream, sCase.bSync)), code(ERR_NOERROR));
            ASSERT_EQ(code(connect_pin(oPins.pIn, pConstStream, sCase.bSync)), code(ERR_NOERROR));
        }
        else
        {
            ASSERT_EQ(code(connect_pin(oPins.pOut, pStream, sCase.bSync)), code(ERR_NOERROR));
            ASSERT_EQ(code(connect_pin(oPins.pIn, pStream, sCase.bSync)), code(ERR_NOERROR));
        }
        EXPECT_EQ(stream_of(*oPins.pOut), pStream.Get());
        EXPECT_EQ(stream_of(*oPins.pIn), pStream.Get());
        // Output pin, then stream, then input pin, all at priority Normal.
        EXPECT_EQ(subs_of(*oPins.pOut), sCase.bSync ? items({pStream.Get()}) : items({}));
        EXPECT_EQ(subs_of(*pStream), sCase.bSync ? items({oPins.InItem()}) : items({}));

        const auto pSample = sample_at(5);
        if (!sCase.bNewer)
        {
            // Written before the trigger, which is what delivers it to the reader. Newer pins have
            // no writer attached, so for them only the trigger is checked.
            oPins.oWriter << pSample;
        }
        // Triggers the output pin as a filter would after writing. The thread's id is kept to
        // prove below that the runner was called on that thread.
        const std::thread::id oTriggerThread = trigger_on_own_thread(*oPins.pOut);
        object_ptr<const ISample> pGot;
        if (sCase.bSync)
        {
            // The whole chain ran on the triggering thread before it returned.
            const auto vecRuns = oPins.oJournal.Records();
            // Fatal, since the lines below index the first record. Exactly one record also rules
            // out a trigger that reaches the runner twice.
            ASSERT_EQ(vecRuns.size(), 1u);
            EXPECT_EQ(vecRuns[0].strName, "runner");
            EXPECT_EQ(vecRuns[0].oThread, oTriggerThread);
            if (!sCase.bNewer)
            {
                ASSERT_EQ(code(oPins.ReadNext(pGot)), code(ERR_NOERROR));
                // Compares addresses: the reader must hold the very sample written, not an equal
                // one.
                EXPECT_EQ(pGot.Get(), pSample.Get());
            }
        }
        else
        {
            // Without sync the output pin has no sub-item, so the trigger ended at the pin.
            EXPECT_TRUE(oPins.oJournal.Names().empty());
            // The data path is there: a trigger of the stream delivers, but
            // runs nothing behind the input pin.
            ASSERT_EQ(code(pStream->Run(0, IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
            EXPECT_TRUE(oPins.oJournal.Names().empty());
            if (!sCase.bNewer)
            {
                ASSERT_EQ(code(oPins.ReadNext(pGot)), code(ERR_NOERROR));
                EXPECT_EQ(pGot.Get(), pSample.Get());
            }
        }
    }
}

// Each row prepares the pins, makes one call that must fail, and checks the error code, a
// non-empty description, the pin's stream and the missing trigger wiring. Example "output pin
// already connected": pOut sits on pOther, the call for pStream returns ERR_RESOURCE_IN_USE, and
// pOut is still on pOther without sub-items.
TEST(ConnectPin, RefusesBadPinsAndStreams)
{
    tPins oPins;
    const object_ptr<ISampleStream> pStream = make_stream("s");
    const object_ptr<ISampleStream> pOther = make_stream("other");
    const object_ptr<ISampleStream> pEmptyStream;
    const IPin* pOut = oPins.pOut.Get();
    const IPin* pIn = oPins.pIn.Get();
    struct tCase
    {
        const char* strName;
        // Assertions inside these lambdas leave only the lambda; after a failed preparation the
        // case still runs on.
        std::function<tVoid()> fnPrepare;
        std::function<tResult()> fnConnect;
        tInt32 nExpected;
        const IPin* pPin;                   ///< the pin asked to connect, if any
        const ISampleStream* pAfter;        ///< where that pin is afterwards
        // The source that sync would have wired: the output pin itself on the output side, the
        // stream on the input side. Null for an input pin with an empty stream, as there is no
        // source to look at.
        const ITriggerPipeSource* pUnwired; ///< still without sub-items
    };
    const tCase aCases[] = {
        {"empty output pin", [] {}, [&] { return connect_pin(object_ptr<IOutPin>(), pStream, true); },
         code(ERR_POINTER), nullptr, nullptr, pStream.Get()},
        {"empty input pin", [] {}, [&] { return connect_pin(object_ptr<IInPin>(), pStream, true); },
         code(ERR_POINTER), nullptr, nullptr, pStream.Get()},
        {"output pin, empty stream", [] {}, [&] { return connect_pin(oPins.pOut, pEmptyStream, true); },
         code(ERR_POINTER), pOut, nullptr, pOut},
        {"input pin, empty stream", [] {}, [&] { return connect_pin(oPins.pIn, pEmptyStream, true); },
         code(ERR_POINTER), pIn, nullptr, nullptr},
        {"output pin already connected", [&] { ASSERT_EQ(oPins.pOut->Connect(pOther), ERR_NOERROR); },
         [&] { return connect_pin(oPins.pOut, pStream, true); }, code(ERR_RESOURCE_IN_USE), pOut, pOther.Get(),
         pOut},
        {"input pin already connected", [&] { ASSERT_EQ(oPins.pIn->Connect(pOther), ERR_NOERROR); },
         [&] { return connect_pin(oPins.pIn, pStream, true); }, code(ERR_RESOURCE_IN_USE), pIn, pOther.Get(),
         pStream.Get()},
        {"active output pin", [&] { ASSERT_EQ(oPins.pOut->SetActive(), ERR_NOERROR); },
         [&] { return connect_pin(oPins.pOut, pStream, true); }, code(ERR_INVALID_STATE), pOut, nullptr, pOut},
        {"active input pin", [&] { ASSERT_EQ(oPins.pIn->SetActive(), ERR_NOERROR); },
         [&] { return connect_pin(oPins.pIn, pStream, true); }, code(ERR_INVALID_STATE), pIn, nullptr,
         pStream.Get()},
    };
    // The rows share one pair of pins and one pStream, so their order is harmless only as long as
    // each pass ends with the reset below.
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        sCase.fnPrepare();
        const tResult oResult = sCase.fnConnect();
        EXPECT_EQ(code(oResult), sCase.nExpected);
        // tResult may carry a code alone; this asks for a text as well.
        EXPECT_NE(description_of(oResult), "");
        if (sCase.pPin)
        {
            EXPECT_EQ(stream_of(*sCase.pPin), sCase.pAfter);
        }
        if (sCase.pUnwired)
        {
            EXPECT_TRUE(subs_of(*sCase.pUnwired).empty());
        }
        // Back to free, inactive pins for the next case.
        oPins.pOut->SetInactive();
        oPins.pIn->SetInactive();
        // Results are ignored because in several rows the pin was never connected.
        oPins.pOut->Disconnect();
        oPins.pIn->Disconnect();
    }
}

// Covers both directions in which the trigger step can fail after the pin has already been
// connected: the output pin refusing the stream, and the stream refusing the input pin. In both,
// connect_pin has to return the registration's error and leave the pin free.
TEST(ConnectPin, AFailedTriggerRegistrationUndoesTheConnection)
{
    // The older output pin refuses a sub-item that closes a loop: the stream
    // already runs the pin.
    tPins oPins;
    const object_ptr<ISampleStream> pStream = make_stream("s");
    // Sets up half of the loop: the stream runs the pin. The sync step of connect_pin would add
    // the other half, the pin running the stream.
    ASSERT_EQ(pStream->RegisterSubItem(object_ptr<ITriggerPipeItem>(oPins.pOut), ITriggerPipeSource::Normal),
              ERR_NOERROR);
    EXPECT_EQ(code(connect_pin(oPins.pOut, pStream, true)), code(ERR_OUT_OF_RANGE));
    EXPECT_FALSE(oPins.pOut->IsConnected());
    // The refused registration left no entry, so undoing the connection has no wiring to remove.
    EXPECT_TRUE(subs_of(*oPins.pOut).empty());
    // The writer it had opened is gone: the stream takes another one.
    object_ptr<ISampleOutStream> pWriter;
    EXPECT_EQ(code(pStream->Open("w", pWriter, ISampleStreamAccess::PushRead, 0)), code(ERR_NOERROR));
    // Has to be undone by hand: the fixture's destructor looks for wiring through the pin's
    // stream, and this pin is on none.
    ASSERT_EQ(pStream->UnregisterSubItem(object_ptr<ITriggerPipeItem>(oPins.pOut)), ERR_NOERROR);

    // A stream that refuses the input pin as its sub-item.
    auto pRefusing = make_object_ptr<vexo_streaming_test::cFakeSampleStream>("refusing");
    // The fake answers sub-item registration with this result, while connecting a pin to it still
    // works.
    pRefusing->m_oRegisterResult = tResult(ERR_NOT_SUPPORTED, "no sub-items", __LINE__, __FILE__, "");
    const object_ptr<IInPin> pInPin(make_object_ptr<flash::cInPin>("in"));
    EXPECT_EQ(code(connect_pin(pInPin, object_ptr<ISampleStream>(pRefusing), true)), code(ERR_NOT_SUPPORTED));
    EXPECT_FALSE(pInPin->IsConnected());
    // Without sync the same stream is fine.
    EXPECT_EQ(code(connect_pin(pInPin, object_ptr<ISampleStream>(pRefusing), false)), code(ERR_NOERROR));
    // Success here shows two things: the refusal came from the trigger step alone, and the failed
    // attempt left the pin free to connect again.
    EXPECT_TRUE(pInPin->IsConnected());
}

// Goes through the starting states in which connect_pins has to find a stream itself: both pins
// free, where it makes one, and one pin connected, where it takes that pin's stream.
TEST(ConnectPins, JoinsTwoPinsOverOneStream)
{
    // Both free: a new unnamed stream, handed out, carries data and triggers.
    {
        tPins oPins;
        // Goes in empty and comes back holding the stream that both pins are on.
        object_ptr<ISampleStream> pStream;
        ASSERT_EQ(code(connect_pins(oPins.pOut, oPins.pIn, pStream, true)), code(ERR_NOERROR));
        ASSERT_TRUE(pStream);
        EXPECT_EQ(name_of(*pStream), "");
        EXPECT_EQ(stream_of(*oPins.pOut), pStream.Get());
        EXPECT_EQ(stream_of(*oPins.pIn), pStream.Get());
        const auto pSample = sample_at(9);
        // A full round trip over the created stream: the write and one trigger of the output pin
        // must give one runner record on the triggering thread and the same sample at the reader.
        oPins.oWriter << pSample;
        const std::thread::id oTriggerThread = trigger_on_own_thread(*oPins.pOut);
        ASSERT_EQ(oPins.oJournal.Records().size(), 1u);
        EXPECT_EQ(oPins.oJournal.Records()[0].oThread, oTriggerThread);
        object_ptr<const ISample> pGot;
        ASSERT_EQ(code(oPins.ReadNext(pGot)), code(ERR_NOERROR));
        EXPECT_EQ(pGot.Get(), pSample.Get());
    }
    // The form without the out-parameter, no sync: data path only.
    {
        tPins oPins;
        ASSERT_EQ(code(connect_pins(oPins.pOut, oPins.pIn, false)), code(ERR_NOERROR));
        // This overload hands no stream out, so the test reaches it through the pin; the raw
        // pointer is good only while the pins stay connected.
        const ISampleStream* pStream = stream_of(*oPins.pOut);
        ASSERT_NE(pStream, nullptr);
        EXPECT_EQ(stream_of(*oPins.pIn), pStream);
        EXPECT_TRUE(subs_of(*oPins.pOut).empty());
        EXPECT_TRUE(subs_of(*pStream).empty());
    }
    // One pin connected: the other joins its stream, which keeps its wiring.
    for (bool bOutConnected : {true, false})
    {
        SCOPED_TRACE(bOutConnected ? "output pin connected" : "input pin connected");
        tPins oPins;
        const object_ptr<ISampleStream> pExisting = make_stream("existing");
        if (bOutConnected)
        {
            // Wired with sync, unlike the later connect_pins call, so old and new wiring can be
            // told apart.
            ASSERT_EQ(connect_pin(oPins.pOut, pExisting, true), ERR_NOERROR);
        }
        else
        {
            ASSERT_EQ(connect_pin(oPins.pIn, pExisting, true), ERR_NOERROR);
        }
        object_ptr<ISampleStream> pStream;
        // Sync is false and applies only to the pin that joins. With the output pin connected
        // first, it still lists the existing stream afterwards, while that stream lists no input
        // pin.
        ASSERT_EQ(code(connect_pins(oPins.pOut, oPins.pIn, pStream, false)), code(ERR_NOERROR));
        EXPECT_EQ(pStream.Get(), pExisting.Get());
        EXPECT_EQ(stream_of(*oPins.pOut), pExisting.Get());
        EXPECT_EQ(stream_of(*oPins.pIn), pExisting.Get());
        EXPECT_EQ(subs_of(*oPins.pOut), bOutConnected ? items({pExisting.Get()}) : items({}));
        EXPECT_EQ(subs_of(*pExisting), bOutConnected ? items({}) : items({oPins.InItem()}));
    }
}

// Checks that a failing connect_pins returns the error with its location text and leaves the
// caller's stream pointer as it was, for pins in a bad state and for empty pins.
TEST(ConnectPins, StopsAtTheFirstFailureAndLeavesTheStreamOut)
{
    // A non-null start value for the out-parameter: both overwriting it and clearing it on failure
    // would show.
    const object_ptr<ISampleStream> pSentinel = make_stream("sentinel");
    struct tCase
    {
        const char* strName;
        std::function<tVoid(tPins&)> fnPrepare;
        tInt32 nExpected;
        bool bOutConnected; ///< afterwards
    };
    const object_ptr<ISampleStream> pFirst = make_stream("first");
    const object_ptr<ISampleStream> pSecond = make_stream("second");
    const tCase aCases[] = {
        {"both connected",
         [&](tPins& oPins) {
             // The pins sit on two different streams, so there is no single one to join them on,
             // and this form has no forced stream to decide.
             ASSERT_EQ(oPins.pOut->Connect(pFirst), ERR_NOERROR);
             ASSERT_EQ(oPins.pIn->Connect(pSecond), ERR_NOERROR);
         },
         code(ERR_RESOURCE_IN_USE), true},
        // The input pin goes first: the output pin is not touched.
        {"input pin active", [](tPins& oPins) { ASSERT_EQ(oPins.pIn->SetActive(), ERR_NOERROR); },
         code(ERR_INVALID_STATE), false},
        // The input pin connected before the failure stays connected.
        {"output pin active", [](tPins& oPins) { ASSERT_EQ(oPins.pOut->SetActive(), ERR_NOERROR); },
         code(ERR_INVALID_STATE), false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Fresh pins for each case, since a case leaves its pins active or connected.
        tPins oPins;
        sCase.fnPrepare(oPins);
        object_ptr<ISampleStream> pStream = pSentinel;
        const tResult oResult = connect_pins(oPins.pOut, oPins.pIn, pStream, true);
        EXPECT_EQ(code(oResult), sCase.nExpected);
        // Looks for the marker only, not for a path or line, so the test does not depend on where
        // the error was raised.
        EXPECT_NE(description_of(oResult).find("[File:"), std::string::npos);
        EXPECT_EQ(pStream.Get(), pSentinel.Get());
        EXPECT_EQ(oPins.pOut->IsConnected(), sCase.bOutConnected);
    }
    // One pair of pins serves the three calls below, because none of them may connect the pin that
    // is valid.
    tPins oPins;
    object_ptr<ISampleStream> pStream = pSentinel;
    EXPECT_EQ(code(connect_pins(object_ptr<IOutPin>(), oPins.pIn, pStream, true)), code(ERR_POINTER));
    EXPECT_EQ(code(connect_pins(oPins.pOut, object_ptr<IInPin>(), pStream, true)), code(ERR_POINTER));
    EXPECT_EQ(code(connect_pins(oPins.pOut, object_ptr<IInPin>(), true)), code(ERR_POINTER));
    EXPECT_EQ(pStream.Get(), pSentinel.Get());
    EXPECT_FALSE(oPins.pOut->IsConnected());
    EXPECT_FALSE(oPins.pIn->IsConnected());
}

// Tries the nine combinations of where each pin starts: free, already on the forced stream, or on
// another one. In each, both pins must end on the forced stream with a working data path.
TEST(ConnectPins, ForcedStreamTakesBothPins)
{
    enum tWhere
    {
        Free,
        OnForced,
        OnOther
    };
    const tWhere aPlaces[] = {Free, OnForced, OnOther};
    for (tWhere eOut : aPlaces)
    {
        for (tWhere eIn : aPlaces)
        {
            SCOPED_TRACE(::testing::Message() << "output pin " << eOut << ", input pin " << eIn);
            tPins oPins;
            const object_ptr<ISampleStream> pForced = make_stream("forced");
            const object_ptr<ISampleStream> pOther = make_stream("other");
            // A second foreign stream, so with both pins on OnOther they start apart and each has
            // to be moved by itself.
            const object_ptr<ISampleStream> pOtherIn = make_stream("other_in");
            if (eOut != Free)
            {
                // Prepared without sync, so any sub-item found later was added by connect_pins.
                ASSERT_EQ(connect_pin(oPins.pOut, eOut == OnForced ? pForced : pOther, false), ERR_NOERROR);
            }
            if (eIn != Free)
            {
                ASSERT_EQ(connect_pin(oPins.pIn, eIn == OnForced ? pForced : pOtherIn, false), ERR_NOERROR);
            }
            ASSERT_EQ(code(connect_pins(pForced, oPins.pOut, oPins.pIn, true)), code(ERR_NOERROR));
            EXPECT_EQ(stream_of(*oPins.pOut), pForced.Get());
            EXPECT_EQ(stream_of(*oPins.pIn), pForced.Get());
            // A pin that already was on the stream gets no trigger wiring.
            EXPECT_EQ(subs_of(*oPins.pOut), eOut == OnForced ? items({}) : items({pForced.Get()}));
            // Example: with the output pin on the forced stream and the input pin elsewhere, the
            // output pin lists nothing and the forced stream lists the input pin, although sync
            // was asked for.
            EXPECT_EQ(subs_of(*pForced), eIn == OnForced ? items({}) : items({oPins.InItem()}));

            // The moved writer and reader work on the forced stream.
            const auto pSample = sample_at(3);
            oPins.oWriter << pSample;
            // Triggers the stream, not the output pin: a pin that started on the forced stream has
            // no trigger wiring, so its trigger would not get this far.
            ASSERT_EQ(code(pForced->Run(0, IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
            object_ptr<const ISample> pGot;
            ASSERT_EQ(code(oPins.ReadNext(pGot)), code(ERR_NOERROR));
            EXPECT_EQ(pGot.Get(), pSample.Get());
        }
    }
}

// Shows what stays in place when the forced form fails: pins keep the streams they were on, and a
// free pin stays free.
TEST(ConnectPins, ForcedStreamFailures)
{
    // An active pin on another stream cannot be moved.
    {
        tPins oPins;
        const object_ptr<ISampleStream> pForced = make_stream("forced");
        const object_ptr<ISampleStream> pOther = make_stream("other");
        ASSERT_EQ(connect_pin(oPins.pIn, pOther, false), ERR_NOERROR);
        // Activated after connecting, because connect_pin refuses an active pin with
        // ERR_INVALID_STATE.
        ASSERT_EQ(oPins.pIn->SetActive(), ERR_NOERROR);
        const tResult oResult = connect_pins(pForced, oPins.pOut, oPins.pIn, true);
        EXPECT_EQ(code(oResult), code(ERR_INVALID_STATE));
        EXPECT_NE(description_of(oResult).find("[File:"), std::string::npos);
        EXPECT_EQ(stream_of(*oPins.pIn), pOther.Get());
        // The output pin was free and inactive and could have been connected; that it was not
        // shows the call stopped at the input pin.
        EXPECT_FALSE(oPins.pOut->IsConnected());
    }
    // Empty pointers change nothing.
    {
        tPins oPins;
        const object_ptr<ISampleStream> pForced = make_stream("forced");
        const object_ptr<ISampleStream> pOther = make_stream("other");
        // Puts the output pin on a foreign stream, so that an unwanted move to pForced would be
        // noticed.
        ASSERT_EQ(connect_pin(oPins.pOut, pOther, false), ERR_NOERROR);
        EXPECT_EQ(code(connect_pins(object_ptr<ISampleStream>(), oPins.pOut, oPins.pIn, true)), code(ERR_POINTER));
        EXPECT_EQ(code(connect_pins(pForced, object_ptr<IOutPin>(), oPins.pIn, true)), code(ERR_POINTER));
        EXPECT_EQ(code(connect_pins(pForced, oPins.pOut, object_ptr<IInPin>(), true)), code(ERR_POINTER));
        // Matters most for the call with the empty input pin: stream and output pin were valid
        // there, so the pointers must be checked before a pin is moved.
        EXPECT_EQ(stream_of(*oPins.pOut), pOther.Get());
        EXPECT_FALSE(oPins.pIn->IsConnected());
    }
}

} // namespace
