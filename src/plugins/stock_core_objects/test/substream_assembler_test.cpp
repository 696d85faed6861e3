// The substream assembler between upstream writers and a downstream reader
// over stock streams: ids fixed at request, the output type rebuilt from
// every input with a type, samples copied under the input's id, and the
// failures of the substream list.
#include <vexostockcoreobjects/substream_assembler.h>

#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace stock_test;
using vexo::stock_core_objects::cSubStreamAssembler;
typedef hollow::stream_meta_type_substreams tSubStreams;
// Substream name and id, in the form in which entries_of lists them.
typedef std::vector<std::pair<std::string, tUInt32>> tEntries;

class SubStreamAssembler : public ::testing::Test
{
protected:
    SubStreamAssembler() { m_oRig.Start(); }

    /// The type of the substream @p strName in the output's last type.
    std::string output_mark(const char* strName)
    {
        // Reads the newest type, so at least one type must have reached the output before this is
        // called.
        return mark_of(tSubStreams::GetSubStreamType(*m_oOut.m_vecTypes.back().Get(), strName));
    }

    cRig<cSubStreamAssembler> m_oRig;
    // The order of these lines matters: it fixes the substream ids a = 0, b = 1 and c = 2 that the
    // tests expect.
    cUpstream& m_oA = m_oRig.AddInput("a", anonymous_type("ra"));
    cUpstream& m_oB = m_oRig.AddInput("b", anonymous_type("rb"));
    cUpstream& m_oC = m_oRig.AddInput("c", anonymous_type("rc"));
    cDownstream& m_oOut = m_oRig.AddOutput("substreams");
};

TEST_F(SubStreamAssembler, CarriesItsTexts)
{
    expect_texts(*m_oRig.m_pFilter, {
        {"#__description", "This filter assembles multiple inputs into Substreams on one output."},
        {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                         "page_stock_core_objects_plugin.html#section_substream_assembler"},
        {"#__item_descriptions/substreams/#__description",
         "Provides the collection of merged streams"},
        {"#__item_descriptions/process_c/#__description",
         "Default runner port for the input pin 'c'"}});
}

TEST_F(SubStreamAssembler, StartsWithAnEmptySubStreamsType)
{
    m_oC.Send({{1, 5}});
    // No input has sent a type yet, so this one comes from the filter itself: marked as substreams
    // but without entries, although three inputs were requested with a type.
    ASSERT_EQ(m_oOut.m_vecTypes.size(), 1u);
    EXPECT_TRUE(tSubStreams::HasSubStreams(*m_oOut.m_vecTypes[0].Get()));
    EXPECT_EQ(entries_of(m_oOut.m_vecTypes[0]), tEntries{});
    // The sample went in with id 5 and comes out with id 2, the number of input c; its time 1 is
    // unchanged.
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{1, 2}}));
}

TEST_F(SubStreamAssembler, IdsFollowTheRequestOrderWhateverOrderTypesCome)
{
    // The types come in as c before a, the reverse of the request order, to show that arrival does
    // not decide the ids.
    m_oC.Send(anonymous_type("c1"), {});
    m_oA.Send(anonymous_type("a1"), {});
    // The requested types stand until an input accepts its own.
    EXPECT_EQ(tSubStreams::GetSubStreamId(*m_oOut.m_vecTypes.back().Get(), "a"), 0u);
    EXPECT_EQ(tSubStreams::GetSubStreamId(*m_oOut.m_vecTypes.back().Get(), "b"), 1u);
    EXPECT_EQ(tSubStreams::GetSubStreamId(*m_oOut.m_vecTypes.back().Get(), "c"), 2u);
    EXPECT_EQ(output_mark("b"), "rb");

    m_oB.Send(anonymous_type("b2"), {});
    // Still three entries: the new type of b replaces the requested one under the same id instead
    // of being added beside it.
    EXPECT_EQ(entries_of(m_oOut.m_vecTypes.back()).size(), 3u);
    EXPECT_EQ(tSubStreams::GetSubStreamId(*m_oOut.m_vecTypes.back().Get(), "b"), 1u);
    EXPECT_EQ(output_mark("a"), "a1");
    EXPECT_EQ(output_mark("b"), "b2");
    EXPECT_EQ(output_mark("c"), "c1");
}

TEST_F(SubStreamAssembler, CopiesEachSampleUnderTheInputsId)
{
    const object_ptr<const ant::ISample> pSample = make_sample(42, 7);
    m_oC.m_oWriter.Write(pSample);
    m_oC.Send({});
    ASSERT_EQ(m_oOut.m_vecSamples.size(), 1u);
    // The id has to change from 7 to 2, and the incoming sample is const, so a different object
    // must come out.
    EXPECT_NE(m_oOut.m_vecSamples[0].Get(), pSample.Get());
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{42, 2}}));
    // The original still carries id 7, so others holding it see no change.
    EXPECT_EQ(vexo::streaming::hollow::get_sample_substream_id(pSample), 7u);
    // The journal shows the id on the incoming sample, 7, not the id written to the output.
    EXPECT_EQ(m_oRig.Take(), (tCalls{"ProcessInput c 7 ok"}));
}

TEST_F(SubStreamAssembler, AnInputWithoutATypeJoinsOnceItHasOne)
{
    // Input d is requested with an empty type, after the three typed inputs of the fixture.
    m_oRig.AddInput("d", tType(), true);
    m_oA.Send(anonymous_type("a1"), {});

    // d is left out as long as it has no type, but it does not hold up the others.
    EXPECT_EQ(entries_of(m_oOut.m_vecTypes.back()),
              (tEntries{{"a", 0}, {"b", 1}, {"c", 2}}));
    m_oRig.m_lstUpstreams.back().Send(anonymous_type("d1"), {});
    // The id 3 follows from d being the fourth input requested, so it was settled before the type
    // arrived.
    EXPECT_EQ(tSubStreams::GetSubStreamId(*m_oOut.m_vecTypes.back().Get(), "d"), 3u);
}

TEST_F(SubStreamAssembler, ATypeWithSubStreamsBlocksEveryChangeUntilReplaced)
{
    // The output type is rebuilt from all inputs, so the nested substreams of a also make the
    // change on b fail, with the same text naming a.
    m_oA.Send(substreams_type({{"x", 1}}), {{1, 0}});
    m_oB.Send(anonymous_type("b1"), {{2, 0}});
    const std::string strRefusal =
        "-19 The Substream 'a' is composed of Substreams itselfs, this is not supported.";
    EXPECT_EQ(m_oRig.Take(),
              (tCalls{"AcceptType a " + strRefusal, "AcceptType b " + strRefusal}));
    // Only the constructor's empty type went out, with the first flush.
    ASSERT_EQ(m_oOut.m_vecTypes.size(), 1u);
    EXPECT_EQ(entries_of(m_oOut.m_vecTypes[0]), tEntries{});
    const tResult& oRefusal = m_oRig.m_pFilter->m_vecAcceptResults.back();
    EXPECT_STREQ(oRefusal.GetFile(), "src/plugins/stock_core_objects/substream_assembler");
    EXPECT_STREQ(oRefusal.GetFunction(), "AcceptType");

    m_oA.Send(anonymous_type("a2"), {{3, 0}});
    EXPECT_EQ(m_oRig.Take(), (tCalls{"AcceptType a ok", "ProcessInput a 0 ok"}));
    EXPECT_EQ(output_mark("a"), "a2");
    // b has sent nothing since its refusal, yet b1 is in the output: its type was remembered and
    // is used as soon as a no longer blocks the rebuild.
    EXPECT_EQ(output_mark("b"), "b1");
    // Samples 1 and 2 were sent while their inputs were refused and are lost, not delivered later.
    EXPECT_EQ(m_oOut.m_vecStamps, (tStamps{{3, 0}}));
}

TEST(SubStreamAssemblerNames, APinNameWithASlashIsRefused)
{
    // Uses a rig of its own, because the fixture has already requested inputs with valid names.
    cRig<cSubStreamAssembler> oRig;
    cUpstream& oInput = oRig.AddInput("x/y");
    oRig.AddOutput("substreams");
    oRig.Start();
    // The name passes when the input is added and is refused here, when the first type makes the
    // filter build its list of substreams.
    oInput.Send(anonymous_type(), {});
    EXPECT_EQ(oRig.Take(),
              (tCalls{"AcceptType x/y -5 Substream names are not allowed to contain forward "
                      "slashes (/), use dots (.) instead: x/y"}));
}

} // namespace
