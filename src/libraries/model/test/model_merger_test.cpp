// The model merger over trees of small in-memory models: pairing by object
// path, handler order and repetition, the plain property copy, the list
// policy, the place of a subtree, and refused or failing merges.
#include <vexomodel.h>
#include <vexomodel_testing/test_models.h>

#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexo::model;
using vexo::model::devil::base_model_merge_handler;
using vexo::model::devil::cModelMerger;
using vexo::model::devil::IListMergePolicy;
using vexo::model::devil::IModelMergeHandler;
using vexo_util::cVariant;

/// A named node with indexed text properties (defaults apart from values)
/// and owned children; reads and writes may be made to fail.
class cNode : public ant::cBaseModel
{
public:
    // The values start as text copies of the defaults, so a fresh node counts as unchanged until
    // SetValue or a merge writes to it. The property count is fixed here: node("a", {"", "def"})
    // has p0 holding "" and p1 holding "def".
    explicit cNode(const std::string& strName, std::vector<std::string> vecDefaults = {})
        : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()), m_strName(strName),
          m_vecDefaults(std::move(vecDefaults))
    {
        // Reads the member, because the parameter of the same content has already been moved from.
        for (const std::string& strDefault : m_vecDefaults)
        {
            m_vecValues.emplace_back(strDefault.c_str());
        }
    }
    virtual ~cNode() = default;

    std::string GetObjectName() override { return m_strName; }
    tVoid* GetData() override { return nullptr; }
    tVoid SetData(tVoid*) override {}

    tResult GetProperty(tUInt32 ui32Index, cVariant& oValue) const override
    {
        // The range check precedes the injected failure, so an index past the end yields
        // ERR_OUT_OF_RANGE even while m_nFailGet is set.
        if (ui32Index >= m_vecValues.size())
        {
            return ERR_OUT_OF_RANGE;
        }
        if (m_nFailGet != ERR_NOERROR)
        {
            return m_nFailGet;
        }
        oValue = m_vecValues[ui32Index];
        return ERR_NOERROR;
    }
    // Reports the defaults, not the current values. After SetValue(1, "own value") on a node built
    // with "def", p1 is still announced as "def", which is how a changed value can be told from an
    // untouched one.
    tVoid GetPropertiesMeta(const tPropertyMetaCallback& fnCallback) const override
    {
        for (std::size_t nIndex = 0; nIndex < m_vecDefaults.size(); ++nIndex)
        {
            fnCallback("p" + std::to_string(nIndex), cVariant(m_vecDefaults[nIndex].c_str()));
        }
    }
    tResult SetProperty(tUInt32 ui32Index, const cVariant& oValue) override
    {
        if (ui32Index >= m_vecValues.size())
        {
            return ERR_OUT_OF_RANGE;
        }
        if (m_nFailSet != ERR_NOERROR)
        {
            return m_nFailSet;
        }
        // The variant is stored as it comes, without conversion to text; a number stays a number
        // until Text() reads it.
        m_vecValues[ui32Index] = oValue;
        return ERR_NOERROR;
    }
    tUInt32 CountProperties() const override { return static_cast<tUInt32>(m_vecValues.size()); }

    // Hands the same pointer back, so a tree can be built and its handles kept in one expression.
    std::shared_ptr<cNode> Add(const std::shared_ptr<cNode>& pChild)
    {
        AddChild(pChild);
        return pChild;
    }
    std::string Text(std::size_t nIndex) const
    {
        // at() throws on a bad index instead of reading past the end. The characters are copied
        // into the returned std::string before the temporary from AsString() is destroyed.
        return m_vecValues.at(nIndex).AsString().GetPtr();
    }
    // Writes straight into the values and so bypasses m_nFailSet; a test can prepare a node whose
    // SetProperty is set to fail.
    tVoid SetValue(std::size_t nIndex, const cVariant& oValue) { m_vecValues.at(nIndex) = oValue; }

    // Any code other than ERR_NOERROR is returned for every index in range, and the output
    // argument or stored value is then left alone.
    tResult m_nFailGet = ERR_NOERROR;
    tResult m_nFailSet = ERR_NOERROR;

private:
    std::string m_strName;
    // Runs parallel to m_vecValues: same length, same index. Only the values change after
    // construction.
    std::vector<std::string> m_vecDefaults;
    std::vector<cVariant> m_vecValues;
};

std::shared_ptr<cNode> node(const std::string& strName, std::vector<std::string> vecDefaults = {})
{
    return std::make_shared<cNode>(strName, std::move(vecDefaults));
}

/// Records every pair it is handed; may fail or throw on one node name.
class cRecordingHandler final : public IModelMergeHandler
{
public:
    // The log is held by reference and must outlive the handler. Several handlers may share one
    // log, which then shows their calls in true order, told apart by the tag.
    explicit cRecordingHandler(std::vector<std::string>& vecLog, std::string strTag = "h")
        : m_vecLog(vecLog), m_strTag(std::move(strTag))
    {
    }
    virtual ~cRecordingHandler() = default;

    tBool Support(const std::shared_ptr<IModel>& pSource) const override
    {
        // An empty m_strOnly accepts every source; otherwise the name must match exactly.
        return m_strOnly.empty() || pSource->GetObjectName() == m_strOnly;
    }
    tResult Merge(const std::shared_ptr<IModel>& pSource,
                  const std::shared_ptr<IModel>& pTarget) override
    {
        // Logged before any failure, so a refused or throwing call leaves its entry too. An entry
        // reads like "1:root/a/x->root/a/x".
        m_vecLog.push_back(m_strTag + ":" + ant::cModelUtil::GetObjectPath(*pSource).ToString() +
                           "->" + ant::cModelUtil::GetObjectPath(*pTarget).ToString());
        // Both trigger names are empty by default and would match a node without a name, so trees
        // given to this handler need named nodes.
        if (pSource->GetObjectName() == m_strThrowOn)
        {
            throw std::runtime_error("handler broke");
        }
        if (pSource->GetObjectName() == m_strFailOn)
        {
            return tResult(ERR_FAILED, "handler refused", __LINE__, __FILE__, "Merge");
        }
        return ERR_NOERROR;
    }

    std::string m_strOnly;
    std::string m_strThrowOn;
    std::string m_strFailOn;

private:
    std::vector<std::string>& m_vecLog;
    std::string m_strTag;
};

/// The typed base over cNode: counts the typed calls.
class cTypedHandler final : public base_model_merge_handler<cNode>
{
public:
    virtual ~cTypedHandler() = default;
    using base_model_merge_handler<cNode>::Merge;
    // Declaring this overload would hide the inherited Merge overloads; the using declaration
    // above keeps them callable on this type. Only calls that arrive with both nodes as cNode
    // raise the counter.
    tResult Merge(const std::shared_ptr<cNode>&, const std::shared_ptr<cNode>&) override
    {
        ++m_nCalls;
        return ERR_NOERROR;
    }
    int m_nCalls = 0;
};

/// Appends a copy-shaped node to the list it is given.
class cAppendPolicy final : public IListMergePolicy
{
public:
    virtual ~cAppendPolicy() = default;
    std::shared_ptr<IModel>
    CreateListEntry(const std::shared_ptr<ant::IModelEventObjectList>& pList,
                    const std::shared_ptr<IModel>& pSource) override
    {
        // Noted before the entry is made, so the list holds each source the merger asked about, in
        // order.
        m_vecAsked.push_back(pSource->GetObjectName());
        // The entry gets the source's name but only an empty p0. Any text found in it later must
        // have come from the merger's property copy, not from this policy.
        auto pEntry = node(pSource->GetObjectName(), {""});
        pEntry->SetParent(pList.get());
        return pList->AddModel(pEntry);
    }
    std::vector<std::string> m_vecAsked;
};

/// root/{a(p0,p1)/{x(p0)}, b(p0)}
struct tTree
{
    // Direct handles, so a test can set values and check results without searching the tree.
    std::shared_ptr<cNode> pRoot, pA, pX, pB;
};

// Every value starts at its default, and p1 of "a" has the only default that is not empty. Since
// "a" is added before "b", a children-first walk visits x, a, b, root, an order the failure tests
// depend on.
tTree tree(const std::string& strRoot)
{
    tTree oTree;
    oTree.pRoot = node(strRoot, {""});
    oTree.pA = oTree.pRoot->Add(node("a", {"", "def"}));
    oTree.pX = oTree.pA->Add(node("x", {""}));
    oTree.pB = oTree.pRoot->Add(node("b", {""}));
    return oTree;
}

/// Captures the log lines of one test.
class cLogCapture
{
public:
    // Saves the former logger before replacing it. The installed callback holds this object's
    // address, so the object must stay where it is while the capture lasts.
    cLogCapture() : m_oFormer(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry) {
                // A null message is stored as an empty text, since a std::string must not be built
                // from a null pointer.
                m_vecLines.emplace_back(sEntry.nLogLevel,
                                        sEntry.strMessage ? sEntry.strMessage : "");
            });
    }
    // Runs before the members are destroyed, so the callback is replaced while m_vecLines still
    // exists.
    ~cLogCapture() { vexo_util::log::set_logger(m_oFormer); }
    std::vector<std::pair<int, std::string>> m_vecLines;

private:
    vexo_util::log::logger m_oFormer;
};

TEST(ModelMergerTest, WithoutHandlersMatchedNodesGetTheCopyOverDefaultsAndUnmatchedOnesAreLeftOut)
{
    tTree oSource = tree("root");
    oSource.pA->SetValue(0, "from source");
    oSource.pA->SetValue(1, "source p1");
    oSource.pX->SetValue(0, "x from source");
    oSource.pRoot->SetValue(0, "root text");
    // Has no counterpart in the target, and with no list policy set the merger must not create
    // one.
    oSource.pA->Add(node("only_in_source", {"s"}));
    tTree oTarget = tree("root");
    // Differs from the default "def", so "source p1" must not replace it, whereas p0 still holds
    // its default "" and takes the source's text.
    oTarget.pA->SetValue(1, "own value");

    cModelMerger oMerger;
    ASSERT_TRUE(oMerger.Merge(oSource.pRoot, oTarget.pRoot).IsOk());

    EXPECT_EQ("from source", oTarget.pA->Text(0));
    EXPECT_EQ("own value", oTarget.pA->Text(1)) << "a value other than the default stays";
    EXPECT_EQ("x from source", oTarget.pX->Text(0));
    EXPECT_EQ("root text", oTarget.pRoot->Text(0));
    std::shared_ptr<IModel> pFound;
    EXPECT_EQ(ant::cModelUtil::FindObject(oTarget.pRoot, "root/a/only_in_source", pFound),
              ERR_END_OF_FILE);
    EXPECT_EQ("", oSource.pB->Text(0));
}

TEST(ModelMergerTest, RootsOfDifferentNamesMergeNothing)
{
    tTree oSource = tree("one_plugin");
    oSource.pA->SetValue(0, "from source");
    tTree oTarget = tree("other_plugin");
    std::vector<std::string> vecLog;
    cModelMerger oMerger;
    oMerger.AddMergeHandler(std::make_shared<cRecordingHandler>(vecLog));

    // Paths include the root's name, so one_plugin/a does not pair with other_plugin/a. A merge
    // without a single pair is still a success.
    ASSERT_TRUE(oMerger.Merge(oSource.pRoot, oTarget.pRoot).IsOk());
    EXPECT_TRUE(vecLog.empty());
    EXPECT_EQ("", oTarget.pA->Text(0));
}

TEST(ModelMergerTest, HandlersRunChildrenFirstInRegistrationOrderAndTwiceWhenAddedTwice)
{
    tTree oSource = tree("root");
    tTree oTarget = tree("root");
    std::vector<std::string> vecLog;
    auto pFirst = std::make_shared<cRecordingHandler>(vecLog, "1");
    auto pSecond = std::make_shared<cRecordingHandler>(vecLog, "2");
    // Limits the second handler to x, so that its Support() answer decides whether it is called.
    pSecond->m_strOnly = "x";
    cModelMerger oMerger;
    oMerger.AddMergeHandler(pFirst);
    oMerger.AddMergeHandler(pSecond);
    oMerger.AddMergeHandler(pFirst);
    oSource.pA->SetValue(0, "not copied: a handler took the node");

    ASSERT_TRUE(oMerger.Merge(oSource.pRoot, oTarget.pRoot).IsOk());
    // Children come before their parent. Node x is taken by three registrations (1, 2, 1) and a, b
    // and root by two each, which makes 3 + 2 + 2 + 2 = 9 entries.
    const std::vector<std::string> vecExpected = {
        "1:root/a/x->root/a/x", "2:root/a/x->root/a/x", "1:root/a/x->root/a/x",
        "1:root/a->root/a",     "1:root/a->root/a",     "1:root/b->root/b",
        "1:root/b->root/b",     "1:root->root",         "1:root->root"};
    EXPECT_EQ(vecExpected, vecLog);
    // The target's p0 was at its default and would have taken the text; a handler that accepts the
    // node replaces the plain copy.
    EXPECT_EQ("", oTarget.pA->Text(0));
}

TEST(ModelMergerTest, TheTypedBaseSupportsItsKindAndPassesOthersUnchanged)
{
    cTypedHandler oHandler;
    const std::shared_ptr<IModel> pNode = node("n");
    auto pList = std::make_shared<test::cTestListModel>("list", nullptr);
    EXPECT_TRUE(oHandler.Support(pNode));
    EXPECT_FALSE(oHandler.Support(pList));
    EXPECT_FALSE(oHandler.Support(nullptr));

    // Calling through the interface picks the untyped Merge, which has to work out the node types
    // itself.
    IModelMergeHandler& oUntyped = oHandler;
    // The source is a cNode but the target is a list, so the typed Merge is not reached; the pair
    // is passed over with success and the counter stays 0.
    EXPECT_TRUE(oUntyped.Merge(pNode, pList).IsOk());
    EXPECT_EQ(0, oHandler.m_nCalls);
    EXPECT_TRUE(oUntyped.Merge(pNode, node("m")).IsOk());
    EXPECT_EQ(1, oHandler.m_nCalls);
}

TEST(ModelMergerTest, AFailingOrThrowingHandlerEndsTheWalkAndKeepsWhatWasMerged)
{
    for (const bool bThrow : {false, true})
    {
        SCOPED_TRACE(bThrow ? "throws" : "fails");
        tTree oSource = tree("root");
        oSource.pX->SetValue(0, "merged before");
        oSource.pB->SetValue(0, "never reached");
        tTree oTarget = tree("root");
        std::vector<std::string> vecLog;
        auto pHandler = std::make_shared<cRecordingHandler>(vecLog);
        // Only "a" goes to the handler, so x before it gets the plain copy, and b after it would
        // get one if the walk went on.
        pHandler->m_strOnly = "a";
        (bThrow ? pHandler->m_strThrowOn : pHandler->m_strFailOn) = "a";
        cModelMerger oMerger;
        oMerger.AddMergeHandler(pHandler);

        const tResult oResult = oMerger.Merge(oSource.pRoot, oTarget.pRoot);
        // An exception does not leave the merger: it comes back as ERR_FAILED with the exception's
        // text in the description, just like a returned failure.
        EXPECT_EQ(oResult, ERR_FAILED);
        EXPECT_NE(std::string::npos, std::string(oResult.GetDescription())
                                         .find(bThrow ? "handler broke" : "handler refused"));
        // Nothing is rolled back; x was visited before "a" and keeps its new text.
        EXPECT_EQ("merged before", oTarget.pX->Text(0));
        EXPECT_EQ("", oTarget.pB->Text(0));
    }
}

TEST(ModelMergerTest, AFailedCopyIsLoggedAndEndsTheWalkUnlessItIsNotSupported)
{
    struct tCase
    {
        tResult nFailure;
        // True makes the target's x refuse the write, false the read. The read on the target
        // matters because its present value decides whether it may be overwritten.
        bool bSet;
        bool bStops;
    };
    for (const tCase& oCase :
         {tCase{ERR_INVALID_STATE, false, true}, tCase{ERR_INVALID_STATE, true, true},
          tCase{ERR_NOT_SUPPORTED, false, false}, tCase{ERR_NOT_SUPPORTED, true, false}})
    {
        SCOPED_TRACE(std::to_string(oCase.nFailure.GetErrorCode().value) +
                     (oCase.bSet ? " on set" : " on get"));
        tTree oSource = tree("root");
        oSource.pX->SetValue(0, "x");
        oSource.pB->SetValue(0, "b");
        tTree oTarget = tree("root");
        (oCase.bSet ? oTarget.pX->m_nFailSet : oTarget.pX->m_nFailGet) = oCase.nFailure;
        // Created afresh in each round, so the exact line counts below cover this one merge only.
        cLogCapture oLog;
        cModelMerger oMerger;

        const tResult oResult = oMerger.Merge(oSource.pRoot, oTarget.pRoot);
        if (oCase.bStops)
        {
            EXPECT_EQ(oCase.nFailure.GetErrorCode().value, oResult.GetErrorCode().value);
            ASSERT_EQ(1u, oLog.m_vecLines.size());
            EXPECT_EQ(vexo_util::log::Error, oLog.m_vecLines[0].first);
            EXPECT_EQ("", oTarget.pB->Text(0));
        }
        else
        {
            // ERR_NOT_SUPPORTED merely skips the property: no log line, and the walk goes on to b.
            EXPECT_TRUE(oResult.IsOk());
            EXPECT_TRUE(oLog.m_vecLines.empty());
            EXPECT_EQ("b", oTarget.pB->Text(0));
        }
    }
}

TEST(ModelMergerTest, CopyPropertiesWritesNonEmptyValuesOverDefaultsOrAlways)
{
    struct tCase
    {
        const char* strTarget;
        cVariant oSource;
        // When true, a target value is replaced only if it equals the default "def" or is empty:
        // "own" stays under true and becomes "new" under false. An empty source value is not
        // written in either mode, so "own" survives "" even under false.
        bool bOnlyOverDefaults;
        const char* strExpected;
    };
    // A null target: the target holds no value (an absent optional element).
    const std::vector<tCase> vecCases = {
        {"def", cVariant("new"), true, "new"},  {"own", cVariant("new"), true, "own"},
        {"own", cVariant("new"), false, "new"}, {"def", cVariant(), true, "def"},
        {"own", cVariant(), false, "own"},      {"def", cVariant(""), true, "def"},
        {"own", cVariant(""), false, "own"},    {"def", cVariant(7), true, "7"},
        {nullptr, cVariant("true"), true, "true"}, {"", cVariant("new"), true, "new"},
        {nullptr, cVariant(""), true, ""}};
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(std::string(oCase.strTarget ? oCase.strTarget : "<none>") + " <- " +
                     oCase.oSource.AsString().GetPtr());
        auto pSource = node("n", {"def"});
        pSource->SetValue(0, oCase.oSource);
        auto pTarget = node("n", {"def"});
        // An empty variant stands for no value at all, which is a different start from the text
        // "".
        pTarget->SetValue(0, oCase.strTarget ? cVariant(oCase.strTarget) : cVariant());
        ASSERT_TRUE(
            cModelMerger::CopyProperties(*pSource, *pTarget, oCase.bOnlyOverDefaults).IsOk());
        EXPECT_EQ(oCase.strExpected, pTarget->Text(0));
    }
}

TEST(ModelMergerTest, CopyPropertiesReturnsTheFirstFailure)
{
    auto pSource = node("n", {"", ""});
    pSource->SetValue(0, "v");
    auto pLonger = node("n", {""});
    // p0 is copied first, then index 1 fails, although the source's p1 is empty. The value already
    // written stays, as the next check shows.
    EXPECT_EQ(cModelMerger::CopyProperties(*pSource, *pLonger, false), ERR_OUT_OF_RANGE)
        << "the target lacks index 1";
    EXPECT_EQ("v", pLonger->Text(0));
    auto pTarget = node("n", {"", ""});
    pSource->m_nFailGet = ERR_INVALID_STATE;
    EXPECT_EQ(cModelMerger::CopyProperties(*pSource, *pTarget, false), ERR_INVALID_STATE);
    // With no properties on either side there is nothing to copy, which counts as success.
    EXPECT_TRUE(cModelMerger::CopyProperties(*node("empty"), *node("empty"), true).IsOk());
}

TEST(ModelMergerTest, APolicyMakesEntriesInTargetListsForNodesWithoutCounterpart)
{
    auto pSourceRoot = node("root", {""});
    auto pSourceList = std::make_shared<test::cTestListModel>("list", pSourceRoot.get());
    pSourceRoot->AddChild(pSourceList);
    auto pEntry = node("entry", {""});
    pEntry->SetValue(0, "entry text");
    pEntry->SetParent(pSourceList.get());
    pSourceList->AddModel(pEntry);
    // Also lacks a counterpart, but its parent is no list, so the policy must not be asked about
    // it.
    pSourceRoot->Add(node("no_list_above", {""}));

    auto pTargetRoot = node("root", {""});
    auto pTargetList = std::make_shared<test::cTestListModel>("list", pTargetRoot.get());
    pTargetRoot->AddChild(pTargetList);

    auto pPolicy = std::make_shared<cAppendPolicy>();
    cModelMerger oMerger;
    oMerger.SetMergePolicy(pPolicy);
    ASSERT_TRUE(oMerger.Merge(pSourceRoot, pTargetRoot).IsOk());
    EXPECT_EQ(std::vector<std::string>{"entry"}, pPolicy->m_vecAsked)
        << "only nodes under a list get an entry";
    ASSERT_EQ(1u, pTargetList->Count());
    // The policy created the entry with an empty text, so a new entry is merged like any matched
    // node.
    EXPECT_EQ("entry text", std::dynamic_pointer_cast<cNode>(pTargetList->GetModel(0))->Text(0));

    oMerger.SetMergePolicy(nullptr);
    // The entry from the first merge has to go, or it would pair with the source entry and the
    // missing policy would not be tested.
    pTargetList->Clear();
    ASSERT_TRUE(oMerger.Merge(pSourceRoot, pTargetRoot).IsOk());
    EXPECT_EQ(0u, pTargetList->Count());
}

TEST(ModelMergerTest, ASubtreeMergesIntoTheNodeOfTheSameNameAtItsPlace)
{
    tTree oSource = tree("plugin_a");
    oSource.pX->SetValue(0, "x text");
    oSource.pA->SetValue(0, "a text");
    tTree oTarget = tree("plugin_b");

    cModelMerger oMerger;
    // The roots above differ (plugin_a, plugin_b), yet the merge succeeds, because pairing here
    // looks at the names from the given nodes downward.
    ASSERT_TRUE(oMerger.Merge(oSource.pA, oTarget.pA).IsOk());
    EXPECT_EQ("a text", oTarget.pA->Text(0));
    EXPECT_EQ("x text", oTarget.pX->Text(0));

    // The source root's path has one element, while plugin_b/a/x has three.
    const tResult oShort = oMerger.Merge(oSource.pRoot, oTarget.pX);
    EXPECT_EQ(oShort, ERR_INVALID_ARG)
        << "the source root's path is shorter than the target's depth";
}

TEST(ModelMergerTest, TheLastTargetOfAName)
{
    tTree oSource = tree("root");
    oSource.pB->SetValue(0, "b text");
    tTree oTarget = tree("root");
    // Both nodes now have the path root/b; the one added later wins, and the first gets nothing.
    auto pSecondB = oTarget.pRoot->Add(node("b", {""}));

    cModelMerger oMerger;
    ASSERT_TRUE(oMerger.Merge(oSource.pRoot, oTarget.pRoot).IsOk());
    EXPECT_EQ("", oTarget.pB->Text(0));
    EXPECT_EQ("b text", pSecondB->Text(0));
}

TEST(ModelMergerTest, RefusesMissingRootsMissingHandlersAndOneTree)
{
    tTree oTree = tree("root");
    cModelMerger oMerger;
    EXPECT_EQ(oMerger.AddMergeHandler(nullptr), ERR_POINTER);
    EXPECT_EQ(oMerger.Merge(nullptr, oTree.pRoot), ERR_POINTER);
    EXPECT_EQ(oMerger.Merge(oTree.pRoot, nullptr), ERR_POINTER);
    EXPECT_EQ(oMerger.Merge(oTree.pRoot, oTree.pRoot), ERR_INVALID_ARG);
    // Neither node contains the other, but both hang below one root, which is enough to be
    // refused.
    EXPECT_EQ(oMerger.Merge(oTree.pA, oTree.pB), ERR_INVALID_ARG);
}

} // namespace
