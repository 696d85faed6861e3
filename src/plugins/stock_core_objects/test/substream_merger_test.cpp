// The substream merger between upstream writers with request brokers and
// downstream readers over stock streams: the merged numbering on the data
// and the request path, the prefix, samples of unknown substreams,
// requests routed upstream, and its failures with their texts.
#include <vexostockcoreobjects/substream_merger.h>

#include "support/filter_rig.h"

#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/configuration.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace stock_test;
using vexo::stock_core_objects::cRequestProxy;
using vexo::stock_core_objects::cSubStreamMerger;
// The lists that entries_of yields are compared with pairs written in order of the names, not of
// the ids, so an expectation such as {"x", 2} before {"y", 1} is intended.
typedef hollow::stream_meta_type_substreams tSubStreams;
typedef std::vector<std::pair<std::string, tUInt32>> tEntries;
typedef object_ptr<hollow::IStreamingRequest> tRequest;

// Each test gets a running filter with two upstream writers and one reader. The inputs have
// separate id spaces of their own; the merged ids count through a's substreams first and then
// through b's.
class SubStreamMerger : public ::testing::Test
{
protected:
    // The member initialisers have run by now, so both inputs and the output are in place before
    // the filter starts.
    SubStreamMerger() { m_oRig.Start(); }

    /// The merged entries that the downstream reader learned at once.
    tEntries Announced() { return entries_of(m_oOut.SynchronousTypes().back()); }
    /// The merged entries that reached the stream with the samples.
    tEntries Written() { return entries_of(m_oOut.m_vecTypes.back()); }

    // The caller holds the request through pRequest. The upstream side stays enabled for as long
    // as that pointer is held, and resetting it is what causes the "disable" call.
    tResult Request(tUInt32 nId, tRequest& pRequest)
    {
        return m_oOut.m_oReader.RequestSamples(pRequest, nId, nullptr);
    }

    // The rig has to be declared first because the three references below are bound to what its
    // Add calls return. Adding "a" before "b" also fixes the pin order on which the expected ids
    // rest.
    cRig<cSubStreamMerger> m_oRig;
    cUpstream& m_oA = m_oRig.AddInput("a");
    cUpstream& m_oB = m_oRig.AddInput("b");
    cDownstream& m_oOut = m_oRig.AddOutput("substreams");
};

TEST_F(SubStreamMerger, CarriesItsTextsAndProperty)
{
    // Apart from "pin_names_as_prefix", whose default is pinned here as "true", these are
    // descriptive texts, compared word for word.
    expect_texts(*m_oRig.m_pFilter, {
        {"#__description",
         "This filter merges Substreams from multiple inputs into Substreams on one output."},
        {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                         "page_stock_core_objects_plugin.html#section_substream_merger"},
        {"#__item_descriptions/substreams/#__description",
         "Provides the collection of merged substreams"},
        {"pin_names_as_prefix/#__description",
         "If true the substream names will be prefixed with the name of the input pin."},
        {"pin_names_as_prefix", "true"}});
}

TEST_F(SubStreamMerger, NumbersTheSubStreamsInPinOrderOnBothPaths)
{
    // b announces first; a's substreams still come first.
    m_oB.Send(substreams_type({{"z", 7}}), {});
    // While a has no type it takes up no numbers, so b.z starts at 0.
    EXPECT_EQ(Announced(), (tEntries{{"b.z", 0}}));
    // Two substreams on a move b.z from 0 to 2. Merged ids are therefore not stable across type
    // changes, and a reader must go by the latest type.
    m_oA.Send(substreams_type({{"x", 4}, {"y", 9}}), {});
    EXPECT_EQ(Announced(), (tEntries{{"a.x", 0}, {"a.y", 1}, {"b.z", 2}}));
    EXPECT_EQ(Written(), Announced());
    // The name "a.y" is new in the merged type, but the type behind it must still be the one sent
    // for y.
    EXPECT_EQ(mark_of(tSubStreams::GetSubStreamType(*m_oOut.m_vecTypes.back().Get(), "a.y")), "y");

    // Traced with the table above: b's 7 is b.z and leaves as 2, a's 9 is a.y and leaves as 1, and
    // a's 4 is a.x and leaves as 0. The time stamps 5, 6 and 7 are kept.
    m_oB.Send({{5, 7}});
    m_oA.Send({{6, 9}, {7, 4}});
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{5, 2}, {6, 1}, {7, 0}}));

    // A request for output id k reaches the input that carries it.
    m_oRig.Take();
    tRequest pZ;
    tRequest pY;
    // The mapping runs backwards here: output id 2 becomes id 7 on b, and output id 1 becomes id 9
    // on a. The other input must not be called.
    EXPECT_EQ(text(Request(2, pZ)), "ok");
    EXPECT_EQ(text(Request(1, pY)), "ok");
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_b.enable 7", "src_a.enable 9"}));
    // Only the released request is ended upstream; pY still holds its own.
    pZ.Reset();
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_b.disable 7"}));
}

TEST_F(SubStreamMerger, WithoutThePrefixEqualNamesAreListedOnceButBothRouted)
{
    // The prefix is turned off before any type is sent, so both types are merged under the bare
    // names.
    ASSERT_EQ(code(vexo::base::ant::set_property<tBool>(*m_oRig.m_pFilter, "pin_names_as_prefix",
                                                        false)),
              0);
    m_oA.Send(substreams_type({{"x", 1}, {"y", 2}}), {});
    m_oB.Send(substreams_type({{"x", 3}}), {});
    // The ids given out are a's x = 0, a's y = 1 and b's x = 2. A type can list a name once, and
    // the later input wins, so x shows 2 while id 0 stays in use without a name.
    EXPECT_EQ(Announced(), (tEntries{{"x", 2}, {"y", 1}}));
    m_oA.Send({{1, 1}});
    m_oB.Send({{2, 3}});
    // The sample from a still leaves with the unlisted id 0, so the numbering of samples doesn't
    // depend on which name survived in the list.
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{1, 0}, {2, 2}}));
    m_oRig.Take();
    tRequest pFirst;
    tRequest pSecond;
    // Id 0 can be requested although the announced type no longer names it; a lookup through the
    // type's entries would miss it.
    EXPECT_EQ(text(Request(0, pFirst)), "ok");
    EXPECT_EQ(text(Request(2, pSecond)), "ok");
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_a.enable 1", "src_b.enable 3"}));
}

TEST_F(SubStreamMerger, AnInputWithoutSubStreamsTakesNoId)
{
    // The type is valid but has no entries, so it moves the numbering on by zero and b still
    // begins at 0.
    m_oA.Send(substreams_type({}), {});
    m_oB.Send(substreams_type({{"z", 1}}), {});
    EXPECT_EQ(Announced(), (tEntries{{"b.z", 0}}));
    EXPECT_EQ(Written(), (tEntries{{"b.z", 0}}));
}

TEST_F(SubStreamMerger, ARequestForAnIdNoInputCarriesIsNotFound)
{
    m_oA.Send(substreams_type({{"x", 1}, {"y", 2}, {"z", 3}}), {});
    tRequest pRequest;
    // The three substreams take the ids 0 to 2, so 5 lies past the end of the only input with a
    // type.
    const tResult oResult = Request(5, pRequest);
    EXPECT_EQ(code(oResult), code(ERR_NOT_FOUND));
    // The text carries the output id as the reader gave it, not an id of some input.
    EXPECT_EQ(vexo_streaming_test::first_message(oResult), "There is no sub stream with id 5");
    EXPECT_STREQ(oResult.GetFile(), "src/plugins/stock_core_objects/substream_merger");
    EXPECT_STREQ(oResult.GetFunction(), "RequestSamples");
}

TEST_F(SubStreamMerger, AHandlerLearnsTheEmptyTypeBeforeAnyInputHasOne)
{
    // Nothing has been sent yet, so this one type was delivered when the reader was connected to
    // the output.
    ASSERT_EQ(m_oOut.SynchronousTypes().size(), 1u);
    // The reader gets a substreams type without entries, not a null type, and so can look into it
    // at once.
    EXPECT_TRUE(tSubStreams::HasSubStreams(*m_oOut.SynchronousTypes()[0].Get()));
    EXPECT_EQ(Announced(), tEntries{});
}

TEST_F(SubStreamMerger, SamplesOfUnknownSubStreamsAreDroppedAndTheRunGoesOn)
{
    // No type on a yet: dropped, the run ends well and flushes.
    m_oA.Send({{1, 4}});
    // No sample came through, yet the reader was triggered once: dropping a sample must not hold
    // back the flush.
    EXPECT_EQ(m_oOut.m_nTriggers, 1);
    // Id 8 isn't in the type and is dropped, while id 4 becomes 0. An unknown sample must not stop
    // those behind it in the same run.
    m_oA.Send(substreams_type({{"x", 4}}), {{2, 8}, {3, 4}});
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{3, 0}}));
    // The log still holds the call from before the type arrived. It names the samples by the ids
    // they had on the input, and reports "ok" for the dropped ones as well.
    EXPECT_EQ(m_oRig.Take(), (tCalls{"ProcessInput a 4 ok", "AcceptType a ok",
                                     "ProcessInput a 8 ok", "ProcessInput a 4 ok"}));
}

TEST_F(SubStreamMerger, ATypeWithoutSubStreamsIsRefusedOnBothPaths)
{
    m_oA.Send(substreams_type({{"x", 4}}), {});
    // A type without substreams follows a good one, with a sample whose id 4 was routed until now.
    m_oA.Send(anonymous_type("plain"), {{1, 4}});
    // There is no ProcessInput entry for that sample: after the refusal it isn't handed to the
    // filter at all.
    EXPECT_EQ(m_oRig.Take(),
              (tCalls{"AcceptType a ok",
                      "AcceptType a -42 The stream type does not contain Substreams."}));
    const tResult& oRefusal = m_oRig.m_pFilter->m_vecAcceptResults.back();
    EXPECT_STREQ(oRefusal.GetFile(), "src/plugins/stock_core_objects/substream_merger");
    EXPECT_STREQ(oRefusal.GetFunction(), "AcceptType");
    // The request path lost its routes; the announced type stays.
    EXPECT_EQ(Announced(), (tEntries{{"a.x", 0}}));
    tRequest pRequest;
    // Id 0 belonged to a.x before the refusal. The announced type still lists it, so a reader may
    // well ask for it and has to cope with this answer.
    EXPECT_EQ(code(Request(0, pRequest)), code(ERR_NOT_FOUND));
    EXPECT_EQ(m_oOut.m_vecStamps, tStamps{});
}

TEST(SubStreamMergerInputs, AnInputWithoutARequestServiceMergesButCannotBeRequested)
{
    cRig<cSubStreamMerger> oRig;
    // A plain writer upstream: no broker, no synchronous types.
    object_ptr<flash::cOutPin> pPin = make_object_ptr<flash::cOutPin>("plain");
    flash::cSampleWriter oWriter;
    oWriter.SetName("plain");
    oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>(pPin));
    object_ptr<ant::IInPin> pIn;
    // The pin is requested by hand under the name "p". The prefix seen later comes from this name
    // and not from the writer's "plain".
    ASSERT_EQ(text(oRig.m_pFilter->RequestPin("p", tType(), pIn)), "ok");
    // The pins have to be linked before Start(), and the output below is added before it too.
    oRig.m_oLinks.Link(object_ptr<ant::IPin>(pPin), object_ptr<ant::IPin>(pIn));
    cDownstream& oOut = oRig.AddOutput("substreams");
    oRig.Start();

    // This type travels in the stream with the samples only; nothing announces it ahead of them.
    oWriter.ChangeType(substreams_type({{"x", 3}}));
    oWriter.Write(make_sample(1, 3));
    oWriter.Flush();
    // The writer isn't driven by the rig, so the run is triggered by hand after the flush.
    oWriter.ManualTrigger(vexo::base::flash::tNanoSeconds(1));
    EXPECT_EQ(oOut.m_vecStamps, (tStamps{{1, 0}}));
    EXPECT_EQ(entries_of(oOut.m_vecTypes.back()), (tEntries{{"p.x", 0}}));
    // The two paths part here: the written type has p.x with id 0, while the announced one stays
    // empty because the request path never learned of a type.
    EXPECT_EQ(entries_of(oOut.SynchronousTypes().back()), tEntries{});
    tRequest pRequest;
    // The same id 0 that just came out on a sample has no route upstream.
    EXPECT_EQ(code(oOut.m_oReader.RequestSamples(pRequest, 0, nullptr)), code(ERR_NOT_FOUND));
    // The writer lets go of the pin before the locals are torn down.
    oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>());
}

TEST(RequestProxy, ATypeTheBuildRefusesLeavesNoRouteAndTellsNoHandler)
{
    vexo::base::hollow::property_variable<tBool> bPrefix(true);
    const auto pProxy = make_object_ptr<cRequestProxy>(bPrefix);
    tReader oReader;
    oReader.SetName("in");
    pProxy->AddInput(oReader);
    cTypeHandler oHandler;
    pProxy->RegisterStreamTypeHandler(oHandler);
    // Registration alone delivers the current, still empty type, so the counts below start from
    // one.
    ASSERT_EQ(oHandler.vecTypes.size(), 1u);
    ASSERT_EQ(text(pProxy->TypeUpdate(oReader, substreams_type({{"x", 1}}))), "ok");
    ASSERT_EQ(oHandler.vecTypes.size(), 2u);

    const tResult oResult = pProxy->TypeUpdate(oReader, anonymous_type());
    EXPECT_EQ(text(oResult), "-42 The Stream Type does not contain Substreams.");
    // The handler keeps the last good type; it is told neither of the refused one nor of an empty
    // replacement.
    EXPECT_EQ(oHandler.vecTypes.size(), 2u);
    tRequest pRequest;
    // Id 0 was routed to "x" after the successful update. The refused type took that route away,
    // so no request goes upstream under an outdated mapping.
    EXPECT_EQ(code(pProxy->RequestSamples(pRequest, 0, nullptr)), code(ERR_NOT_FOUND));

    // An empty type leaves the input out until it has one.
    EXPECT_EQ(text(pProxy->TypeUpdate(oReader, tType())), "ok");
    EXPECT_EQ(entries_of(oHandler.vecTypes.back()), tEntries{});

    // Once detached, nothing reaches the handler or the reader.
    pProxy->Detach();
    EXPECT_EQ(text(pProxy->TypeUpdate(oReader, substreams_type({{"x", 1}}))), "ok");
    EXPECT_EQ(oHandler.vecTypes.size(), 3u);
    // Updates after Detach() are answered with "ok" and ignored, but a request gets a plain
    // failure, so the caller can tell that nothing was requested.
    EXPECT_EQ(code(pProxy->RequestSamples(pRequest, 0, nullptr)), code(ERR_NOT_FOUND));
}

} // namespace

namespace
{

TEST(SubStreamMergerGoes, WhileConnectedNothingLateReachesIt)
{
    // The filter goes away while its pins are still linked on both sides, so calls can still
    // arrive from upstream and from the reader.
    cRig<cSubStreamMerger> oRig;
    cUpstream& oA = oRig.AddInput("a");
    cDownstream& oOut = oRig.AddOutput("substreams");
    oRig.Start();
    oA.Send(substreams_type({{"x", 4}}), {{1, 4}});
    object_ptr<hollow::IStreamingRequest> pKept;
    // This request is made while the filter lives and is held beyond its end.
    ASSERT_EQ(text(oOut.m_oReader.RequestSamples(pKept, 0, nullptr)), "ok");
    ASSERT_EQ(oRig.Take(), (tCalls{"AcceptType a ok", "ProcessInput a 4 ok", "src_a.enable 4"}));

    // The rig gives up its reference to the filter; the links, the writer and the reader stay.
    oRig.m_pFilter.Reset();
    // Upstream types and downstream requests reach nothing of it now.
    oA.Send(substreams_type({{"y", 5}}), {{2, 5}});
    object_ptr<hollow::IStreamingRequest> pLate;
    // The reader gets "ok" and a request that does nothing. The empty log below proves that it
    // reached no input.
    EXPECT_EQ(text(oOut.m_oReader.RequestSamples(pLate, 0, nullptr)), "ok") << "an inert request";
    EXPECT_EQ(oRig.Take(), tCalls{});
    EXPECT_EQ(oOut.m_vecStamps, (tStamps{{1, 0}}));
    // The kept request still finds its way to the writer without the filter, so the enable made
    // for id 4 is paired with a disable.
    pKept.Reset();
    EXPECT_EQ(oRig.Take(), (tCalls{"src_a.disable 4"}));
}

} // namespace
