/*
 * Checks how two graph objects are linked and, if the runner flag is set, chained so that a
 * trigger on the source also runs the destination. Most tests enter through the connect and
 * disconnect templates, whose exceptions thrown_by turns back into results; the others call the
 * mediators, which return results directly. Typed tests cover the pairs that consist of nothing
 * but the trigger chain, and separate tests cover the pairs that also have a link of their own. A
 * scripted mediator then isolates the shared template: its order of steps, its undoing of links
 * and its handling of exceptions. What happened is read from the source's list of sub-items and
 * from the journals of recording items placed behind the destination.
 */
#include "../src/private/graph_connections/graph_connections.h"

#include "support/connection_checks.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/triggerpipe.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IActiveRunner;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::ISampleStreamInPort;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::private_implementations::connection_mediator_base;
using vexo::streaming::private_implementations::connection_mediator_implementation;
using vexo::streaming::private_implementations::get_trigger_pipe_source_interface;
using vexo::streaming::private_implementations::IConnectionMediator;

namespace connections = vexo::streaming::private_implementations;

// Results are expected to name this path as their file. It is compared as a whole text and has no
// file extension.
constexpr const char* g_strUnit = "src/libraries/streaming3/src/private/graph_connections";
// The words "source" and "destination" are the names of the test objects, which the refusal
// inserts into its text. An object with another name would no longer match this constant.
constexpr const char* g_strTriggerOnly =
    "Connections between source and destination always adds the destination to the trigger pipe.";
constexpr const char* g_strNoTriggerSource = "The source does not support child runner";

/// @p strMessage as the first level of a result that @p strFunction of this
/// unit passed on.
void expect_annotated(const tResult& oResult, const std::string& strMessage, const std::string& strFunction)
{
    // The call is qualified because this function hides the imported one of the same name, which
    // takes the unit as an extra argument.
    vexo_streaming_test::expect_annotated(oResult, strMessage, g_strUnit, strFunction);
}

void trigger(ITriggerPipeItem& oItem)
{
    // Runs the item from outside as its trigger source would, so that whatever is chained behind
    // it runs as well.
    oItem.Run(tTimeStamp{1000}, IRunnable::RUN_TRIGGER, nullptr, 0);
}

/// An active runner without a time source: the test triggers it.
class cTestActiveRunner
    : public vexo::dava::catwo::object<ITriggerPipeSource, INamedGraphObject, IActiveRunner>
{
public:
    explicit cTestActiveRunner(const char* strName) { m_oName.SetName(strName); }

    // Runs the registered sub-items directly. The class has no Run of its own, so the free
    // function trigger() cannot be used on it.
    void Trigger() { m_oSubs.RunSubs(tNanoSeconds{1000000}, IRunnable::RUN_TRIGGER, nullptr, 0); }

    // Activation is only answered, not carried out: IsActivated stays false even after a
    // successful Activate.
    tResult Activate() override { return ERR_NOERROR; }
    tResult Deactivate() override { return ERR_NOERROR; }
    bool IsActivated() const override { return false; }

    tResult RegisterSubItem(const iobject_ptr<ITriggerPipeItem>& pSubRun, tPriority ui32Prio) override
    {
        // Registration, removal, listing and Trigger all work on the same m_oSubs, so an item
        // added by connect is the one that Trigger runs and GetSubItems lists.
        return m_oSubs.RegisterSubItem(pSubRun, ui32Prio);
    }
    tResult UnregisterSubItem(const iobject_ptr<ITriggerPipeItem>& pSubRun) override
    {
        return m_oSubs.UnregisterSubItem(pSubRun);
    }
    tResult ChangePriority(const iobject_ptr<ITriggerPipeItem>& pSubRun, tPriority ui32Prio) override
    {
        return m_oSubs.ChangePriority(pSubRun, ui32Prio);
    }
    tResult GetSubItems(vexo::dava::ant::iobject_enum<const ITriggerPipeItem>& lstSubItems) const override
    {
        return m_oSubs.GetSubItems(lstSubItems);
    }

    tResult GetName(vexo::base::ant::IString&& strName) const override
    {
        // Inside the function the named parameter is an lvalue, so it needs std::move to bind to
        // the rvalue reference of the inner GetName.
        return m_oName.GetName(std::move(strName));
    }
    tResult SetName(const tChar* strName) override { return m_oName.SetName(strName); }
    tResult SetParent(const vexo::dava::ant::IObject* pParent) override { return m_oName.SetParent(pParent); }
    tResult GetParent(const vexo::dava::ant::IObject*& pParent) const override
    {
        return m_oName.GetParent(pParent);
    }

private:
    vexo::streaming::flash::cNamedGraphObject m_oName;
    vexo::streaming::ant::detail::cTriggerPipeSourceImpl m_oSubs;
};

/// A stream whose trigger pipe refuses registrations once it has accepted a
/// given number, and can refuse removals.
class cRefusingStream : public vexo::streaming::flash::cSampleStream
{
public:
    using cSampleStream::cSampleStream;

    tResult RegisterSubItem(const iobject_ptr<ITriggerPipeItem>& pSubRun, tPriority ui32Prio) override
    {
        // The check comes before the base class is asked, so a refused item never enters the pipe.
        // With a count of 1 the first registration passes and lowers it to 0, and the second gets
        // ERR_DEVICE_IN_USE.
        if (m_nAcceptedRegistrations <= 0)
        {
            return tResult(ERR_DEVICE_IN_USE, "registration refused", __LINE__, __FILE__, "RegisterSubItem");
        }
        --m_nAcceptedRegistrations;
        return cSampleStream::RegisterSubItem(pSubRun, ui32Prio);
    }

    tResult UnregisterSubItem(const iobject_ptr<ITriggerPipeItem>& pSubRun) override
    {
        // The removal is carried out first and only the answer is replaced. A caller that is told
        // ERR_FAILED therefore faces a stream that was asked to drop the item all the same.
        const tResult nResult = cSampleStream::UnregisterSubItem(pSubRun);
        return m_bRefuseRemoval ? tResult(ERR_FAILED) : nResult;
    }

    // The default is far above what a test registers, so a stream refuses only where a test lowers
    // the count.
    int m_nAcceptedRegistrations = 1000;
    bool m_bRefuseRemoval = false;
};

object_ptr<ISampleStream> make_stream(const char* strName)
{
    return make_object_ptr<vexo::streaming::flash::cSampleStream>(strName);
}

// Returns the concrete type, so that a test can still change the refusal settings after the stream
// is connected.
object_ptr<cRefusingStream> make_refusing_stream(int nAcceptedRegistrations)
{
    object_ptr<cRefusingStream> pStream = make_object_ptr<cRefusingStream>("source");
    pStream->m_nAcceptedRegistrations = nAcceptedRegistrations;
    return pStream;
}

// The trigger-only pairs: sources and destinations that a test can trigger
// and observe. Every destination gets a recording probe as its own sub-item,
// so a trigger that reaches the destination shows in the journal.

struct tActiveRunnerToRunner
{
    // A pair supplies the two interface types, a factory for each end and a way to trigger the
    // source. The factories must name the objects "source" and "destination", because the expected
    // texts and sub-item lists contain these names.
    typedef IActiveRunner tSource;
    typedef IRunner tDestination;
    static object_ptr<IActiveRunner> Source() { return make_object_ptr<cTestActiveRunner>("source"); }
    static object_ptr<IRunner> Destination()
    {
        return make_object_ptr<vexo::streaming::flash::cRunner>("destination");
    }
    static void Trigger(const object_ptr<IActiveRunner>& pSource)
    {
        // The downcast is valid because Source() above creates exactly this class. The fixture
        // must pass no other object here.
        static_cast<cTestActiveRunner*>(pSource.Get())->Trigger();
    }
};

struct tInPinToRunner
{
    typedef IInPin tSource;
    typedef IRunner tDestination;
    static object_ptr<IInPin> Source() { return make_object_ptr<vexo::streaming::flash::cInPin>("source"); }
    // This pair takes the runner from the other namespace than the pair above, so both runner
    // implementations serve as a destination.
    static object_ptr<IRunner> Destination() { return make_object_ptr<vexo::streaming::ant::cRunner>("destination"); }
    static void Trigger(const object_ptr<IInPin>& pSource) { trigger(*pSource.Get()); }
};

struct tRunnerToOutPin
{
    typedef IRunner tSource;
    typedef IOutPin tDestination;
    static object_ptr<IRunner> Source() { return make_object_ptr<vexo::streaming::flash::cRunner>("source"); }
    static object_ptr<IOutPin> Destination()
    {
        return make_object_ptr<vexo::streaming::flash::cOutPin>("destination");
    }
    static void Trigger(const object_ptr<IRunner>& pSource) { trigger(*pSource.Get()); }
};

struct tRunnerToRunner
{
    typedef IRunner tSource;
    typedef IRunner tDestination;
    // Source and destination come from different implementations, so the trigger has to cross from
    // one to the other.
    static object_ptr<IRunner> Source() { return make_object_ptr<vexo::streaming::ant::cRunner>("source"); }
    static object_ptr<IRunner> Destination()
    {
        return make_object_ptr<vexo::streaming::flash::cRunner>("destination");
    }
    static void Trigger(const object_ptr<IRunner>& pSource) { trigger(*pSource.Get()); }
};

template <typename PAIR>
class TriggerOnlyPairTest : public ::testing::Test
{
protected:
    typedef typename PAIR::tSource tSource;
    typedef typename PAIR::tDestination tDestination;

    void SetUp() override
    {
        ASSERT_TRUE(m_pSource);
        ASSERT_TRUE(m_pDestination);
        // The probe sits behind the destination and not on the source, so it runs only if the
        // source runs the destination and the destination passes the trigger on.
        ASSERT_EQ(code(m_pDestination->RegisterSubItem(as_item(m_pProbe), ITriggerPipeSource::Normal)), 0);
    }

    tResult Connect(bool bConnectRunner)
    {
        // connect reports failure by throwing. The wrapper hands the thrown result back, with code
        // 0 if nothing was thrown, so a test can compare codes without its own try block.
        return thrown_by([&] {
            connections::connect<tSource, tDestination>(m_pSource, "src", m_pDestination, "dst", bConnectRunner);
        });
    }

    tResult Disconnect(bool bConnectRunner)
    {
        return thrown_by([&] {
            connections::disconnect<tSource, tDestination>(m_pSource, "src", m_pDestination, "dst",
                                                           bConnectRunner);
        });
    }

    std::vector<std::string> SourceSubItems() const { return sub_item_names(*m_pSource.Get()); }

    bool TriggerReachesDestination()
    {
        // Clearing first makes the answer depend on this trigger alone. The comparison with
        // exactly one "probe" also fails if the destination runs twice.
        m_oJournal.Clear();
        PAIR::Trigger(m_pSource);
        return m_oJournal.Names() == std::vector<std::string>{"probe"};
    }

    // The probe keeps a pointer to the journal, so the journal is declared before it and destroyed
    // after it.
    cRunJournal m_oJournal;
    object_ptr<cRecordingTriggerItem> m_pProbe = make_recording_item("probe", &m_oJournal);
    object_ptr<tSource> m_pSource = PAIR::Source();
    object_ptr<tDestination> m_pDestination = PAIR::Destination();
};

typedef ::testing::Types<tActiveRunnerToRunner, tInPinToRunner, tRunnerToOutPin, tRunnerToRunner>
    tTriggerOnlyPairs;
// Each typed test below is instantiated once for each listed pair. Members need this-> there
// because the fixture depends on the type parameter.
TYPED_TEST_SUITE(TriggerOnlyPairTest, tTriggerOnlyPairs);

TYPED_TEST(TriggerOnlyPairTest, ConnectWithoutRunnerFlagIsRefusedNamingBothAndChangesNothing)
{
    // These pairs have no link besides the trigger chain, so connecting without the runner flag
    // would achieve nothing and is refused.
    const tResult nResult = this->Connect(false);
    EXPECT_EQ(code(nResult), code(ERR_NOT_SUPPORTED));
    expect_annotated(nResult, g_strTriggerOnly, "Connect");
    // The result has two levels. The refusal made in the mediator's "Connect" is the inner one,
    // checked above, and the lower-case "connect" that throws it on is the outer one.
    EXPECT_STREQ(nResult.GetFunction(), "connect");
    EXPECT_STREQ(nResult.GetFile(), g_strUnit);
    EXPECT_TRUE(this->SourceSubItems().empty());
    EXPECT_FALSE(this->TriggerReachesDestination());
}

TYPED_TEST(TriggerOnlyPairTest, ConnectWithRunnerFlagMakesDestinationASubItemAtNormal)
{
    // The neighbours record into a journal of their own, so the fixture's journal still holds just
    // "probe" when the trigger is checked.
    cRunJournal oOthers;
    ITriggerPipeSource& oSource = *this->m_pSource.Get();
    // Neighbours at 51 and 49 leave one step on either side of 50. Sub-items are listed from high
    // to low priority, so the destination has to appear between the two.
    ASSERT_EQ(code(oSource.RegisterSubItem(as_item(make_recording_item("above", &oOthers)),
                                           static_cast<ITriggerPipeSource::tPriority>(51))),
              0);
    ASSERT_EQ(code(oSource.RegisterSubItem(as_item(make_recording_item("below", &oOthers)),
                                           static_cast<ITriggerPipeSource::tPriority>(49))),
              0);

    EXPECT_EQ(code(this->Connect(true)), 0);
    EXPECT_EQ(this->SourceSubItems(), (std::vector<std::string>{"above", "destination", "below"}));
    EXPECT_TRUE(this->TriggerReachesDestination());
}

TYPED_TEST(TriggerOnlyPairTest, DisconnectWithoutRunnerFlagSucceedsAndLeavesTheTriggerConnection)
{
    ASSERT_EQ(code(this->Connect(true)), 0);
    // Without the flag the caller asks only for the pair's own link to be removed. There is none
    // here, so the call succeeds and the chain stays until the flag is given.
    EXPECT_EQ(code(this->Disconnect(false)), 0);
    EXPECT_EQ(this->SourceSubItems(), std::vector<std::string>{"destination"});
    EXPECT_TRUE(this->TriggerReachesDestination());

    EXPECT_EQ(code(this->Disconnect(true)), 0);
    EXPECT_TRUE(this->SourceSubItems().empty());
    EXPECT_FALSE(this->TriggerReachesDestination());
}

// Stream to input pin.

class StreamToInPinTest : public ::testing::Test
{
protected:
    tResult Connect(bool bConnectRunner)
    {
        return thrown_by([&] {
            connections::connect<ISampleStream, IInPin>(m_pStream, "", m_pPin, "in", bConnectRunner);
        });
    }
    tResult Disconnect(bool bConnectRunner)
    {
        return thrown_by([&] {
            connections::disconnect<ISampleStream, IInPin>(m_pStream, "", m_pPin, "in", bConnectRunner);
        });
    }
    bool PinReadsFromStream() const
    {
        object_ptr<ISampleStream> pConnected;
        m_pPin->GetSampleStream(pConnected);
        // Being connected is not enough: the pin could hold another stream, so the pointers are
        // compared too.
        return m_pPin->IsConnected() && pConnected.Get() == m_pStream.Get();
    }

    object_ptr<ISampleStream> m_pStream = make_stream("stream");
    object_ptr<IInPin> m_pPin = make_object_ptr<vexo::streaming::flash::cInPin>("pin");
};

TEST_F(StreamToInPinTest, ConnectsThePinAndChainsItOnlyWithTheRunnerFlag)
{
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        // The journal belongs to one round, so the count checked below starts at zero for both
        // values of the flag.
        cRunJournal oJournal;
        // This item runs only if the stream runs the pin and the pin passes the trigger on. It
        // thus shows the chain at work, while the list of sub-items shows only that it was
        // registered.
        ASSERT_EQ(code(m_pPin->RegisterSubItem(as_item(make_recording_item("behind_pin", &oJournal)),
                                               ITriggerPipeSource::Normal)),
                  0);

        ASSERT_EQ(code(Connect(bConnectRunner)), 0);
        EXPECT_TRUE(PinReadsFromStream());
        trigger(*m_pStream.Get());
        EXPECT_EQ(oJournal.Names().size(), bConnectRunner ? 1u : 0u);
        EXPECT_EQ(sub_item_names(*m_pStream.Get()),
                  bConnectRunner ? std::vector<std::string>{"pin"} : std::vector<std::string>{});

        ASSERT_EQ(code(Disconnect(bConnectRunner)), 0);
        EXPECT_FALSE(m_pPin->IsConnected());
        EXPECT_TRUE(sub_item_names(*m_pStream.Get()).empty());
        // The old pin still holds an item that points to this round's journal, which ends with the
        // loop body. A fresh pin also starts the next round without a leftover "behind_pin".
        m_pPin = make_object_ptr<vexo::streaming::flash::cInPin>("pin");
    }
}

TEST_F(StreamToInPinTest, DisconnectSucceedsWhileThePinRefusesAndStillRemovesTheSubItem)
{
    ASSERT_EQ(code(Connect(true)), 0);
    ASSERT_EQ(code(m_pPin->SetActive()), 0);

    // The active pin refuses to let go of its stream, but disconnect does not pass this on. It
    // goes on to remove the sub-item, so the pin stays connected without being triggered.
    EXPECT_EQ(code(Disconnect(true)), 0);
    EXPECT_TRUE(m_pPin->IsConnected()); // an active pin keeps its stream
    EXPECT_TRUE(sub_item_names(*m_pStream.Get()).empty());

    ASSERT_EQ(code(m_pPin->SetInactive()), 0);
    // The sub-item went in the first call, so this one has nothing left to remove from the trigger
    // pipe and still succeeds.
    EXPECT_EQ(code(Disconnect(true)), 0);
    EXPECT_FALSE(m_pPin->IsConnected());
}

TEST_F(StreamToInPinTest, PinConnectionFailuresAreThrownWithTheirCode)
{
    ASSERT_EQ(code(Connect(false)), 0);
    // A second connection is refused and must leave the first one as it was. Connecting twice is
    // not treated as already done.
    const tResult nTwice = Connect(false);
    EXPECT_EQ(code(nTwice), code(ERR_RESOURCE_IN_USE));
    EXPECT_STREQ(nTwice.GetFunction(), "connect");
    EXPECT_TRUE(PinReadsFromStream());

    ASSERT_EQ(code(Disconnect(false)), 0);
    ASSERT_EQ(code(m_pPin->SetActive()), 0);
    // An active pin takes no stream. The runner flag is set here to show that a failed link also
    // leaves no entry in the trigger pipe.
    EXPECT_EQ(code(Connect(true)), code(ERR_INVALID_STATE));
    EXPECT_FALSE(m_pPin->IsConnected());
    EXPECT_TRUE(sub_item_names(*m_pStream.Get()).empty());
    m_pPin->SetInactive();
}

TEST_F(StreamToInPinTest, DisconnectIgnoresAFailingRemovalFromTheTriggerPipe)
{
    // The typed pointer is kept beside m_pStream because the switch for refusing removals is not
    // part of ISampleStream.
    object_ptr<cRefusingStream> pStream = make_refusing_stream(1000);
    m_pStream = pStream;
    ASSERT_EQ(code(Connect(true)), 0);
    // Switched on only after the connection is made, so that the removal alone fails.
    pStream->m_bRefuseRemoval = true;
    EXPECT_EQ(code(Disconnect(true)), 0);
    EXPECT_FALSE(m_pPin->IsConnected());
}

// Stream to runner.

TEST(StreamToRunnerTest, RegistersTheRunnerOnceWhateverTheRunnerFlag)
{
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        // The runner's function holds a reference to this counter, so the counter is declared
        // before the runner and outlives it.
        int nRuns = 0;
        object_ptr<ISampleStream> pStream = make_stream("stream");
        object_ptr<IRunner> pRunner = make_object_ptr<vexo::streaming::flash::cRunner>(
            "runner", vexo::streaming::flash::cRunner::tRunFunctionNs([&nRuns](tNanoSeconds) {
                ++nRuns;
                return tResult(ERR_NOERROR);
            }));

        ASSERT_EQ(code(thrown_by([&] {
                      connections::connect<ISampleStream, IRunner>(pStream, "", pRunner, "run", bConnectRunner);
                  })),
                  0);
        // For this pair the link is itself a registration in the trigger pipe. With the flag the
        // template registers the runner a second time, and the list must still show one entry and
        // one trigger must still cause one run.
        EXPECT_EQ(sub_item_names(*pStream.Get()), std::vector<std::string>{"runner"});
        trigger(*pStream.Get());
        EXPECT_EQ(nRuns, 1);

        // Removed whatever the flag, as it was made whatever the flag.
        EXPECT_EQ(code(thrown_by([&] {
                      connections::disconnect<ISampleStream, IRunner>(pStream, "", pRunner, "run", false);
                  })),
                  0);
        EXPECT_TRUE(sub_item_names(*pStream.Get()).empty());
    }
}

// Output pin to stream.

TEST(OutPinToStreamTest, ConnectsThePinAndChainsTheStreamOnlyWithTheRunnerFlag)
{
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        object_ptr<IOutPin> pPin = make_object_ptr<vexo::streaming::flash::cOutPin>("pin");
        object_ptr<ISampleStream> pStream = make_stream("stream");

        ASSERT_EQ(code(thrown_by([&] {
                      connections::connect<IOutPin, ISampleStream>(pPin, "out", pStream, "", bConnectRunner);
                  })),
                  0);
        object_ptr<ISampleStream> pConnected;
        pPin->GetSampleStream(pConnected);
        // The pin holds the stream for either value of the flag. Only the chain checked next
        // depends on it.
        EXPECT_EQ(pConnected.Get(), pStream.Get());
        EXPECT_EQ(sub_item_names(*pPin.Get()),
                  bConnectRunner ? std::vector<std::string>{"stream"} : std::vector<std::string>{});

        EXPECT_EQ(code(thrown_by([&] {
                      connections::disconnect<IOutPin, ISampleStream>(pPin, "out", pStream, "", bConnectRunner);
                  })),
                  0);
        EXPECT_FALSE(pPin->IsConnected());
        EXPECT_TRUE(sub_item_names(*pPin.Get()).empty());
    }
}

// Stream to stream.

TEST(StreamToStreamTest, RoutesTheDestinationAndChainsItOnlyWithTheRunnerFlag)
{
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        object_ptr<ISampleStream> pSource = make_stream("source");
        object_ptr<ISampleStream> pDestination = make_stream("destination");

        ASSERT_EQ(code(thrown_by([&] {
                      connections::connect<ISampleStream, ISampleStream>(pSource, "", pDestination, "",
                                                                         bConnectRunner);
                  })),
                  0);
        // The route and the chain are separate: without the flag the destination is routed but
        // does not appear among the sub-items.
        EXPECT_EQ(sub_item_names(*pSource.Get()),
                  bConnectRunner ? std::vector<std::string>{"destination"} : std::vector<std::string>{});

        EXPECT_EQ(code(thrown_by([&] {
                      connections::disconnect<ISampleStream, ISampleStream>(pSource, "", pDestination, "",
                                                                            bConnectRunner);
                  })),
                  0);
        EXPECT_TRUE(sub_item_names(*pSource.Get()).empty());
        // Only a route that exists can be detached: the disconnect took it.
        EXPECT_EQ(code(pSource->DetachRouting(pDestination)), code(ERR_NOT_FOUND));
    }
}

TEST(StreamToStreamTest, RoutingFailuresAreThrown)
{
    object_ptr<ISampleStream> pFirst = make_stream("first");
    object_ptr<ISampleStream> pSecond = make_stream("second");

    // Removing a route that was never made is an error here, whereas disconnecting an input pin
    // swallows the pin's refusal.
    const tResult nNeverMade = thrown_by([&] {
        connections::disconnect<ISampleStream, ISampleStream>(pFirst, "", pSecond, "", false);
    });
    EXPECT_EQ(code(nNeverMade), code(ERR_NOT_FOUND));
    EXPECT_STREQ(nNeverMade.GetFunction(), "disconnect");

    ASSERT_EQ(code(thrown_by([&] {
                  connections::connect<ISampleStream, ISampleStream>(pFirst, "", pSecond, "", true);
              })),
              0);
    // The route from first to second exists already, so the reverse one would close a cycle. The
    // test fixes only that this fails, not with which code.
    const tResult nCycle = thrown_by([&] {
        connections::connect<ISampleStream, ISampleStream>(pSecond, "", pFirst, "", true);
    });
    EXPECT_TRUE(nCycle.IsFailed());
    // The refused connection must not leave "first" chained behind "second", where the two would
    // trigger each other.
    EXPECT_TRUE(sub_item_names(*pSecond.Get()).empty());
}

// A failed trigger registration undoes the link made before it, so that
// nothing stays connected that the caller would have to disconnect.

TEST(FailedTriggerRegistrationTest, UndoesTheLinkAndThrowsTheRegistrationFailure)
{
    // fnLinked is asked after fnConnect has failed and tells whether the pair's own link is still
    // there. Each kind of link needs its own question.
    struct tCase
    {
        const char* strPair;
        tInt32 nCode;
        std::function<tResult()> fnConnect;
        std::function<bool()> fnLinked;
    };

    // With a count of 0 the stream refuses the very first registration. The pin is connected
    // before that, which gives the template something to undo.
    object_ptr<cRefusingStream> pRefusingForPin = make_refusing_stream(0);
    object_ptr<IInPin> pInPin = make_object_ptr<vexo::streaming::flash::cInPin>("pin");

    // The template registers once more after the stream took the runner.
    object_ptr<cRefusingStream> pRefusingForRunner = make_refusing_stream(1);
    // The single registration the stream accepts is used up by the link itself, so the template's
    // own registration is the one that fails.
    object_ptr<IRunner> pRunner = make_object_ptr<vexo::streaming::flash::cRunner>("runner");

    object_ptr<cRefusingStream> pRefusingForRoute = make_refusing_stream(0);
    object_ptr<ISampleStream> pRouted = make_stream("routed");

    // The older pin refuses a registration that closes a loop.
    object_ptr<IOutPin> pOutPin = make_object_ptr<vexo::streaming::ant::cOutPin>("out");
    object_ptr<ISampleStream> pLoopStream = make_stream("loop");
    // The stream already runs the pin. Chaining the stream behind the pin would make the two run
    // each other, which the pin answers with ERR_OUT_OF_RANGE.
    ASSERT_EQ(code(pLoopStream->RegisterSubItem(object_ptr<ITriggerPipeItem>(pOutPin), ITriggerPipeSource::Normal)),
              0);

    // The functions capture the local objects by reference, so these must stay alive until the
    // loop below has finished.
    const tCase aCases[] = {
        {"stream to input pin", code(ERR_DEVICE_IN_USE),
         [&] {
             return thrown_by([&] {
                 connections::connect<ISampleStream, IInPin>(object_ptr<ISampleStream>(pRefusingForPin), "",
                                                             pInPin, "", true);
             });
         },
         [&] { return pInPin->IsConnected(); }},
        {"stream to runner", code(ERR_DEVICE_IN_USE),
         [&] {
             return thrown_by([&] {
                 // The link of this pair is an entry among the stream's sub-items, so an empty
                 // list afterwards means that it was taken back.
                 connections::connect<ISampleStream, IRunner>(object_ptr<ISampleStream>(pRefusingForRunner), "",
                                                              pRunner, "", true);
             });
         },
         [&] { return !sub_item_names(*pRefusingForRunner.Get()).empty(); }},
        {"stream to stream", code(ERR_DEVICE_IN_USE),
         [&] {
             return thrown_by([&] {
                 // Whether the route is still there is found by detaching it, which succeeds only
                 // for an existing route. The question removes what it finds, so it can be asked
                 // only once.
                 connections::connect<ISampleStream, ISampleStream>(object_ptr<ISampleStream>(pRefusingForRoute),
                                                                    "", pRouted, "", true);
             });
         },
         [&] { return pRefusingForRoute->DetachRouting(pRouted).IsOk(); }},
        {"output pin to stream", code(ERR_OUT_OF_RANGE),
         [&] {
             return thrown_by([&] {
                 connections::connect<IOutPin, ISampleStream>(pOutPin, "", pLoopStream, "", true);
             });
         },
         [&] { return pOutPin->IsConnected(); }},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPair);
        const tResult nResult = sCase.fnConnect();
        EXPECT_EQ(code(nResult), sCase.nCode);
        // The name shows that the caller gets the registration failure through connect, and not an
        // outcome of the undoing.
        EXPECT_STREQ(nResult.GetFunction(), "connect");
        EXPECT_FALSE(sCase.fnLinked());
    }
    EXPECT_TRUE(sub_item_names(*pOutPin.Get()).empty());
}

// The template itself, over a kind that is not a trigger-pipe source and
// must be asked for one.

class IQueriedKind : public vexo::dava::ant::IObject
{
public:
    // The interface does not derive from a trigger-pipe source, so the template cannot convert to
    // one and has to query the object at run time.
    VEXO_DAVA_IID(IQueriedKind, "queried_kind.test.streaming.vexo.iid");

protected:
    // The protected destructor keeps anyone from deleting an object through a pointer to this
    // interface.
    ~IQueriedKind() = default;
};

class cQueriedWithoutPipe : public vexo::streaming::ant::named_graph_object<IQueriedKind>
{
public:
    // Has a name but offers no trigger-pipe source, so a query for one comes back empty.
    explicit cQueriedWithoutPipe(const char* strName) { SetName(strName); }
};

class cQueriedWithPipe
    : public vexo::streaming::ant::trigger_pipe_source<vexo::streaming::ant::named_graph_object<IQueriedKind>>
{
public:
    // Differs from the class above only in the added trigger-pipe source, so a different outcome
    // between the two must come from that.
    explicit cQueriedWithPipe(const char* strName) { SetName(strName); }
};

// Leaves out the name interface, so that looking up a name finds an object but nobody to ask.
class cNameless : public vexo::dava::catwo::object<IQueriedKind>
{
};

/// Counts what the template asks of the pair and answers as told.
template <bool bAcceptNoRunnerConnection>
class cScriptedMediator : public connection_mediator_base<IQueriedKind, IRunner, bAcceptNoRunnerConnection>
{
public:
    // Goes up with each link made and down with each one removed, so 0 after a failed Connect
    // means that the link was undone. It is mutable because the overridden methods are const.
    mutable int m_nLinks = 0;
    mutable int m_nConnectCalls = 0;
    // The answer tells the template whether to go on with the trigger pipe. With false it leaves
    // the pipe alone even when the runner flag is set.
    bool m_bAnswer = true;
    std::function<void()> m_fnThrow;

protected:
    tBool ConnectImpl(const iobject_ptr<IQueriedKind>&, const tChar*, const iobject_ptr<IRunner>&,
                      const tChar*, tBool) const override
    {
        // Counted before a possible throw, so this shows that the pair was asked, while m_nLinks
        // shows that it was linked.
        ++m_nConnectCalls;
        if (m_fnThrow)
        {
            m_fnThrow();
        }
        ++m_nLinks;
        return m_bAnswer;
    }
    tBool DisconnectImpl(const iobject_ptr<IQueriedKind>&, const tChar*, const iobject_ptr<IRunner>&,
                         const tChar*, tBool) const override
    {
        // Throws before the count changes, as in ConnectImpl, so a failed call does not alter the
        // number of links.
        if (m_fnThrow)
        {
            m_fnThrow();
        }
        --m_nLinks;
        return m_bAnswer;
    }
};

class MediatorTemplateTest : public ::testing::Test
{
protected:
    // The mediator takes both ends as named graph objects, so the casts are made once here. The
    // names again match the text in g_strTriggerOnly.
    object_ptr<INamedGraphObject> m_pWithoutPipe =
        dava_object_ptr_cast<INamedGraphObject>(make_object_ptr<cQueriedWithoutPipe>("source"));
    object_ptr<INamedGraphObject> m_pWithPipe =
        dava_object_ptr_cast<INamedGraphObject>(make_object_ptr<cQueriedWithPipe>("source"));
    object_ptr<INamedGraphObject> m_pRunner =
        dava_object_ptr_cast<INamedGraphObject>(make_object_ptr<vexo::streaming::flash::cRunner>("destination"));
    cScriptedMediator<true> m_oMediator;
};

TEST_F(MediatorTemplateTest, WithoutTheRunnerFlagNoTriggerPipeSourceIsNeeded)
{
    // The source offers no trigger pipe, and this succeeds because the template looks for one only
    // when the flag is set.
    EXPECT_EQ(code(m_oMediator.Connect(m_pWithoutPipe, "a", m_pRunner, "b", false)), 0);
    EXPECT_EQ(m_oMediator.m_nLinks, 1);
    EXPECT_EQ(code(m_oMediator.Disconnect(m_pWithoutPipe, "a", m_pRunner, "b", false)), 0);
    EXPECT_EQ(m_oMediator.m_nLinks, 0);
}

TEST_F(MediatorTemplateTest, PairThatForbidsRegistrationRegistersNothingEvenWithoutTriggerPipeSource)
{
    m_oMediator.m_bAnswer = false;
    EXPECT_EQ(code(m_oMediator.Connect(m_pWithoutPipe, "a", m_pRunner, "b", true)), 0);
    // The link was made although no registration followed, so a false answer is not taken as a
    // failure.
    EXPECT_EQ(m_oMediator.m_nLinks, 1);
    EXPECT_EQ(code(m_oMediator.Connect(m_pWithPipe, "a", m_pRunner, "b", true)), 0);
    // This source does offer a trigger pipe, so the empty list comes from the pair's answer and
    // not from a lack of somewhere to register.
    EXPECT_TRUE(sub_item_names(*dava_cast<ITriggerPipeSource*>(m_pWithPipe.Get())).empty());
    EXPECT_EQ(code(m_oMediator.Disconnect(m_pWithoutPipe, "a", m_pRunner, "b", true)), 0);
}

TEST_F(MediatorTemplateTest, SourceWithoutTriggerPipeSourceIsRefusedAndTheLinkUndone)
{
    const tResult nConnect = m_oMediator.Connect(m_pWithoutPipe, "a", m_pRunner, "b", true);
    EXPECT_EQ(code(nConnect), code(ERR_NOT_SUPPORTED));
    EXPECT_STREQ(nConnect.GetDescription(), g_strNoTriggerSource);
    EXPECT_STREQ(nConnect.GetFunction(), "Connect");
    EXPECT_STREQ(nConnect.GetFile(), g_strUnit);
    // One call and no link left means that the pair was linked first, the missing trigger pipe was
    // noticed next, and the link was then undone through DisconnectImpl.
    EXPECT_EQ(m_oMediator.m_nConnectCalls, 1);
    EXPECT_EQ(m_oMediator.m_nLinks, 0);

    // Connected without the flag, so that there is one link for the Disconnect below to remove.
    ASSERT_EQ(code(m_oMediator.Connect(m_pWithoutPipe, "a", m_pRunner, "b", false)), 0);
    const tResult nDisconnect = m_oMediator.Disconnect(m_pWithoutPipe, "a", m_pRunner, "b", true);
    EXPECT_EQ(code(nDisconnect), code(ERR_NOT_SUPPORTED));
    EXPECT_STREQ(nDisconnect.GetDescription(), g_strNoTriggerSource);
    EXPECT_STREQ(nDisconnect.GetFunction(), "Disconnect");
    EXPECT_EQ(m_oMediator.m_nLinks, 0); // the pair's own link is removed first
}

TEST_F(MediatorTemplateTest, QueriedTriggerPipeSourceTakesTheDestination)
{
    EXPECT_EQ(code(m_oMediator.Connect(m_pWithPipe, "a", m_pRunner, "b", true)), 0);
    const ITriggerPipeSource& oSource = *dava_cast<ITriggerPipeSource*>(m_pWithPipe.Get());
    EXPECT_EQ(sub_item_names(oSource), std::vector<std::string>{"destination"});
    EXPECT_EQ(code(m_oMediator.Disconnect(m_pWithPipe, "a", m_pRunner, "b", true)), 0);
    EXPECT_TRUE(sub_item_names(oSource).empty());
}

TEST_F(MediatorTemplateTest, TriggerOnlyPairRefusesBeforeThePairIsAsked)
{
    // The template argument false marks a pair that has no meaning without the runner flag.
    cScriptedMediator<false> oTriggerOnly;
    const tResult nResult = oTriggerOnly.Connect(m_pWithPipe, "a", m_pRunner, "b", false);
    EXPECT_EQ(code(nResult), code(ERR_NOT_SUPPORTED));
    EXPECT_STREQ(nResult.GetDescription(), g_strTriggerOnly);
    EXPECT_STREQ(nResult.GetFunction(), "Connect");
    // The refusal comes before ConnectImpl is reached, so there is no link to undo.
    EXPECT_EQ(oTriggerOnly.m_nConnectCalls, 0);

    // Disconnect has no such check.
    EXPECT_EQ(code(oTriggerOnly.Disconnect(m_pWithPipe, "a", m_pRunner, "b", false)), 0);
}

TEST_F(MediatorTemplateTest, RefusalNamesEmptyOrNamelessEndsAsEmptyText)
{
    cScriptedMediator<false> oTriggerOnly;
    const object_ptr<INamedGraphObject> pEmpty;
    // Both names go into the text as nothing, which leaves two spaces on either side of "and". An
    // empty end must not be dereferenced while the message is built.
    EXPECT_STREQ(oTriggerOnly.Connect(pEmpty, "a", pEmpty, "b", false).GetDescription(),
                 "Connections between  and  always adds the destination to the trigger pipe.");
}

TEST_F(MediatorTemplateTest, ExceptionsOfThePairBecomeResults)
{
    struct tCase
    {
        const char* strKind;
        std::function<void()> fnThrow;
        tInt32 nCode;
        // Only the start is compared, because further text may follow it. For a thrown result this
        // start is its own description with file, line and function appended, as in "bad connector
        // [File: pair.cpp] [Line: 7] [Func: ConnectImpl]".
        std::string strDescriptionStart;
    };
    const tCase aCases[] = {
        {"result", [] { throw tResult(ERR_INVALID_ARG, "bad connector", 7, "pair.cpp", "ConnectImpl"); },
         code(ERR_INVALID_ARG), "bad connector [File: pair.cpp] [Line: 7] [Func: ConnectImpl]\n"},
        {"standard exception", [] { throw std::runtime_error("broken pair"); }, code(ERR_FAILED),
         "exception: broken pair"},
        {"anything else", [] { throw 42; }, code(ERR_FAILED), "unknown exception"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strKind);
        m_oMediator.m_fnThrow = sCase.fnThrow;
        // Disconnect needs no earlier Connect here, because the scripted mediator throws before it
        // looks at any link.
        for (const bool bConnect : {true, false})
        {
            const tResult nResult = bConnect ? m_oMediator.Connect(m_pWithPipe, "a", m_pRunner, "b", true)
                                             : m_oMediator.Disconnect(m_pWithPipe, "a", m_pRunner, "b", true);
            EXPECT_EQ(code(nResult), sCase.nCode);
            // If the real description is shorter than expected, substr returns what there is, so
            // the comparison fails without an exception.
            EXPECT_EQ(std::string(nResult.GetDescription()).substr(0, sCase.strDescriptionStart.size()),
                      sCase.strDescriptionStart);
            // The outer level names the mediator method that caught the exception, even when the
            // thrown result named another function.
            EXPECT_STREQ(nResult.GetFunction(), bConnect ? "Connect" : "Disconnect");
            EXPECT_STREQ(nResult.GetFile(), g_strUnit);
        }
    }
    EXPECT_TRUE(sub_item_names(*dava_cast<ITriggerPipeSource*>(m_pWithPipe.Get())).empty());
}

// Recognising the pair, its label and category.

TEST(MediatorKindsTest, SupportsAsksTheDestinationOnlyForASourceOfTheKind)
{
    /// Counts the interface queries made of it.
    class cCountingRunner : public vexo::streaming::flash::cRunner
    {
    public:
        using cRunner::cRunner;
        // A query can come through a const or a non-const pointer, so both overloads count into
        // the same member. Overriding one alone would miss queries.
        tResult GetInterface(const tChar* strIID, tVoid*& pInterface) override
        {
            ++m_nQueries;
            return cRunner::GetInterface(strIID, pInterface);
        }
        tResult GetInterface(const tChar* strIID, const tVoid*& pInterface) const override
        {
            ++m_nQueries;
            return cRunner::GetInterface(strIID, pInterface);
        }
        mutable int m_nQueries = 0;
    };

    const connection_mediator_implementation<ISampleStream, IRunner> oMediator;
    // The calls go through the interface, as a caller would make them that does not know the
    // pair's types.
    const IConnectionMediator& oInterface = oMediator;
    object_ptr<cCountingRunner> pCounting = make_object_ptr<cCountingRunner>("runner");
    const object_ptr<INamedGraphObject> pRunner = dava_object_ptr_cast<INamedGraphObject>(pCounting);
    const object_ptr<INamedGraphObject> pStream = dava_object_ptr_cast<INamedGraphObject>(make_stream("stream"));
    const object_ptr<INamedGraphObject> pPin =
        dava_object_ptr_cast<INamedGraphObject>(make_object_ptr<vexo::streaming::flash::cInPin>("pin"));

    EXPECT_TRUE(oInterface.Supports(pStream));
    EXPECT_FALSE(oInterface.Supports(pPin));
    EXPECT_FALSE(oInterface.Supports(object_ptr<INamedGraphObject>()));

    // Reset because making and casting the runner may already have caused queries.
    pCounting->m_nQueries = 0;
    EXPECT_FALSE(oInterface.Supports(pPin, pRunner));
    // The pin is no stream, so the answer is settled by the source and the destination is not
    // queried at all.
    EXPECT_EQ(pCounting->m_nQueries, 0);
    EXPECT_TRUE(oInterface.Supports(pStream, pRunner));
    // Only that the runner was asked is fixed, not how often. The zero above would prove nothing
    // if the counter could not move.
    EXPECT_GT(pCounting->m_nQueries, 0);
    EXPECT_FALSE(oInterface.Supports(pStream, pPin));
}

TEST(MediatorKindsTest, LabelsOfTheDestinationKindsAndImmediateCategory)
{
    // The label follows the destination type alone: a stream, an active runner, an input pin and a
    // runner as source all give "Runner Pins" for a runner.
    const connection_mediator_implementation<ISampleStream, IInPin> oStreamToInPin;
    const connection_mediator_implementation<ISampleStream, IRunner> oStreamToRunner;
    const connection_mediator_implementation<IOutPin, ISampleStream> oOutPinToStream;
    const connection_mediator_implementation<ISampleStream, ISampleStream> oStreamToStream;
    const connection_mediator_implementation<IActiveRunner, IRunner> oActiveRunnerToRunner;
    const connection_mediator_implementation<IInPin, IRunner> oInPinToRunner;
    const connection_mediator_implementation<IRunner, IOutPin> oRunnerToOutPin;
    const connection_mediator_implementation<IRunner, IRunner> oRunnerToRunner;
    // The table holds references, so the mediators are separate locals declared before it.
    const struct
    {
        const char* strPair;
        const IConnectionMediator& oMediator;
        const char* strLabel;
    } aCases[] = {
        {"stream to input pin", oStreamToInPin, "Input Pins"},
        {"stream to runner", oStreamToRunner, "Runner Pins"},
        {"output pin to stream", oOutPinToStream, "Sample Streams"},
        {"stream to stream", oStreamToStream, "Sample Streams"},
        {"active runner to runner", oActiveRunnerToRunner, "Runner Pins"},
        {"input pin to runner", oInPinToRunner, "Runner Pins"},
        {"runner to output pin", oRunnerToOutPin, "Output Pins"},
        {"runner to runner", oRunnerToRunner, "Runner Pins"},
    };
    const object_ptr<INamedGraphObject> pStream = dava_object_ptr_cast<INamedGraphObject>(make_stream("stream"));
    const object_ptr<INamedGraphObject> pRunner =
        dava_object_ptr_cast<INamedGraphObject>(make_object_ptr<vexo::streaming::flash::cRunner>("runner"));
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPair);
        EXPECT_STREQ(sCase.oMediator.GetSupportedDestinationObjects(), sCase.strLabel);
        // The same stream and runner go to each mediator, even where they do not fit its pair. The
        // category is 0 regardless of the ends, and the next check repeats this with empty ends
        // and null names.
        EXPECT_EQ(sCase.oMediator.GetCategory(pStream, "a", pRunner, "b"), 0u);
        EXPECT_EQ(sCase.oMediator.GetCategory(object_ptr<INamedGraphObject>(), nullptr,
                                              object_ptr<INamedGraphObject>(), nullptr),
                  0u);
    }
}

TEST(MediatorKindsTest, EndsOfAnotherKindAreRefusedWithoutCrash)
{
    const connection_mediator_implementation<ISampleStream, IInPin> oStreamToInPin;
    const connection_mediator_implementation<ISampleStream, ISampleStream> oStreamToStream;
    const connection_mediator_implementation<IRunner, IRunner> oRunnerToRunner;
    const object_ptr<INamedGraphObject> pRunner =
        dava_object_ptr_cast<INamedGraphObject>(make_object_ptr<vexo::streaming::flash::cRunner>("runner"));
    const object_ptr<INamedGraphObject> pStream = dava_object_ptr_cast<INamedGraphObject>(make_stream("stream"));
    const object_ptr<INamedGraphObject> pEmpty;

    // The runner is no input pin, so the end is missing after conversion to the pair's type. This
    // has to come back as ERR_POINTER instead of being dereferenced.
    EXPECT_EQ(code(oStreamToInPin.Connect(pStream, "", pRunner, "", false)), code(ERR_POINTER));
    EXPECT_EQ(code(oStreamToInPin.Disconnect(pStream, "", pRunner, "", false)), code(ERR_POINTER));
    EXPECT_EQ(code(oStreamToStream.Connect(pRunner, "", pStream, "", true)), code(ERR_POINTER));
    EXPECT_EQ(code(oStreamToStream.Disconnect(pRunner, "", pStream, "", true)), code(ERR_POINTER));
    // This pair has only the trigger chain, so an empty source shows up as a missing trigger-pipe
    // source, with ERR_NOT_SUPPORTED instead of ERR_POINTER.
    const tResult nNoSource = oRunnerToRunner.Connect(pEmpty, "", pRunner, "", true);
    EXPECT_EQ(code(nNoSource), code(ERR_NOT_SUPPORTED));
    EXPECT_STREQ(nNoSource.GetDescription(), g_strNoTriggerSource);
    // For an empty destination just the failure is fixed, not its code.
    EXPECT_TRUE(oRunnerToRunner.Connect(pRunner, "", pEmpty, "", true).IsFailed());
}

// Finding the trigger-pipe source of a source kind.

template <typename Interface>
void expect_own_trigger_pipe_source(const object_ptr<Interface>& pObject)
{
    // A failed ASSERT returns from this helper only. The calling test goes on with its next
    // object.
    ASSERT_TRUE(pObject);
    // The object's own answer: registrations made through either are one.
    ITriggerPipeSource* pAnswered = nullptr;
    // An object with several interfaces can contain IObject more than once, so the cast goes by
    // way of INamedGraphObject to name one of them.
    vexo::dava::ant::IObject* pRoot = dava_cast<vexo::dava::ant::IObject*>(
        dava_cast<INamedGraphObject*>(pObject.Get()));
    tVoid* pInterface = nullptr;
    ASSERT_EQ(code(pRoot->GetInterface(vexo::dava::ant::get_iid<ITriggerPipeSource>(), pInterface)), 0);
    // The cast from a void pointer is valid only because GetInterface was asked for exactly this
    // interface. The identifier and the target type have to be changed together.
    pAnswered = static_cast<ITriggerPipeSource*>(pInterface);

    EXPECT_EQ(get_trigger_pipe_source_interface<Interface>(pObject), pAnswered);
    // An empty pointer gives nullptr, so callers can pass on an unset source without checking it
    // first.
    EXPECT_EQ(get_trigger_pipe_source_interface<Interface>(object_ptr<Interface>()), nullptr);
}

TEST(TriggerPipeSourceInterfaceTest, SourceKindsAreTheirOwnTriggerPipeSource)
{
    {
        // The checks sit in a shared helper, so a failure would point at the same lines for every
        // kind. The trace adds the kind and ends with its block.
        SCOPED_TRACE("ISampleStream");
        expect_own_trigger_pipe_source<ISampleStream>(make_stream("stream"));
    }
    {
        SCOPED_TRACE("ISampleStreamInPort");
        expect_own_trigger_pipe_source<ISampleStreamInPort>(
            make_object_ptr<vexo::streaming::flash::cSampleStreamInPort>("port", "id"));
    }
    {
        SCOPED_TRACE("IInPin");
        expect_own_trigger_pipe_source<IInPin>(make_object_ptr<vexo::streaming::flash::cInPin>("in"));
        // The lookup is instantiated for the interface, so it has to work for both pin
        // implementations.
        expect_own_trigger_pipe_source<IInPin>(make_object_ptr<vexo::streaming::ant::cInPin>("in"));
    }
    {
        SCOPED_TRACE("IOutPin");
        expect_own_trigger_pipe_source<IOutPin>(make_object_ptr<vexo::streaming::flash::cOutPin>("out"));
        expect_own_trigger_pipe_source<IOutPin>(make_object_ptr<vexo::streaming::ant::cOutPin>("out"));
    }
    {
        SCOPED_TRACE("IRunner");
        expect_own_trigger_pipe_source<IRunner>(make_object_ptr<vexo::streaming::flash::cRunner>("runner"));
        expect_own_trigger_pipe_source<IRunner>(make_object_ptr<vexo::streaming::ant::cRunner>("runner"));
    }
    {
        SCOPED_TRACE("IActiveRunner");
        expect_own_trigger_pipe_source<IActiveRunner>(make_object_ptr<cTestActiveRunner>("active"));
    }
}

TEST(TriggerPipeSourceInterfaceTest, OtherKindsAreAskedForIt)
{
    const object_ptr<IQueriedKind> pWith = make_object_ptr<cQueriedWithPipe>("with");
    const object_ptr<IQueriedKind> pWithout = make_object_ptr<cQueriedWithoutPipe>("without");

    EXPECT_EQ(get_trigger_pipe_source_interface<IQueriedKind>(pWith), dava_cast<ITriggerPipeSource*>(pWith.Get()));
    EXPECT_NE(get_trigger_pipe_source_interface<IQueriedKind>(pWith), nullptr);
    // A missing trigger-pipe source is reported as nullptr and not as an error. The template turns
    // this into ERR_NOT_SUPPORTED where it needs one.
    EXPECT_EQ(get_trigger_pipe_source_interface<IQueriedKind>(pWithout), nullptr);
    EXPECT_EQ(get_trigger_pipe_source_interface<IQueriedKind>(object_ptr<IQueriedKind>()), nullptr);
}

TEST(GraphObjectNameTest, ShortNameOrEmpty)
{
    object_ptr<ISampleStream> pStream = make_stream("inner");
    object_ptr<ISampleStream> pParent = make_stream("outer");
    // The stream gets a parent so that a name including it would differ. The lookup has to return
    // "inner" without any trace of "outer".
    pStream->SetParent(dava_cast<vexo::dava::ant::IObject*>(static_cast<INamedGraphObject*>(pParent.Get())));

    EXPECT_EQ(connections::get_name(dava_object_ptr_cast<INamedGraphObject>(pStream)), "inner");
    EXPECT_EQ(connections::get_name(object_ptr<INamedGraphObject>()), "");
    EXPECT_EQ(connections::get_name(object_ptr<IQueriedKind>()), "");
    // Here an object exists but has no name interface, whereas the line above passes no object at
    // all. Both have to give an empty text.
    EXPECT_EQ(connections::get_name(object_ptr<IQueriedKind>(make_object_ptr<cNameless>())), "");
}

} // namespace
