// The log source on its own: the stream type of its pin with its
// description text, the bytes of its samples and their times, when it
// produces samples at all, and the failures of its start.
#include <vexologmessages/log_source.h>

#include "support/forwarding_logging.h"
#include "support/log_source_setup.h"
#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/vexo_string.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vexo_log_messages_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::message_levels;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;
typedef std::vector<std::uint8_t> tBytes;

// Compared byte for byte with the "md_definitions" text, so its indentation, its leading newline
// and its trailing one all count. Timestamp, level and the two sizes fill a packed header of 8 + 1
// + 4 + 4 = 17 bytes, which is where the message begins.
const std::string s_strDescription = R"(
<structs>
    <struct name="tLogMessage" version="1" alignment="1">
        <element name="nTimestamp" type="tInt64" arraysize="1">
           <deserialized alignment="1"/>
           <serialized byteorder="LE" bytepos="0"/>
        </element>
        <element name="nLogLevel" type="tUInt8" arraysize="1">
           <deserialized alignment="1"/>
           <serialized byteorder="LE" bytepos="8"/>
        </element>
        <element name="nMessageSize" type="tUInt32" arraysize="1">
           <deserialized alignment="1"/>
           <serialized byteorder="LE" bytepos="9"/>
        </element>
        <element name="nSourceSize" type="tUInt32" arraysize="1">
           <deserialized alignment="1"/>
           <serialized byteorder="LE" bytepos="13"/>
        </element>
        <element name="strMessage" type="tChar" arraysize="nMessageSize">
           <deserialized alignment="1"/>
           <serialized byteorder="LE" bytepos="17"/>
        </element>
        <element name="strSource" type="tChar" arraysize="nSourceSize">
           <deserialized alignment="1"/>
           <serialized byteorder="LE" bytepos="18"/>
        </element>
    </struct>
</structs>
)";

// Reads the stream type and the texts from a source that was never started and has no set-up
// around it, so both must be in place once the object is constructed.
TEST(LogSource, PinTypeAndTexts)
{
    auto pSource = make_object_ptr<vexo::log_messages::cLogSource>();
    object_ptr<vexo::streaming::ant::IPin> pPin;
    ASSERT_EQ(code(pSource->FindPin("log_messages", pPin)), 0);
    object_ptr<const vexo::streaming::ant::IStreamType> pType;
    ASSERT_EQ(code(pPin->GetType(pType)), 0);
    ASSERT_TRUE(pType);
    std::string strMeta;
    pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMeta));
    EXPECT_EQ(strMeta, "vexo/default");
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    ASSERT_EQ(code(pType->GetConfig(pProperties)), 0);
    EXPECT_EQ(stored(*pProperties, "md_struct"), (tStored{"cString", "tLogMessage"}));
    EXPECT_EQ(stored(*pProperties, "md_data_serialized"), (tStored{"tBool", "false"}));
    // Pins the length of the expected text itself. If this fails, the literal above was edited; if
    // only the next comparison fails, the two texts differ although the literal kept its length.
    EXPECT_EQ(s_strDescription.size(), 1175u);
    EXPECT_EQ(stored(*pProperties, "md_definitions"), (tStored{"cString", s_strDescription}));

    // Through a const reference only a const GetProperties can be called, so the texts are read
    // without a way to change them.
    const vexo::base::ant::IConfiguration& oConfiguration = *pSource;
    object_ptr<const vexo::base::ant::IProperties> pTexts;
    ASSERT_EQ(code(oConfiguration.GetProperties(pTexts)), 0);
    EXPECT_EQ(stored(*pTexts, "#__description"),
              (tStored{"cString", "Use this Streaming Source to get the log of VEXO."}));
    EXPECT_EQ(
        stored(*pTexts, "#__item_descriptions/log_messages/#__description"),
        (tStored{"cString", "Provides samples containing the current logging output (e.g. for "
                            "recording)."}));
    EXPECT_EQ(stored(*pTexts, "#__help_link"),
              (tStored{"cString", "$(VEXO_DIR)/doc/vexo_html/page_log_messages.html"}));
}

TEST(LogSource, OneSampleOfExactlyTheEntryPerLine)
{
    // Each row is one entry and the full image expected for it. Both sizes count the closing zero,
    // so an empty or null text still has size 1 and takes one byte: the smallest sample is 17 + 1
    // + 1 = 19 bytes. The order of the rows matters, as the checks after the loop pick samples by
    // position.
    const struct
    {
        const char* strCase;
        // Written as 8 bytes, lowest first: 0x0102030405060708 starts with 0x08, and -2 becomes
        // 0xfe followed by seven 0xff.
        tTimeStamp nTime;
        tUInt8 nLevel;
        const char* strMessage;
        const char* strSource;
        tBytes vecImage;
    } aCases[] = {
        {"empty texts",
         0x0102030405060708,
         30,
         "",
         "",
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 30, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"null texts count as empty",
         0,
         10,
         nullptr,
         nullptr,
         {0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"5 and 3 characters", -2, 20, "hello", "src", {0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                        0xff, 20,   6,    0,    0,    0,    4,
                                                        0,    0,    0,    'h',  'e',  'l',  'l',
                                                        'o',  0,    's',  'r',  'c',  0}},
        {"no level is filtered", 7, 255, "x", nullptr, {7, 0, 0, 0, 0, 0, 0, 0,   255, 2,
                                                        0, 0, 0, 1, 0, 0, 0, 'x', 0,   0}},
        {"level 0", 7, 0, nullptr, "y", {7, 0, 0, 0, 0, 0, 0, 0, 0,   1,
                                         0, 0, 0, 2, 0, 0, 0, 0, 'y', 0}},
    };
    cLogSourceSetUp<> oSetUp;
    // Entries logged before this state give no samples, so the loop has to come after it.
    ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const std::size_t szBefore = oSetUp.Probe().Samples().size();
        // No wait is needed before the samples are read: the set-up's default queue period of 0
        // forwards the entry on this thread, within this call.
        oSetUp.Log(sCase.nLevel, sCase.strMessage, sCase.strSource, sCase.nTime);
        const std::vector<tLogSample> vecSamples = oSetUp.Probe().Samples();
        // Must stop the test on failure, since back() below would otherwise look at an older
        // sample or at an empty vector.
        ASSERT_EQ(vecSamples.size(), szBefore + 1);
        // Comparing whole vectors checks the length too, so a padding byte at the end would fail
        // as well.
        EXPECT_EQ(vecSamples.back().vecBytes, sCase.vecImage);
    }
    // The last row has a null message, which still takes one byte, so its source is read from 17 +
    // 1 = 18.
    const tLogSample sLast = oSetUp.Probe().Samples().back();
    EXPECT_EQ(sLast.Source(), "y");
    // Index 2 is the "hello" row. This holds only while that row is third in the table and the
    // start itself adds no sample.
    const tLogSample sFiveThree = oSetUp.Probe().Samples().at(2);
    // 17 bytes of header, 6 for "hello" and 4 for "src", each with its zero: 27. The source
    // therefore starts at 17 + 6 = 23.
    EXPECT_EQ(sFiveThree.vecBytes.size(), 27u);
    EXPECT_EQ(sFiveThree.Source(), "src") << "the source starts at 23";
    EXPECT_EQ(sFiveThree.vecBytes.at(23), 's');
}

TEST(LogSource, SampleAndTriggerAtTheStreamTimeThePayloadKeepsTheEntryTime)
{
    cLogSourceSetUp<> oSetUp;
    ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
    // Both stream times lie within the same microsecond, 5000000. A sample time cut to
    // microseconds would give 5000000000 twice and fail the checks below.
    oSetUp.Clock().SetStreamTime(vexo::base::flash::tNanoSeconds(5000000123));
    // The entry time is unrelated to the clock and differs by a single unit between the two
    // entries, so a payload that took the stream time or lost precision would show.
    oSetUp.Log(30, "first", "test", 1700000000000000);
    oSetUp.Clock().SetStreamTime(vexo::base::flash::tNanoSeconds(5000000999));
    oSetUp.Log(30, "second", "test", 1700000000000001);

    const std::vector<tLogSample> vecSamples = oSetUp.Probe().SamplesFrom("test");
    ASSERT_EQ(vecSamples.size(), 2u);
    EXPECT_EQ(vecSamples[0].nTimeNs, 5000000123);
    EXPECT_EQ(vecSamples[0].Timestamp(), 1700000000000000);
    EXPECT_EQ(vecSamples[1].nTimeNs, 5000000999);
    EXPECT_EQ(vecSamples[1].Timestamp(), 1700000000000001);
    // Each sample is triggered at once, at its own time.
    const std::vector<std::int64_t> vecTriggers = oSetUp.Probe().Triggers();
    // Guards the end() - 2 below, which needs at least two elements. Further triggers may come
    // before these two, so just the tail is compared.
    ASSERT_GE(vecTriggers.size(), 2u);
    EXPECT_EQ(std::vector<std::int64_t>(vecTriggers.end() - 2, vecTriggers.end()),
              (std::vector<std::int64_t>{5000000123, 5000000999}));
}

TEST(LogSource, SamplesOnlyWhileStreaming)
{
    // Walks the source through its states and logs one entry in each. The six texts differ, so the
    // final lists show exactly which entries became samples.
    cLogSourceSetUp<> oSetUp;
    oSetUp.Log(30, "constructed", "test");
    ASSERT_EQ(code(oSetUp.SetState(s2)), 0);
    oSetUp.Log(30, "initialised", "test");
    ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
    // An active pin keeps its stream.
    EXPECT_EQ(code(oSetUp.Probe().Pin()->Disconnect()), code(ERR_INVALID_STATE));
    oSetUp.Log(30, "streaming", "test");
    ASSERT_EQ(code(oSetUp.SetState(s2)), 0);
    oSetUp.Log(30, "stopped", "test");

    // A later start fetches the clock anew.
    auto pNewClock = vexo_streaming_test::make_fake_reference_clock();
    pNewClock->SetStreamTime(vexo::base::flash::tNanoSeconds(77000));
    // The old clock has to go first so that the new one is the only clock a lookup can find. It is
    // registered under another name than the set-up's "reference_clock", so the source cannot rely
    // on one fixed name.
    ASSERT_EQ(code(oSetUp.Runtime().UnregisterObject(oSetUp.ClockObject(), "reference_clock")), 0);
    ASSERT_EQ(code(oSetUp.Runtime().RegisterObject(pNewClock, "new_clock", 0, 0)), 0);
    ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
    oSetUp.Log(30, "again", "test");
    // Goes from running straight to shutdown, without a separate step to the initialised state.
    // The source object still exists when the next entry is logged.
    ASSERT_EQ(code(oSetUp.SetState(s0)), 0);
    oSetUp.Log(30, "shut down", "test");

    EXPECT_EQ(oSetUp.Probe().MessagesFrom("test"), (tTexts{"streaming", "again"}));
    // 77000 was set on the new clock alone, so a source that still held the first clock would fail
    // here.
    EXPECT_EQ(oSetUp.Probe().SamplesFrom("test").back().nTimeNs, 77000);
    // The console gets all six entries in order, which shows that the four without a sample did
    // reach the logging service and were left out further on.
    EXPECT_EQ(oSetUp.Console().MessagesFrom({"test"}),
              (tTexts{"constructed", "initialised", "streaming", "stopped", "again", "shut down"}));
}

/// Starts that cannot find what the source needs.
TEST(LogSource, StartWithoutClockOrLoggingFailsAndRegistersNothing)
{
    // The rows also fix the order of the lookups: with no runtime neither object can be found, and
    // the message names the clock, so the clock is asked for first.
    const struct
    {
        const char* strCase;
        bool bRuntime;
        bool bClock;
        bool bLogging;
        tInt32 nCode;
        const char* strMessage;
    } aCases[] = {
        {"no clock", true, false, true, code(ERR_NOT_FOUND), "Unable to get the Clock instace"},
        {"no logging service", true, true, false, code(ERR_NOT_FOUND),
         "Unable to get the Logging instace"},
        {"no runtime", false, true, true, code(ERR_NOT_INITIALIZED),
         "Unable to get the Clock instace"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        vexo::dava::ant::IRuntime* const pPrevious = _runtime;
        vexo::dava::ant::detail::runtime<5> oRuntime;
        // With no runtime installed, the objects registered below go to a runtime that the source
        // cannot reach through the global pointer.
        _runtime = sCase.bRuntime ? &oRuntime : nullptr;
        // Made in every case, also when it is not registered, so that its logger count can be read
        // afterwards.
        auto pLogging = make_object_ptr<cForwardingLogging>();
        if (sCase.bClock)
        {
            oRuntime.RegisterObject(vexo_streaming_test::make_fake_reference_clock(), "clock", 0,
                                    0);
        }
        if (sCase.bLogging)
        {
            oRuntime.RegisterObject(pLogging, "logging", 0, 0);
        }
        {
            // The scope ends the source's life before the previous runtime is put back.
            auto pSource = make_object_ptr<vexo::log_messages::cLogSource>();
            auto& oService = static_cast<vexo::streaming::ant::IStreamingService&>(*pSource);
            // The source is asked to run straight from its first state. The way there leads
            // through the initialised state, and a failed start stays at that step, as the check
            // for s2 below shows.
            const tResult oResult = oService.SetState(s3);
            EXPECT_EQ(code(oResult), sCase.nCode);
            EXPECT_THAT(message_levels(oResult), ::testing::Contains(sCase.strMessage))
                << oResult.GetDescription();
            EXPECT_EQ(oService.GetState(), s2);
            // Matters most in the "no clock" case: there the logging service is available, yet the
            // source must not be left registered with it.
            EXPECT_EQ(pLogging->LoggerCount(), 0u);
            object_ptr<vexo::streaming::ant::IPin> pPin;
            pSource->FindPin("log_messages", pPin);
            ASSERT_TRUE(pPin);
            // An active pin refuses this with ERR_INVALID_STATE, as SamplesOnlyWhileStreaming
            // checks, so a result of 0 shows that the failed start did not leave the pin active.
            EXPECT_EQ(code(pPin->Disconnect()), 0) << "the pin is inactive again";
        }
        // Restored at the end of each pass, before the local runtime goes out of scope, so the
        // global pointer does not outlast it and the next case starts from the same state.
        _runtime = pPrevious;
    }
}

} // namespace
} // namespace vexo_log_messages_test
