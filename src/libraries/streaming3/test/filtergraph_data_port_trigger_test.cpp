// The trigger side of the data ports: which activation types each
// generation accepts, the times its sub-items see, their order, the log
// line of the older ports, and the refusal of registrations that would
// close a trigger loop.
#include <vexostreaming3/filtergraphport.h>

#include <vexostreaming3/samplestream.h>

#include "support/connection_checks.h"
#include "support/counting_trigger_item.h"
#include "support/data_port_classes.h"
#include "support/fake_sample_stream.h"
#include "support/log_capture.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/run_checks.h"

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

// Compared as a whole string, trailing blank included. The loop test makes its ports under the
// name "port", the word this text ends on.
const std::string g_strDataPortLoop = "Endless Recursion found, try to add myself as child : port ";

} // namespace

// The port is made inside the call expression. The temporary lives until that statement ends, so
// the reference handed to the helper stays valid while it runs. The bFlash flag tells the helper
// which generation's answers to expect.
TEST(DataPortTrigger, ActivationTypesAndTheTimesSubItemsSee)
{
    for (const tPortClass& sClass : data_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        expect_trigger_times_and_types(*sClass.fnMake("port").pItem.Get(), sClass.bFlash);
    }
}

TEST(DataPortTrigger, SubItemsRunByPriorityAndTheirFailuresAreIgnored)
{
    // Held for the whole test, because the older classes write a log line for registrations like
    // the ones below.
    const cLogCapture oQuiet;
    for (const tPortClass& sClass : data_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        // Declared before the port and the items, which are given its address. Locals are
        // destroyed in reverse order, so the journal outlives them.
        cRunJournal oJournal;
        const tDataPort sPort = sClass.fnMake("port");
        // A port with no sub-items runs successfully. This run comes before the first
        // registration, so it adds no name to the journal checked below.
        EXPECT_EQ(code(sPort.pItem->Run(1, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);

        const auto pFirst = as_item(make_recording_item("first50", &oJournal));
        // Kept as the recording type and converted only at registration, because SetResult is
        // called on it later.
        const auto pHigh = make_recording_item("100", &oJournal);
        const auto pSecond = as_item(make_recording_item("second50", &oJournal));
        ITriggerPipeItem& oPort = *sPort.pItem.Get();
        // Registered in the order first50, 100, second50 and listed as 100, first50, second50: the
        // higher priority goes to the front, and equal priorities keep their order of
        // registration.
        ASSERT_EQ(code(oPort.RegisterSubItem(pFirst, ITriggerPipeSource::Normal)), 0);
        ASSERT_EQ(code(oPort.RegisterSubItem(as_item(pHigh), ITriggerPipeSource::Highest)), 0);
        ASSERT_EQ(code(oPort.RegisterSubItem(pSecond, ITriggerPipeSource::Normal)), 0);
        // Registered again: one entry, at its first place.
        ASSERT_EQ(code(oPort.RegisterSubItem(pFirst, ITriggerPipeSource::Highest)), 0);
        EXPECT_EQ(sub_item_names(oPort), (std::vector<std::string>{"100", "first50", "second50"}));

        // A failing item stops neither the others nor the port.
        pHigh->SetResult(tResult(ERR_FAILED));
        // The failing item is the first to run, so the two names after it in the journal show that
        // the run went on. The port's own result stays 0.
        EXPECT_EQ(code(oPort.Run(1, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
        EXPECT_EQ(oJournal.Names(), (std::vector<std::string>{"100", "first50", "second50"}));

        // A change of priority takes the item out and puts it in again behind those of the same
        // level, so first50 moves from second to third place.
        ASSERT_EQ(code(oPort.ChangePriority(pFirst, ITriggerPipeSource::Normal)), 0);
        EXPECT_EQ(sub_item_names(oPort), (std::vector<std::string>{"100", "second50", "first50"}));
        ASSERT_EQ(code(oPort.UnregisterSubItem(pSecond)), 0);
        // Unregistering an item that is no longer listed succeeds and leaves the list alone.
        EXPECT_EQ(code(oPort.UnregisterSubItem(pSecond)), 0);
        EXPECT_EQ(sub_item_names(oPort), (std::vector<std::string>{"100", "first50"}));
        // An item not listed is added by a change of priority.
        ASSERT_EQ(code(oPort.ChangePriority(pSecond, ITriggerPipeSource::Lowest)), 0);
        EXPECT_EQ(sub_item_names(oPort), (std::vector<std::string>{"100", "first50", "second50"}));
    }
}

TEST(DataPortTrigger, OnlyTheOlderPortsLogEachRegistration)
{
    // Made outside the loop and before the ports, since each port gets it as parent through a raw
    // pointer.
    const auto pGraph = make_object_ptr<cFakeSampleStream>("graph");
    for (const tPortClass& sClass : data_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        cRunJournal oJournal;
        const tDataPort sPort = sClass.fnMake("port");
        // The parent must be set before the registrations: it supplies the "graph." in front of
        // the port's name in the expected lines.
        ASSERT_EQ(code(sPort.pNamed->SetParent(static_cast<const INamedGraphObject*>(pGraph.Get()))), 0);
        // Capturing starts only now, so the log holds just what the two registrations write.
        cLogCapture oLog;
        ASSERT_EQ(code(sPort.pItem->RegisterSubItem(as_item(make_recording_item("item", &oJournal)),
                                                    ITriggerPipeSource::Normal)),
                  0);
        // The second item is of another class, and the port's log line gives "unkonwn" in place of
        // a name for it. The expected text is matched letter for letter.
        ASSERT_EQ(code(sPort.pItem->RegisterSubItem(
                      object_ptr<ITriggerPipeItem>(make_object_ptr<cCountingTriggerItem>()),
                      ITriggerPipeSource::Normal)),
                  0);
        const std::vector<std::string> vecLines = oLog.Messages(vexo_util::log::Dump);
        const std::vector<std::string> vecOlder = {"Runner connecting:  graph.port -> item",
                                                   "Runner connecting:  graph.port -> unkonwn"};
        // Comparing the whole vectors checks number and order too: two Dump lines from an older
        // port, none from a newer one.
        EXPECT_EQ(vecLines, sClass.bFlash ? std::vector<std::string>() : vecOlder);
    }
}

TEST(DataPortTrigger, ARegistrationThatWouldLeadBackToThePortIsRefused)
{
    const cLogCapture oQuiet;
    for (const tPortClass& sClass : data_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        const tDataPort sPort = sClass.fnMake("port");
        ITriggerPipeItem& oPort = *sPort.pItem.Get();
        // Real streams are used here, because the check has to follow their own sub-items to find
        // the way back to the port.
        const object_ptr<ITriggerPipeItem> pFirst(make_object_ptr<vexo::streaming::flash::cSampleStream>("s1"));
        const object_ptr<ITriggerPipeItem> pSecond(make_object_ptr<vexo::streaming::flash::cSampleStream>("s2"));
        // Two ways to one stream are no loop.
        ASSERT_EQ(code(pFirst->RegisterSubItem(pSecond, ITriggerPipeSource::Normal)), 0);
        ASSERT_EQ(code(oPort.RegisterSubItem(pSecond, ITriggerPipeSource::Normal)), 0);
        ASSERT_EQ(code(oPort.RegisterSubItem(pFirst, ITriggerPipeSource::Normal)), 0);
        // The port lets go of both streams first. Otherwise port -> s2 would still stand when the
        // port is put below s2, and that registration would itself close a loop. Only s1 -> s2
        // remains.
        ASSERT_EQ(code(oPort.UnregisterSubItem(pFirst)), 0);
        ASSERT_EQ(code(oPort.UnregisterSubItem(pSecond)), 0);

        // The port below itself, directly or behind two streams.
        ASSERT_EQ(code(pSecond->RegisterSubItem(sPort.pItem, ITriggerPipeSource::Normal)), 0);
        cLogCapture oLog;
        // The chain is now s1 -> s2 -> port. The first pass tries port -> port, the second port ->
        // s1, which leads back only after two steps.
        for (const object_ptr<ITriggerPipeItem>& pItem : {sPort.pItem, pFirst})
        {
            const tResult nRefused = oPort.RegisterSubItem(pItem, ITriggerPipeSource::Normal);
            EXPECT_EQ(code(nRefused), code(ERR_OUT_OF_RANGE));
            EXPECT_EQ(first_message(nRefused), g_strDataPortLoop);
        }
        // A refused item must not stay in the list, or a later run would go round in circles.
        EXPECT_TRUE(sub_item_names(oPort).empty());
        // The older port has logged its attempts first, the newer one nothing.
        EXPECT_EQ(oLog.Entries().size(), sClass.bFlash ? 0u : 2u);
        // So that running stays finite.
        EXPECT_EQ(code(pFirst->Run(1, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
        // The chain is taken apart link by link, so that no stream still lists the port or the
        // other stream when the next class is tried.
        ASSERT_EQ(code(pSecond->UnregisterSubItem(sPort.pItem)), 0);
        ASSERT_EQ(code(pFirst->UnregisterSubItem(pSecond)), 0);
    }
}
