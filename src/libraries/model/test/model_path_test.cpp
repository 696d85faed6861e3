// Model paths and the model tree utilities.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

using namespace vexo::model;
using namespace vexo::model::ant;
using vexo::model::test::cFakeModel;

TEST(ModelPath, TextsSplitIntoNonEmptyElements)
{
    struct tCase
    {
        std::string strText;
        std::vector<std::string> vecElements;
    };
    // Leading, doubled and trailing slashes give no empty elements. The last case passes the
    // length 7 so that the zero character is part of the text; splitting stops there, leaving a
    // and b.
    const std::vector<tCase> vecCases = {{"a/b/c", {"a", "b", "c"}}, {"/a/b/c", {"a", "b", "c"}},
                                         {"a//b/c/", {"a", "b", "c"}}, {"a/b/c/", {"a", "b", "c"}},
                                         {"", {}},                     {"/", {}},
                                         {"a//b", {"a", "b"}},         {std::string("a/b\0c/d", 7), {"a", "b"}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strText);
        // Split appends to the vector it is given, so the entry already present must survive.
        std::vector<std::string> vecOut{"kept"};
        Split('/', vecOut, sCase.strText);
        std::vector<std::string> vecExpected{"kept"};
        vecExpected.insert(vecExpected.end(), sCase.vecElements.begin(), sCase.vecElements.end());
        EXPECT_EQ(vecOut, vecExpected);
        const cModelPath oPath(sCase.strText);
        EXPECT_EQ(oPath.CountPathElements(), sCase.vecElements.size());
        EXPECT_EQ(oPath.ToString(), Join(sCase.vecElements, "/"));
    }
    EXPECT_EQ(cModelPath(vexo_util::cFilename("/x/y")).ToString(), "x/y");
    // The cast gives the null pointer a type, so that the character pointer constructor is chosen;
    // null gives an empty path.
    EXPECT_EQ(cModelPath(static_cast<const tChar*>(nullptr)).CountPathElements(), 0u);
}

TEST(ModelPath, TheEmptyPath)
{
    cModelPath oPath("/");
    EXPECT_FALSE(oPath.HasNextPathElement());
    EXPECT_EQ(oPath.ToString(), "");
    // Returns an empty text and no error, so the result alone does not tell an empty path from one
    // whose last element is empty.
    EXPECT_EQ(oPath.GetLastElement(), "");
    // A failed read must leave the output argument as it was.
    std::string strElement = "untouched";
    EXPECT_EQ(oPath.GetNextPathElement(strElement), ERR_END_OF_FILE);
    EXPECT_EQ(oPath.GetCurrentPathElement(strElement), ERR_END_OF_FILE);
    EXPECT_EQ(strElement, "untouched");
}

TEST(ModelPath, AppendKeepsOneElementWhateverItHolds)
{
    cModelPath oPath("a");
    // Append does not split: "x/y" is stored as one element and the empty text as another, giving
    // three elements with a.
    oPath.Append("x/y");
    oPath.Append(std::string());
    EXPECT_EQ(oPath.CountPathElements(), 3u);
    EXPECT_EQ(oPath.ToString(), "a/x/y/");
    // The count agrees only by chance: parsing "a/x/y/" gives a, x and y, because the slash now
    // splits and the empty end is dropped. A path with such elements does not survive the trip
    // through text.
    EXPECT_EQ(cModelPath(oPath.ToString()).CountPathElements(), 3u);
    // Appending a path to itself adds the elements it had at the start, 3 + 3 = 6, and must not
    // chase its own growing end.
    oPath.Append(oPath);
    EXPECT_EQ(oPath.CountPathElements(), 6u);
    EXPECT_EQ(oPath.GetLastElement(), "");
}

TEST(ModelPath, ConsumingAndShortening)
{
    cModelPath oPath("a/b");
    std::string strElement;
    // GetCurrentPathElement only looks, so the following GetNextPathElement returns "a" again and
    // then moves on.
    EXPECT_EQ(oPath.GetCurrentPathElement(strElement), ERR_NOERROR);
    EXPECT_EQ(strElement, "a");
    EXPECT_EQ(oPath.GetNextPathElement(strElement), ERR_NOERROR);
    EXPECT_EQ(strElement, "a");
    EXPECT_EQ(oPath.GetNextPathElement(strElement), ERR_NOERROR);
    EXPECT_EQ(strElement, "b");
    EXPECT_EQ(oPath.GetNextPathElement(strElement), ERR_END_OF_FILE);

    cModelPath oTwo("a/b");
    // Asking for more than there is fails as a whole; the path keeps both elements rather than
    // being emptied.
    EXPECT_EQ(oTwo.RemoveFirstElements(3), ERR_INVALID_ARG);
    EXPECT_EQ(oTwo.CountPathElements(), 2u);
    EXPECT_EQ(oTwo.RemoveLastElements(3), ERR_INVALID_ARG);
    EXPECT_EQ(oTwo.RemoveFirstElements(1), ERR_NOERROR);
    EXPECT_EQ(oTwo.ToString(), "b");
    cModelPath oThree("a/b/c");
    EXPECT_EQ(oThree.RemoveLastElements(2), ERR_NOERROR);
    EXPECT_EQ(oThree.ToString(), "a");
    // Removing exactly all elements is allowed; only a count above the size is refused.
    EXPECT_EQ(cModelPath("a/b").RemoveLastElements(2), ERR_NOERROR);
}

TEST(ModelPath, EqualityAndHash)
{
    // Elements are compared, not the text as written, so the trailing slash makes no difference.
    // Case does.
    EXPECT_TRUE(cModelPath("a/b") == cModelPath("a/b/"));
    EXPECT_FALSE(cModelPath("a/b") == cModelPath("A/b"));
    EXPECT_FALSE(cModelPath("a/b") == cModelPath("a"));
    // Paths that compare equal must hash equal, or lookups in hashed containers would miss them.
    EXPECT_EQ(cModelPath("a/b").GetHash(), cModelPath("/a//b").GetHash());
    EXPECT_EQ(cModelPath("a/b").GetHash(), std::hash<std::string>()("a/b"));
}

TEST(ModelPath, StringConversionsCopyByLength)
{
    // Six bytes: four plain characters and two beyond ASCII. The length counts bytes, not visible
    // characters.
    const std::string strText = "a/b \xc3\xa4";
    const vexo_util::cString strVexo = std_to_vexo_string(strText);
    EXPECT_EQ(strVexo.GetLength(), strText.size());
    EXPECT_EQ(vexo_to_std_string(strVexo), strText);
    // The library's strings end at a zero character.
    EXPECT_EQ(vexo_to_std_string(std_to_vexo_string(std::string("a\0b", 3))), "a");
}

namespace
{

/// The shared tree, its reference pointing at c1.
struct tTree : public vexo::model::test::tFakeTree
{
    // With the reference set to c1, the walks below still expect c1 only once, and a search for
    // root/ref finds nothing: a reference is not treated as a child.
    tTree() { pRef->Set(pC1); }
};

// Lists the names in the order of the visits and drops the walk's own result. An empty strFailAt
// lets every named node pass.
std::vector<std::string> Walk(IModel& oRoot, tInt nDepth, const std::string& strFailAt = "")
{
    std::vector<std::string> vecSeen;
    cModelUtil::TraversModelTree(
        oRoot,
        [&](IModel& oModel) -> tResult
        {
            // Recorded before the failure is decided, so the failing node is the last one in the
            // list.
            vecSeen.push_back(oModel.GetObjectName());
            return oModel.GetObjectName() == strFailAt ? tResult(ERR_FAILED) : tResult(ERR_NOERROR);
        },
        nDepth);
    return vecSeen;
}

} // namespace

TEST(ModelUtil, WalksArePostOrderWithADepthLimit)
{
    tTree oTree;
    struct tCase
    {
        tInt nDepth;
        std::vector<std::string> vecSeen;
    };
    // The limit counts levels below the start: 0 visits the root alone, 1 adds c1 and c2, 2
    // reaches g. Only -1 means no limit; -2 behaves like 0.
    const std::vector<tCase> vecCases = {{-1, {"g", "c1", "c2", "root"}}, {1, {"c1", "c2", "root"}},
                                         {2, {"g", "c1", "c2", "root"}},  {0, {"root"}},
                                         {-2, {"root"}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.nDepth);
        EXPECT_EQ(Walk(*oTree.pRoot, sCase.nDepth), sCase.vecSeen);
        std::vector<std::string> vecShared;
        // The cast selects the overload for shared pointers, which must visit the same nodes in
        // the same order as the one for references.
        cModelUtil::TraversModelTree(
            std::static_pointer_cast<IModel>(oTree.pRoot),
            [&](std::shared_ptr<IModel>& pModel) -> tResult
            {
                vecShared.push_back(pModel->GetObjectName());
                return ERR_NOERROR;
            },
            sCase.nDepth);
        EXPECT_EQ(vecShared, sCase.vecSeen);
    }
}

TEST(ModelUtil, AFailingCallbackEndsTheWalk)
{
    tTree oTree;
    // g comes before its parent c1, where the walk ends, so neither c2 nor root is visited.
    EXPECT_EQ(Walk(*oTree.pRoot, -1, "c1"), (std::vector<std::string>{"g", "c1"}));
    const tResult oResult = cModelUtil::TraversModelTree(
        *oTree.pRoot,
        [](IModel& oModel) -> tResult
        { return oModel.GetObjectName() == "g" ? tResult(ERR_NOT_FOUND, "at g", 1, "f", "fn") : tResult(ERR_NOERROR); },
        -1);
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    // Every level on the way up added its position.
    const std::string strText = oResult.GetDescription();
    // The original text must stay in front, with the positions added behind it.
    EXPECT_EQ(strText.rfind("at g", 0), 0u);
    const std::regex oMark("\\[File: ");
    EXPECT_GE(std::distance(std::sregex_iterator(strText.begin(), strText.end(), oMark), std::sregex_iterator()), 4);
    const tResult oThrown = cModelUtil::TraversModelTree(
        *oTree.pRoot, [](IModel&) -> tResult { throw std::runtime_error("walk"); }, -1);
    // An exception from the callback is turned into an error result instead of leaving the walk.
    EXPECT_EQ(oThrown, ERR_FAILED);
    EXPECT_EQ(cModelUtil::TraversModelTree(std::shared_ptr<IModel>(), [](std::shared_ptr<IModel>&) { return tResult(ERR_NOERROR); }, -1),
              ERR_POINTER);
}

TEST(ModelUtil, ObjectPaths)
{
    tTree oTree;
    EXPECT_EQ(cModelUtil::GetObjectPath(*oTree.pG).ToString(), "root/c1/g");
    EXPECT_EQ(cModelUtil::GetObjectPath(std::static_pointer_cast<IModel>(oTree.pC2)).ToString(), "root/c2");
    // An empty own name is left out, an empty ancestor's name is not.
    auto pUnnamed = cFakeModel::Child(oTree.pC1, "");
    auto pBelow = cFakeModel::Child(pUnnamed, "below");
    // Counts root and c1 only. For the node below, the empty name stays in the middle: root, c1,
    // "" and below make 4.
    EXPECT_EQ(cModelUtil::GetObjectPath(*pUnnamed).CountPathElements(), 2u);
    EXPECT_EQ(cModelUtil::GetObjectPath(*pBelow).CountPathElements(), 4u);
    cModelPath oCollected;
    // Unlike GetObjectPath, this keeps the empty name of the node itself, hence 3 instead of 2.
    collect_model_path(oCollected, pUnnamed.get());
    EXPECT_EQ(oCollected.CountPathElements(), 3u);
    // The second node stays in the result as its first element; only what lies above it is cut
    // off. In the next line g is not above root, so the path remains whole.
    EXPECT_EQ(removePrefix(oTree.pG.get(), oTree.pC1.get()).ToString(), "c1/g");
    EXPECT_EQ(removePrefix(oTree.pRoot.get(), oTree.pG.get()).ToString(), "root");
}

TEST(ModelUtil, FindObject)
{
    tTree oTree;
    std::shared_ptr<IModel> pRoot = oTree.pRoot;
    struct tCase
    {
        std::string strPath;
        tInt32 nCode;
        std::shared_ptr<IModel> pExpected;
    };
    const std::vector<tCase> vecCases = {
        {"root/c1/g", 0, oTree.pG},       {"root", 0, oTree.pRoot},          {".*/c2", 0, oTree.pC2},
        {"x/c1", ERR_END_OF_FILE.error_code, nullptr}, {"", ERR_END_OF_FILE.error_code, nullptr},
        {"root/ref", ERR_END_OF_FILE.error_code, nullptr}, {"root/.*", ERR_END_OF_FILE.error_code, nullptr},
        {"ROOT/c1", ERR_END_OF_FILE.error_code, nullptr}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strPath);
        // Starts out set, so the cases expecting null prove that a failed search clears the
        // output.
        std::shared_ptr<IModel> pFound = oTree.pC2;
        EXPECT_EQ(cModelUtil::FindObject(pRoot, cModelPath(sCase.strPath), pFound).GetErrorCode().value, sCase.nCode);
        EXPECT_EQ(pFound, sCase.pExpected);
    }
    std::shared_ptr<IModel> pUntouched = oTree.pG;
    // A null root is the exception: it reports success and leaves the output untouched, so success
    // alone does not prove a find.
    EXPECT_EQ(cModelUtil::FindObject(nullptr, cModelPath("a"), pUntouched), ERR_NOERROR);
    EXPECT_EQ(pUntouched, oTree.pG);
}

TEST(ModelUtil, FindObjectTakesTheLastChildOfEqualName)
{
    auto pRoot = std::make_shared<cFakeModel>("r");
    auto pFirst = cFakeModel::Child(pRoot, "a");
    cFakeModel::Child(pFirst, "b");
    auto pSecond = cFakeModel::Child(pRoot, "a");
    std::shared_ptr<IModel> pFound;
    EXPECT_EQ(cModelUtil::FindObject(pRoot, cModelPath("r/a"), pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, pSecond);
    // The search goes down only into the later "a" and does not return to the earlier one, which
    // does have a child b.
    EXPECT_EQ(cModelUtil::FindObject(pRoot, cModelPath("r/a/b"), pFound), ERR_END_OF_FILE);
    EXPECT_EQ(pFound, nullptr);
}

TEST(ModelUtil, FindObjectListMatchesRegularExpressionsInChildOrder)
{
    auto pRoot = std::make_shared<cFakeModel>("r");
    auto pAlpha = cFakeModel::Child(pRoot, "alpha");
    // Contains an "a", so it would turn up if a pattern could match part of a name; the whole name
    // has to match.
    cFakeModel::Child(pRoot, "Beta");
    auto pAx = cFakeModel::Child(pRoot, "ax");
    auto pDeep = cFakeModel::Child(pAlpha, "deep");
    auto pDeeper = cFakeModel::Child(pAx, "deeper");
    std::vector<std::shared_ptr<IModel>> vecFound;
    EXPECT_EQ(cModelUtil::FindObjectList(pRoot, cModelPath("r/a.*"), vecFound), ERR_NOERROR);
    EXPECT_EQ(vecFound, (std::vector<std::shared_ptr<IModel>>{pAlpha, pAx}));
    // Matching regards case, so nothing is added to the two earlier finds, and finding nothing is
    // no error here, unlike in FindObject.
    EXPECT_EQ(cModelUtil::FindObjectList(pRoot, cModelPath("r/A.*"), vecFound), ERR_NOERROR);
    EXPECT_EQ(vecFound.size(), 2u);
    // Findings accumulate; every matching branch is followed.
    EXPECT_EQ(cModelUtil::FindObjectList(pRoot, cModelPath(".*/a.*/de.*"), vecFound), ERR_NOERROR);
    EXPECT_EQ(vecFound, (std::vector<std::shared_ptr<IModel>>{pAlpha, pAx, pDeep, pDeeper}));
    std::vector<std::shared_ptr<IModel>> vecRoot;
    EXPECT_EQ(cModelUtil::FindObjectList(pRoot, cModelPath("r"), vecRoot), ERR_NOERROR);
    EXPECT_EQ(vecRoot, (std::vector<std::shared_ptr<IModel>>{pRoot}));
    std::vector<std::shared_ptr<IModel>> vecNone;
    EXPECT_EQ(cModelUtil::FindObjectList(pRoot, cModelPath(""), vecNone), ERR_NOERROR);
    EXPECT_EQ(cModelUtil::FindObjectList(pRoot, cModelPath("x/.*"), vecNone), ERR_NOERROR);
    EXPECT_EQ(cModelUtil::FindObjectList(nullptr, cModelPath("r"), vecNone), ERR_NOERROR);
    EXPECT_TRUE(vecNone.empty());
}

TEST(ModelUtil, CompareModelAndProperties)
{
    // Builds a new tree on each call, so equality below can come only from names and values, not
    // from shared nodes.
    auto fnTree = [](const std::string& strRoot, tInt32 nValue)
    {
        auto pRoot = std::make_shared<cFakeModel>(strRoot);
        cFakeModel::Child(pRoot, "c")->AddProperty("v", vexo_util::cVariant(nValue));
        return pRoot;
    };
    EXPECT_TRUE(cModelUtil::CompareModel(fnTree("r", 1), fnTree("r", 1)));
    EXPECT_FALSE(cModelUtil::CompareModel(fnTree("r", 1), fnTree("r", 2)));
    EXPECT_FALSE(cModelUtil::CompareModel(fnTree("r", 1), fnTree("other", 1)));
    // Elements that only the second has are not noticed.
    auto pMore = fnTree("r", 1);
    cFakeModel::Child(pMore, "extra");
    EXPECT_TRUE(cModelUtil::CompareModel(fnTree("r", 1), pMore));
    // The comparison runs from the first tree, so a missing first tree has nothing that could
    // differ.
    EXPECT_TRUE(cModelUtil::CompareModel(nullptr, pMore));

    auto pA = std::make_shared<cFakeModel>("a");
    auto pB = std::make_shared<cFakeModel>("b");
    pA->AddProperty("x", vexo_util::cVariant(tInt32(1)));
    pB->AddProperty("x", vexo_util::cVariant("1"));
    // The models have different names and one value is a number, the other a text; neither matters
    // as long as the values read alike.
    EXPECT_TRUE(cModelUtil::CompareModelProperties(pA, pB));
    // The pair that was equal a moment ago must now differ: a failing read is not passed over as
    // equal.
    pB->m_nFailingRead = 0;
    EXPECT_FALSE(cModelUtil::CompareModelProperties(pA, pB));
    EXPECT_TRUE(cModelUtil::CompareModelProperties(pA, nullptr));
    auto pNone = std::make_shared<cFakeModel>("n");
    // One-way again: x is missing in the second model, which is a difference, while in the swapped
    // call the first has no properties to look for.
    EXPECT_FALSE(cModelUtil::CompareModelProperties(pA, pNone));
    EXPECT_TRUE(cModelUtil::CompareModelProperties(pNone, pA));
}

TEST(ModelUtil, NamesAndPrinting)
{
    // A slash inside a name would be split as a path separator, so it becomes a dot.
    EXPECT_EQ(cModelUtil::EscapeModelName("lib/x.so"), "lib.x.so");
    const std::string strFirst = cModelUtil::GetUniqueName();
    // The form of a random UUID, version 4, in capital letters: the third group starts with 4 and
    // the fourth with 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(strFirst, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << strFirst;
    EXPECT_NE(cModelUtil::GetUniqueName(), strFirst);

    tTree oTree;
    testing::internal::CaptureStdout();
    cModelUtil::PrintModelTree(*oTree.pRoot);
    // The order is that of the walk, children first; each line has one leading space and the full
    // path, whatever the depth.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " root/c1/g\n root/c1\n root/c2\n root\n");

    cSearchResult oResult;
    oResult.AddResultObject(oTree.pG);
    oResult.AddResultObject(oTree.pRoot);
    // Results keep the order in which they were added, not their order in the tree.
    EXPECT_EQ(oResult.GetResultObjects(), (std::vector<std::shared_ptr<IModel>>{oTree.pG, oTree.pRoot}));
}
