// The substream dissector between a writer with a real broker and a reader
// that requests output substreams: its pins and texts, the numbering of
// plain and substreams inputs, what is produced and requested upstream,
// type changes under held requests, and the failures.
#include <vexostockcoreobjects/substream_dissector.h>

#include "support/ddl_fixtures.h"
#include "support/filter_rig.h"
#include "support/log_capture.h"

#include <vexobase/configuration_intf.h>
#include <vexobase/property_path.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using namespace stock_test;
using stock_ddl_test::bytes_of;
using stock_ddl_test::ddl;
using stock_ddl_test::described_type;
using stock_ddl_test::element;
using stock_ddl_test::le;
using stock_ddl_test::sample_of;
using stock_ddl_test::strukt;
using stock_ddl_test::tBytes;
using stock_ddl_test::tEntries;
using stock_ddl_test::operator+;
using vexo::stock_core_objects::cSubstreamDissector;
typedef object_ptr<hollow::IStreamingRequest> tRequest;
typedef object_ptr<const ant::ISample> tSample;

/// x, y tInt16: 4 bytes.
std::string xy_ddl()
{
    // The last argument of each element is its byte offset: x in bytes 0 and 1, y in bytes 2 and
    // 3.
    return ddl(strukt("tXY", element("x", "tInt16", 0) + element("y", "tInt16", 2)));
}

/// z tUInt8.
std::string z_ddl()
{
    return ddl(strukt("tZ", element("z", "tUInt8", 0)));
}

/// p, q, r tUInt8.
std::string pqr_ddl()
{
    return ddl(strukt("tPQR", element("p", "tUInt8", 0) + element("q", "tUInt8", 1) +
                                  element("r", "tUInt8", 2)));
}

/// A substreams type of these (name, id, type) entries.
tType substreams_of(const std::vector<std::tuple<std::string, tUInt32, tType>>& vecEntries)
{
    hollow::cSubStreamTypes oBuilder(object_ptr<const ant::IStreamMetaType>(
        make_object_ptr<ant::stream_meta_type<hollow::stream_meta_type_substreams>>()));
    for (const auto& oEntry : vecEntries)
    {
        // Entries are added in the order given, which need not be the order of their ids. One test
        // below relies on that.
        oBuilder.SetSubStream(std::get<0>(oEntry).c_str(), std::get<1>(oEntry),
                              std::get<2>(oEntry));
    }
    return oBuilder.GetStreamType();
}

tEntries sorted_entries(const tType& pType)
{
    // Sorted by id so that the tests do not depend on the order in which the entries are listed.
    tEntries vecEntries = stock_ddl_test::substreams_of(*pType.Get());
    std::sort(vecEntries.begin(), vecEntries.end(),
              [](const auto& oLeft, const auto& oRight) { return oLeft.second < oRight.second; });
    return vecEntries;
}

/// The type announced ahead and written into the stream, then the samples,
/// one flush and one trigger.
void send(cUpstream& oUpstream, const tType& pType, const std::vector<tSample>& vecSamples)
{
    // An empty type skips both steps, so the samples go out under whatever type was sent last.
    if (pType)
    {
        // The announcement lets the filter build its output type ahead of the data; ChangeType
        // then puts the same type in the stream in front of the samples.
        oUpstream.m_oWriter.SetTypeSynchronous(pType);
        oUpstream.m_oWriter.ChangeType(pType);
    }
    for (const tSample& pSample : vecSamples)
    {
        oUpstream.m_oWriter.Write(pSample);
    }
    oUpstream.m_oWriter.Flush();
    // Comes after the flush, so that the samples have been handed over when the trigger makes the
    // filter process them.
    oUpstream.m_oWriter.ManualTrigger(vexo::base::flash::tNanoSeconds(1000));
}

/// (substream id, bytes) of every sample read, in order.
std::vector<std::pair<tUInt32, tBytes>> read(cDownstream& oOut)
{
    std::vector<std::pair<tUInt32, tBytes>> vecRead;
    for (const tSample& pSample : oOut.m_vecSamples)
    {
        vecRead.emplace_back(hollow::get_sample_substream_id(pSample), bytes_of(*pSample.Get()));
    }
    // Emptied so that the next read returns later samples alone. The stamps in m_vecStamps are
    // left in place and keep growing.
    oOut.m_vecSamples.clear();
    return vecRead;
}

/// (code, description) of what @p fnCall throws.
template <typename CALL>
std::pair<tInt32, std::string> thrown(CALL&& fnCall)
{
    // Without an exception the result is code 0 and an empty text, so a missing throw shows up as
    // a failed comparison. Exceptions of types other than tResult pass through.
    try
    {
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return {code(oResult), oResult.GetDescription()};
    }
    return {0, ""};
}

template <typename T>
void set(cSubstreamDissector& oFilter, const char* strName, T oValue)
{
    // The type T decides how the property is stored, so callers must pass a value of the exact
    // type, such as a bool. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(code(vexo::base::ant::set_property<T>(
                  static_cast<vexo::base::ant::IConfiguration&>(oFilter), strName, oValue)),
              0);
}

class SubstreamDissector : public ::testing::Test
{
protected:
    SubstreamDissector() { m_oRig.Start(); }

    tResult Request(tUInt32 nId, tRequest& pRequest)
    {
        // Goes through the downstream reader, as a real consumer would. The request lasts as long
        // as pRequest holds it; resetting the pointer releases it.
        return m_oOut.m_oReader.RequestSamples(pRequest, nId, nullptr);
    }

    cRig<cSubstreamDissector> m_oRig;
    cUpstream& m_oIn = m_oRig.ConnectInput("input");
    cDownstream& m_oOut = m_oRig.AddOutput("substreams");
};

TEST_F(SubstreamDissector, PinsPropertiesAndTexts)
{
    // The last two entries are the default values of the two switches. Tests that need another
    // value set it before they send a type.
    expect_texts(*m_oRig.m_pFilter,
                 {{"#__description", "This filter dissects the input samples into seperate "
                                     "substreams that provide the data of the individual "
                                     "elements."},
                  {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/page_stock_core_objects_plugin.html"
                                   "#section_substream_dissector"},
                  {"#__item_descriptions/input/#__description",
                   "input pin accepting either plain streams with a media description set or "
                   "substreams."},
                  {"#__item_descriptions/substreams/#__description",
                   "output pin providing each struct's signal as an individual substream"},
                  {"create_struct_and_array_substreams/#__description",
                   "If activated, additional substreams will be created for all struct and "
                   "array (sub-)elements."},
                  {"ignore_unsupported_substreams/#__description",
                   "If enabled, input substreams without a valid media description will be "
                   "ignored."},
                  {"create_struct_and_array_substreams", "true"},
                  {"ignore_unsupported_substreams", "false"}});
    EXPECT_EQ(vexo_filtersdk_test::pin_names(*m_oRig.m_pFilter),
              (vexo_filtersdk_test::tNames{"input", "substreams"}));
    EXPECT_EQ(vexo_filtersdk_test::runner_names(*m_oRig.m_pFilter),
              (vexo_filtersdk_test::tNames{"process_input"}));
}

TEST_F(SubstreamDissector, APlainInputGivesOneSubstreamPerElementAndOnlyRequestedOnesAreMade)
{
    // Nothing to dissect yet: samples vanish, requests fail.
    send(m_oIn, tType(), {sample_of({1, 2, 3})});
    // The sample is discarded and not kept for later: no output appears for it after a type has
    // arrived.
    EXPECT_TRUE(read(m_oOut).empty());
    tRequest pEarly;
    const tResult oEarly = Request(0, pEarly);
    EXPECT_EQ(code(oEarly), code(ERR_NOT_FOUND));
    EXPECT_NE(std::string(oEarly.GetDescription()).find("no type available yet"),
              std::string::npos);

    send(m_oIn, described_type("tPQR", pqr_ddl()), {});
    ASSERT_EQ(m_oOut.SynchronousTypes().size(), 1u);
    EXPECT_EQ(sorted_entries(m_oOut.SynchronousTypes().back()),
              (tEntries{{"p", 0}, {"q", 1}, {"r", 2}}));
    // The type is seen twice downstream, first announced ahead and then in the stream, with the
    // same ids both times.
    EXPECT_EQ(sorted_entries(m_oOut.m_vecTypes.back()), (tEntries{{"p", 0}, {"q", 1}, {"r", 2}}));

    tRequest pQ;
    ASSERT_EQ(text(Request(1, pQ)), "ok");
    tRequest pPast;
    // The ids run from 0 to 2, so 3 is the first one past the end.
    const tResult oPast = Request(3, pPast);
    EXPECT_EQ(code(oPast), code(ERR_NOT_FOUND));
    EXPECT_NE(std::string(oPast.GetDescription()).find("no handler for substream with id 3"),
              std::string::npos);

    send(m_oIn, tType(), {sample_of({10, 11, 12}, 5), sample_of({20, 21, 22}, 6)});
    // Substream 1 is q at byte offset 1, so {10, 11, 12} gives {11} and {20, 21, 22} gives {21}.
    // Nothing is made for p and r, which nobody requested.
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{{1, {11}}, {1, {21}}}));
    // The input times 5 and 6 are carried over to the samples made from them.
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{5, 1}, {6, 1}}));
    EXPECT_TRUE(m_oRig.Take().size() > 0);
    pQ.Reset();
    send(m_oIn, tType(), {sample_of({30, 31, 32})});
    EXPECT_TRUE(read(m_oOut).empty()) << "released: nothing made";
}

TEST_F(SubstreamDissector, ASubstreamsInputIsNumberedInItsOrderAndRequestedUpstreamOnce)
{
    set(*m_oRig.m_pFilter, "create_struct_and_array_substreams", false);
    // Input ids 7 and 3 are deliberately not in ascending order: the output numbers follow the
    // listing, so both elements of a come before b.z.
    send(m_oIn,
         substreams_of(
             {{"a", 7, described_type("tXY", xy_ddl())}, {"b", 3, described_type("tZ", z_ddl())}}),
         {});
    EXPECT_EQ(sorted_entries(m_oOut.SynchronousTypes().back()),
              (tEntries{{"a.x", 0}, {"a.y", 1}, {"b.z", 2}}));
    m_oRig.Take();

    tRequest pBZ;
    ASSERT_EQ(text(Request(2, pBZ)), "ok");
    // Output id 2 is b.z, which lives in input substream 3, so that is the id requested upstream.
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_input.enable 3"}));
    tRequest pAX;
    tRequest pAY;
    ASSERT_EQ(text(Request(0, pAX)), "ok");
    ASSERT_EQ(text(Request(1, pAY)), "ok");
    // a.x and a.y both come from input substream 7; the second request shares the upstream one
    // made for the first.
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_input.enable 7"})) << "once per input substream";

    // Three samples: 4 bytes for input 7, holding x = -4 and y = 9, one byte for input 3, and one
    // with id 99, which belongs to no substream of the type.
    send(m_oIn, tType(),
         {sample_of(le<std::int16_t>(-4) + le<std::int16_t>(9), 1, 7), sample_of({5}, 2, 3),
          sample_of({6}, 3, 99)});
    m_oRig.Take();
    // Keyed by id, since the order between different substreams is not part of the check. The
    // exact match also shows that the sample with id 99 produced nothing.
    std::map<tUInt32, tBytes> oRead;
    for (const auto& oSample : read(m_oOut))
    {
        oRead[oSample.first] = oSample.second;
    }
    EXPECT_EQ(oRead, (std::map<tUInt32, tBytes>{
                         {0, le<std::int16_t>(-4)}, {1, le<std::int16_t>(9)}, {2, {5}}}));

    pAX.Reset();
    EXPECT_TRUE(m_oRig.Take().empty()) << "a.y is still requested";
    pAY.Reset();
    pBZ.Reset();
    // Input 7 is given up with its last user, a.y, and input 3 with b.z, in the order of the two
    // resets.
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_input.disable 7", "src_input.disable 3"}));
}

TEST_F(SubstreamDissector, AFailingUpstreamRequestReachesTheRequesterAndIsUndone)
{
    send(m_oIn, substreams_of({{"b", 3, described_type("tZ", z_ddl())}}), {});
    // Stands for an upstream that cannot provide the substream: its enable callback throws, and
    // that error has to travel back through the filter to the reader's call.
    m_oIn.m_oWriter.SetCallbacks(
        [](tUInt32, const vexo::base::ant::IProperties*)
        { throw tResult(ERR_DEVICE_IN_USE, "upstream busy", __LINE__, "upstream", "enable"); },
        [](tUInt32) {});
    tRequest pRequest;
    const tResult oResult = Request(0, pRequest);
    EXPECT_EQ(code(oResult), code(ERR_DEVICE_IN_USE));
    EXPECT_NE(std::string(oResult.GetDescription()).find("upstream busy"), std::string::npos);
    // The requester gets no request object, so there is nothing to release after a failure.
    EXPECT_FALSE(pRequest);

    // The writer sends substream 3 even though nobody holds it, so an output enabled halfway would
    // produce a sample here.
    send(m_oIn, tType(), {sample_of({5}, 1, 3)});
    EXPECT_TRUE(read(m_oOut).empty()) << "the failed enable was undone";
    m_oRig.Take();

    // These callbacks write "enable 3" without the prefix used by the rig's own, and write nothing
    // on disable.
    m_oIn.m_oWriter.SetCallbacks([this](tUInt32 nId, const vexo::base::ant::IProperties*)
                                 { m_oRig.m_pJournal->Add("enable " + std::to_string(nId)); },
                                 [](tUInt32) {});
    // The same request works on the second try, and it does go upstream again, so the failed
    // attempt was not counted as a user.
    ASSERT_EQ(text(Request(0, pRequest)), "ok");
    EXPECT_EQ(m_oRig.Take(), (tCalls{"enable 3"}));
    send(m_oIn, tType(), {sample_of({6}, 1, 3)});
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{{0, {6}}}));
}

TEST_F(SubstreamDissector, UnsupportedSubstreamsFailTheTypeOrAreSkippedWithAWarning)
{
    const tType pInput = substreams_of({{"a", 1, described_type("tZ", z_ddl())},
                                        {"bad", 2, anonymous_type("bad")},
                                        {"c", 3, described_type("tXY", xy_ddl())}});
    // Calls the filter directly to see the exception itself; the next step sends the same type
    // through the stream.
    const auto oThrown = thrown([&]() { m_oRig.m_pFilter->TypeUpdate(pInput); });
    EXPECT_EQ(oThrown.first, code(ERR_NOT_FOUND)) << "the failing error's code";
    EXPECT_NE(oThrown.second.find("Unable to dissect substream 'bad'."), std::string::npos);
    EXPECT_NE(oThrown.second.find("No property with name md_definitions"), std::string::npos)
        << "annotated with the failing error";

    // Announced by the upstream: the input reader reports it on its stream.
    send(m_oIn, pInput, {});
    // One bad substream rejects the whole type: the good ones, a and c, are not announced either.
    EXPECT_TRUE(m_oOut.SynchronousTypes().empty());
    const tResult oStreamError = m_oRig.m_oLinks.Stream(0)->GetStreamError();
    EXPECT_NE(std::string(oStreamError.GetDescription()).find("Unable to dissect substream 'bad'."),
              std::string::npos)
        << oStreamError.GetDescription();

    set(*m_oRig.m_pFilter, "ignore_unsupported_substreams", true);
    // Started after the failing attempts, so it holds the messages of the tolerant run alone.
    vexo_streaming_test::cLogCapture oLog;
    send(m_oIn, pInput, {});
    EXPECT_EQ(oLog.Messages(20), (std::vector<std::string>{
                                     "Unable to dissect substream 'bad', will continue anyway."}));
    // The skipped substream uses up no number, so c.x follows a.z directly with 1. The switch for
    // struct substreams is on by default, yet the outermost structs add no entry of their own.
    EXPECT_EQ(sorted_entries(m_oOut.SynchronousTypes().back()),
              (tEntries{{"a.z", 0}, {"c.x", 1}, {"c.y", 2}}));
    tRequest pCX;
    tRequest pAZ;
    ASSERT_EQ(text(Request(1, pCX)), "ok");
    ASSERT_EQ(text(Request(0, pAZ)), "ok");
    // Input id 2 is the ignored substream, so its four bytes go nowhere, while input id 1 gives
    // {9} on output 0. c.x is requested but gets no sample, since none was sent for input 3.
    send(m_oIn, tType(), {sample_of({1, 2, 3, 4}, 1, 2), sample_of({9}, 2, 1)});
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{{0, {9}}}))
        << "the samples of the ignored substream are dropped";

    // One that fails after its plain substreams (a member struct without
    // elements) leaves none of them in the output type.
    const std::string strHalf = ddl(strukt("tNone", "") +
                                    strukt("tHalf", element("h", "tUInt8", 0) +
                                                        element("e", "tNone", 1)));
    // tHalf yields h and then fails on e. Were h kept, it would take number 1 and move c.x and c.y
    // up by one.
    send(m_oIn,
         substreams_of({{"a", 1, described_type("tZ", z_ddl())},
                        {"half", 2, described_type("tHalf", strHalf)},
                        {"c", 3, described_type("tXY", xy_ddl())}}),
         {});
    EXPECT_EQ(sorted_entries(m_oOut.SynchronousTypes().back()),
              (tEntries{{"a.z", 0}, {"c.x", 1}, {"c.y", 2}}));
}

TEST_F(SubstreamDissector, HeldRequestsKeepTheirSamplesAcrossTypeChanges)
{
    tRequest pQ;
    send(m_oIn, described_type("tPQR", pqr_ddl()), {});
    ASSERT_EQ(text(Request(1, pQ)), "ok");
    send(m_oIn, tType(), {sample_of({1, 2, 3})});
    // The same layout in a new type, then a changed one that still has id 1.
    send(m_oIn, described_type("tPQR", pqr_ddl()), {sample_of({4, 5, 6})});
    send(m_oIn, described_type("tXY", xy_ddl()),
         {sample_of(le<std::int16_t>(7) + le<std::int16_t>(8))});
    // The held request follows the id, not the name: id 1 is q twice, giving 2 and 5, and then y
    // of tXY, giving the two bytes of 8.
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{
                                {1, {2}}, {1, {5}}, {1, le<std::int16_t>(8)}}));
    // A type with an unchanged layout is announced like any other, so three inputs give three
    // output types.
    EXPECT_EQ(m_oOut.SynchronousTypes().size(), 3u);

    // Upstream requests of a substreams input carry over as well.
    tRequest pBZ;
    // The request on id 1 is still held while this type has just id 0, so a held request may be
    // without a substream for a time.
    send(m_oIn, substreams_of({{"b", 3, described_type("tZ", z_ddl())}}), {});
    ASSERT_EQ(text(Request(0, pBZ)), "ok");
    m_oRig.Take();
    send(m_oIn, substreams_of({{"b", 3, described_type("tZ", z_ddl())}}), {sample_of({1}, 1, 3)});
    send(m_oIn, substreams_of({{"b", 4, described_type("tZ", z_ddl())}}), {sample_of({2}, 2, 4)});
    // The first resend keeps input id 3 and causes no request traffic. The second moves b to id 4:
    // the new request is made before the old one is dropped, and both happen on the announcement,
    // before the runner accepts the type.
    EXPECT_EQ(m_oRig.Take(),
              (tCalls{"AcceptType input ok", "ProcessInput input 3 ok", "src_input.enable 4",
                      "src_input.disable 3", "AcceptType input ok", "ProcessInput input 4 ok"}))
        << "the request shared while the input id stays, made anew when it moves";
    // The consumer sees one unbroken substream 0, although the data came first from input 3 and
    // then from input 4.
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{{0, {1}}, {0, {2}}}));

    // Released after the layout lost the id: ignored, nothing escapes.
    // A plain input: the runner's reaching it ends the upstream request.
    send(m_oIn, described_type("tZ", z_ddl()), {});
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_input.disable 4", "AcceptType input ok"}));
    // The current type has z as its only element, with id 0, so the id 1 of this request no longer
    // exists.
    pQ.Reset();
    pBZ.Reset();
    EXPECT_TRUE(m_oRig.Take().empty());
    // An id far beyond any layout must be ignored here too, with no exception and no object given.
    m_oRig.m_pFilter->DisableSubStream(nullptr, 1000);
}

TEST_F(SubstreamDissector, TypesAnnouncedAheadAreAcceptedInTurn)
{
    m_oIn.m_oWriter.SetTypeSynchronous(described_type("tZ", z_ddl()));
    const tType pSecond = described_type("tPQR", pqr_ddl());
    m_oIn.m_oWriter.SetTypeSynchronous(pSecond);
    // Each announcement yields its own output type at once, before anything has been put in the
    // stream.
    ASSERT_EQ(m_oOut.SynchronousTypes().size(), 2u);
    tRequest pR;
    // Id 2 exists in the second type alone, as tZ has just id 0, so success shows which of the two
    // types was searched.
    ASSERT_EQ(text(Request(2, pR)), "ok") << "requests address the newest type";
    // The first announced type is never put in the stream; the runner meets the second one and has
    // to find the matching layout, so that {1, 2, 3} gives r = 3.
    m_oIn.m_oWriter.ChangeType(pSecond);
    send(m_oIn, tType(), {sample_of({1, 2, 3})});
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{{2, {3}}}));
    ASSERT_FALSE(m_oOut.m_vecTypes.empty());
    EXPECT_EQ(sorted_entries(m_oOut.m_vecTypes.back()), (tEntries{{"p", 0}, {"q", 1}, {"r", 2}}));
}

TEST_F(SubstreamDissector, ATypeNeverAnnouncedIsDissectedWhenTheRunnerReachesIt)
{
    // ChangeType without a preceding SetTypeSynchronous: the filter first learns of the type when
    // the runner takes it from the stream.
    m_oIn.m_oWriter.ChangeType(described_type("tPQR", pqr_ddl()));
    send(m_oIn, tType(), {sample_of({1, 2, 3})});
    ASSERT_EQ(m_oOut.SynchronousTypes().size(), 1u) << "announced once built";
    EXPECT_EQ(sorted_entries(m_oOut.m_vecTypes.back()), (tEntries{{"p", 0}, {"q", 1}, {"r", 2}}));
    tRequest pP;
    ASSERT_EQ(text(Request(0, pP)), "ok");
    // The first sample had no taker and is gone; this one is the first that p gets, and {4, 5, 6}
    // gives {4}.
    send(m_oIn, tType(), {sample_of({4, 5, 6})});
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{{0, {4}}}));
    // The next such type keeps the held request.
    m_oIn.m_oWriter.ChangeType(described_type("tPQR", pqr_ddl()));
    send(m_oIn, tType(), {sample_of({8, 9, 10})});
    EXPECT_EQ(read(m_oOut), (std::vector<std::pair<tUInt32, tBytes>>{{0, {8}}}));

    // A failed build for such a type is thrown from AcceptType; the reader
    // reports it on its stream.
    const auto oThrown =
        thrown([&]() { m_oRig.m_pFilter->AcceptType(nullptr, anonymous_type("plain")); });
    EXPECT_EQ(oThrown.first, code(ERR_NOT_FOUND));
    m_oIn.m_oWriter.ChangeType(anonymous_type("plain"));
    send(m_oIn, tType(), {sample_of({7})});
    // The request for p is still held, but with the type rejected the sample is not dissected by
    // the earlier layout.
    EXPECT_TRUE(read(m_oOut).empty());
    EXPECT_NE(std::string(m_oRig.m_oLinks.Stream(0)->GetStreamError().GetDescription())
                  .find("No property with name md_definitions"),
              std::string::npos);
}

TEST(SubstreamDissectorLifetime, GoesWhileARequestIsHeldElsewhere)
{
    // Declared outside the block so that it outlives the filter, the reader and the streams.
    tRequest pHeld;
    {
        cRig<cSubstreamDissector> oRig;
        cUpstream& oIn = oRig.ConnectInput("input");
        cDownstream& oOut = oRig.AddOutput("substreams");
        oRig.Start();
        send(oIn, substreams_of({{"b", 3, described_type("tZ", z_ddl())}}), {});
        ASSERT_EQ(text(oOut.m_oReader.RequestSamples(pHeld, 0, nullptr)), "ok");
        // Drops the rig's pointer to the filter while the reader and its request still exist; the
        // rest of the rig goes at the end of the block.
        oRig.m_pFilter.Reset();
    }
    // The release comes last, when the rig is gone, and must not reach into the filter that served
    // the request.
    pHeld.Reset();
}

} // namespace
