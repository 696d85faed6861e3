// The graph object's pin creation templates over the stock filters' reader
// and writers: the types a pin starts with, AcceptType before a type is
// taken, and substream requests reaching EnableSubStream and
// DisableSubStream of a requestable output.
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include "support/filter_rig.h"

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace stock_test;
using vexo::stock_core_objects::cWriterWithRequestProxy;

/// Pins made by the templates; AcceptType and the substream calls journaled.
class cTemplateFilter : public vexo::filter::hollow::cFilter
{
public:
    // The names given to the pins here come back as the second word of the AcceptType and
    // substream entries, so renaming a pin means changing the texts the tests expect.
    explicit cTemplateFilter(tCallJournal pJournal) : m_pJournal(std::move(pJournal))
    {
        m_pIn = CreateInputPin<tReader>("in", true, true);
        m_pOther = CreateInputPin<tReader>("other", true, true);
        m_pOut = CreateOutputPin<flash::cSampleWriter>("out");
        // This output is created with the substreams meta type, while "out" above gets no type at
        // all; the first test relies on that difference.
        m_pRequestable = CreateRequestableOutputPin<cWriterWithRequestProxy>(
            "requestable", cStreamTypeHelper(hollow::stream_meta_type_substreams()));
    }
    // The shutdown has to happen in this destructor: once its body has ended and the base is being
    // destroyed, virtual calls no longer reach this class's overrides.
    ~cTemplateFilter() override { SetState(tFilterState::State_Shutdown); }

    tResult AcceptType(ISampleReader* pReader, const iobject_ptr<const ant::IStreamType>& pType) override
    {
        // Journaled before the verdict, so a refused type leaves a trace too: the mark "refused"
        // on pin "in" adds "AcceptType in refused" and then returns ERR_INVALID_TYPE.
        m_pJournal->Add("AcceptType " + reader_name(*pReader) + " " + mark_of(pType));
        return mark_of(pType) == "refused" ? tResult(ERR_INVALID_TYPE) : tResult(ERR_NOERROR);
    }

    tResult ProcessInput(ISampleReader*, const iobject_ptr<const ant::ISample>& pSample) override
    {
        m_pJournal->Add("sample " + std::to_string(pSample->GetTime()));
        return ERR_NOERROR;
    }
    using vexo::filter::hollow::cFilter::ProcessInput;

    tResult EnableSubStream(ISampleWriter* pWriter, tUInt32 nId,
                            const vexo::base::ant::IProperties* pProperties) override
    {
        // The last word tells three cases apart: the value of "rate" if it is set, -1 if
        // properties come without it, and "none" if the pointer is null.
        m_pJournal->Add("EnableSubStream " + reader_name_of(pWriter) + " " + std::to_string(nId) +
                        " " +
                        (pProperties != nullptr
                             ? std::to_string(vexo::base::ant::get_property<tInt32>(*pProperties,
                                                                                    "rate", -1))
                             : std::string("none")));
        return ERR_NOERROR;
    }

    tVoid DisableSubStream(ISampleWriter* pWriter, tUInt32 nId) override
    {
        m_pJournal->Add("DisableSubStream " + reader_name_of(pWriter) + " " + std::to_string(nId));
    }

    tReader* m_pIn = nullptr;
    tReader* m_pOther = nullptr;
    flash::cSampleWriter* m_pOut = nullptr;
    cWriterWithRequestProxy* m_pRequestable = nullptr;

private:
    // Takes a writer, whose GetName fills the local string through the vexo_string wrapper.
    static std::string reader_name_of(ISampleWriter* pWriter)
    {
        std::string strName;
        pWriter->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        return strName;
    }

    // Shared with the fixture and with the upstream source of a test, so a single list keeps the
    // order of the calls.
    tCallJournal m_pJournal;
};

class PinTemplates : public ::testing::Test
{
protected:
    tCallJournal m_pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    // Must stay declared after m_pJournal, which its initialiser reads. The filter is also
    // destroyed first, so its shutdown still finds the fixture's journal alive.
    object_ptr<cTemplateFilter> m_pFilter = make_object_ptr<cTemplateFilter>(m_pJournal);
};

TEST_F(PinTemplates, InputsStartAnonymousAndApartOutputsWithoutType)
{
    tType pIn;
    tType pOther;
    ASSERT_EQ(code(m_pFilter->m_pIn->GetType(pIn)), 0);
    ASSERT_EQ(code(m_pFilter->m_pOther->GetType(pOther)), 0);
    std::string strMetaType;
    pIn->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMetaType));
    EXPECT_EQ(strMetaType, "vexo/anonymous");
    // Both pointers are still held here, so different addresses do mean two type objects and not
    // one reused address.
    EXPECT_NE(pIn.Get(), pOther.Get());
    tType pOut;
    m_pFilter->m_pOut->GetType(pOut);
    EXPECT_FALSE(pOut);
}

TEST_F(PinTemplates, ATypeReachesAcceptTypeBeforeTheReaderTakesIt)
{
    vexo_filtersdk_test::cLinks oLinks;
    cUpstream oSource("src", m_pJournal);
    oLinks.Link(oSource.Pin(), vexo_filtersdk_test::find_pin(*m_pFilter, "in"));
    ASSERT_EQ(code(m_pFilter->SetState(ant::IFilter::tFilterState::State_Running)), 0);
    // The first number of the pair is the sample's time, which ProcessInput writes down: {1, 0}
    // becomes "sample 1".
    oSource.Send(anonymous_type("t1"), {{1, 0}});
    oSource.Send(anonymous_type("refused"), {{2, 0}});
    // An acceptable type after the refused one shows that a refusal doesn't last: sample 2 is
    // missing from the journal, sample 3 is there again.
    oSource.Send(anonymous_type("t3"), {{3, 0}});
    // The refused type's sample never reaches the filter.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"AcceptType in t1", "sample 1", "AcceptType in refused",
                                          "AcceptType in t3", "sample 3"}));
}

TEST_F(PinTemplates, ARequestOfTheRequestableOutputReachesTheFilter)
{
    vexo_filtersdk_test::cLinks oLinks;
    cDownstream oSink("sink");
    oLinks.Link(vexo_filtersdk_test::find_pin(*m_pFilter, "requestable"), oSink.Pin());
    const auto pProperties = make_object_ptr<vexo::base::ant::cProperties>();
    vexo::base::ant::set_property<tInt32>(*pProperties.Get(), "rate", 25);
    object_ptr<hollow::IStreamingRequest> pRequest;
    ASSERT_EQ(code(oSink.m_oReader.RequestSamples(pRequest, 5, pProperties.Get())), 0);
    // Id 5 and rate 25 arrive unchanged. Take also empties the journal, so the comparison after
    // the reset sees the new entry alone.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"EnableSubStream requestable 5 25"}));
    // Letting go of the request object is what ends the substream; no separate call to cancel it
    // is made.
    pRequest.Reset();
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"DisableSubStream requestable 5"}));
}

} // namespace
