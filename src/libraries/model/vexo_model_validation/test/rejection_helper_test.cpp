// The rejection helper: names, texts, the element's own protocol fetched
// once, and elements without a protocol of their own.
#include "validator_test_support.h"

#include <vexoxmlbinding/vexoxsdgraph/model/filter_model_helper.h>

using namespace vexo::model;
using namespace vexo::model::test;
using validation::cRejectionHelper;

namespace
{

/// A filter named c below two plain models a and b: its path reads a/b/c.
struct tFilterAtABC
{
    tFilterAtABC()
    {
        pB->SetParent(pA.get());
        pFilter->SetParent(pB.get());
        pFilter->SetName("c");
    }
    std::shared_ptr<cDummyModel> pA = std::make_shared<cDummyModel>("a");
    std::shared_ptr<cDummyModel> pB = std::make_shared<cDummyModel>("b");
    std::shared_ptr<cFilterModel> pFilter = NewOwned<cFilterModel, cFilterModelHelper>();
};

} // namespace

TEST(RejectionHelperTest, NamesTheEntryAfterCodeAndPathAndKeepsTheOwnProtocol)
{
    cPublishedValidationManager oManager;
    tFilterAtABC sModels;
    cRejectionHelper oFatal(IValidationElementModel::RT_Fatal, *sModels.pFilter);
    EXPECT_FALSE(sModels.pFilter->GetValidationProtocol());

    const auto pFirst = oFatal.CreateRejection("NAME_NOT_UNIQUE", "The name '%s' is not unique.", "c");
    const std::shared_ptr<IValidationProtocolModel> pOwn = sModels.pFilter->GetValidationProtocol();
    ASSERT_TRUE(pFirst && pOwn);
    EXPECT_EQ(pFirst->GetName(), "NAME_NOT_UNIQUE a/b/c");
    // The protocol stays the helper's even when the element lets it go.
    sModels.pFilter->SetValidationProtocol(nullptr);
    const auto pSecond = oFatal.CreateRejection("NAME_NOT_UNIQUE", "100% unchanged");
    ASSERT_TRUE(pSecond);
    EXPECT_FALSE(sModels.pFilter->GetValidationProtocol());
    EXPECT_EQ(Entries(pOwn),
              (std::vector<tEntry>{{"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE a/b/c", "The name 'c' is not unique."},
                                   {"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE a/b/c", "100% unchanged"}}));
}

TEST(RejectionHelperTest, TextsWithAndWithoutArguments)
{
    struct tCase
    {
        const char* strCase;
        std::function<std::shared_ptr<IValidationElementModel>(cRejectionHelper&)> fnReject;
        std::string strDescription;
    };
    const std::vector<tCase> vecCases = {
        {"no arguments, percent kept", [](cRejectionHelper& o) { return o.CreateRejection("X", "50%s done %d"); },
         "50%s done %d"},
        {"one string", [](cRejectionHelper& o) { return o.CreateRejection("X", "name '%s'", "cam"); }, "name 'cam'"},
        {"strings in order",
         [](cRejectionHelper& o) { return o.CreateRejection("X", "'%s.%s'", "camera", "out"); }, "'camera.out'"},
        {"three and four values",
         [](cRejectionHelper& o) { return o.CreateRejection("X", "%s %s %s %s", "a", "b", "c", "d"); }, "a b c d"},
        {"numbers", [](cRejectionHelper& o) { return o.CreateRejection("X", "%d of %u", -3, 7u); }, "-3 of 7"},
        {"argument with percent", [](cRejectionHelper& o) { return o.CreateRejection("X", "'%s'", "%d%s"); },
         "'%d%s'"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cPublishedValidationManager oManager;
        tFilterAtABC sModels;
        cRejectionHelper oWarnings(IValidationElementModel::RT_Warning, *sModels.pFilter);
        const std::shared_ptr<IValidationElementModel> pEntry = sCase.fnReject(oWarnings);
        ASSERT_TRUE(pEntry);
        EXPECT_EQ(pEntry->GetDescription(), sCase.strDescription);
        EXPECT_EQ(pEntry->GetRejectType(), IValidationElementModel::RT_Warning);
        EXPECT_EQ(pEntry->GetCode(), "X");
        EXPECT_EQ(pEntry->GetValueName(), "");
    }
}

TEST(RejectionHelperTest, RejectIntoCopiesTheEntryIntoTheGivenProtocol)
{
    cPublishedValidationManager oManager;
    tFilterAtABC sModels;
    cValidationProtocolModel oGiven;
    cRejectionHelper oErrors(IValidationElementModel::RT_Error, *sModels.pFilter);
    oErrors.RejectInto(oGiven, "SUBGRAPH_LOOP", "loop in '%s'", "main");
    oErrors.RejectInto(oGiven, "OTHER", "plain 100%");
    const std::vector<tEntry> vecExpected = {{"SUBGRAPH_LOOP", 2, "SUBGRAPH_LOOP a/b/c", "loop in 'main'"},
                                             {"OTHER", 2, "OTHER a/b/c", "plain 100%"}};
    EXPECT_EQ(Entries(oGiven), vecExpected);
    EXPECT_EQ(OwnEntries(*sModels.pFilter), vecExpected);
}

TEST(RejectionHelperTest, ElementWithoutOwnProtocolLosesNoFinding)
{
    cPublishedValidationManager oManager;
    cDummyModel oPlain("plain");
    cValidationProtocolModel oGiven;
    cRejectionHelper oFatal(IValidationElementModel::RT_Fatal, oPlain);
    EXPECT_FALSE(oFatal.CreateRejection("NAME_NOT_UNIQUE", "The name '%s' is not unique.", "plain"));
    EXPECT_FALSE(oFatal.CreateRejection("NAME_NOT_UNIQUE", "text"));
    const auto pEntry = oFatal.RejectInto(oGiven, "NAME_NOT_UNIQUE", "The name '%s' is not unique.", "plain");
    ASSERT_TRUE(pEntry);
    EXPECT_EQ(Entries(oGiven), (std::vector<tEntry>{{"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE plain",
                                                     "The name 'plain' is not unique."}}));
}

TEST(RejectionHelperTest, WithoutValidationManagerTheEntryGoesToAFreshProtocol)
{
    tFilterAtABC sModels;
    cValidationProtocolModel oGiven;
    cRejectionHelper oFatal(IValidationElementModel::RT_Fatal, *sModels.pFilter);
    EXPECT_TRUE(oFatal.RejectInto(oGiven, "CODE", "text"));
    EXPECT_FALSE(sModels.pFilter->GetValidationProtocol());
    EXPECT_EQ(Entries(oGiven), (std::vector<tEntry>{{"CODE", 1, "CODE a/b/c", "text"}}));
}

TEST(RejectionHelperTest, FormatStringTakesCharacterPointersAndNumbersOnly)
{
    static_assert(is_format_argument<const char*>::value, "pointers");
    static_assert(is_format_argument<char[4]>::value, "literals");
    static_assert(is_format_argument<tInt64>::value && is_format_argument<tFloat64>::value, "numbers");
    static_assert(!is_format_argument<std::string>::value, "std::string");
    static_assert(!is_format_argument<vexo_util::cString>::value, "cString");
    EXPECT_EQ(format_string("%s=%lld (%.1f)", "rate", static_cast<long long>(-9000000000LL), 2.5),
              "rate=-9000000000 (2.5)");
}
