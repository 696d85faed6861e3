// The sample-stream trace model and the trace-list model: their own
// records, rebinding, the figures bit for bit, Clear's order, and the list
// the user hands over.
#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

namespace xsdgraph = vexo::xsd::graph;

/// Counts Dirty and notes which figure each call follows: a derived model
/// sees every setter mark it dirty once.
class cWatchedTrace final : public cSampleStreamTraceModel
{
public:
    cWatchedTrace() : cSampleStreamTraceModel(std::string("ignored"), nullptr)
    {
        // Takes the zero record as the baseline, so the first Dirty already has seven values to
        // compare with.
        m_vecLast = Read();
    }

    // Compares all figures with the snapshot from the previous call, which works because a setter
    // writes its value before it calls Dirty. Writing an equal value raises the count but adds no
    // name. The snapshot is renewed each time, so one change is noted once.
    tVoid Dirty() override
    {
        ++m_nDirty;
        const std::vector<double> vecNow = Read();
        for (std::size_t n = 0; n < vecNow.size(); ++n)
        {
            if (vecNow[n] != m_vecLast[n])
            {
                m_vecChanged.push_back(s_vecNames[n]);
            }
        }
        m_vecLast = vecNow;
        cSampleStreamTraceModel::Dirty();
    }

    tUInt m_nDirty = 0;
    std::vector<std::string> m_vecChanged;

private:
    // The counters are widened to double only to detect a change. Doubles this large are coarse:
    // 2^63 and 2^63 + 5 read the same, so a test must move a counter by more than that, as the
    // steps between 0 and a figure do.
    std::vector<double> Read() const
    {
        return {double(GetSampleCount()), double(GetLastSample()), double(GetTriggerCount()),
                double(GetLastTrigger()), GetSamplesPerSecond(),   GetBytesPerSecond(),
                GetTriggerPerSecond()};
    }

    // Runs in the order of the values in Read(), since Dirty uses one index for both. A figure
    // added to one must go into the other at the same place.
    static const std::vector<std::string> s_vecNames;
    std::vector<double> m_vecLast;
};

const std::vector<std::string> cWatchedTrace::s_vecNames{
    "SampleCount",      "LastSample",     "TriggerCount",    "LastTrigger",
    "SamplesPerSecond", "BytesPerSecond", "TriggerPerSecond"};

/// One figure: how the model writes it, and what the model and the record
/// then read.
struct tFigure
{
    // Serves as the trace label, as the name expected in m_vecChanged and as the property name, so
    // it has to match all three spellings.
    const char* strName;
    std::function<tVoid(ISampleStreamTraceModel&)> fnSet;
    std::function<tBool(const ISampleStreamTraceModel&)> fnModelHoldsIt;
    // Reads the record directly, so a getter and a setter that are wrong in the same way cannot
    // hide each other.
    std::function<tBool(const xsdgraph::Sample_stream_trace&)> fnRecordHoldsIt;
};

// The smallest value that no longer fits a signed 64-bit integer. Its bits are those of
// g_i64Lowest, which is what the record's signed field must then hold.
constexpr tUInt64 g_ui64High = tUInt64(1) << 63;
constexpr std::int64_t g_i64Lowest = std::numeric_limits<std::int64_t>::min();

// clang-format off
#define VEXO_FIGURE(NAME, VALUE, STORED)                                                           \
    {#NAME,                                                                                        \
     [](ISampleStreamTraceModel& oModel) { oModel.Set##NAME(VALUE); },                             \
     [](const ISampleStreamTraceModel& oModel) { return oModel.Get##NAME() == (VALUE); },          \
     [](const xsdgraph::Sample_stream_trace& oRecord) { return oRecord.get##NAME() == (STORED); }}
// clang-format on

const std::vector<tFigure>& Figures()
{
    // The order is that of the properties after the name, and the property test relies on it. No
    // value is zero, so setting one and clearing it both show as a change. The counters cross the
    // signed range on purpose: 2^64 - 1 is stored as -1, and 2^63 + 5 as the lowest value plus 5.
    static const std::vector<tFigure> s_vecFigures{
        VEXO_FIGURE(SampleCount, g_ui64High, g_i64Lowest),
        VEXO_FIGURE(LastSample, std::numeric_limits<tUInt64>::max(), std::int64_t(-1)),
        VEXO_FIGURE(TriggerCount, tUInt64(7), std::int64_t(7)),
        VEXO_FIGURE(LastTrigger, g_ui64High + 5, g_i64Lowest + 5),
        VEXO_FIGURE(SamplesPerSecond, -1.5, -1.5),
        VEXO_FIGURE(BytesPerSecond, 2.5, 2.5),
        VEXO_FIGURE(TriggerPerSecond, 1e300, 1e300)};
    return s_vecFigures;
}

tBool AllZero(const ISampleStreamTraceModel& oTrace)
{
    return oTrace.GetSampleCount() == 0 && oTrace.GetLastSample() == 0 &&
           oTrace.GetTriggerCount() == 0 && oTrace.GetLastTrigger() == 0 &&
           oTrace.GetSamplesPerSecond() == 0.0 && oTrace.GetBytesPerSecond() == 0.0 &&
           oTrace.GetTriggerPerSecond() == 0.0;
}

// GetData returns an untyped pointer, so the cast holds only for a trace model, and only while it
// is bound to a record.
const xsdgraph::Sample_stream_trace& RecordOf(IModel& oModel)
{
    return *static_cast<const xsdgraph::Sample_stream_trace*>(oModel.GetData());
}

TEST(GraphTraceModelsTest, TraceMadeFromANameOwnsAZeroRecord)
{
    cSampleStreamTracesModel oParent(std::string(), nullptr);
    // An empty and a real name must give the same result: the name is not kept, and the model
    // answers with its fixed one.
    for (const std::string& strName : {std::string(), std::string("stream_a")})
    {
        SCOPED_TRACE(strName);
        cSampleStreamTraceModel oTrace(strName, &oParent);
        EXPECT_TRUE(AllZero(oTrace));
        ASSERT_NE(oTrace.GetData(), nullptr);
        EXPECT_EQ(oTrace.GetName(), "SampleStreamTrace");
        EXPECT_EQ(oTrace.GetObjectName(), "SampleStreamTrace");
        EXPECT_EQ(oTrace.GetMetaType(), "sample_stream_trace");
        EXPECT_EQ(ISampleStreamTraceModel::GetMetaTypeStatic(), "sample_stream_trace");
        EXPECT_EQ(oTrace.GetParent(), &oParent);
        // Having a parent does not give the trace a repository.
        EXPECT_TRUE(oTrace.GetRepository().expired());
    }
    // A literal is a name, not a record to view.
    const char* strLiteral = "literal";
    cSampleStreamTraceModel oLiteral("literal", nullptr);
    EXPECT_NE(oLiteral.GetData(), static_cast<const tVoid*>(strLiteral));
    EXPECT_TRUE(AllZero(oLiteral));
}

/// Each setter changes its own figure only and marks the model dirty once.
TEST(GraphTraceModelsTest, EachFigureIsStoredBitForBitAndAlone)
{
    for (const tFigure& sFigure : Figures())
    {
        SCOPED_TRACE(sFigure.strName);
        // A fresh trace for each figure, so that one dirty call and one changed name are the whole
        // record of the setter.
        cWatchedTrace oTrace;
        sFigure.fnSet(oTrace);
        EXPECT_TRUE(sFigure.fnModelHoldsIt(oTrace));
        EXPECT_TRUE(sFigure.fnRecordHoldsIt(RecordOf(oTrace)));
        EXPECT_EQ(oTrace.m_nDirty, 1u);
        EXPECT_EQ(oTrace.m_vecChanged, std::vector<std::string>{sFigure.strName});
    }
}

TEST(GraphTraceModelsTest, ClearZeroesThroughTheSettersInOrder)
{
    cWatchedTrace oTrace;
    // Every figure has to be non-zero before Clear, or its reset would not show up in
    // m_vecChanged.
    for (const tFigure& sFigure : Figures())
    {
        sFigure.fnSet(oTrace);
    }
    // Drops the notes of the setup but keeps the snapshot, so the changes Clear makes are measured
    // against the values just set.
    oTrace.m_vecChanged.clear();
    oTrace.m_nDirty = 0;
    oTrace.Clear();
    EXPECT_TRUE(AllZero(oTrace));
    // This is the order in which Clear calls the setters. It differs from the property order, and
    // an observer of Dirty can see it.
    EXPECT_EQ(
        oTrace.m_vecChanged,
        (std::vector<std::string>{"BytesPerSecond", "TriggerPerSecond", "LastSample", "LastTrigger",
                                  "SampleCount", "TriggerCount", "SamplesPerSecond"}));
    EXPECT_EQ(oTrace.m_nDirty, 7u);

    oTrace.m_nDirty = 0;
    // The name is fixed, yet the call still marks the model dirty once.
    oTrace.SetName("other");
    EXPECT_EQ(oTrace.GetName(), "SampleStreamTrace");
    EXPECT_EQ(oTrace.m_nDirty, 1u);
    vexo_util::cVariant oValue;
    ASSERT_EQ(oTrace.GetProperty(0, oValue).GetErrorCode().value, 0);
    EXPECT_STREQ(oValue.GetStringPtr(nullptr), "SampleStreamTrace");
    // Property 0 is the name. Setting it reports success and changes nothing, just like SetName.
    ASSERT_EQ(oTrace.SetProperty(0, vexo_util::cVariant("other")).GetErrorCode().value, 0);
    EXPECT_EQ(oTrace.GetObjectName(), "SampleStreamTrace");
}

/// The eight properties: the counters announced as signed 32-bit 0 but read
/// as unsigned 64-bit values bit for bit, the rates as 64-bit floats.
TEST(GraphTraceModelsTest, EightPropertiesWithTheirKinds)
{
    const vexo_util::cVariant oInt32(tInt32(0));
    const vexo_util::cVariant oUInt64(tUInt64(0));
    const vexo_util::cVariant oFloat64(tFloat64(0.0));
    // With the name at index 0, the figure at position n of Figures() is property n + 1.
    std::vector<std::string> vecNames{"Name"};
    for (const tFigure& sFigure : Figures())
    {
        vecNames.push_back(sFigure.strName);
    }
    std::vector<std::string> vecMetaNames;
    std::vector<vexo_util::cVariant> vecSamples;
    ISampleStreamTraceModel::GetPropertiesMetaStatic(
        [&](const std::string& strName, const vexo_util::cVariant& oSample)
        {
            vecMetaNames.push_back(strName);
            vecSamples.push_back(oSample);
        });
    EXPECT_EQ(vecMetaNames, vecNames);
    EXPECT_EQ(ISampleStreamTraceModel::CountPropertiesStatic(), 8u);
    ASSERT_EQ(vecSamples.size(), 8u);
    EXPECT_EQ(vecSamples[0].GetType(), vexo_util::cVariant("").GetType());

    cSampleStreamTraceModel oTrace(std::string(), nullptr);
    for (tUInt32 ui32Index = 1; ui32Index < 8; ++ui32Index)
    {
        SCOPED_TRACE(vecNames[ui32Index]);
        // Properties 1 to 4 are the counters and 5 to 7 the rates.
        const tBool bCounter = ui32Index <= 4;
        EXPECT_EQ(vecSamples[ui32Index].GetType(), (bCounter ? oInt32 : oFloat64).GetType());
        EXPECT_EQ(vecSamples[ui32Index].GetFloat64(), 0.0);
        // Each index gets a value of its own, so two swapped properties would be noticed: index 1
        // gets 2^63 + 1 and index 5 gets 5.5. The halves are exact in binary, which allows the
        // comparison with == below.
        const vexo_util::cVariant oSet =
            bCounter ? vexo_util::cVariant(tUInt64(g_ui64High + ui32Index))
                     : vexo_util::cVariant(tFloat64(ui32Index + 0.5));
        ASSERT_EQ(oTrace.SetProperty(ui32Index, oSet).GetErrorCode().value, 0);
        vexo_util::cVariant oValue;
        ASSERT_EQ(oTrace.GetProperty(ui32Index, oValue).GetErrorCode().value, 0);
        EXPECT_EQ(oValue.GetType(), (bCounter ? oUInt64 : oFloat64).GetType());
        if (bCounter)
        {
            EXPECT_EQ(oValue.GetUInt64(), g_ui64High + ui32Index);
        }
        else
        {
            EXPECT_EQ(oValue.GetFloat64(), ui32Index + 0.5);
        }
    }
    // The loop wrote 2^63 + 1 through property 1. The getter returns it unsigned, and the record
    // holds the same bits as the lowest value plus 1.
    EXPECT_EQ(oTrace.GetSampleCount(), g_ui64High + 1);
    EXPECT_EQ(RecordOf(oTrace).getSampleCount(), g_i64Lowest + 1);
    // A text is accepted for a counter and converted to its number.
    ASSERT_EQ(oTrace.SetProperty(1, vexo_util::cVariant("12")).GetErrorCode().value, 0);
    EXPECT_EQ(oTrace.GetSampleCount(), 12u);

    // the counters export as their text, the rates as numbers
    const std::string strText = oTrace.Serialize({});
    // The 12 comes from the text set just above, and the 6.5 from index 6 of the loop.
    EXPECT_NE(strText.find("\"SampleCount\": \"12\""), std::string::npos) << strText;
    EXPECT_NE(strText.find("\"BytesPerSecond\": 6.5"), std::string::npos) << strText;

    // Holds a known value, so the check below shows that a failed read leaves the caller's variant
    // as it was.
    vexo_util::cVariant oKept(tInt32(3));
    const tResult oMissing = oTrace.GetProperty(8, oKept);
    EXPECT_EQ(oMissing.GetErrorCode().value, tResult(ERR_NOT_FOUND).GetErrorCode().value);
    EXPECT_STREQ(oMissing.GetDescription(), "Property not found");
    EXPECT_EQ(oKept.GetInt32(), 3);
    // Both the index and the value are wrong here. The answer is ERR_EMPTY, so the empty value is
    // reported ahead of the unknown index.
    const tResult oEmpty = oTrace.SetProperty(8, vexo_util::cVariant());
    EXPECT_EQ(oEmpty.GetErrorCode().value, tResult(ERR_EMPTY).GetErrorCode().value);
    EXPECT_STREQ(oEmpty.GetDescription(), "Unabled to set a empty variant");

    // The list model has a single property, so index 1 is already past its end.
    cSampleStreamTracesModel oList(std::string(), nullptr);
    EXPECT_EQ(oList.CountProperties(), 1u);
    EXPECT_EQ(oList.GetProperty(1, oKept).GetErrorCode().value,
              tResult(ERR_NOT_FOUND).GetErrorCode().value);
}

/// A rebound trace views the other record without owning it; the record it
/// made stays alive and keeps its figures (ASan).
TEST(GraphTraceModelsTest, SetDataRebindsWithoutOwning)
{
    auto pTrace = std::make_shared<cWatchedTrace>();
    pTrace->SetSampleCount(5);
    // Only a plain pointer is kept. The record stays alive because the model goes on owning it
    // while bound to another one.
    tVoid* pOwn = pTrace->GetData();
    {
        xsdgraph::Sample_stream_trace oOther;
        oOther.setBytesPerSecond(4.0);
        pTrace->m_nDirty = 0;
        pTrace->SetData(&oOther);
        // Rebinding counts as one change, however many figures differ between the two records.
        EXPECT_EQ(pTrace->m_nDirty, 1u);
        EXPECT_EQ(pTrace->GetBytesPerSecond(), 4.0);
        EXPECT_EQ(pTrace->GetSampleCount(), 0u);
        pTrace->SetTriggerCount(3);
        EXPECT_EQ(oOther.getTriggerCount(), 3);
        // Must come before the end of the block: oOther dies there, and the model would be left
        // pointing at it.
        pTrace->SetData(nullptr);
    }
    // Without a record the getters answer zero, and the object name falls back to the unnamed
    // form.
    EXPECT_TRUE(AllZero(*pTrace));
    EXPECT_EQ(pTrace->GetObjectName(), "Unnamed_SampleStreamTrace");
    // With no record bound, both calls must go nowhere. Back on its own record the trace reads 5,
    // neither the 9 written here nor the 0 of Clear.
    pTrace->SetSampleCount(9);
    pTrace->Clear();
    pTrace->SetData(pOwn);
    EXPECT_EQ(pTrace->GetSampleCount(), 5u);

    xsdgraph::Sample_stream_trace oViewed;
    // A model made from a record pointer writes straight into that record and makes none of its
    // own.
    cSampleStreamTraceModel oView(&oViewed);
    oView.SetLastTrigger(11);
    EXPECT_EQ(oViewed.getLastTrigger(), 11);
    EXPECT_EQ(oView.GetData(), &oViewed);
    cSampleStreamTraceModel oUnbound(nullptr);
    EXPECT_EQ(oUnbound.GetObjectName(), "Unnamed_SampleStreamTrace");
}

/// The list its user makes with the root as owner; traces held by a caller
/// outlive the root and the list and still read their own records (ASan).
TEST(GraphTraceModelsTest, TraceListModelHoldsTheHandedOverList)
{
    typedef ant::cModelPropertyList<ISampleStreamTraceModel> tTraces;
    // Declared outside the block so that it outlives the root and the list.
    std::shared_ptr<ISampleStreamTraceModel> pHeld;
    {
        auto pRoot = std::make_shared<cSampleStreamTracesModel>(std::string("x"), nullptr);
        EXPECT_EQ(pRoot->GetName(), "SampleStreamTraces");
        EXPECT_EQ(pRoot->GetObjectName(), "SampleStreamTraces");
        EXPECT_EQ(pRoot->GetMetaType(), "sample_stream_traces");
        ASSERT_NE(pRoot->GetData(), nullptr);
        // A new root has no list at all, not an empty one, so a caller has to test the pointer
        // before using it.
        EXPECT_FALSE(pRoot->GetTraces());
        const std::size_t nHash = pRoot->GetHash();

        // The list takes its owner as a plain pointer and does not keep the root alive. SetTraces
        // then gives the root its share of the list.
        auto pTraces = std::make_shared<tTraces>("traces", pRoot.get());
        pRoot->SetTraces(pTraces);
        EXPECT_EQ(pRoot->GetTraces(), pTraces);
        std::vector<std::string> vecChildren;
        pRoot->ForEachChild(
            [&](std::shared_ptr<IModel>& pChild)
            {
                vecChildren.push_back(pChild->GetObjectName());
                return tResult();
            },
            false);
        EXPECT_EQ(vecChildren, std::vector<std::string>{"traces"});
        EXPECT_EQ(pTraces->GetParent(), pRoot.get());

        pRoot->GetTraces()->Add(std::make_shared<cSampleStreamTraceModel>(std::string(), nullptr));
        // A second owner of the trace, next to the list.
        pHeld = pRoot->GetTraces()->Get(0);
        pHeld->SetBytesPerSecond(2.5);
        // The hash was taken while the root had no list, so it has to differ once a trace with a
        // figure hangs below it.
        EXPECT_NE(pRoot->GetHash(), nHash);

        pRoot->SetName("ignored");
        EXPECT_EQ(pRoot->GetName(), "SampleStreamTraces");
        // The object name depends on the bound record, so it changes as soon as the record is
        // gone.
        pRoot->SetData(nullptr);
        EXPECT_EQ(pRoot->GetObjectName(), "Unnamed_SampleStreamTraces");
        pRoot->SetTraces(nullptr);
        EXPECT_FALSE(pRoot->GetTraces());
    }
    // The trace was made from a name and owns its record, so the figure survives the root and the
    // list. Clear then has to work with both of them gone.
    EXPECT_EQ(pHeld->GetBytesPerSecond(), 2.5);
    pHeld->Clear();
    EXPECT_TRUE(AllZero(*pHeld));

    xsdgraph::Sample_stream_traces oViewed;
    cSampleStreamTracesModel oView(&oViewed);
    EXPECT_EQ(oView.GetData(), &oViewed);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
