// The whole road: a stream written into an input pin of the IPC sample
// sink, its transmit thread, both pipes of the test kit, the IPC sample
// source on the receive loop's kernel thread and the output pin of the
// same name, for every sample serialization that a sink can write; and a
// client that joins after the type was sent, whose welcome carries it.
#include "sample_sink_test_support.h"
#include "source_test_support.h"

#include "support/message_pipe.h"
#include "support/receive_loop.h"

#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>

#include <vexobase/configuration.h>
#include <vexobase/property.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;

// Describes tCounter as one big-endian tUInt32 at byte 0, four bytes in all, so the four-character
// samples "abcd" and "efgh" each fill exactly one struct.
const char* const s_strCounterDescription =
    "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00"
    "</language_version><author>a</author><date_creation>20200101</date_creation>"
    "<date_change>20200102</date_change><description>d</description></header><units/>"
    "<datatypes/><enums/><structs><struct name=\"tCounter\" version=\"1\" alignment=\"4\">"
    "<element name=\"n\" type=\"tUInt32\" bytepos=\"0\" arraysize=\"1\" byteorder=\"BE\" "
    "alignment=\"4\"/></struct></structs><streams/></vexo:ddl>";

// Each value is stored as a string property, numbers such as "1" included. An empty list gives a
// type with nothing but its meta type name, as "vexo/early" in the second test.
tTypePtr type_of(const char* strMetaType, const std::vector<std::pair<const char*, const char*>>& vecProperties)
{
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
    for (const auto& oProperty : vecProperties)
    {
        pType->GetConfig().SetProperty(
            base::ant::property<vexo_util::cString>(oProperty.first, vexo_util::cString(oProperty.second)));
    }
    return tTypePtr(pType);
}

// Holds a function that makes a pipe rather than a pipe, so that each pass of a test gets a fresh
// one with nothing left in it from the pass before.
struct tRoadKind
{
    const char* strName;
    std::function<vexo_ipc_test::tPipe()> fnMake;
};

const std::vector<tRoadKind> s_vecRoads = {{"in-process", vexo_ipc_test::make_in_process_pipe},
                                           {"socket pair", vexo_ipc_test::make_socket_pair_pipe}};

/// A source with the pin "video" joined to a probe, streaming.
struct tReceiver
{
    dava::ant::object_ptr<cIPCSampleSource> pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    std::unique_ptr<cPinProbe> pProbe;

    tReceiver()
    {
        pSource->SetName("ipc_source");
        // The pin has to be requested before the source runs, since a running source refuses new
        // pins with ERR_INVALID_STATE, and before the probe below, which looks it up by name.
        EXPECT_EQ(request_pin(*pSource, "video"), ERR_NOERROR);
        pProbe.reset(new cPinProbe(*pSource, "video"));
        EXPECT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);
    }
    // Stops the source before the probe goes, so the probe is not removed from a streaming source.
    // pSource itself is released after this body. In both tests the receive loop has already ended
    // by then, because it lives in an inner block.
    ~tReceiver()
    {
        pSource->SetState(tService::State_Initialized);
        pProbe.reset();
    }
};

TEST(IPCSinkToSourceTest, AStreamArrivesAtTheOutputPinInEverySerialization)
{
    // md_definitions carries the whole description and md_struct names the struct in it. The two
    // media description serializations below are paired with this type, the copying ones with a
    // type that has no description.
    const tTypePtr pCounter =
        type_of("vexo/counter", {{"md_definitions", s_strCounterDescription}, {"md_struct", "tCounter"}});
    const std::vector<std::pair<const char*, tTypePtr>> vecSerializations = {
        {"sample_copy_serialization.serialization.vexo.cid", type_of("vexo/default", {{"format", "rgb"}})},
        {"sample_copy_serialization_ns.serialization.vexo.cid", type_of("vexo/default", {{"format", "rgb"}})},
        {"media_description_sample_serialization.serialization.vexo.cid", pCounter},
        {"media_description_sample_serialization_ns.serialization.vexo.cid", pCounter},
        {"vexo.core.media_sample.vexo2_support.serialization.vexo.cid",
         type_of("vexo2/legacy", {{"major", "1"}, {"sub", "0"}, {"flags", "0"}})},
    };
    for (const tRoadKind& sRoad : s_vecRoads)
    {
        for (const auto& oSerialization : vecSerializations)
        {
            SCOPED_TRACE(std::string(sRoad.strName) + ", " + oSerialization.first);
            // A new sink for each pass, so its message counts and the type it has seen start
            // afresh.
            cSinkRig oRig;
            cFeed& oFeed = oRig.Feed("video");
            // The serialization is a property of the input pin, not of the sink. It is set before
            // the sink runs and before a client joins; without it each pass would use the pin's
            // default and the table would test one serialization over and over.
            base::ant::IConfiguration* pConfiguration =
                dava::ant::dava_cast<base::ant::IConfiguration*>(oFeed.Pin().Get());
            ASSERT_NE(pConfiguration, nullptr);
            ASSERT_EQ(base::ant::set_property<vexo_util::cString>(*pConfiguration, "sample_serialization_cid",
                                                                  oSerialization.first),
                      ERR_NOERROR);
            ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);

            // Lives outside the block of the loop, whose callback holds it by reference. The
            // loop's thread is therefore finished before the probe is examined and before the
            // receiver is torn down.
            tReceiver oReceiver;
            {
                vexo_ipc_test::tPipe oPipe = sRoad.fnMake();
                ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
                vexo_ipc_test::cReceiveLoop oLoop("ipc_source", oPipe.pInput,
                                                  [&oReceiver](const vexo::dava::ant::IInputStream& oInput) {
                                                      return oReceiver.pSource->ReadMessage(oInput);
                                                  });
                ASSERT_TRUE(oLoop.Joinable());
                // The client joins before a type is fed, so the welcome has none to carry and the
                // type follows as a message of its own. That is why five messages are awaited here
                // and only three after the late join in the second test.
                ASSERT_EQ(oRig.Sink().m_oTransport.AddClient(oPipe.pClient), ERR_NOERROR);

                oFeed.Type(oSerialization.second);
                // Both times are whole microseconds, 1 and 2000. Serializations that keep only
                // microseconds thus return them unchanged, and one list of expected lines fits all
                // five.
                oFeed.Sample(1000, "abcd");
                oFeed.Sample(2000000, "efgh");
                oFeed.Trigger();
                // Welcome, type, two samples, trigger.
                ASSERT_TRUE(oLoop.WaitForMessages(5));
                // With a wait of zero this only asks whether a failure has been counted by now; it
                // costs no time when all went well.
                EXPECT_FALSE(oLoop.WaitForFailures(1, std::chrono::milliseconds(0)));
            }
            const std::string strMetaType = meta_type_name(*oSerialization.second);
            EXPECT_EQ(oReceiver.pProbe->Lines(),
                      (std::vector<std::string>{"type " + strMetaType, "sample 1000 abcd", "sample 2000000 efgh"}));
            // The trigger leaves no entry among the lines above, so it is checked by its count.
            EXPECT_EQ(oReceiver.pProbe->TriggerTimes().size(), 1u);
            const auto vecTypes = oReceiver.pProbe->Types();
            // Exactly one type may arrive: a repeated one would fail here, and the index below
            // relies on the size.
            ASSERT_EQ(vecTypes.size(), 1u);
            EXPECT_EQ(stream_type_properties(*vecTypes[0]), stream_type_properties(*oSerialization.second));
        }
    }
}

TEST(IPCSinkToSourceTest, AClientThatJoinsLaterGetsTheTypeInItsWelcome)
{
    for (const tRoadKind& sRoad : s_vecRoads)
    {
        SCOPED_TRACE(sRoad.strName);
        cSinkRig oRig;
        cFeed& oFeed = oRig.Feed("video");
        ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
        // Sent while only a first client listens, which has them all when
        // it has four messages: welcome, type, sample, trigger.
        const auto pFirst = oRig.Client();
        // This is the type the later client must find in its welcome, so it has to pass through
        // the sink before that client is added.
        oFeed.Type(type_of("vexo/early", {}));
        oFeed.Sample(5000, "early");
        oFeed.Trigger();
        // Samples are sent by the sink's transmit thread, so returning from the feed proves
        // nothing. Without this wait the second client could be added while the early messages are
        // still queued, and could then receive the type or the early sample as ordinary messages.
        ASSERT_TRUE(pFirst->WaitForMessages(4));

        tReceiver oReceiver;
        {
            vexo_ipc_test::tPipe oPipe = sRoad.fnMake();
            ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
            vexo_ipc_test::cReceiveLoop oLoop("ipc_source", oPipe.pInput,
                                              [&oReceiver](const vexo::dava::ant::IInputStream& oInput) {
                                                  return oReceiver.pSource->ReadMessage(oInput);
                                              });
            ASSERT_TRUE(oLoop.Joinable());
            // The sink already knows the type now, so this client's welcome includes it and no
            // separate type message follows.
            ASSERT_EQ(oRig.Sink().m_oTransport.AddClient(oPipe.pClient), ERR_NOERROR);
            oFeed.Sample(6000, "late");
            oFeed.Trigger();
            // Welcome, sample, trigger.
            ASSERT_TRUE(oLoop.WaitForMessages(3));
            EXPECT_FALSE(oLoop.WaitForFailures(1, std::chrono::milliseconds(0)));
        }
        // The sample at 5000 must be missing: a late client gets the type it needs but no samples
        // from before it joined.
        EXPECT_EQ(oReceiver.pProbe->Lines(), (std::vector<std::string>{"type vexo/early", "sample 6000 late"}));
    }
}

} // namespace
