// The in-memory lists: plain models and weak references, their change
// events, hashes and clean-up points.
#include "childlist_test_support.h"

#include <gtest/gtest.h>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// Runs two in-memory lists side by side: m_pPlain keeps its entries alive, while m_pRef holds them
// weakly. Both share one owner, and each has its own recording sink. m_vecModels holds the strong
// references to the entries a, b and c, so resetting one of them lets the model go once the plain
// list has dropped it too. The tests compare what each list reports through names, change events
// and its cached hash, which is computed again only after the list changed or was marked dirty.
class ITestEntry : public virtual IModel
{
protected:
    // Protected, so an entry cannot be deleted through this interface; shared pointers made from
    // cTestEntry delete it by its own type.
    ~ITestEntry() = default;
};

class cTestEntry final : public cFakeModel, public virtual ITestEntry
{
public:
    explicit cTestEntry(const std::string& strName) : cFakeModel(strName) {}
};

typedef ant::cModelPropertyList<ITestEntry> tPlainList;
typedef cRefModelPropertyList<ITestEntry> tRefList;

std::shared_ptr<ITestEntry> Entry(const std::string& strName)
{
    return std::make_shared<cTestEntry>(strName);
}

/// Lists with an owner and a sink that records their change events.
class EventObjectListTest : public ::testing::Test
{
protected:
    EventObjectListTest()
        : m_pRepository(std::make_shared<cTestOwnerRepository>()),
          m_pOwner(std::make_shared<cFakeModel>("owner", nullptr, m_pRepository)),
          m_pPlain(std::make_shared<tPlainList>("traces", m_pOwner.get())),
          m_pRef(std::make_shared<tRefList>("references", m_pOwner.get())),
          m_pPlainSink(std::make_shared<cRecordingSink>("plain", nullptr, false)),
          m_pRefSink(std::make_shared<cRecordingSink>("ref", nullptr, false)),
          m_vecModels{Entry("a"), Entry("b"), Entry("c")}
    {
        m_pPlain->RegisterEventSink(m_pPlainSink);
        m_pRef->RegisterEventSink(m_pRefSink);
    }

    // Returns the slot itself and not a copy, so Model(1).reset() really gives up the fixture's
    // reference. Valid indexes are 0 to 2.
    std::shared_ptr<ITestEntry>& Model(std::size_t n) { return m_vecModels[n]; }

    tVoid FillBoth()
    {
        for (const std::shared_ptr<ITestEntry>& pModel : m_vecModels)
        {
            m_pPlain->Add(pModel);
            m_pRef->Add(pModel);
        }
        // Forgets the events of the three adds on each list, so a test counts only its own
        // changes.
        m_pPlainSink->m_vecRecords.clear();
        m_pRefSink->m_vecRecords.clear();
    }

    std::size_t StoredReferences()
    {
        std::size_t nStored = 0;
        // The callback type selects the walk over the raw weak entries, which also visits those
        // whose model is gone. Count would not do here, because it drops such entries as it
        // counts.
        m_pRef->ForEach(ant::cWeakEventObjectList<ITestEntry>::tWeakCallback(
            [&](std::weak_ptr<ITestEntry>&) -> tResult
            {
                ++nStored;
                return ERR_NOERROR;
            }));
        return nStored;
    }

    // Destruction runs from the bottom up, so the lists go before the owner whose plain pointer
    // they were given.
    std::shared_ptr<cTestOwnerRepository> m_pRepository;
    std::shared_ptr<cFakeModel> m_pOwner;
    std::shared_ptr<tPlainList> m_pPlain;
    std::shared_ptr<tRefList> m_pRef;
    std::shared_ptr<cRecordingSink> m_pPlainSink;
    std::shared_ptr<cRecordingSink> m_pRefSink;
    std::vector<std::shared_ptr<ITestEntry>> m_vecModels;
};

TEST_F(EventObjectListTest, EveryChangeFiresOneEventAndNothingElseFires)
{
    struct tCase
    {
        const char* strWhat;
        std::function<tVoid(ant::IEventObjectList<ITestEntry>&)> fnChange;
        std::size_t nEvents;
        std::vector<std::string> vecAfter;
    };
    // Held for the whole test: the reference list has only a weak entry for "z", which would
    // otherwise be gone before the names are compared.
    const std::shared_ptr<ITestEntry> pStranger = Entry("z");
    // A model that does not implement ITestEntry, so AddModel has to turn it away.
    const std::shared_ptr<IModel> pOtherKind = std::make_shared<cFakeModel>("other");
    // Each row gives a change, the number of events it must fire on each list and the names left
    // afterwards. Calls that alter nothing, such as swapping an entry with itself or removing an
    // absent one, expect 0 events.
    const std::vector<tCase> vecCases = {
        {"add", [&](ant::IEventObjectList<ITestEntry>& o) { EXPECT_EQ(o.Add(pStranger), pStranger); }, 1,
         {"a", "b", "c", "z"}},
        {"add empty", [&](ant::IEventObjectList<ITestEntry>& o) { EXPECT_FALSE(o.Add(nullptr)); }, 0, {"a", "b", "c"}},
        {"add of another interface",
         [&](ant::IEventObjectList<ITestEntry>& o) { EXPECT_FALSE(o.AddModel(pOtherKind)); }, 0, {"a", "b", "c"}},
        {"create", [&](ant::IEventObjectList<ITestEntry>& o) { EXPECT_FALSE(o.Create()); EXPECT_FALSE(o.CreateModel()); },
         0, {"a", "b", "c"}},
        {"remove", [&](ant::IEventObjectList<ITestEntry>& o) { EXPECT_TRUE(o.Remove(Model(1))); }, 1, {"a", "c"}},
        {"remove absent", [&](ant::IEventObjectList<ITestEntry>& o) {
             // pStranger is const, so Remove gets a copy that it could modify.
             std::shared_ptr<ITestEntry> p = pStranger;
             EXPECT_FALSE(o.Remove(p));
         }, 0, {"a", "b", "c"}},
        {"remove by predicate", [&](ant::IEventObjectList<ITestEntry>& o) {
             // The predicate is true for "a" and "c". Both go in one call, and that call fires one
             // event, not two.
             EXPECT_TRUE(o.Remove([](std::shared_ptr<ITestEntry>& p) { return p->GetObjectName() != "b"; }));
         }, 1, {"b"}},
        {"remove by predicate, no match",
         [&](ant::IEventObjectList<ITestEntry>& o) { EXPECT_FALSE(o.Remove([](std::shared_ptr<ITestEntry>&) { return false; })); },
         0, {"a", "b", "c"}},
        {"swap", [&](ant::IEventObjectList<ITestEntry>& o) { o.Swap(Model(0), Model(2)); }, 1, {"c", "b", "a"}},
        {"swap untyped", [&](ant::IEventObjectList<ITestEntry>& o) { o.SwapModel(Model(0), Model(1)); }, 1,
         {"b", "a", "c"}},
        {"swap with an absent model", [&](ant::IEventObjectList<ITestEntry>& o) { o.Swap(Model(0), pStranger); }, 0,
         {"a", "b", "c"}},
        {"swap with itself", [&](ant::IEventObjectList<ITestEntry>& o) { o.Swap(Model(1), Model(1)); }, 0,
         {"a", "b", "c"}},
        {"clear", [&](ant::IEventObjectList<ITestEntry>& o) { o.Clear(); }, 1, {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        // Each row needs fresh lists, because the row before changed them. The sinks are reused;
        // FillBoth empties their records.
        m_pPlain = std::make_shared<tPlainList>("traces", m_pOwner.get());
        m_pRef = std::make_shared<tRefList>("references", m_pOwner.get());
        m_pPlain->RegisterEventSink(m_pPlainSink);
        m_pRef->RegisterEventSink(m_pRefSink);
        FillBoth();
        sCase.fnChange(*m_pPlain);
        sCase.fnChange(*m_pRef);
        EXPECT_EQ(Names(*m_pPlain), sCase.vecAfter);
        EXPECT_EQ(Names(*m_pRef), sCase.vecAfter);
        // Builds a vector of nEvents equal codes, so a row with 0 events expects no record at all.
        EXPECT_EQ(m_pPlainSink->Codes(), std::vector<tInt32>(sCase.nEvents, ant::IObjectChangeEvent::EVENT_ObjectChanged));
        EXPECT_EQ(m_pRefSink->Codes(), std::vector<tInt32>(sCase.nEvents, ant::IObjectChangeEvent::EVENT_ObjectChanged));
    }
}

TEST_F(EventObjectListTest, ClearOfAnEmptyListFiresToo)
{
    // Clear fires without looking whether there was anything to remove, unlike a Remove that finds
    // no match.
    m_pPlain->Clear();
    m_pRef->Clear();
    EXPECT_EQ(m_pPlainSink->Codes().size(), 1u);
    EXPECT_EQ(m_pRefSink->Codes().size(), 1u);
}

TEST_F(EventObjectListTest, RemoveTakesEveryEntryOfTheModel)
{
    for (tInt n = 0; n < 2; ++n)
    {
        // The same model may be in a list more than once; each add makes an entry and fires an
        // event.
        m_pPlain->Add(Model(0));
        m_pRef->Add(Model(0));
    }
    m_pPlain->Add(Model(1));
    m_pRef->Add(Model(1));
    std::shared_ptr<IModel> pUntyped = Model(0);
    EXPECT_TRUE(m_pPlain->RemoveModel(pUntyped));
    EXPECT_TRUE(m_pRef->RemoveModel(pUntyped));
    EXPECT_EQ(Names(*m_pPlain), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Names(*m_pRef), (std::vector<std::string>{"b"}));
    // Three adds and one removal make 4: the two entries of "a" leave with a single event.
    EXPECT_EQ(m_pPlainSink->Codes().size(), 4u);
    EXPECT_EQ(m_pRefSink->Codes().size(), 4u);
}

TEST_F(EventObjectListTest, PopBackTakesTheLastEntry)
{
    // Starts out filled, to show that PopBack on an empty list reports the end and leaves the
    // output alone.
    std::shared_ptr<ITestEntry> pOut = Model(2);
    EXPECT_EQ(m_pPlain->PopBack(pOut), ERR_END_OF_FILE);
    EXPECT_EQ(m_pPlain->PopBack(pOut).GetDescription(), tResult(ERR_END_OF_FILE).GetDescription());
    EXPECT_EQ(pOut, Model(2));
    EXPECT_TRUE(m_pPlainSink->Codes().empty());
    m_pPlain->Add(Model(0));
    m_pPlain->Add(Model(1));
    EXPECT_EQ(m_pPlain->PopBack(pOut), ERR_NOERROR);
    EXPECT_EQ(pOut, Model(1));
    EXPECT_EQ(Names(*m_pPlain), (std::vector<std::string>{"a"}));
    // Two adds and one successful pop; the two pops on the empty list fired nothing.
    EXPECT_EQ(m_pPlainSink->Codes().size(), 3u);
}

TEST_F(EventObjectListTest, ForEachHandsBackTheFirstFailureUnchanged)
{
    FillBoth();
    // Carries a text and a place of its own, so a walk that replaced it with a plain error code
    // would be noticed.
    const tResult oFailure(ERR_FAILED, "second failed", 3, "f", "g");
    // The two lists have different types; the casts give the loop one common interface.
    for (ant::IEventObjectList<ITestEntry>* pList :
         {static_cast<ant::IEventObjectList<ITestEntry>*>(m_pPlain.get()),
          static_cast<ant::IEventObjectList<ITestEntry>*>(m_pRef.get())})
    {
        tInt nCalls = 0;
        const tResult oResult = pList->ForEach(
            [&](std::shared_ptr<ITestEntry>&) -> tResult { return ++nCalls == 2 ? oFailure : tResult(ERR_NOERROR); });
        // The failure at the second of three entries ends the walk, so the third is not visited.
        EXPECT_EQ(nCalls, 2);
        EXPECT_EQ(oResult.GetDescription(), oFailure.GetDescription());
        // Index 3 is one past the end and yields an empty pointer, not an error.
        EXPECT_FALSE(pList->Get(3));
        EXPECT_FALSE(pList->GetModel(3));
        EXPECT_EQ(pList->Count(), 3u);
    }
}

TEST_F(EventObjectListTest, NamedIdentity)
{
    EXPECT_EQ(m_pPlain->GetObjectName(), "traces");
    EXPECT_EQ(m_pPlain->GetParent(), static_cast<IModel*>(m_pOwner.get()));
    EXPECT_EQ(m_pPlain->GetRepository().lock(), m_pRepository);
    EXPECT_EQ(m_pRef->GetParent(), static_cast<IModel*>(m_pOwner.get()));
    std::vector<IModel*> vecChildren;
    m_pOwner->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            vecChildren.push_back(pChild.get());
            return ERR_NOERROR;
        },
        true);
    // The lists made themselves known to the owner when they were constructed, and the walk gives
    // them in that order.
    EXPECT_EQ(vecChildren, (std::vector<IModel*>{m_pPlain.get(), m_pRef.get()}));

    // A list built without arguments has no name, owner or repository, and must answer all three
    // questions all the same.
    tPlainList oCommands;
    EXPECT_EQ(oCommands.GetObjectName(), "");
    EXPECT_EQ(oCommands.GetParent(), nullptr);
    EXPECT_TRUE(oCommands.GetRepository().expired());
    tRefList oLoose("loose", nullptr);
    EXPECT_EQ(oLoose.GetParent(), nullptr);
    EXPECT_TRUE(oLoose.GetRepository().expired());

    for (IModel* pList : {static_cast<IModel*>(m_pPlain.get()), static_cast<IModel*>(m_pRef.get())})
    {
        EXPECT_FALSE(pList->IsReferenceProperty());
        // Comparing a list with itself yields false, so this operator cannot be used to test for
        // identity.
        EXPECT_FALSE(*pList == *pList);
        EXPECT_EQ(pList->GetData(), nullptr);
        EXPECT_EQ(pList->GetMetaType(), "");
    }
}

TEST_F(EventObjectListTest, AListHeldBeyondItsOwnerForgetsIt)
{
    // The lists were given the owner as a plain pointer, yet must answer null once it is gone. The
    // fixture still holds the repository, so the expired answer below shows that a list reaches it
    // only through its owner.
    m_pOwner.reset();
    EXPECT_EQ(m_pPlain->GetParent(), nullptr);
    EXPECT_EQ(m_pRef->GetParent(), nullptr);
    EXPECT_TRUE(m_pPlain->GetRepository().expired());
}

TEST_F(EventObjectListTest, EveryChangeDropsTheHashOfBothLists)
{
    m_pPlain->Add(Model(0));
    m_pRef->Add(Model(0));
    // Asking for the hash fills the cache; the adds below must throw that value away, or "b" would
    // be missing from the next one.
    EXPECT_EQ(m_pPlain->GetHash(), NamesHash({"a"}));
    EXPECT_EQ(m_pRef->GetHash(), NamesHash({"a"}));
    m_pPlain->Add(Model(1));
    m_pRef->Add(Model(1));
    EXPECT_EQ(m_pPlain->GetHash(), NamesHash({"a", "b"}));
    EXPECT_EQ(m_pRef->GetHash(), NamesHash({"a", "b"}));
    std::shared_ptr<ITestEntry> pOut;
    // Only the plain list loses "b". The reference list keeps both entries, which is why its last
    // hash below is made of "r" and "b".
    m_pPlain->PopBack(pOut);
    EXPECT_EQ(m_pPlain->GetHash(), NamesHash({"a"}));

    // Only a change of the list is seen; renaming an entry needs Dirty,
    // which fires on the plain list and not on the reference list.
    std::dynamic_pointer_cast<cTestEntry>(Model(0))->SetName("r");
    // The entry is now called "r", but the list was not told and still gives the cached value.
    EXPECT_EQ(m_pPlain->GetHash(), NamesHash({"a"}));
    m_pPlainSink->m_vecRecords.clear();
    m_pRefSink->m_vecRecords.clear();
    m_pPlain->Dirty();
    m_pRef->Dirty();
    EXPECT_EQ(m_pPlain->GetHash(), NamesHash({"r"}));
    EXPECT_EQ(m_pRef->GetHash(), NamesHash({"r", "b"}));
    EXPECT_EQ(m_pPlainSink->Codes().size(), 1u);
    EXPECT_TRUE(m_pRefSink->Codes().empty());
    m_pPlain->Clear();
    EXPECT_EQ(m_pPlain->GetHash(), 0u);
}

TEST_F(EventObjectListTest, TheChildWalkIgnoresTheReferenceFlag)
{
    FillBoth();
    // The entries of the reference list are handed out as children even when the caller asks for
    // no references.
    for (IModel* pList : {static_cast<IModel*>(m_pPlain.get()), static_cast<IModel*>(m_pRef.get())})
    {
        for (const tBool bWithReferences : {true, false})
        {
            std::vector<std::string> vecNames;
            pList->ForEachChild(
                [&](std::shared_ptr<IModel>& pChild) -> tResult
                {
                    vecNames.push_back(pChild->GetObjectName());
                    return ERR_NOERROR;
                },
                bWithReferences);
            EXPECT_EQ(vecNames, (std::vector<std::string>{"a", "b", "c"}));
        }
    }
}

TEST_F(EventObjectListTest, ReferencesToModelsThatWentAreSkippedAndForgottenAtFixedPoints)
{
    FillBoth();
    // The plain list has to let go first; its strong references would keep "b" alive through the
    // reset below.
    m_pPlain->Clear();
    // Fills the cache with all three names, so that the effect of Dirty can be seen further down.
    EXPECT_EQ(m_pRef->GetHash(), NamesHash({"a", "b", "c"}));
    Model(1).reset();
    // Walks, Get and the hash skip the gone model and keep its entry.
    EXPECT_EQ(Names(*m_pRef), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(StoredReferences(), 3u);
    // The entry of "b" still takes up position 1, so Get finds an empty place there and "c" stays
    // at 2.
    EXPECT_FALSE(m_pRef->Get(1));
    // Nothing tells the list that a model went. Without this call the hash would still be the one
    // made of three names.
    m_pRef->Dirty();
    EXPECT_EQ(m_pRef->GetHash(), NamesHash({"a", "c"}));
    std::vector<std::string> vecChildren;
    m_pRef->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            vecChildren.push_back(pChild->GetObjectName());
            return ERR_NOERROR;
        },
        false);
    EXPECT_EQ(vecChildren, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(StoredReferences(), 3u);
    // Counting forgets it.
    EXPECT_EQ(m_pRef->Count(), 2u);
    EXPECT_EQ(StoredReferences(), 2u);
    // With the dead entry gone, "c" has moved up from position 2 to 1.
    EXPECT_EQ(m_pRef->Get(1), Model(2));

    // So do adding and the predicate form of Remove.
    Model(0).reset();
    m_pRef->Add(Model(2));
    // Add dropped the entry of "a" and appended "c" a second time, so the two entries left are
    // both "c".
    EXPECT_EQ(StoredReferences(), 2u);
    Model(2).reset();
    m_pRefSink->m_vecRecords.clear();
    // The predicate would accept anything, but both entries are dead and never count as a match.
    // They are dropped silently: the call returns false and fires no event.
    EXPECT_FALSE(m_pRef->Remove([](std::shared_ptr<ITestEntry>&) { return true; }));
    EXPECT_EQ(StoredReferences(), 0u);
    EXPECT_TRUE(m_pRefSink->Codes().empty());
    EXPECT_EQ(m_pRef->GetHash(), 0u);
}

TEST_F(EventObjectListTest, AReferenceListKeepsNothingAlive)
{
    std::weak_ptr<ITestEntry> pWatch = Model(0);
    m_pRef->Add(Model(0));
    // These were the last strong references, as "a" was never added to the plain list. If the
    // reference list held its entry strongly, pWatch would not expire.
    m_vecModels.clear();
    EXPECT_TRUE(pWatch.expired());
    EXPECT_EQ(m_pRef->Count(), 0u);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
