// The sample stream merger between upstream writers and a downstream
// reader over stock streams: its pins and texts, which types it accepts
// and passes on, and the samples it passes on untouched.
#include <vexostockcoreobjects/samplestream_merger.h>

#include "support/filter_rig.h"

#include <vexostreaming3/streammetatypeplain.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

using namespace stock_test;
using vexo::stock_core_objects::cSampleStreamMerger;

/// A plain INT32 type marked @p strMark.
tType int32_type(const char* strMark)
{
    const object_ptr<ant::IStreamType> pType =
        make_object_ptr<ant::stream_type_plain<std::int32_t>>();
    object_ptr<vexo::base::ant::IProperties> pConfig;
    pType->GetConfig(pConfig);
    // The mark tells apart types that are otherwise equal. It does not affect compatibility: t1,
    // t2 and t3 are accepted after one another below.
    vexo::base::ant::set_property<vexo_util::cString>(*pConfig.Get(), "mark",
                                                      vexo_util::cString(strMark));
    return pType;
}

class SampleStreamMerger : public ::testing::Test
{
protected:
    // The body runs after the member initialisers, so the pins are connected before the rig
    // starts. The rig has to stay the first member, since the references below are obtained from
    // it.
    SampleStreamMerger() { m_oRig.Start(); }

    cRig<cSampleStreamMerger> m_oRig;
    cUpstream& m_oA = m_oRig.AddInput("a", anonymous_type("requested"));
    cUpstream& m_oB = m_oRig.AddInput("b");
    cDownstream& m_oOut = m_oRig.AddOutput("output");
};

TEST_F(SampleStreamMerger, CarriesItsTextsAndMakesARunnerPerInput)
{
    expect_texts(*m_oRig.m_pFilter, {
        {"#__description",
         "This filter merges multiple Sample Streams of the same type onto one output."},
        {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                         "page_stock_core_objects_plugin.html#section_samplestream_merger"},
        {"#__item_descriptions/output/#__description", "Provides the merged Sample Stream"},
        {"#__item_descriptions/process_a/#__description",
         "Default runner port for the input pin 'a'"}});
    // The comparison includes the order: the output comes first here although the fixture adds it
    // after both inputs.
    EXPECT_EQ(vexo_filtersdk_test::pin_names(*m_oRig.m_pFilter),
              (vexo_filtersdk_test::tNames{"output", "a", "b"}));
    EXPECT_EQ(vexo_filtersdk_test::runner_names(*m_oRig.m_pFilter),
              (vexo_filtersdk_test::tNames{"process_a", "process_b"}));
}

TEST_F(SampleStreamMerger, WithoutAnyAcceptedTypeTheOutputGetsNone)
{
    m_oA.Send({{1, 0}});
    // The sample goes through even though no type came before it, and the type "requested" that
    // was given for input a does not show up at the output.
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{1, 0}}));
    EXPECT_TRUE(m_oOut.m_vecTypes.empty());
}

TEST_F(SampleStreamMerger, EachTypeIsJudgedByTheTypeAcceptedLast)
{
    m_oA.Send(int32_type("t1"), {{1, 0}});
    m_oB.Send(int32_type("t2"), {{2, 0}});
    ASSERT_EQ(m_oOut.m_vecTypes.size(), 2u);
    EXPECT_EQ(mark_of(m_oOut.m_vecTypes[0]), "t1");
    EXPECT_EQ(mark_of(m_oOut.m_vecTypes[1]), "t2");
    // Empties the journal of calls, so that the next Take shows just what follows.
    m_oRig.Take();

    // Refused on a: the output keeps t2, a's samples are dropped, b goes on.
    m_oA.Send(make_object_ptr<ant::stream_type_plain<std::uint32_t>>(), {{3, 0}});
    m_oB.Send({{4, 0}});
    EXPECT_EQ(m_oRig.Take(),
              (tCalls{"AcceptType a -38 The destination plain type 'UINT32' differs from the "
                      "source plain type 'INT32' / Incompatible type on input pin 'a'",
                      "ProcessInput b 0 ok"}));
    const tResult& oRefusal = m_oRig.m_pFilter->m_vecAcceptResults.back();
    EXPECT_STREQ(oRefusal.GetFile(), "src/plugins/stock_core_objects/samplestream_merger");
    EXPECT_STREQ(oRefusal.GetFunction(), "AcceptType");
    // The refused type was not passed on: still t1 and t2.
    EXPECT_EQ(m_oOut.m_vecTypes.size(), 2u);

    // A type t2 accepts brings a back.
    m_oA.Send(int32_type("t3"), {{5, 0}});
    // The last accepted type is t2 from the other input, also INT32, so t3 fits and a delivers
    // again.
    EXPECT_EQ(mark_of(m_oOut.m_vecTypes.back()), "t3");
    // Stamp 3 is missing because a was refused when it was sent; stamp 4 from b passed without a
    // new type.
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{1, 0}, {2, 0}, {4, 0}, {5, 0}}));
}

TEST_F(SampleStreamMerger, PassesTheVerySampleObjectOn)
{
    const object_ptr<const ant::ISample> pSample = make_sample(7, 5);
    m_oB.m_oWriter.Write(pSample);
    // The sample was written directly to keep hold of its address; this call adds no sample and
    // just gets the written one processed.
    m_oB.Send({});
    ASSERT_EQ(m_oOut.m_vecSamples.size(), 1u);
    // Comparing addresses rather than contents proves that no copy was made, which is also why
    // substream id 5 is still on the sample.
    EXPECT_EQ(m_oOut.m_vecSamples[0].Get(), pSample.Get());
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{7, 5}}));
    EXPECT_EQ(m_oRig.Take(), (tCalls{"ProcessInput b 5 ok"}));
}

} // namespace
