/*
 * Checks stream items, which hold a sample, a stream type or nothing, through construction,
 * copying, moving, sharing and a queue. The tests compare the reported kind, the result codes and
 * the object addresses. Counting samples and stream types report how many of them are alive, so a
 * reference kept too long or dropped too early shows up as a wrong number. Those counts are taken
 * relative to a baseline read beforehand. Plain items share their content on assignment, while
 * writer items hand it over even from a const source.
 */
#include <vexostreaming3/streamitem.h>

#include "support/counting_objects.h"
#include "support/result_code.h"

#include <vexo_util/core/lock_free_queue.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cStreamItem;
using vexo::streaming::ant::cWriterStreamItem;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::IStreamItem;
using vexo::streaming::ant::IStreamType;
using vexo_streaming_test::cCountingSample;
using vexo_streaming_test::code;
using vexo_streaming_test::make_counting_sample;
using vexo_streaming_test::make_counting_stream_type;

/// An item of another implementation that reports a kind it cannot deliver.
class cLyingItem : public IStreamItem
{
public:
    explicit cLyingItem(tType eType) : m_eType(eType) {}
    virtual ~cLyingItem() = default;
    tType GetType() const override { return m_eType; }
    // The getters fail without writing to their output, so an item built from this one can take
    // over its kind but no content.
    tResult GetObject(vexo::dava::ant::iobject_ptr<const IObject>&) const override { return ERR_FAILED; }
    tResult GetSample(vexo::dava::ant::iobject_ptr<const ISample>&) const override { return ERR_FAILED; }
    tResult GetStreamType(vexo::dava::ant::iobject_ptr<const IStreamType>&) const override
    {
        return ERR_FAILED;
    }
    tResult SetSample(const vexo::dava::ant::iobject_ptr<const ISample>&) override { return ERR_FAILED; }
    tResult SetStreamType(const vexo::dava::ant::iobject_ptr<const IStreamType>&) override
    {
        return ERR_FAILED;
    }

private:
    tType m_eType;
};

TEST(StreamItemTest, UndefinedItemRefusesEveryAccess)
{
    cStreamItem oItem;
    EXPECT_EQ(IStreamItem::Undefined, oItem.GetType());

    // The outputs are filled beforehand, so a refused access that cleared them would be noticed.
    object_ptr<const ISample> pSample = make_counting_sample();
    object_ptr<const IStreamType> pType = make_counting_stream_type();
    object_ptr<const IObject> pObject(pSample);
    EXPECT_EQ(code(ERR_INVALID_TYPE), code(oItem.GetSample(pSample)));
    EXPECT_EQ(code(ERR_INVALID_TYPE), code(oItem.GetStreamType(pType)));
    EXPECT_EQ(code(ERR_INVALID_TYPE), code(oItem.GetObject(pObject)));
    // The outputs stay untouched.
    EXPECT_TRUE(pSample);
    EXPECT_TRUE(pType);
    EXPECT_TRUE(pObject);

    // The target starts as a sample item to show that a refused CopyTo leaves it as it was,
    // instead of making it undefined.
    cStreamItem oDest(pSample);
    EXPECT_EQ(code(ERR_INVALID_TYPE), code(oItem.CopyTo(oDest)));
    EXPECT_EQ(IStreamItem::Sample, oDest.GetType());
}

TEST(StreamItemTest, AccessByKind)
{
    object_ptr<const ISample> pSample = make_counting_sample();
    object_ptr<const IStreamType> pType = make_counting_stream_type();

    struct tCase
    {
        const char* strName;
        cStreamItem oItem;
        IStreamItem::tType eType;
        // A plain address without a reference; pSample and pType outside the table keep the
        // objects alive.
        const IObject* pExpected;
    };
    tCase aCases[] = {
        {"sample", cStreamItem(pSample), IStreamItem::Sample, pSample.Get()},
        {"stream type", cStreamItem(pType), IStreamItem::StreamType, pType.Get()},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(oCase.eType, oCase.oItem.GetType());

        object_ptr<const ISample> pGotSample;
        object_ptr<const IStreamType> pGotType;
        object_ptr<const IObject> pGotObject;
        tResult oSample = oCase.oItem.GetSample(pGotSample);
        tResult oType = oCase.oItem.GetStreamType(pGotType);
        // GetObject works for both kinds, unlike the two typed getters, of which one must fail for
        // each row.
        ASSERT_TRUE(oCase.oItem.GetObject(pGotObject).IsOk());
        EXPECT_EQ(oCase.pExpected, pGotObject.Get());
        // The getter of the matching kind yields the original object. The other reports
        // ERR_INVALID_TYPE and leaves its empty output empty.
        if (oCase.eType == IStreamItem::Sample)
        {
            EXPECT_TRUE(oSample.IsOk());
            EXPECT_EQ(pSample.Get(), pGotSample.Get());
            EXPECT_EQ(code(ERR_INVALID_TYPE), code(oType));
            EXPECT_FALSE(pGotType);
        }
        else
        {
            EXPECT_TRUE(oType.IsOk());
            EXPECT_EQ(pType.Get(), pGotType.Get());
            EXPECT_EQ(code(ERR_INVALID_TYPE), code(oSample));
            EXPECT_FALSE(pGotSample);
        }

        // Copying into an undefined item gives it both the kind and the same object, not a
        // duplicate of the object.
        cStreamItem oDest;
        ASSERT_TRUE(oCase.oItem.CopyTo(oDest).IsOk());
        EXPECT_EQ(oCase.eType, oDest.GetType());
        object_ptr<const IObject> pCopied;
        ASSERT_TRUE(oDest.GetObject(pCopied).IsOk());
        EXPECT_EQ(oCase.pExpected, pCopied.Get());
    }
}

TEST(StreamItemTest, SettersSwitchKindAndDropTheOtherContent)
{
    const int nTypesBefore = vexo_streaming_test::cCountingStreamType::Alive();
    // The temporary pointer is gone after this statement, so the item alone keeps the stream type
    // alive and the count is one above the baseline.
    cStreamItem oItem(make_counting_stream_type());
    EXPECT_EQ(nTypesBefore + 1, vexo_streaming_test::cCountingStreamType::Alive());

    object_ptr<const ISample> pSample = make_counting_sample();
    ASSERT_TRUE(oItem.SetSample(pSample).IsOk());
    EXPECT_EQ(IStreamItem::Sample, oItem.GetType());
    // Back at the baseline: setting a sample released the stream type at once, not when the item
    // is destroyed.
    EXPECT_EQ(nTypesBefore, vexo_streaming_test::cCountingStreamType::Alive());

    object_ptr<const IStreamType> pType;
    EXPECT_EQ(code(ERR_INVALID_TYPE), code(oItem.GetStreamType(pType)));

    // Read while the sample is alive, so this baseline includes it, and the count expected after
    // its release is one lower.
    const int nSamplesBefore = cCountingSample::Alive();
    // Leaves the item as the sample's sole holder. With this reference kept, the count could not
    // drop when the kind is switched.
    pSample.Reset();
    ASSERT_TRUE(oItem.SetStreamType(make_counting_stream_type()).IsOk());
    EXPECT_EQ(IStreamItem::StreamType, oItem.GetType());
    EXPECT_EQ(nSamplesBefore - 1, cCountingSample::Alive());
}

TEST(StreamItemTest, EmptySampleMakesSampleItemWithoutContent)
{
    cStreamItem oItem(make_counting_stream_type());
    // An empty pointer still switches the kind to Sample, so the kind alone does not tell whether
    // there is content.
    ASSERT_TRUE(oItem.SetSample(object_ptr<const ISample>()).IsOk());
    EXPECT_EQ(IStreamItem::Sample, oItem.GetType());
    // Filled beforehand, so the empty pointer seen afterwards must have been written by GetSample,
    // which succeeds with nothing to deliver.
    object_ptr<const ISample> pOut = make_counting_sample();
    EXPECT_TRUE(oItem.GetSample(pOut).IsOk());
    EXPECT_FALSE(pOut);
}

TEST(StreamItemTest, ConstructionFromForeignItem)
{
    for (IStreamItem::tType eType : {IStreamItem::Undefined, IStreamItem::StreamType, IStreamItem::Sample})
    {
        SCOPED_TRACE(static_cast<int>(eType));
        cLyingItem oForeign(eType);
        // The new item takes the reported kind even though the foreign getters fail. For Sample
        // and StreamType it ends up with a kind and no content, and GetObject succeeds with a null
        // object.
        cStreamItem oItem(static_cast<const IStreamItem&>(oForeign));
        EXPECT_EQ(eType, oItem.GetType());
        object_ptr<const IObject> pObject;
        tResult oResult = oItem.GetObject(pObject);
        EXPECT_FALSE(pObject);
        // Undefined is the one kind for which the access itself is refused; a missing object in
        // the other two is not an error.
        EXPECT_EQ(eType == IStreamItem::Undefined ? code(ERR_INVALID_TYPE) : code(ERR_NOERROR), code(oResult));
    }

    // A working foreign item (a writer item seen through the interface).
    object_ptr<const ISample> pSample = make_counting_sample();
    cWriterStreamItem oWriter(pSample);
    // A cWriterStreamItem is also a cStreamItem, so without the cast a constructor for the closer
    // class could be chosen and the path through the interface would go untested.
    cStreamItem oCopy(static_cast<const IStreamItem&>(oWriter));
    object_ptr<const ISample> pGot;
    ASSERT_TRUE(oCopy.GetSample(pGot).IsOk());
    EXPECT_EQ(pSample.Get(), pGot.Get());
}

TEST(StreamItemTest, PlainItemsShareWriterItemsTakeOver)
{
    object_ptr<const ISample> pSample = make_counting_sample();

    cStreamItem oPlainSource(pSample);
    cStreamItem oPlainTarget;
    // Assigning a plain item adds a second holder: source and target both deliver the same sample
    // afterwards.
    oPlainTarget = oPlainSource;
    object_ptr<const ISample> pFromSource;
    object_ptr<const ISample> pFromTarget;
    ASSERT_TRUE(oPlainSource.GetSample(pFromSource).IsOk());
    ASSERT_TRUE(oPlainTarget.GetSample(pFromTarget).IsOk());
    EXPECT_EQ(pSample.Get(), pFromSource.Get());
    EXPECT_EQ(pSample.Get(), pFromTarget.Get());

    cWriterStreamItem oWriterSource(pSample);
    cWriterStreamItem oWriterTarget;
    // The const reference makes sure the copy assignment is used and not the move assignment. Even
    // so, the content passes to the target.
    const cWriterStreamItem& oConstSource = oWriterSource;
    oWriterTarget = oConstSource;
    // Both pointers still hold the sample from the plain half; without the reset a getter that
    // wrote nothing could go unnoticed.
    pFromSource.Reset();
    pFromTarget.Reset();
    // The source keeps its kind and loses its content, so GetSample on it succeeds with an empty
    // pointer.
    EXPECT_EQ(IStreamItem::Sample, oWriterSource.GetType());
    ASSERT_TRUE(oWriterSource.GetSample(pFromSource).IsOk());
    EXPECT_FALSE(pFromSource);
    ASSERT_TRUE(oWriterTarget.GetSample(pFromTarget).IsOk());
    EXPECT_EQ(pSample.Get(), pFromTarget.Get());

    // Assigning an item to itself keeps its content.
    oWriterTarget = static_cast<const cWriterStreamItem&>(oWriterTarget);
    pFromTarget.Reset();
    ASSERT_TRUE(oWriterTarget.GetSample(pFromTarget).IsOk());
    EXPECT_EQ(pSample.Get(), pFromTarget.Get());
}

TEST(StreamItemTest, PlainMoveEmptiesSourceButKeepsItsKind)
{
    cStreamItem oSource(make_counting_stream_type());
    cStreamItem oTarget;
    oTarget = std::move(oSource);
    // After the move the source still says StreamType, and its getter succeeds with null. Code
    // that reads a moved-from item has to check the pointer, not just the result.
    EXPECT_EQ(IStreamItem::StreamType, oSource.GetType());
    object_ptr<const IStreamType> pType;
    ASSERT_TRUE(oSource.GetStreamType(pType).IsOk());
    EXPECT_FALSE(pType);
    ASSERT_TRUE(oTarget.GetStreamType(pType).IsOk());
    EXPECT_TRUE(pType);
}

/// Every way an item moves out of a queue's node, from a sample or a type
/// item into an item of every kind: the target holds the source's content
/// and nothing of its own, the source holds nothing, no object is kept.
TEST(StreamItemTest, MovesBetweenKindsKeepOnlyTheSourceContent)
{
    using vexo_streaming_test::cCountingStreamType;
    // The ways content gets into an item: TakeFrom, move assignment, move construction, and
    // FillSample, which writes a sample directly without a source item.
    enum class eMove
    {
        TakeFrom,
        MoveAssign,
        MoveConstruct,
        WriterFill,
    };
    struct tCase
    {
        const char* strName;
        eMove eHow;
        IStreamItem::tType eSource;
    };
    // Seven rows, each run against three kinds of target, give 21 combinations. The writer fill
    // has a sample row alone because FillSample takes a sample.
    const tCase aCases[] = {
        {"take sample", eMove::TakeFrom, IStreamItem::Sample},
        {"take type", eMove::TakeFrom, IStreamItem::StreamType},
        {"move-assign sample", eMove::MoveAssign, IStreamItem::Sample},
        {"move-assign type", eMove::MoveAssign, IStreamItem::StreamType},
        {"move-construct sample", eMove::MoveConstruct, IStreamItem::Sample},
        {"move-construct type", eMove::MoveConstruct, IStreamItem::StreamType},
        {"writer fill", eMove::WriterFill, IStreamItem::Sample},
    };
    const int nSamplesBefore = cCountingSample::Alive();
    const int nTypesBefore = cCountingStreamType::Alive();
    for (const tCase& oCase : aCases)
    {
        for (IStreamItem::tType eTarget : {IStreamItem::Undefined, IStreamItem::Sample, IStreamItem::StreamType})
        {
            SCOPED_TRACE(std::string(oCase.strName) + " into kind " + std::to_string(static_cast<int>(eTarget)));
            {
                // The inner block ends the life of all pointers and items before the counts are
                // compared with the baseline at the end of the round.
                object_ptr<const ISample> pSample = make_counting_sample();
                object_ptr<const IStreamType> pType = make_counting_stream_type();
                // The casts give both branches one type; pointers to ISample and IStreamType have
                // no common type that the conditional operator could find by itself.
                const IObject* pExpected = oCase.eSource == IStreamItem::Sample
                                               ? static_cast<const IObject*>(pSample.Get())
                                               : static_cast<const IObject*>(pType.Get());
                // The source shares its object with pSample or pType, so it adds a reference but
                // no new object to the counts.
                cWriterStreamItem oSource = oCase.eSource == IStreamItem::Sample ? cWriterStreamItem(pSample)
                                                                                 : cWriterStreamItem(pType);
                cWriterStreamItem oTarget;
                // Gives the target content of its own, which the move has to release. For
                // Undefined it stays empty.
                if (eTarget == IStreamItem::Sample)
                {
                    oTarget = cWriterStreamItem(make_counting_sample());
                }
                else if (eTarget == IStreamItem::StreamType)
                {
                    oTarget = cWriterStreamItem(make_counting_stream_type());
                }
                // The caller's, the source's and the target's own.
                EXPECT_EQ(nSamplesBefore + 1 + (eTarget == IStreamItem::Sample ? 1 : 0), cCountingSample::Alive());
                EXPECT_EQ(nTypesBefore + 1 + (eTarget == IStreamItem::StreamType ? 1 : 0),
                          cCountingStreamType::Alive());

                // The item that holds the content afterwards.
                std::optional<cStreamItem> oMade;
                const cStreamItem* pHolder = &oTarget;
                switch (oCase.eHow)
                {
                case eMove::TakeFrom:
                    oTarget.TakeFrom(oSource);
                    break;
                case eMove::MoveAssign:
                    oTarget = std::move(oSource);
                    break;
                case eMove::MoveConstruct:
                    oMade.emplace(std::move(oSource));
                    pHolder = &*oMade;
                    // The target plays no part in a move construction, so its own content is
                    // dropped by hand; otherwise the counts below would include it.
                    oTarget = cWriterStreamItem();
                    break;
                case eMove::WriterFill:
                    oTarget.FillSample(pSample, pSample.Get());
                    // FillSample does not touch the source, which still shares the sample. It is
                    // emptied by hand so that the target is the one holder left, as after a real
                    // move.
                    oSource = cWriterStreamItem();
                    break;
                }
                EXPECT_EQ(oCase.eSource, pHolder->GetType());
                object_ptr<const IObject> pGot;
                ASSERT_TRUE(pHolder->GetObject(pGot).IsOk());
                EXPECT_EQ(pExpected, pGot.Get());
                // Only the content moved: the target's own is gone.
                pGot.Reset();
                // With the test's own references gone, the counts show what the items hold. For a
                // sample source that is one sample and no type, since nothing else held pType.
                pSample.Reset();
                pType.Reset();
                EXPECT_EQ(nSamplesBefore + (oCase.eSource == IStreamItem::Sample ? 1 : 0),
                          cCountingSample::Alive());
                EXPECT_EQ(nTypesBefore + (oCase.eSource == IStreamItem::StreamType ? 1 : 0),
                          cCountingStreamType::Alive());
                object_ptr<const IObject> pLeft;
                // A source left undefined refuses the access, and one that kept its kind succeeds
                // with null. Both are accepted, as long as no object comes out.
                if (oSource.GetObject(pLeft).IsOk())
                {
                    EXPECT_FALSE(pLeft);
                }
            }
            // With all items gone the counts must be back at the start; a surplus reference left
            // behind by a move would keep them higher.
            EXPECT_EQ(nSamplesBefore, cCountingSample::Alive());
            EXPECT_EQ(nTypesBefore, cCountingStreamType::Alive());
        }
    }
}

/// The writer's fill of an item that holds nothing, as the queue hands its
/// items over: made so, or emptied by a move out of a sample or a type
/// item. It then holds the sample alone, with one reference of its own.
TEST(StreamItemTest, FillOfAnEmptyItemHoldsTheSampleAlone)
{
    using vexo_streaming_test::cCountingStreamType;
    const IStreamItem::tType aEmptied[] = {IStreamItem::Undefined, IStreamItem::Sample, IStreamItem::StreamType};
    const int nSamplesBefore = cCountingSample::Alive();
    const int nTypesBefore = cCountingStreamType::Alive();
    for (IStreamItem::tType eEmptied : aEmptied)
    {
        SCOPED_TRACE(static_cast<int>(eEmptied));
        {
            cWriterStreamItem oItem;
            if (eEmptied == IStreamItem::Sample)
            {
                oItem = cWriterStreamItem(make_counting_sample());
            }
            else if (eEmptied == IStreamItem::StreamType)
            {
                oItem = cWriterStreamItem(make_counting_stream_type());
            }
            // Takes the content out of oItem and then drops it, which leaves oItem without an
            // object but possibly with its old kind. That is the state FillEmptySample has to cope
            // with.
            cStreamItem oMovedOut;
            oMovedOut.TakeFrom(oItem);
            oMovedOut = cStreamItem();

            object_ptr<const ISample> pSample = make_counting_sample();
            // The item must hold nothing at this point, which the move above ensures for all three
            // starting kinds.
            oItem.FillEmptySample(pSample, pSample.Get());
            EXPECT_EQ(IStreamItem::Sample, oItem.GetType());
            // Keeps the address for the comparison below, because pSample gives up its reference
            // in the next step.
            const IObject* const pWritten = pSample.Get();
            pSample.Reset();
            // The item's own reference keeps the sample.
            EXPECT_EQ(nSamplesBefore + 1, cCountingSample::Alive());
            object_ptr<const IObject> pGot;
            ASSERT_TRUE(oItem.GetObject(pGot).IsOk());
            EXPECT_EQ(pWritten, pGot.Get());
            object_ptr<const IStreamType> pType;
            // The result is not checked; what counts is that no stream type comes out, including
            // for an item that held one before.
            oItem.GetStreamType(pType);
            EXPECT_FALSE(pType);
        }
        // If the fill had taken two references, the sample would outlive the item and this count
        // would stay one too high.
        EXPECT_EQ(nSamplesBefore, cCountingSample::Alive());
        EXPECT_EQ(nTypesBefore, cCountingStreamType::Alive());
    }
}

/// A reader's share of a batch item, from an item of every kind into one of
/// every kind: the target holds what the source holds, the source keeps it,
/// and the target's own content is gone.
TEST(StreamItemTest, ShareFromKeepsOnlyTheSourceContentInBoth)
{
    using vexo_streaming_test::cCountingStreamType;
    const IStreamItem::tType aKinds[] = {IStreamItem::Undefined, IStreamItem::Sample, IStreamItem::StreamType};
    const int nSamplesBefore = cCountingSample::Alive();
    const int nTypesBefore = cCountingStreamType::Alive();
    // Each call makes a new object held by the returned item alone, so source and target start
    // with different content even when their kinds are equal.
    auto fnMake = [](IStreamItem::tType eKind) {
        if (eKind == IStreamItem::Sample)
        {
            return cStreamItem(make_counting_sample());
        }
        if (eKind == IStreamItem::StreamType)
        {
            return cStreamItem(make_counting_stream_type());
        }
        return cStreamItem();
    };
    // Three kinds into three kinds, nine combinations, including equal kinds, where the target's
    // old object must still be replaced.
    for (IStreamItem::tType eSource : aKinds)
    {
        for (IStreamItem::tType eTarget : aKinds)
        {
            SCOPED_TRACE("kind " + std::to_string(static_cast<int>(eSource)) + " into kind " +
                         std::to_string(static_cast<int>(eTarget)));
            {
                const cStreamItem oSource = fnMake(eSource);
                cStreamItem oTarget = fnMake(eTarget);
                object_ptr<const IObject> pSourceObject;
                // False for an undefined source alone. In that case pSourceObject stays null, and
                // the address comparisons below expect null as well.
                const bool bHolds = oSource.GetObject(pSourceObject).IsOk();
                oTarget.ShareFrom(oSource);
                EXPECT_EQ(eSource, oTarget.GetType());
                EXPECT_EQ(eSource, oSource.GetType());
                object_ptr<const IObject> pGot;
                EXPECT_EQ(bHolds, oTarget.GetObject(pGot).IsOk());
                EXPECT_EQ(pSourceObject.Get(), pGot.Get());
                // Cleared so that the next check cannot pass on the pointer fetched from the
                // target.
                pGot.Reset();
                ASSERT_EQ(bHolds, oSource.GetObject(pGot).IsOk());
                EXPECT_EQ(pSourceObject.Get(), pGot.Get());
                pGot.Reset();
                pSourceObject.Reset();
                // Only the source's content is left, held by both.
                EXPECT_EQ(nSamplesBefore + (eSource == IStreamItem::Sample ? 1 : 0), cCountingSample::Alive());
                EXPECT_EQ(nTypesBefore + (eSource == IStreamItem::StreamType ? 1 : 0),
                          cCountingStreamType::Alive());
            }
            EXPECT_EQ(nSamplesBefore, cCountingSample::Alive());
            EXPECT_EQ(nTypesBefore, cCountingStreamType::Alive());
        }
    }
}

TEST(StreamItemTest, WriterQueueKeepsNoSampleInRecycledNodes)
{
    vexo_util::lock_free_queue<cWriterStreamItem> oQueue(0, true);
    const int nBefore = cCountingSample::Alive();
    // Repeating the round lets the queue use its recycled nodes again, so a sample left in one of
    // them would show in a later count as well.
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        ASSERT_TRUE(oQueue.Push(cWriterStreamItem(make_counting_sample())).IsOk());
        ASSERT_TRUE(oQueue.Push(cWriterStreamItem(make_counting_stream_type())).IsOk());
        // The pushed temporaries are gone, so this one sample is kept alive by the queue's node.
        EXPECT_EQ(nBefore + 1, cCountingSample::Alive());

        cWriterStreamItem oOut;
        ASSERT_TRUE(oQueue.Pop(&oOut).IsOk());
        EXPECT_EQ(IStreamItem::Sample, oOut.GetType());
        // The same output item is used for both pops, so the stream type replaces the sample in
        // oOut. After that, only a node could still hold the sample.
        ASSERT_TRUE(oQueue.Pop(&oOut).IsOk());
        EXPECT_EQ(IStreamItem::StreamType, oOut.GetType());
        // The popped nodes are the dummy and free-list nodes: none holds the sample.
        EXPECT_EQ(nBefore, cCountingSample::Alive());
        // Confirms that the queue is drained, so the next round starts from the same state.
        EXPECT_EQ(code(ERR_EMPTY), code(oQueue.Pop(&oOut)));
    }
}

} // namespace
