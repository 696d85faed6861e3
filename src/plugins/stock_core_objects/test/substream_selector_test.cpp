// The substream selector: which types and samples its readers get for each
// value of "substream", the request it makes upstream, and changes of the
// name while a writer writes.
#include <vexostockcoreobjects/substream_selector.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include "streamtype_test_support.h"
#include "support/result_code.h"

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexobase/property.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::IConfiguration;
using vexo::base::ant::IProperties;
using vexo::base::ant::property;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
namespace stock = vexo::stock_core_objects;

typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;
typedef object_ptr<const ant::IStreamType> tType;
typedef std::vector<std::string> tSeen;

/// "a" (id 1, video) and "b" (id 2, audio).
tType substreams_type()
{
    // The two substreams have different meta types, so the name of the type a reader receives
    // tells which of them was selected.
    hollow::cSubStreamTypes oBuilder(object_ptr<const ant::IStreamMetaType>(
        make_object_ptr<ant::stream_meta_type<hollow::stream_meta_type_substreams>>()));
    oBuilder.SetSubStream("a", 1,
                          tType(make_object_ptr<ant::cStreamType>(streamtype_test::video_type())));
    oBuilder.SetSubStream("b", 2,
                          tType(make_object_ptr<ant::cStreamType>(streamtype_test::audio_type())));
    return oBuilder.GetStreamType();
}

// The id is stored on the sample itself. The selector has to filter by it, and the tests read it
// back to see what came through.
object_ptr<const ant::ISample> substream_sample(tUInt32 nId, tTimeStamp tmTime)
{
    object_ptr<ant::cSample> pSample = make_object_ptr<ant::cSample>();
    pSample->SetTime(tmTime);
    hollow::set_sample_substream_id(*pSample, nId);
    return pSample;
}

/// A reader that lists what it gets: "T:<meta type>" and "S:<id>".
struct tListingReader
{
    tReader oReader;
    tSeen vecSeen;

    tListingReader()
    {
        // The callback notes types in the same list as the samples, so their order relative to
        // each other can be checked. It captures this, so the object must stay where it was built.
        oReader.SetAcceptTypeCallback(
            [this](const iobject_ptr<const ant::IStreamType>& pType)
            {
                vecSeen.push_back("T:" + streamtype_test::name_of(*pType.Get()));
                return tResult(ERR_NOERROR);
            });
    }

    tSeen Read()
    {
        object_ptr<const ant::ISample> pSample;
        // Reads until the queue gives no further sample.
        while (oReader.GetNextSample(pSample).IsOk())
        {
            vecSeen.push_back("S:" + std::to_string(hollow::get_sample_substream_id(pSample)));
        }
        // Swapping hands the list over and leaves an empty one behind, so each Read() reports only
        // what has come since the one before.
        tSeen vecResult;
        vecResult.swap(vecSeen);
        return vecResult;
    }
};

class SubStreamSelector : public ::testing::Test
{
protected:
    SubStreamSelector()
    {
        // The properties are kept for the whole test, so that Select() changes a selector which is
        // already streaming.
        static_cast<IConfiguration&>(*m_pSelector).GetProperties(m_pProperties);
        // The reader is bound before any writer exists. A constructor can't hold a fatal
        // assertion, so this one only records the failure.
        EXPECT_EQ(code(ERR_NOERROR), code(m_oReader.oReader.BeginStreaming(*m_pSelector)));
    }

    // Sets "substream" by name; an empty name turns the selection off. A failed assertion ends
    // this helper but not the test around it.
    tVoid Select(const char* strName)
    {
        ASSERT_EQ(code(ERR_NOERROR), code(m_pProperties->SetProperty(
                                         property<vexo_util::cString>("substream", strName))));
    }

    /// The type, then samples of ids 1, 2, 1, flushed.
    tVoid WriteRound(flash::ISampleWriter& oWriter, bool bWithType = true)
    {
        if (bWithType)
        {
            oWriter.ChangeType(m_pType);
        }
        WriteSamples(oWriter);
    }

    // Two samples of id 1 surround one of id 2, so each selection gives its own pattern: "a"
    // leaves two, "b" leaves one and no name leaves all three. The reader sees them after the
    // flush.
    tVoid WriteSamples(flash::ISampleWriter& oWriter)
    {
        oWriter.Write(substream_sample(1, 10));
        oWriter.Write(substream_sample(2, 20));
        oWriter.Write(substream_sample(1, 30));
        oWriter.Flush();
    }

    // Declared ahead of the reader, which is bound to it and so is destroyed first.
    object_ptr<stock::cSubStreamSelector> m_pSelector =
        make_object_ptr<stock::cSubStreamSelector>();
    object_ptr<IProperties> m_pProperties;
    tListingReader m_oReader;
    const tType m_pType = substreams_type();
};

TEST_F(SubStreamSelector, WithoutANameEverythingPassesUnchanged)
{
    flash::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*m_pSelector)));
    WriteRound(oWriter);
    // Without a name the reader gets the whole substreams type, not the type of one substream.
    EXPECT_EQ(m_oReader.Read(), (tSeen{"T:vexo/substreams", "S:1", "S:2", "S:1"}));
}

TEST_F(SubStreamSelector, ANamedSubstreamGivesItsTypeAndOnlyItsSamples)
{
    // The name is set before a writer is connected, so the writer's first type is already resolved
    // with it.
    Select("a");
    flash::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*m_pSelector)));
    WriteRound(oWriter);
    // The reader gets the inner type of "a" in place of the substreams type, and the sample of id
    // 2 is missing.
    EXPECT_EQ(m_oReader.Read(), (tSeen{"T:test/video", "S:1", "S:1"})) << "ids unchanged";
    EXPECT_EQ(code(ERR_NOERROR), code(m_pSelector->GetStreamError()));
}

TEST_F(SubStreamSelector, ANameTheTypeLacksIsAStreamErrorAndPassesNothing)
{
    Select("c");
    flash::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*m_pSelector)));
    WriteRound(oWriter);
    // Not even the type gets through, so a reader can't take the samples for something they are
    // not.
    EXPECT_EQ(m_oReader.Read(), tSeen{});
    const tResult oError = m_pSelector->GetStreamError();
    EXPECT_NE(code(ERR_NOERROR), code(oError));
    // Only part of the description is searched for, so the test doesn't depend on the rest of the
    // text.
    EXPECT_NE(std::string(oError.GetDescription()).find("Unable to resolve Substream c"),
              std::string::npos)
        << oError.GetDescription();
}

TEST_F(SubStreamSelector, AChangeWhileAWriterIsOpenTakesEffectAtTheNotification)
{
    Select("a");
    flash::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*m_pSelector)));
    WriteRound(oWriter);
    EXPECT_EQ(m_oReader.Read(), (tSeen{"T:test/video", "S:1", "S:1"}));

    // No new type from the writer: the last one is resolved again.
    Select("b");
    WriteSamples(oWriter);
    // The samples are the same as before, but now 2 is the id that passes. The new type must come
    // ahead of it, or the reader would take audio for video.
    EXPECT_EQ(m_oReader.Read(), (tSeen{"T:test/audio", "S:2"}));
    Select("");
    WriteSamples(oWriter);
    // Clearing the name brings back the original type as well as all samples; the reader would
    // otherwise go on with the type of "b".
    EXPECT_EQ(m_oReader.Read(), (tSeen{"T:vexo/substreams", "S:1", "S:2", "S:1"}));
    // The error has to be there before anything more is written, because the name is resolved
    // against the type the writer sent last.
    Select("c");
    EXPECT_NE(std::string(m_pSelector->GetStreamError().GetDescription())
                  .find("Unable to resolve Substream c"),
              std::string::npos)
        << "reported at the notification";
    WriteSamples(oWriter);
    EXPECT_EQ(m_oReader.Read(), tSeen{});
    // A name that couldn't be resolved isn't a dead end: the next good name works again without a
    // new type from the writer.
    Select("a");
    WriteSamples(oWriter);
    EXPECT_EQ(m_oReader.Read(), (tSeen{"T:test/video", "S:1", "S:1"}));
}

TEST_F(SubStreamSelector, BothPropertiesAreAppliedAtEveryNotification)
{
    Select("a");
    // The second property shares the notification with the name, so setting it must neither lose
    // nor weaken the selection made just before.
    ASSERT_EQ(code(ERR_NOERROR),
              code(m_pProperties->SetProperty(property<tBool>("forward_all_triggers", true))));
    flash::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*m_pSelector)));
    WriteRound(oWriter);
    EXPECT_EQ(m_oReader.Read(), (tSeen{"T:test/video", "S:1", "S:1"})) << "still filtered";
    ASSERT_EQ(code(ERR_NOERROR),
              code(m_pProperties->SetProperty(property<tBool>("forward_all_triggers", false))));
    WriteSamples(oWriter);
    // This notification applies "a" once more, but the selection hasn't changed. A repeated type
    // would make the reader accept it again for nothing.
    EXPECT_EQ(m_oReader.Read(), (tSeen{"S:1", "S:1"})) << "the same name queues no type again";
}

TEST_F(SubStreamSelector, TheUpstreamRequestFollowsTheName)
{
    stock::cWriterWithRequestProxy oWriter;
    std::vector<std::string> vecCalls;
    // Both callbacks write to one list, so the order of enabling and disabling is checked along
    // with the ids.
    oWriter.SetCallbacks([&](tUInt32 nId, const IProperties*)
                         { vecCalls.push_back("enable " + std::to_string(nId)); },
                         [&](tUInt32 nId)
                         { vecCalls.push_back("disable " + std::to_string(nId)); });
    Select("a");
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*m_pSelector)));
    EXPECT_TRUE(vecCalls.empty()) << "no type announced yet";
    // Announcing the type makes the ids known, so the name "a" can now be turned into a request
    // for id 1. No sample needs to be written for this.
    oWriter.SetTypeSynchronous(m_pType);
    EXPECT_EQ(vecCalls, (std::vector<std::string>{"enable 1"}));
    Select("b");
    // The new request is made before the old one is given up, so there is no moment at which
    // nothing is requested.
    EXPECT_EQ(vecCalls, (std::vector<std::string>{"enable 1", "enable 2", "disable 1"}));
    // A name without an id changes nothing upstream: the request for id 2 stays as it was, and the
    // failure is seen in the stream error alone.
    Select("c");
    EXPECT_EQ(vecCalls, (std::vector<std::string>{"enable 1", "enable 2", "disable 1"}))
        << "no such id";
    // The text differs from that of the other tests because here the type was only announced and
    // not written, so it is the lookup for the request that fails.
    EXPECT_NE(std::string(m_pSelector->GetStreamError().GetDescription())
                  .find("There is no sub stream with name 'c'"),
              std::string::npos)
        << m_pSelector->GetStreamError().GetDescription();
    // No name means no request by the selector itself, so the one for id 2 is ended and none takes
    // its place.
    Select("");
    EXPECT_EQ(vecCalls,
              (std::vector<std::string>{"enable 1", "enable 2", "disable 1", "disable 2"}));
    Select("b");
    EXPECT_EQ(vecCalls.back(), "enable 2");
    oWriter.EndStreaming();
    EXPECT_EQ(vecCalls.back(), "disable 2") << "the stream's request ends with the binding";
}

// The name changes on this thread while the writer writes types and
// samples and announces types on another: every sample a reader gets
// belongs to the type it got last.
TEST_F(SubStreamSelector, ChangedWhileAWriterWrites)
{
    stock::cWriterWithRequestProxy oWriter;
    // Counts the requests now open. It is atomic because a change of the name on this thread and
    // an announced type on the other can both lead to the callbacks.
    std::atomic<int> nEnabled{0};
    oWriter.SetCallbacks([&](tUInt32, const IProperties*) { ++nEnabled; },
                         [&](tUInt32) { --nEnabled; });
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*m_pSelector)));
    std::atomic<bool> bStop{false};
    std::atomic<int> nRounds{0};
    // The two plain counters are written by the writing thread only and read after it has been
    // joined, so they need no atomics.
    int nMismatches = 0;
    int nSamples = 0;
    std::thread oWriting(
        [&]()
        {
            std::string strType;
            // Replaces the listing callback of the fixture: only the name of the latest type is
            // needed to judge the samples that follow it.
            m_oReader.oReader.SetAcceptTypeCallback(
                [&](const iobject_ptr<const ant::IStreamType>& pType)
                {
                    strType = streamtype_test::name_of(*pType.Get());
                    return tResult(ERR_NOERROR);
                });
            object_ptr<const ant::ISample> pSample;
            for (int nRound = 0; !bStop; ++nRound)
            {
                // The type is announced and written in every fifth round only. In the rounds
                // between, a new type can reach the reader only through a change of the name.
                if (nRound % 5 == 0)
                {
                    oWriter.SetTypeSynchronous(m_pType);
                    oWriter.ChangeType(m_pType);
                }
                WriteSamples(oWriter);
                while (m_oReader.oReader.GetNextSample(pSample).IsOk())
                {
                    ++nSamples;
                    const tUInt32 nId = hollow::get_sample_substream_id(pSample);
                    // Under "test/video" only id 1 may arrive and under "test/audio" only id 2.
                    // With the full substreams type both ids are right, so that case isn't
                    // checked.
                    if ((strType == "test/video" && nId != 1) ||
                        (strType == "test/audio" && nId != 2))
                    {
                        ++nMismatches;
                    }
                }
                ++nRounds;
            }
        });
    // The list has a direct change between two names, changes to and from no name, and, where it
    // starts over, "a" set twice in a row.
    const char* const aNames[] = {"a", "b", "", "b", "a"};
    // The 500 changes run through the five names a hundred times.
    for (int nChange = 0; nChange < 500; ++nChange)
    {
        Select(aNames[nChange % 5]);
        if (nChange % 50 == 0)
        {
            // Let the writer run through some rounds between changes.
            const int nSeen = nRounds.load();
            // Waits at every 50th change until three more rounds are done. Otherwise this loop
            // could be over before the writer has had a turn, and nothing would have overlapped.
            while (nRounds.load() < nSeen + 3)
            {
                std::this_thread::yield();
            }
        }
    }
    bStop = true;
    // The thread uses locals of this test by reference, so it must have ended before they are read
    // or destroyed.
    oWriting.join();
    // The last name set is "a", so a request can still be open here. Ending the stream closes it,
    // which the final count of zero relies on.
    oWriter.EndStreaming();
    EXPECT_EQ(nMismatches, 0);
    // Without samples the check for mismatches would pass and prove nothing.
    EXPECT_GT(nSamples, 0);
    EXPECT_EQ(nEnabled.load(), 0) << "every request the stream made has ended";
}

} // namespace
