/*
 * Runs the concrete pin classes, older ones from ant and newer ones from flash, with and without
 * configuration, through interface lookup, naming, connecting, running and destruction. A table of
 * factories returns them as IPin, so one test body can loop over the eight classes. Two kinds of
 * journal collect what happens: one records streamers beginning and ending, the other records runs
 * with name, time, entry and type. Units matter in the run tests, since the older Run takes
 * microseconds and the newer one nanoseconds, and the time is converted where the two meet.
 */
#include <vexostreaming3/configurable_pin.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplestream.h>

#include "support/fake_sample_stream.h"
#include "support/recording_streamer.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexobase/properties_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IPin;
using vexo::streaming::ant::ISampleStream;
using vexo_streaming_test::cFakeSampleStream;
using vexo_streaming_test::cRecordingReader;
using vexo_streaming_test::cRecordingStreamer;
using vexo_streaming_test::cRecordingWriter;
using vexo_streaming_test::cRunJournal;
using vexo_streaming_test::cStreamerJournal;
using vexo_streaming_test::code;

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

typedef std::vector<std::string> tCalls;

// Spelled out here and not taken from the headers, so a changed identifier shows up as a failing
// row in InterfaceTable.
const char* const s_strObject = "object.ant.dava.vexo.iid";
const char* const s_strInPin = "inpin.ant.streaming.vexo.iid";
// Has no ".iid" ending, unlike its neighbours. InterfaceTable also asks for the spelling with the
// ending and expects it to be refused.
const char* const s_strOutPin = "outpin.ant.streaming.vexo";
const char* const s_strPin = "pin.ant.streaming.vexo.iid";
const char* const s_strNamed = "namedgraphobject.ant.streaming.vexo.iid";
const char* const s_strItem = "trigger_pipe_item.ant.streaming.vexo.iid";
const char* const s_strSource = "trigger_pipe_source.ant.streaming.vexo.iid";
const char* const s_strRunnable = "runnable.ant.base.vexo.iid";
// The newer runnable has an identifier of its own beside the older one. By the table below, the
// newer pins answer both and the older pins neither.
const char* const s_strRunnableNs = "runnable.flash.base.vexo.iid";
const char* const s_strStreamerPin = "streamer_pin.flash.streaming.vexo.iid";
const char* const s_strConfiguration = "configuration.ant.base.vexo.iid";

// InterfaceTable walks this list. A new constant has to be added here too, or neither its presence
// nor its absence is tested.
const char* const s_aAllIids[] = {s_strObject,   s_strInPin,       s_strOutPin,     s_strPin,
                                  s_strNamed,    s_strItem,        s_strSource,     s_strRunnable,
                                  s_strRunnableNs, s_strStreamerPin, s_strConfiguration};

/// One pin class, made as IPin.
struct tPinKind
{
    const char* strName;
    std::function<object_ptr<IPin>(const char*)> fnMake;
    std::vector<const char*> oAnswered;
    bool bSecondGeneration;
};

// Wraps the construction of T in one common function type, which lets different classes share a
// table. T needs a constructor that takes a name.
template <typename T>
std::function<object_ptr<IPin>(const char*)> maker()
{
    return [](const char* strName) { return object_ptr<IPin>(make_object_ptr<T>(strName)); };
}

std::vector<tPinKind> pin_kinds()
{
    const std::vector<const char*> oAntIn = {s_strInPin, s_strObject, s_strSource, s_strItem, s_strNamed, s_strPin};
    const std::vector<const char*> oAntOut = {s_strOutPin, s_strObject, s_strSource, s_strItem, s_strNamed, s_strPin};
    const std::vector<const char*> oFlashIn = {s_strInPin, s_strRunnableNs, s_strStreamerPin, s_strObject, s_strPin,
                                               s_strNamed, s_strItem,       s_strSource,      s_strRunnable};
    std::vector<const char*> oFlashOut = oFlashIn;
    // Replaces entry 0 by position to turn the in-pin list into the out-pin list, so the in-pin
    // identifier has to stay first in oFlashIn.
    oFlashOut[0] = s_strOutPin;
    // Takes the list by value, so adding the configuration identifier leaves the base lists
    // unchanged for the plain pins.
    auto withConfig = [](std::vector<const char*> oList)
    {
        oList.push_back(s_strConfiguration);
        return oList;
    };
    return {
        {"ant::cInPin", maker<ant::cInPin>(), oAntIn, false},
        {"ant::cOutPin", maker<ant::cOutPin>(), oAntOut, false},
        {"flash::cInPin", maker<flash::cInPin>(), oFlashIn, true},
        {"flash::cOutPin", maker<flash::cOutPin>(), oFlashOut, true},
        {"ant::cConfigurableInPin", maker<ant::cConfigurableInPin>(), withConfig(oAntIn), false},
        {"ant::cConfigurableOutPin", maker<ant::cConfigurableOutPin>(), withConfig(oAntOut), false},
        {"flash::cConfigurableInPin", maker<flash::cConfigurableInPin>(), withConfig(oFlashIn), true},
        {"flash::cConfigurableOutPin", maker<flash::cConfigurableOutPin>(), withConfig(oFlashOut), true},
    };
}

// Lets GetName write into a local string. Its result is dropped, so a call that fails without
// writing looks like an empty name.
std::string name_of(const INamedGraphObject& oObject)
{
    std::string strName;
    oObject.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

// Asks each of the eight pins for each of the eleven identifiers, both ways: listed ones must be
// answered, the others must give ERR_NO_INTERFACE. An interface gained by accident thus fails the
// test just as a lost one does.
TEST(PinTest, InterfaceTable)
{
    for (const tPinKind& oKind : pin_kinds())
    {
        SCOPED_TRACE(oKind.strName);
        object_ptr<IPin> pPin = oKind.fnMake("p");
        ASSERT_TRUE(pPin);
        IObject* pObject = vexo::dava::ant::dava_cast<IObject*>(pPin.Get());
        for (const char* strIid : s_aAllIids)
        {
            SCOPED_TRACE(strIid);
            bool bExpected = false;
            for (const char* strAnswered : oKind.oAnswered)
            {
                bExpected = bExpected || std::strcmp(strAnswered, strIid) == 0;
            }
            void* pInterface = reinterpret_cast<void*>(1);
            tResult oResult = pObject->GetInterface(strIid, pInterface);
            if (bExpected)
            {
                EXPECT_TRUE(oResult.IsOk());
                EXPECT_NE(nullptr, pInterface);
            }
            else
            {
                EXPECT_EQ(code(ERR_NO_INTERFACE), code(oResult));
            }
            // The const overload has to reach the same verdict as the other one for the same
            // identifier.
            const void* pConstInterface = nullptr;
            EXPECT_EQ(oResult.IsOk(),
                      static_cast<const IObject*>(pObject)->GetInterface(strIid, pConstInterface).IsOk());
        }
        void* pInterface = nullptr;
        EXPECT_EQ(code(ERR_NO_INTERFACE), code(pObject->GetInterface("outpin.ant.streaming.vexo.iid", pInterface)));

        // The handed-out sub-objects are those of this very pin.
        void* pAsPin = nullptr;
        ASSERT_TRUE(pObject->GetInterface(s_strPin, pAsPin).IsOk());
        EXPECT_EQ(static_cast<void*>(pPin.Get()), pAsPin);
        void* pAsNamed = nullptr;
        ASSERT_TRUE(pObject->GetInterface(s_strNamed, pAsNamed).IsOk());
        // A void pointer has lost its type, so the address handed out must be exactly that of the
        // requested base inside the pin, or a caller's cast back would point at the wrong part.
        // The cast on the left works out that address, which can differ between the bases of one
        // object.
        EXPECT_EQ(static_cast<INamedGraphObject*>(pPin.Get()), pAsNamed);
        EXPECT_EQ("p", name_of(*pPin));
        EXPECT_EQ(IRunnable::RUN_UNSPECIFIED, pPin->GetActivationType());
    }
}

TEST(PinTest, ConfigurablePinsStartWithEmptyProperties)
{
    for (const tPinKind& oKind : pin_kinds())
    {
        object_ptr<IPin> pPin = oKind.fnMake("p");
        vexo::base::ant::IConfiguration* pConfiguration =
            vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pPin.Get());
        // The four plain pins are passed over here; whether a pin has the interface at all is
        // settled by InterfaceTable.
        if (pConfiguration == nullptr)
        {
            continue;
        }
        SCOPED_TRACE(oKind.strName);
        object_ptr<vexo::base::ant::IProperties> pProperties;
        ASSERT_TRUE(pConfiguration->GetProperties(pProperties).IsOk());
        ASSERT_TRUE(pProperties);
        EXPECT_EQ(0u, pProperties->GetSize());
    }
}

TEST(PinTest, UnnamedSecondGenerationPinsHaveEmptyNames)
{
    // The factories above pass a name to the constructor, so building a pin without one is tried
    // here with two of the newer classes.
    object_ptr<flash::cInPin> pIn = make_object_ptr<flash::cInPin>();
    object_ptr<flash::cConfigurableOutPin> pOut = make_object_ptr<flash::cConfigurableOutPin>();
    EXPECT_EQ("", name_of(*pIn));
    EXPECT_EQ("", name_of(*pOut));
    ASSERT_TRUE(pIn->SetName("later").IsOk());
    EXPECT_EQ("later", name_of(*pIn));
}

TEST(PinTest, ReconnectMessageNamesThePin)
{
    object_ptr<ISampleStream> pStream = make_object_ptr<cFakeSampleStream>("s1");
    object_ptr<ISampleStream> pOther = make_object_ptr<cFakeSampleStream>("s2");
    for (const tPinKind& oKind : pin_kinds())
    {
        SCOPED_TRACE(oKind.strName);
        object_ptr<IPin> pPin = oKind.fnMake("first");
        // Renamed after construction and before the refusal, so the message shows whether the pin
        // uses its current name: it must say 'renamed', not 'first'.
        ASSERT_TRUE(pPin->SetName("renamed").IsOk());
        ASSERT_TRUE(pPin->Connect(pStream).IsOk());
        tResult oResult = pPin->Connect(pOther);
        EXPECT_EQ(code(ERR_RESOURCE_IN_USE), code(oResult));
        EXPECT_NE(nullptr, std::strstr(oResult.GetDescription(),
                                       "Pin 'renamed' will disconnect and reconnect to another stream"));
        object_ptr<ISampleStream> pConnected;
        ASSERT_TRUE(pPin->GetSampleStream(pConnected).IsOk());
        EXPECT_EQ(pStream.Get(), pConnected.Get());

        // Active pins refuse connection changes until set inactive.
        ASSERT_TRUE(pPin->SetActive().IsOk());
        EXPECT_EQ(code(ERR_INVALID_STATE), code(pPin->Disconnect()));
        ASSERT_TRUE(pPin->SetInactive().IsOk());
        EXPECT_TRUE(pPin->Disconnect().IsOk());
        EXPECT_FALSE(pPin->IsConnected());
    }
}

// Runs one pin with an older and a newer sub-item below it and compares the time each item is
// given. The older pin passes the number on unchanged, while the newer pin converts it to the unit
// of the entry it calls.
TEST(PinTest, RunReachesSubItems)
{
    struct tCase
    {
        const char* strName;
        bool bSecondGeneration;
        IRunnable::tActivationType eType;
        // Uses the nanosecond Run, which the test reaches through pFlash. That pointer stays null
        // without bSecondGeneration, so a row may set this flag just together with that one.
        bool bNanosecondEntry;
        tInt64 nTime;
        tInt32 nExpected;
        // What the older and the newer sub-item record.
        tInt64 nOldTime;
        tInt64 nNewTime;
    };
    // Going to nanoseconds multiplies by 1000, so 5 us arrive as 5000 ns at the newer item. Going
    // to microseconds cuts toward zero: 1999 ns become 1 us and -1999 ns become -1 us, where
    // rounding down would give -2. The zero times in the last row are not compared, as that run is
    // refused before it reaches an item.
    const tCase aCases[] = {
        {"older pin passes every type", false, IRunnable::RUN_TIMER, false, 7, 0, 7, 7},
        {"newer pin, microseconds", true, IRunnable::RUN_TRIGGER, false, 5, 0, 5, 5000},
        {"newer pin, nanoseconds", true, IRunnable::RUN_TRIGGER, true, 1999, 0, 1, 1999},
        {"newer pin, negative nanoseconds", true, IRunnable::RUN_TRIGGER, true, -1999, 0, -1, -1999},
        {"newer pin refuses other types", true, IRunnable::RUN_TIMER, false, 7, code(ERR_INVALID_ARG), 0, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cRunJournal oJournal;
        auto pOld = vexo_streaming_test::make_recording_item("old", &oJournal);
        auto pNew = vexo_streaming_test::make_recording_item_ns("new", &oJournal);

        object_ptr<IPin> pPin;
        flash::cInPin* pFlash = nullptr;
        if (oCase.bSecondGeneration)
        {
            object_ptr<flash::cInPin> pFlashPin = make_object_ptr<flash::cInPin>("in");
            pFlash = pFlashPin.Get();
            pPin = pFlashPin;
        }
        else
        {
            pPin = make_object_ptr<ant::cInPin>("in");
        }
        // Normal for the older item and Lower for the newer one fixes the order of the records,
        // which the checks below read by position.
        ASSERT_TRUE(pPin->RegisterSubItem(vexo_streaming_test::as_item(pOld), ant::ITriggerPipeSource::Normal).IsOk());
        ASSERT_TRUE(pPin->RegisterSubItem(vexo_streaming_test::as_item(pNew), ant::ITriggerPipeSource::Lower).IsOk());

        tResult oResult;
        if (oCase.bNanosecondEntry)
        {
            // The cast selects the base whose Run takes nanoseconds, and tNanoSeconds carries the
            // unit in its type, so the number cannot pass for microseconds.
            oResult = static_cast<vexo::base::flash::IRunnable*>(pFlash)->Run(
                vexo::base::flash::tNanoSeconds(oCase.nTime), oCase.eType, nullptr, 0);
        }
        else
        {
            oResult = pPin->Run(oCase.nTime, oCase.eType, nullptr, 0);
        }
        EXPECT_EQ(oCase.nExpected, code(oResult));

        std::vector<vexo_streaming_test::tRunRecord> oRecords = oJournal.Records();
        if (oCase.nExpected != 0)
        {
            // A refused run must not reach a sub-item. The continue also skips the indexed checks,
            // which need two records.
            EXPECT_TRUE(oRecords.empty());
            continue;
        }
        ASSERT_EQ(2u, oRecords.size());
        EXPECT_EQ("old", oRecords[0].strName);
        EXPECT_EQ(oCase.nOldTime, oRecords[0].nTime);
        EXPECT_EQ(static_cast<std::uint32_t>(oCase.eType), oRecords[0].nType);
        EXPECT_EQ("new", oRecords[1].strName);
        EXPECT_EQ(oCase.nNewTime, oRecords[1].nTime);
        // The older pin always calls the microsecond entry.
        EXPECT_EQ(oCase.bSecondGeneration, oRecords[1].bNanoseconds);
    }
}

/// An older in-pin whose own Run records itself before the pin's run.
class cOverridingInPin : public ant::cInPin
{
public:
    cOverridingInPin(const char* strName, cRunJournal* pJournal) : ant::cInPin(strName), m_pJournal(pJournal) {}

    tResult Run(tTimeStamp tmTime, IRunnable::tActivationType eType, const tVoid* pvData, tSize nSize) override
    {
        // Recorded ahead of the base call, so "own run" stands before the sub-items that the base
        // call runs; the false marks the microsecond entry. The journal is borrowed and has to
        // outlive the pin's runs.
        m_pJournal->Add({"own run", tmTime, false, eType});
        return ant::cInPin::Run(tmTime, eType, pvData, nSize);
    }

private:
    cRunJournal* m_pJournal;
};

/// An older runnable that records itself.
class cRecordingRunnable : public IRunnable
{
public:
    explicit cRecordingRunnable(cRunJournal* pJournal) : m_pJournal(pJournal) {}
    virtual ~cRecordingRunnable() = default;

    tResult Run(tTimeStamp tmTime, tActivationType eType, const tVoid*, tSize) override
    {
        m_pJournal->Add({"runnable", tmTime, false, eType});
        return ERR_NOERROR;
    }

private:
    cRunJournal* m_pJournal;
};

// An older pin below a stream or a runner runs as its own Run would: its
// runnable first, if it has one, then its sub-items with the older Run in
// microseconds; a pin class of its own is run through its Run. The pin's
// sub-items and runnable change after the pin is registered.
TEST(PinTest, OlderPinBelowAStreamOrRunnerRunsAsItsRunWould)
{
    // Inside this test the enum hides the struct of the same name declared above.
    enum tPinKind
    {
        InPin,
        OutPin,
        InPinWithRunnable,
        OverridingInPin
    };
    struct tCase
    {
        const char* strName;
        tPinKind ePin;
        bool bRunnerAbove; ///< else a stream
        bool bNanoseconds; ///< the parent's newer Run with 1999 ns, else its older Run with 5 us
        // Names recorded with both sub-items present. The pass with one sub-item drops the last
        // entry, so "new" has to stay at the end of each row.
        tCalls vecExpected;
    };
    const tCase aCases[] = {
        {"in-pin below a stream", InPin, false, false, {"old", "new"}},
        {"in-pin below a stream, nanoseconds", InPin, false, true, {"old", "new"}},
        {"out-pin below a runner", OutPin, true, false, {"old", "new"}},
        {"out-pin below a runner, nanoseconds", OutPin, true, true, {"old", "new"}},
        {"pin with a runnable", InPinWithRunnable, false, false, {"runnable", "old", "new"}},
        {"pin with a runnable below a runner", InPinWithRunnable, true, true, {"runnable", "old", "new"}},
        {"pin class of its own", OverridingInPin, false, false, {"own run", "old", "new"}},
        {"pin class of its own below a runner", OverridingInPin, true, true, {"own run", "old", "new"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cRunJournal oJournal;
        cRecordingRunnable oRunnable(&oJournal);
        object_ptr<ant::ITriggerPipeItem> pPinItem;
        // Does nothing except in rows with a runnable. It is kept for later because the runnable
        // must arrive when the pin already hangs below its parent; a parent that settled at
        // registration how to run the pin would miss it.
        std::function<void()> fnAfterRegistration = [] {};
        if (sCase.ePin == OutPin)
        {
            pPinItem = make_object_ptr<ant::cOutPin>("pin");
        }
        else if (sCase.ePin == OverridingInPin)
        {
            pPinItem = make_object_ptr<cOverridingInPin>("pin", &oJournal);
        }
        else
        {
            object_ptr<ant::cInPin> pIn = make_object_ptr<ant::cInPin>("pin");
            pPinItem = pIn;
            if (sCase.ePin == InPinWithRunnable)
            {
                fnAfterRegistration = [pIn, &oRunnable] { pIn->SetRunnable(oRunnable); };
            }
        }
        object_ptr<ant::ITriggerPipeSource> pPinSource(pPinItem);

        auto pStream = make_object_ptr<flash::cSampleStream>("stream");
        auto pRunner = make_object_ptr<flash::cRunner>("runner");
        object_ptr<ant::ITriggerPipeSource> pParent =
            sCase.bRunnerAbove ? object_ptr<ant::ITriggerPipeSource>(pRunner) : object_ptr<ant::ITriggerPipeSource>(pStream);
        // Triggers the chosen parent with 1999 ns on its newer Run or 5 us on its older one. The
        // numbers differ enough that the recorded times, 1 or 5, tell which way the trigger came.
        auto fnTrigger = [&](bool bNanoseconds) -> tResult
        {
            const vexo::base::flash::tNanoSeconds tmNs(1999);
            if (sCase.bRunnerAbove)
            {
                return bNanoseconds ? pRunner->Run(tmNs, IRunnable::RUN_TRIGGER, nullptr, 0)
                                    : pRunner->Run(tTimeStamp(5), IRunnable::RUN_TRIGGER, nullptr, 0);
            }
            return bNanoseconds ? pStream->Run(tmNs, IRunnable::RUN_TRIGGER, nullptr, 0)
                                : pStream->Run(tTimeStamp(5), IRunnable::RUN_TRIGGER, nullptr, 0);
        };
        ASSERT_TRUE(pParent->RegisterSubItem(pPinItem, ant::ITriggerPipeSource::Normal).IsOk());
        fnAfterRegistration();
        // The first sub-item joins after the pin has been registered, and the second after the
        // parent has already run once, so changes below the pin have to take effect without
        // registering the pin again.
        ASSERT_TRUE(pPinSource
                        ->RegisterSubItem(vexo_streaming_test::as_item(vexo_streaming_test::make_recording_item("old", &oJournal)),
                                          ant::ITriggerPipeSource::Normal)
                        .IsOk());

        // One sub-item, then two.
        for (const bool bSecondItem : {false, true})
        {
            SCOPED_TRACE(bSecondItem ? "two sub-items" : "one sub-item");
            if (bSecondItem)
            {
                ASSERT_TRUE(pPinSource
                                ->RegisterSubItem(vexo_streaming_test::as_item(
                                                      vexo_streaming_test::make_recording_item_ns("new", &oJournal)),
                                                  ant::ITriggerPipeSource::Lower)
                                .IsOk());
            }
            oJournal.Clear();
            EXPECT_EQ(code(fnTrigger(sCase.bNanoseconds)), 0);
            tCalls vecExpected = sCase.vecExpected;
            if (!bSecondItem)
            {
                vecExpected.pop_back();
            }
            EXPECT_EQ(oJournal.Names(), vecExpected);
            for (const vexo_streaming_test::tRunRecord& sRecord : oJournal.Records())
            {
                // Holds for the item "new" too, although it has a nanosecond entry: an older pin
                // calls the microsecond one even when the trigger came in nanoseconds. The 1999 ns
                // are cut to 1 us on the way.
                EXPECT_FALSE(sRecord.bNanoseconds) << sRecord.strName;
                EXPECT_EQ(sRecord.nTime, sCase.bNanoseconds ? 1 : 5) << sRecord.strName;
                EXPECT_EQ(sRecord.nType, static_cast<std::uint32_t>(IRunnable::RUN_TRIGGER)) << sRecord.strName;
            }
        }
        // The pin leaves its parent: the parent runs nothing of it.
        ASSERT_TRUE(pParent->UnregisterSubItem(pPinItem).IsOk());
        oJournal.Clear();
        // The pin still has its sub-items, so an empty journal shows that the parent kept no hold
        // on them after letting go of the pin.
        EXPECT_EQ(code(fnTrigger(false)), 0);
        EXPECT_TRUE(oJournal.Names().empty());
    }
}

TEST(PinTest, OlderPinsStartTheirOlderStreamers)
{
    cStreamerJournal oJournal;
    cRecordingReader oReader("r", oJournal);
    cRecordingWriter oWriter("w", oJournal);
    object_ptr<ISampleStream> pStream = make_object_ptr<cFakeSampleStream>("s1");
    object_ptr<ant::cInPin> pIn = make_object_ptr<ant::cInPin>("in");
    object_ptr<ant::cOutPin> pOut = make_object_ptr<ant::cOutPin>("out");

    // The reader is registered before its pin is connected and the writer after, and both begin
    // all the same: whichever step completes the pair starts the streamer.
    ASSERT_TRUE(pIn->RegisterStreamer(oReader).IsOk());
    ASSERT_TRUE(pIn->Connect(pStream).IsOk());
    ASSERT_TRUE(pOut->Connect(pStream).IsOk());
    ASSERT_TRUE(pOut->RegisterStreamer(oWriter).IsOk());
    EXPECT_EQ((tCalls{"r:begin:s1", "w:begin:s1"}), oJournal.m_oCalls);

    oJournal.Clear();
    EXPECT_TRUE(pOut->UnregisterStreamer(oWriter).IsOk());
    EXPECT_EQ(code(ERR_NOT_FOUND), code(pOut->UnregisterStreamer(oWriter)));
    EXPECT_EQ((tCalls{"w:end"}), oJournal.m_oCalls);

    // Destroying the still active, connected pin ends its reader.
    oJournal.Clear();
    pIn->SetActive();
    // Drops the last reference, so the pin is destroyed here and not at the end of the test, while
    // oReader is still alive to be ended.
    pIn.Reset();
    EXPECT_EQ((tCalls{"r:end"}), oJournal.m_oCalls);
    EXPECT_EQ(0, oReader.m_nStreaming);
}

TEST(PinTest, SecondGenerationStreamersAttachThroughStreamerPin)
{
    cStreamerJournal oJournal;
    object_ptr<ISampleStream> pStream = make_object_ptr<cFakeSampleStream>("s1");
    cRecordingStreamer oReader("r", oJournal);
    {
        object_ptr<flash::cInPin> pPin = make_object_ptr<flash::cInPin>("in");
        object_ptr<flash::IStreamerPin> pStreamerPin(pPin);
        ASSERT_TRUE(pStreamerPin);
        ASSERT_TRUE(pPin->Connect(pStream).IsOk());

        // Registered on a connected pin: begins before SetStreamerPin returns.
        ASSERT_TRUE(oReader.SetStreamerPin(pStreamerPin).IsOk());
        EXPECT_EQ((tCalls{"r:begin:s1"}), oJournal.m_oCalls);
        pStreamerPin.Reset();

        // Moving the reader to another pin ends it on the first.
        object_ptr<flash::cOutPin> pOther = make_object_ptr<flash::cOutPin>("other");
        // The other pin has no stream, so the move adds an end and no new begin.
        ASSERT_TRUE(oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(pOther)).IsOk());
        EXPECT_EQ((tCalls{"r:begin:s1", "r:end"}), oJournal.m_oCalls);
        // Back on the first pin, which is still connected, the reader begins again; clearing the
        // journal keeps that begin out of the last comparison.
        ASSERT_TRUE(oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(pPin)).IsOk());
        oJournal.Clear();

        // The reader holds the pin too: let go of the pin first, then of the reader's hold.
        pPin->SetActive();
        // Refused although the reader is registered already: the active state is checked before a
        // repeated registration is accepted.
        EXPECT_EQ(code(ERR_INVALID_STATE), code(pPin->RegisterStreamer(oReader)));
        pPin->SetInactive();
        // Ends the reader but leaves it registered, which is why the Connect that follows begins
        // it again.
        ASSERT_TRUE(pPin->Disconnect().IsOk());
        EXPECT_EQ((tCalls{"r:end"}), oJournal.m_oCalls);
        ASSERT_TRUE(pPin->Connect(pStream).IsOk());
        // An empty pin detaches the reader, which ends it and drops its hold. Otherwise the
        // reader, living longer than this block, would keep the pin alive past it.
        ASSERT_TRUE(oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>()).IsOk());
    }
    EXPECT_EQ((tCalls{"r:end", "r:begin:s1", "r:end"}), oJournal.m_oCalls);
    EXPECT_EQ(0, oReader.m_nStreaming);
}

TEST(PinTest, DestroyingConnectedSecondGenerationPinEndsItsStreamers)
{
    cStreamerJournal oJournal;
    object_ptr<ISampleStream> pStream = make_object_ptr<cFakeSampleStream>("s1");
    cRecordingStreamer oFirst("a", oJournal);
    cRecordingStreamer oSecond("b", oJournal);
    {
        object_ptr<flash::cConfigurableOutPin> pPin = make_object_ptr<flash::cConfigurableOutPin>("out");
        // Registered directly, so the streamers hold no reference to the pin.
        ASSERT_TRUE(pPin->RegisterStreamer(oFirst).IsOk());
        ASSERT_TRUE(pPin->RegisterStreamer(oSecond).IsOk());
        ASSERT_TRUE(pPin->Connect(pStream).IsOk());
        // Disconnect would be refused in this state, yet destruction has to end both streamers, in
        // the order they were registered.
        pPin->SetActive();
        oJournal.Clear();
    }
    EXPECT_EQ((tCalls{"a:end", "b:end"}), oJournal.m_oCalls);
    EXPECT_EQ(0, oFirst.m_nStreaming);
    EXPECT_EQ(0, oSecond.m_nStreaming);
}

} // namespace
