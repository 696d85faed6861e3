// The validation utilities: searches by reject type, the printed protocol,
// code names, unique names, the protocol of a model and duplicate removal.
#include "validation_test_support.h"

#include <gtest/gtest.h>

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

using validation::cValidationUtils;
// The tests below hold reject types as plain integers and cast them to this type at the call, so
// the numbers themselves are part of what is checked.
typedef IValidationElementModel::tRejectType tRejectType;

TEST(ValidationUtils, ContainsRejectTypeReadsSmallerAsMoreSevere)
{
    cValidationProtocolModel oEmpty;
    // With no elements there is nothing to match, so the answer is false for either value of the
    // flag.
    for (tInt32 nType : {1, 2, 3, 4, 6})
    {
        EXPECT_FALSE(cValidationUtils::ContainsRejectType(&oEmpty, static_cast<tRejectType>(nType), false));
        EXPECT_FALSE(cValidationUtils::ContainsRejectType(&oEmpty, static_cast<tRejectType>(nType), true));
    }
    // The protocol holds one warning and one error, which the exact-match rows below find as types
    // 3 and 2.
    cValidationProtocolModel oProtocol;
    oProtocol.Reject("w", IValidationElementModel::REJECT_Warning, "W", "");
    oProtocol.Reject("e", IValidationElementModel::REJECT_Error, "E", "");
    struct tCase
    {
        tInt32 nType;
        tBool bOrMoreSevere;
        tBool bExpected;
    };
    // With the flag set, a type matches when some element has that number or a smaller one. Type 4
    // is absent as such, but 2 and 3 lie below it, so {4, true} is true; nothing is at or below 1,
    // so {1, true} stays false.
    const std::vector<tCase> vecCases = {{2, false, true}, {1, false, false}, {1, true, false},
                                         {4, false, false}, {4, true, true},  {3, false, true}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::to_string(sCase.nType) + (sCase.bOrMoreSevere ? " or more severe" : ""));
        EXPECT_EQ(cValidationUtils::ContainsRejectType(&oProtocol, static_cast<tRejectType>(sCase.nType),
                                                       sCase.bOrMoreSevere),
                  sCase.bExpected);
    }
}

TEST(ValidationUtils, PrintValidationProtocolWritesCodeTypeAndDescription)
{
    cValidationProtocolModel oProtocol;
    // Capturing has to start before the call that prints, and reading the captured text ends it,
    // so the second print needs a capture of its own.
    testing::internal::CaptureStdout();
    cValidationUtils::PrintValidationProtocol(&oProtocol);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "------ Validation Protocol -------\n----------------------------------\n");
    // The name and the value given here do not show up in the printed line; it carries the code,
    // the number of the reject type and the description.
    oProtocol.RejectValue("name", "value", IValidationElementModel::REJECT_Error, "UNKNOWN_ERROR", "what went wrong");
    testing::internal::CaptureStdout();
    cValidationUtils::PrintValidationProtocol(&oProtocol);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "------ Validation Protocol -------\n"
                                                      "    - UNKNOWN_ERROR 2 what went wrong\n"
                                                      "----------------------------------\n");
}

TEST(ValidationUtils, ResultCodeNames)
{
    struct tCase
    {
        tInt32 nCode;
        const char* strName;
    };
    // Codes without a name share one fallback text. That covers gaps between named codes, such as
    // -45 between -44 and -46, as well as positive numbers.
    const std::vector<tCase> vecCases = {{0, "ERR_NOERROR"},         {-1, "Unknown error code"},
                                         {-2, "ERR_UNKNOWN"},         {-5, "ERR_INVALID_ARG"},
                                         {-20, "ERR_NOT_FOUND"},      {-44, "ERR_INVALID_VERSION"},
                                         {-45, "Unknown error code"}, {-46, "ERR_SERVICE_NOT_FOUND"},
                                         {-47, "ERR_DAU"},            {-48, "Unknown error code"},
                                         {-49, "Unknown error code"}, {-51, "Unknown error code"},
                                         {-1000, "Unknown error code"}, {7, "Unknown error code"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.nCode);
        EXPECT_STREQ(cValidationUtils::GetResultCodeName(tResult(sCase.nCode)), sCase.strName);
    }
    // A result that also carries a description, line, file and function gets the same name as the
    // bare code.
    EXPECT_STREQ(cValidationUtils::GetResultCodeName(tResult(ERR_NOT_FOUND, "text", 1, "f", "g")), "ERR_NOT_FOUND");
}

TEST(ValidationUtils, UniqueNamesPointersAndUnknownErrors)
{
    tFakeTree oTree;
    // Without a model the name comes back unchanged; with one, a space and the path of the model
    // are appended.
    EXPECT_EQ(cValidationUtils::CreateUniqueName("NAME_NOT_UNIQUE", nullptr), "NAME_NOT_UNIQUE");
    EXPECT_EQ(cValidationUtils::CreateUniqueName("NAME_NOT_UNIQUE", oTree.pG.get()), "NAME_NOT_UNIQUE root/c1/g");

    std::shared_ptr<IValidationProtocolModel> pProtocol = cValidationUtils::CreateEmptyProtocol();
    EXPECT_EQ(pProtocol->GetName(), "");
    // The value does not matter here, since the check is for a null address. A non-null pointer
    // adds no element to the protocol.
    tInt nValue = 0;
    EXPECT_EQ(cValidationUtils::ValidatePointer(&nValue, pProtocol), ERR_NOERROR);
    EXPECT_EQ(pProtocol->GetValidationElements()->Count(), 0u);
    // Both failing calls return ERR_INVALID_ARG and append one element each. The order of these
    // two lines decides which element is read at index 0 and which at index 1.
    EXPECT_EQ(cValidationUtils::ValidatePointer(nullptr, pProtocol), ERR_INVALID_ARG);
    EXPECT_EQ(cValidationUtils::CreateUnknown(pProtocol, "the graph is gone"), ERR_INVALID_ARG);
    ASSERT_EQ(pProtocol->GetValidationElements()->Count(), 2u);
    const auto pPointer = pProtocol->GetValidationElements()->Get(0);
    EXPECT_EQ(pPointer->GetName() + "|" + pPointer->GetCode() + "|" + pPointer->GetDescription(),
              "EMPTY_POINTER|EMPTY_POINTER|Argument contains a null pointer");
    // A null pointer is recorded with type 6, while the unknown error further down gets type 2,
    // the number of REJECT_Error.
    EXPECT_EQ(static_cast<tInt32>(pPointer->GetRejectType()), 6);
    const auto pUnknown = pProtocol->GetValidationElements()->Get(1);
    EXPECT_EQ(pUnknown->GetName() + "|" + pUnknown->GetCode() + "|" + pUnknown->GetDescription(),
              "UNKNOWN_ERROR|UNKNOWN_ERROR|the graph is gone");
    EXPECT_EQ(static_cast<tInt32>(pUnknown->GetRejectType()), 2);
}

TEST(ValidationUtils, GetOrCreateGoesThroughThePublishedManager)
{
    auto pModel = std::make_shared<cValidateableFakeModel>("m");
    // The manager is a static weak pointer shared by the whole test program, so this test relies
    // on no other test having left a live one in it.
    ASSERT_TRUE(cValidationUtils::s_pValidationManager.expired());
    const auto pLoose = cValidationUtils::GetOrCreate(pModel.get());
    ASSERT_TRUE(pLoose);
    // Without a manager each call hands out a new protocol, and the model is not given one.
    EXPECT_NE(cValidationUtils::GetOrCreate(pModel.get()), pLoose);
    EXPECT_EQ(pModel->GetValidationProtocol(), nullptr);

    // This local pointer keeps the manager alive, because the static only observes it.
    auto pManager = std::make_shared<validation::cValidationManager>();
    cValidationUtils::s_pValidationManager = pManager;
    const auto pOwn = cValidationUtils::GetOrCreate(pModel.get());
    EXPECT_EQ(pOwn->GetName(), "m_validationProtocol");
    EXPECT_EQ(cValidationUtils::GetOrCreate(pModel.get()), pOwn);
    cFakeModel oPlain("plain");
    // A model that is not validateable has nowhere to keep a protocol, so the result is empty.
    EXPECT_EQ(cValidationUtils::GetOrCreate(&oPlain), nullptr);
    // The static outlives the test, so it is cleared to restore the state asserted at the start.
    cValidationUtils::s_pValidationManager.reset();
}

TEST(ValidationUtils, EliminateDuplicatesKeepsTheLastOfEachCodeAndDescription)
{
    struct tCase
    {
        // Each inner list needs all three strings, because the loop reads indices 0 to 2 without
        // checking.
        std::vector<std::vector<std::string>> vecElements; // name, code, description
        std::vector<std::string> vecRemaining;
    };
    // In the first case "a" occurs at 1, 3 and 4, so only 4 survives beside "2", in the old order.
    // In the fourth, p gives "C" + "d1" and s gives "Cd" + "1", both "Cd1", so p goes although its
    // code differs. Element names play no part in the key.
    const std::vector<tCase> vecCases = {
        {{{"1", "a", ""}, {"2", "b", ""}, {"3", "a", ""}, {"4", "a", ""}}, {"2", "4"}},
        // The key is code and description run together.
        {{{"1", "a", "x"}, {"2", "a", "y"}, {"3", "ax", ""}}, {"2", "3"}},
        {{{"first", "C", "d"}, {"second", "C", "d"}}, {"second"}},
        {{{"p", "C", "d1"}, {"q", "C", "d"}, {"r", "C", "1"}, {"s", "Cd", "1"}}, {"q", "r", "s"}},
        {{{"u", "A", "1"}, {"v", "B", "2"}}, {"u", "v"}},
        {{}, {}}};
    for (std::size_t nCase = 0; nCase < vecCases.size(); ++nCase)
    {
        SCOPED_TRACE(nCase);
        cValidationProtocolModel oProtocol;
        for (const std::vector<std::string>& vecElement : vecCases[nCase].vecElements)
        {
            oProtocol.Reject(vecElement[0], IValidationElementModel::REJECT_Error, vecElement[1], vecElement[2]);
        }
        cValidationUtils::EliminateDuplicates(oProtocol);
        EXPECT_EQ(Names(*oProtocol.GetValidationElements()), vecCases[nCase].vecRemaining);
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
