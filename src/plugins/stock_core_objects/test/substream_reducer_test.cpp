// The substream reducer between a writer with a request broker and a
// reader, and its request proxy alone: texts, properties and value list,
// the prefix and regex tables, samples all forwarded, requests passed on
// unchanged, types that cannot be reduced refused (also after a change of
// "filter"), and the proxy's handlers.
#include <vexostockcoreobjects/reducer_request_proxy.h>
#include <vexostockcoreobjects/substream_reducer.h>

#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace stock_test;
using vexo::stock_core_objects::build_stream_type;
using vexo::stock_core_objects::cReducerRequestProxy;
using vexo::stock_core_objects::cSubStreamReducer;
// Expected lists are written in order of the names, whatever the order in the input; the ids are
// carried along untouched.
typedef std::vector<std::pair<std::string, tUInt32>> tEntries;
typedef object_ptr<hollow::IStreamingRequest> tRequest;
typedef hollow::stream_meta_type_substreams tSubStreams;

const std::string g_strNotAccepted = "Stream type is not accepted by reader.";

/// Code and every message level of @p oResult.
std::string all_levels(const tResult& oResult)
{
    std::string strText = std::to_string(code(oResult));
    for (const std::string& strLevel : vexo_streaming_test::message_levels(oResult))
    {
        // Levels without text are left out, so the result has no doubled blanks and can be
        // compared as one string.
        if (!strLevel.empty())
        {
            strText += " " + strLevel;
        }
    }
    return strText;
}

// Turns what fnCall throws into the code and texts of the result it stands for. When nothing is
// thrown the answer is "ok", which matches no expected failure, so a missing exception shows up in
// the comparison.
std::string failure_of(const std::function<void()>& fnCall)
{
    try
    {
        fnCall();
    }
    catch (...)
    {
        return all_levels(vexo::dava::kiwi::current_exception_to_result());
    }
    return "ok";
}

TEST(SubStreamReducerBuild, PrefixAndRegexTables)
{
    // The entry "cam." is there for the edge cases: its name equals one of the prefixes exactly,
    // and it is the shortest name that the pattern "cam\..*" can match.
    const tType pCameras =
        substreams_type({{"cam.front", 3}, {"cam.rear", 7}, {"lidar", 9}, {"cam.", 11}});
    // In prefix mode the prefix is cut off and a name with nothing left is dropped: "cam." loses
    // id 11, while "cam" keeps it as ".". Case counts, so "Cam." finds nothing, and an empty
    // prefix keeps every name whole. A regex must match the entire name, so "front" doesn't find
    // "cam.front", and the names it keeps aren't shortened.
    const struct
    {
        const char* strFilter;
        cSubStreamReducer::tFilterMode eMode;
        tType pInput;
        tEntries vecExpected;
    } aCases[] = {
        {"cam.", cSubStreamReducer::Prefix, pCameras, {{"front", 3}, {"rear", 7}}},
        {"cam", cSubStreamReducer::Prefix, pCameras, {{".", 11}, {".front", 3}, {".rear", 7}}},
        {"front", cSubStreamReducer::Prefix, substreams_type({{"front.left", 1}}), {{".left", 1}}},
        {"front.", cSubStreamReducer::Prefix, substreams_type({{"front.left", 1}}), {{"left", 1}}},
        {"Cam.", cSubStreamReducer::Prefix, pCameras, {}},
        {"",
         cSubStreamReducer::Prefix,
         pCameras,
         {{"cam.", 11}, {"cam.front", 3}, {"cam.rear", 7}, {"lidar", 9}}},
        {"cam\\..*", cSubStreamReducer::Regex, pCameras, {{"cam.", 11}, {"cam.front", 3}, {"cam.rear", 7}}},
        {"cam\\..+", cSubStreamReducer::Regex, pCameras, {{"cam.front", 3}, {"cam.rear", 7}}},
        {"front", cSubStreamReducer::Regex, pCameras, {}},
        {"lidar|cam\\.rear", cSubStreamReducer::Regex, pCameras, {{"cam.rear", 7}, {"lidar", 9}}},
    };
    for (const auto& sCase : aCases)
    {
        // The filter and the mode are added to a failure's output, since the cases share the same
        // checks.
        SCOPED_TRACE(std::string(sCase.strFilter) + " mode " + std::to_string(sCase.eMode));
        const tType pReduced(build_stream_type(sCase.strFilter, sCase.eMode, *sCase.pInput.Get()));
        EXPECT_EQ(entries_of(pReduced), sCase.vecExpected);
        // Each kept substream carries its own type.
        for (const auto& sEntry : sCase.vecExpected)
        {
            // The entries hold only names and ids, so a substream whose own type got lost would
            // pass the comparison above.
            EXPECT_NE(mark_of(tSubStreams::GetSubStreamType(*pReduced.Get(), sEntry.first.c_str())),
                      "<empty>");
        }
    }
}

TEST(SubStreamReducerBuild, Refusals)
{
    const tType pCameras = substreams_type({{"cam.front", 3}});
    const std::string strRegex = failure_of(
        [&] { build_stream_type("(", cSubStreamReducer::Regex, *pCameras.Get()); });
    // Cutting at the first blank leaves just the code. The message is searched and not compared in
    // full, so what follows the quoted pattern isn't fixed by this test.
    EXPECT_EQ(strRegex.substr(0, strRegex.find(' ')), std::to_string(code(ERR_FAILED)));
    EXPECT_NE(strRegex.find("Unable to parse regular expression '('"), std::string::npos)
        << strRegex;
    // The 48 characters are a code of three, one blank and the sentence of 44. Any deeper message
    // levels behind them are cut off.
    EXPECT_EQ(failure_of([&] {
                  build_stream_type("", cSubStreamReducer::Prefix, *anonymous_type().Get());
              }).substr(0, 48),
              std::to_string(code(ERR_INVALID_TYPE)) + " The Stream Type does not contain Substreams.");
    // The defined modes are 0 and 1, so 2 is the first value outside. The input itself is fine,
    // which leaves the mode as the only reason for the failure. Here the whole text is compared.
    EXPECT_EQ(failure_of([&] {
                  build_stream_type("", static_cast<cSubStreamReducer::tFilterMode>(2),
                                    *pCameras.Get());
              }),
              std::to_string(code(ERR_INVALID_ARG)) + " Unknown filter mode 2");
}

class SubStreamReducer : public ::testing::Test
{
protected:
    // Input and output are connected by the member initialisers, so they exist before the filter
    // starts.
    SubStreamReducer() { m_oRig.Start(); }

    tEntries Announced() { return entries_of(m_oOut.SynchronousTypes().back()); }
    tEntries Written() { return entries_of(m_oOut.m_vecTypes.back()); }

    // Sets the two properties one after the other, so for a moment the new filter is paired with
    // the old mode. A failed assertion leaves only this helper, and the test that called it goes
    // on.
    void Configure(const char* strFilter, tUInt8 nMode)
    {
        ASSERT_EQ(code(vexo::base::ant::set_property<vexo_util::cString>(
                      *m_oRig.m_pFilter, "filter", vexo_util::cString(strFilter))),
                  0);
        ASSERT_EQ(code(vexo::base::ant::set_property<tUInt8>(*m_oRig.m_pFilter, "filter_mode",
                                                            nMode)),
                  0);
    }

    // Declared before the two references, which are bound to connections made through it.
    cRig<cSubStreamReducer> m_oRig;
    cUpstream& m_oIn = m_oRig.ConnectInput("input");
    cDownstream& m_oOut = m_oRig.AddOutput("output");
};

TEST_F(SubStreamReducer, TextsPropertiesAndValueList)
{
    expect_texts(
        *m_oRig.m_pFilter,
        {{"#__description",
          "This filter outputs a subset of the Substreams from the input Sample Stream. Please "
          "keep in mind that this filter will forward all samples and only manipulate the Stream "
          "Type. So there may be samples transmitted that do not match any of the Substream IDs "
          "in the output stream type."},
         {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                          "page_stock_core_objects_plugin.html#section_substream_reducer"},
         {"filter_mode", "0"},
         {"filter_mode/#__description",
          "Chooses how the streams are filtered. In 'prefix' mode the prefix will be stripped "
          "from the stream name as well."},
         {"filter_mode/#__value_list_count", "2"},
         {"filter_mode/#__value_list_restricted", "true"},
         {"filter_mode/#__value_list_value_0", "0"},
         {"filter_mode/#__value_list_name_0", "prefix"},
         {"filter_mode/#__value_list_value_1", "1"},
         {"filter_mode/#__value_list_name_1", "regex"},
         {"filter", ""},
         {"filter/#__description",
          "Only substreams matching this string will be present in the output Substream "
          "subset."},
         {"#__item_descriptions/input/#__description", "A Substreams input."},
         {"#__item_descriptions/output/#__description",
          "Provides the subset of Substreams. Please keep in mind that there may be samples "
          "transmitted that do not match any of the Substream IDs in the output stream type."}});
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    m_oRig.m_pFilter->GetProperties(pProperties);
    // The table above compares values as text, where a 0 of another integer type would look the
    // same; the stored types are therefore checked on their own.
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties.Get(), "filter_mode").strType, "tUInt8");
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties.Get(), "filter").strType, "cString");
}

TEST_F(SubStreamReducer, NarrowsTheTypeForwardsEverySampleAndPassesRequestsOnUnchanged)
{
    Configure("cam.", cSubStreamReducer::Prefix);
    // Id 9 is the lidar, which the prefix removes from the type, yet its sample is sent along to
    // show that only the type is filtered.
    m_oIn.Send(substreams_type({{"cam.front", 3}, {"cam.rear", 7}, {"lidar", 9}}),
               {{1, 9}, {2, 3}});
    EXPECT_EQ(Announced(), (tEntries{{"front", 3}, {"rear", 7}}));
    // The type in the stream must be the same subset as the one announced ahead of it, or a reader
    // would request and receive by different lists.
    EXPECT_EQ(Written(), Announced());
    // The count is taken before more samples follow, to show that samples alone don't cause the
    // reduced type to be sent again.
    const std::size_t nTypes = m_oOut.m_vecTypes.size();
    m_oIn.Send({{3, 7}});
    EXPECT_EQ(m_oOut.m_vecTypes.size(), nTypes) << "one type change per input type";
    // All three ids leave as they came in, including 9, which the output type doesn't list.
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{1, 9}, {2, 3}, {3, 7}}));

    // Empties the call log, so that only the calls for the requests are compared below.
    m_oRig.Take();
    tRequest pFront;
    tRequest pLidar;
    EXPECT_EQ(text(m_oOut.m_oReader.RequestSamples(pFront, 3, nullptr)), "ok");
    // Id 9 is missing from the output type and is still passed upstream: the request path checks
    // ids against neither the type nor the filter.
    EXPECT_EQ(text(m_oOut.m_oReader.RequestSamples(pLidar, 9, nullptr)), "ok");
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_input.enable 3", "src_input.enable 9"}));
    pFront.Reset();
    EXPECT_EQ(m_oRig.Take(), (tCalls{"src_input.disable 3"}));
}

TEST_F(SubStreamReducer, ATypeNotAnnouncedIsBuiltOnAcceptAndNoHandlerIsTold)
{
    Configure("x", cSubStreamReducer::Prefix);
    // Counted after Configure(), so that only what the type change itself causes would show up as
    // a difference.
    const std::size_t nAnnounced = m_oOut.SynchronousTypes().size();
    // ChangeType() puts the type into the stream without announcing it. The filter has no reduced
    // type ready for it and has to build one on acceptance.
    m_oIn.m_oWriter.ChangeType(substreams_type({{"x1", 1}, {"y", 2}}));
    m_oIn.Send({{5, 1}});
    // The prefix "x" turns "x1" into "1" with its id 1, and "y" is dropped. The reader gets this
    // through the stream alone.
    EXPECT_EQ(Written(), (tEntries{{"1", 1}}));
    EXPECT_EQ(m_oOut.SynchronousTypes().size(), nAnnounced);
}

TEST_F(SubStreamReducer, ATypeThatCannotBeReducedIsRefusedAndTheOutputKeepsItsType)
{
    Configure("cam\\..*", cSubStreamReducer::Regex);
    // A good type goes first, so that there is an earlier reduced type which could be mistaken for
    // the result of the later ones.
    m_oIn.Send(substreams_type({{"cam.front", 3}, {"lidar", 9}}), {{1, 3}});
    ASSERT_EQ(Written(), (tEntries{{"cam.front", 3}}));
    m_oRig.Take();

    // After a change of "filter" the announced type fails to build; the
    // queued one must not be taken for the one reduced before.
    const struct
    {
        const char* strCase;
        const char* strFilter;
        tType pType;
        const char* strReason;
    } aCases[] = {
        {"unbalanced parenthesis", "(", substreams_type({{"cam.rear", 7}}),
         "Unable to parse regular expression '('"},
        {"no substreams", "cam\\..*", anonymous_type("plain"),
         "does not contain Substreams."},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Setting the property succeeds even for "(", because the pattern isn't parsed until a
        // type is built. The second case needs its own call, or it would run with the broken
        // pattern of the first.
        Configure(sCase.strFilter, cSubStreamReducer::Regex);
        // Taken after Configure(), so the check below sees only what the announcement does.
        const std::size_t nAnnounced = m_oOut.SynchronousTypes().size();
        // The announcing side's handler reports the failure itself.
        m_oIn.m_oWriter.SetTypeSynchronous(sCase.pType);
        EXPECT_EQ(m_oOut.SynchronousTypes().size(), nAnnounced);
        // The very object that was announced is now queued in the stream, so the filter meets a
        // type whose reduction has already failed once.
        m_oIn.m_oWriter.ChangeType(sCase.pType);
        m_oIn.Send({{2, 7}});
        const tCalls vecCalls = m_oRig.Take();
        // The reason is read from the recorded result of the filter, since the reader downstream
        // isn't told of the refusal.
        const tResult oRefusal = m_oRig.m_pFilter->m_vecAcceptResults.back();
        EXPECT_NE(all_levels(oRefusal).find(sCase.strReason), std::string::npos)
            << all_levels(oRefusal);
        ASSERT_FALSE(vecCalls.empty());
        // Searching backwards from position 0 tests whether the entry starts with this text. The
        // refusal must come first, ahead of any sample call.
        EXPECT_EQ(vecCalls.front().rfind("AcceptType input ", 0), 0u) << vecCalls.front();
        EXPECT_EQ(Written(), (tEntries{{"cam.front", 3}})) << "the output keeps its type";
    }
}

TEST(ReducerRequestProxy, LateHandlersAreToldAtOnceAndAreHeldOnce)
{
    tReader oReader;
    // The proxy stands alone here, on a reader that isn't bound to any stream, so its handling of
    // handlers is seen without a filter around it.
    const auto pProxy = make_object_ptr<cReducerRequestProxy>(oReader);
    cTypeHandler oEarly;
    pProxy->RegisterStreamTypeHandler(oEarly);
    EXPECT_TRUE(oEarly.vecTypes.empty()) << "no type yet";
    const tType pFirst = substreams_type({{"x", 1}});
    // The proxy hands on the object it is given, as the pointer comparison below shows; it does no
    // reducing itself.
    pProxy->TypeUpdate(pFirst);
    ASSERT_EQ(oEarly.vecTypes.size(), 1u);
    EXPECT_EQ(oEarly.vecTypes[0].Get(), pFirst.Get());

    cTypeHandler oLate;
    pProxy->RegisterStreamTypeHandler(oLate);
    // The second registration repeats the notification but must not add a second entry for the
    // handler.
    pProxy->RegisterStreamTypeHandler(oLate);
    EXPECT_EQ(oLate.vecTypes.size(), 2u) << "told at every registration";
    EXPECT_EQ(oLate.vecTypes[1].Get(), pFirst.Get());
    // One removal has to be enough after two registrations. If the handler were held twice, the
    // next update would raise its count to 3.
    pProxy->UnregisterStreamTypeHandler(oLate);
    pProxy->TypeUpdate(substreams_type({{"y", 2}}));
    EXPECT_EQ(oLate.vecTypes.size(), 2u) << "unregistered once is gone";
    // The early handler received both updates, so removing the other one left it in place.
    EXPECT_EQ(oEarly.vecTypes.size(), 2u);
    cTypeHandler oNever;
    // Removing a handler that was never registered has to be accepted and simply return.
    pProxy->UnregisterStreamTypeHandler(oNever);

    // A reader without a stream hands back an inert request.
    tRequest pRequest;
    EXPECT_EQ(text(pProxy->RequestSamples(pRequest, 42, nullptr)), "ok");
    // From here on requests fail with a text of their own instead of reaching the reader, and
    // updates are dropped in silence. The handlers stay registered but hear no more.
    pProxy->Detach();
    EXPECT_EQ(text(pProxy->RequestSamples(pRequest, 42, nullptr)),
              std::to_string(code(ERR_NOT_INITIALIZED)) + " The substream reducer is gone");
    // The early handler's count stays at 2 although the type is a valid one.
    pProxy->TypeUpdate(pFirst);
    EXPECT_EQ(oEarly.vecTypes.size(), 2u);
}

} // namespace
