// cVEXOMacroResolver through IMacroResolver: the interface, resolving with
// registered values, built-in names and the environment, the registration
// rules, the write into the caller's string, looping macros, and several
// threads at once.
#include <vexobase/macro_resolver.h>

#include <vexobase/replace_macros.h>
#include <vexobase/vexo_string.h>

#include "macro_log_capture.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using vexo::base::ant::cVEXOMacroResolver;
using vexo::base::ant::IString;
using vexo::base::ant::vexo_string;
using vexo::base::test::cMacroLogCapture;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::IMacroResolver;
using vexo_util::cString;

namespace
{

// Checked while compiling, so a changed value stops the build. MRF_Overwrite is bit 0, and
// RegisteringANameTwiceNeedsOverwrite expects it to be recognised among other bits.
static_assert(IMacroResolver::MRF_None == 0 && IMacroResolver::MRF_Overwrite == 1,
              "flag values cross plug-in borders");

/// Slot of a virtual member function, read from its pointer-to-member form
/// (Itanium C++ ABI).
template <typename MemberFunction>
tSize SlotOf(MemberFunction pFunction)
{
    // The two words of a member pointer in that ABI. The lowest bit of one of them marks a virtual
    // function; which one depends on the processor.
    struct tRepresentation
    {
        std::uintptr_t nPointer;
        std::ptrdiff_t nAdjustment;
    } oRepresentation;
    static_assert(sizeof(pFunction) == sizeof(oRepresentation), "two-word member pointers");
    // Copying the bytes is the permitted way to look into a member pointer, which cannot be cast
    // to integers.
    std::memcpy(&oRepresentation, &pFunction, sizeof(oRepresentation));
#if defined(__aarch64__) || defined(__arm__)
    // On ARM the mark sits in the adjustment, so nPointer is the plain byte offset into the
    // virtual table.
    EXPECT_EQ(oRepresentation.nAdjustment & 1, 1);
    return oRepresentation.nPointer / sizeof(void*);
#else
    EXPECT_EQ(oRepresentation.nPointer & 1u, 1u);
    // Elsewhere nPointer is the byte offset plus 1. With 8-byte pointers slot 4 lies at offset 32
    // and is stored as 33: (33 - 1) / 8 = 4.
    return (oRepresentation.nPointer - 1) / sizeof(void*);
#endif
}

/// The resolved text of @p strText, failing the test when resolving fails.
std::string Resolve(IMacroResolver& oResolver, const char* strText)
{
    // Starts with a text that no case expects, so a resolver that reports success without writing
    // is noticed even where the expected text is empty.
    std::string strResult = "untouched";
    EXPECT_EQ(oResolver.ResolveMacros(strText, vexo_string<std::string>(&strResult)), ERR_NOERROR)
        << strText;
    return strResult;
}

/// An IString that refuses to be written.
class cRefusingString final : public IString
{
public:
    // Gives WritesThroughTheCallersString a recognisable error that has to come back out of
    // ResolveMacros.
    tResult Set(const tChar*) override { return ERR_MEMORY; }
    const tChar* Get() const override { return ""; }
    tSize GetLength() const override { return 0; }
};

// Each test gets a new resolver and the same set of environment variables. The variables belong to
// the process, so TearDown removes the ones that were set.
class MacroResolverTest : public ::testing::Test
{
protected:
    MacroResolverTest() : m_pResolver(make_object_ptr<cVEXOMacroResolver>()) {}

    void SetUp() override
    {
        // The resolver is created in the constructor but checked here, because a failed ASSERT in
        // SetUp keeps the test body from running with a null pointer.
        ASSERT_TRUE(m_pResolver.Get() != nullptr);
        setenv("VEXO_MR_TEST_ENV", "from environment", 1);
        setenv("VEXO_MR_TEST_SHADOWED", "from environment", 1);
        // Partner of an empty registered value: the resolver is expected to pass over that value
        // and return this text.
        setenv("VEXO_MR_TEST_EMPTY", "environment behind empty", 1);
        // Removes values inherited from the surrounding environment, since the cases for undefined
        // names expect an empty text.
        unsetenv("VEXO_MR_TEST_UNSET");
        unsetenv("vexo_mr_test_case");
    }

    void TearDown() override
    {
        unsetenv("VEXO_MR_TEST_ENV");
        unsetenv("VEXO_MR_TEST_SHADOWED");
        unsetenv("VEXO_MR_TEST_EMPTY");
    }

    tResult Register(const char* strName, const char* strValue,
                     tUInt32 ui32Flags = IMacroResolver::MRF_None)
    {
        return m_pResolver->RegisterMacro(strName, strValue, ui32Flags);
    }

    object_ptr<IMacroResolver> m_pResolver;
};

// Plug-ins built separately call these functions by their place in the virtual table, so inserting
// or reordering one would make them call the wrong function. The interface name and the slots 3 to
// 6 are therefore fixed.
TEST(MacroResolverInterfaceTest, IdentifierAndSlotOrder)
{
    EXPECT_STREQ(get_iid<IMacroResolver>(), "macroresolver.ant.base.vexo.iid");
    // IObject's three slots come first.
    EXPECT_EQ(SlotOf(&IMacroResolver::ResolveMacros), 3u);
    EXPECT_EQ(SlotOf(&IMacroResolver::RegisterMacro), 4u);
    EXPECT_EQ(SlotOf(&IMacroResolver::UnregisterMacro), 5u);
    EXPECT_EQ(SlotOf(&IMacroResolver::Clear), 6u);
}

TEST(MacroResolverInterfaceTest, AnswersItsInterfacesOnly)
{
    object_ptr<cVEXOMacroResolver> pObject = make_object_ptr<cVEXOMacroResolver>();
    ASSERT_TRUE(pObject.Get() != nullptr);
    IMacroResolver* pResolver = pObject.Get();

    // IObject is answered by one of the object's IObject parts; it leads
    // back to the same resolver.
    tVoid* pObjectPart = nullptr;
    ASSERT_EQ(pResolver->GetInterface("object.ant.dava.vexo.iid", pObjectPart), ERR_NOERROR);
    ASSERT_TRUE(pObjectPart != nullptr);
    tVoid* pBack = nullptr;
    EXPECT_EQ(
        static_cast<IObject*>(pObjectPart)->GetInterface("macroresolver.ant.base.vexo.iid", pBack),
        ERR_NOERROR);
    EXPECT_EQ(pBack, static_cast<tVoid*>(pResolver));

    struct tCase
    {
        const char* strIID;
        tInt32 nExpected;
        const tVoid* pExpected;
    };
    // Names are matched exactly: the upper-case spelling, a name with one different part and the
    // empty name are refused.
    const tCase aCases[] = {
        {"macroresolver.ant.base.vexo.iid", ERR_NOERROR.error_code, pResolver},
        {"object.ant.dava.vexo.iid", ERR_NOERROR.error_code, pObjectPart},
        {"macroresolver.bat.base.vexo.iid", ERR_NO_INTERFACE.error_code, nullptr},
        {"MACRORESOLVER.ANT.BASE.VEXO.IID", ERR_NO_INTERFACE.error_code, nullptr},
        {"", ERR_NO_INTERFACE.error_code, nullptr},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strIID);
        // Starts with a non-null value, so a refused name must actively set the pointer to null to
        // pass.
        tVoid* pInterface = reinterpret_cast<tVoid*>(1);
        EXPECT_EQ(pResolver->GetInterface(sCase.strIID, pInterface).GetErrorCode().value,
                  sCase.nExpected);
        EXPECT_EQ(pInterface, sCase.pExpected);
        const tVoid* pConstInterface = reinterpret_cast<const tVoid*>(1);
        EXPECT_EQ(static_cast<const IMacroResolver*>(pResolver)
                      ->GetInterface(sCase.strIID, pConstInterface)
                      .GetErrorCode()
                      .value,
                  sCase.nExpected);
        EXPECT_EQ(pConstInterface, sCase.pExpected);
    }

    // The object is the utility library's macro table as well.
    vexo_util::cMacroResolver& oTable = *pObject;
    ASSERT_EQ(pResolver->RegisterMacro("TABLE_NAME", "table value", IMacroResolver::MRF_None),
              ERR_NOERROR);
    EXPECT_EQ(oTable.GetValue("TABLE_NAME"), "table value");
}

TEST_F(MacroResolverTest, ResolvesRegisteredValuesThenBuiltInsThenEnvironment)
{
    // A is registered before B, which its value mentions. That works because nested names are
    // looked up when a text is resolved, not when a value is registered.
    ASSERT_EQ(Register("A", "x$(B)y"), ERR_NOERROR);
    ASSERT_EQ(Register("B", "z"), ERR_NOERROR);
    ASSERT_EQ(Register("VEXO_MR_TEST_SHADOWED", "registered"), ERR_NOERROR);
    ASSERT_EQ(Register("VEXO_MR_TEST_EMPTY", ""), ERR_NOERROR);
    ASSERT_EQ(Register("VEXO_MR_TEST_CASE", "upper"), ERR_NOERROR);
    ASSERT_EQ(Register("FROM_ENV", "[$(VEXO_MR_TEST_ENV)]"), ERR_NOERROR);

    struct tCase
    {
        const char* strText;
        // Owns its text, because the current directory comes from a temporary object that is gone
        // once the table is built.
        std::string strExpected;
    };
    // Traced for $(A): its value x$(B)y replaces it, then $(B) gives z, so the result is xzy. $A$
    // is a second spelling of the same macro. A $ without a partner and an unclosed $( stay in the
    // text, while the empty names $$ and $() count as undefined.
    const tCase aCases[] = {
        {"", ""},
        {"no macro", "no macro"},
        {"costs $5", "costs $5"},
        {"$(A)", "xzy"},
        {"$A$", "xzy"},
        {"$(A)b$", "xzyb$"},
        {"$(A", "$(A"},
        // What nothing defines becomes the empty text.
        {"<$(VEXO_MR_TEST_UNSET)>", "<>"},
        {"<$VEXO_MR_TEST_UNSET$>", "<>"},
        {"<$$>", "<>"},
        {"<$()>", "<>"},
        {"$(VEXO_MR_TEST_ENV)", "from environment"},
        {"$(FROM_ENV)", "[from environment]"},
        {"$(VEXO_MR_TEST_SHADOWED)", "registered"},
        // An empty value lets the environment answer.
        {"$(VEXO_MR_TEST_EMPTY)", "environment behind empty"},
        // Names are compared exactly.
        {"<$(vexo_mr_test_case)>", "<>"},
        {"$(BUILD_TYPE)", "debug"},
        {"$(CURDIR)", vexo_util::cFileSystem::GetCurDirectory().GetPtr()},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        EXPECT_EQ(Resolve(*m_pResolver, sCase.strText), sCase.strExpected);
    }

    // The clock changes; the form does not.
    EXPECT_TRUE(std::regex_match(Resolve(*m_pResolver, "$(DATE)"), std::regex("[0-9]{8}")));
    EXPECT_TRUE(std::regex_match(Resolve(*m_pResolver, "$(TIME)"), std::regex("[0-9]{6}")));

    // A registered value hides the built-in name.
    ASSERT_EQ(Register("BUILD_TYPE", "release"), ERR_NOERROR);
    EXPECT_EQ(Resolve(*m_pResolver, "$(BUILD_TYPE)"), "release");
}

TEST_F(MacroResolverTest, WritesThroughTheCallersString)
{
    ASSERT_EQ(Register("NAME", "value"), ERR_NOERROR);

    cString strTarget = "old";
    EXPECT_EQ(m_pResolver->ResolveMacros("<$(NAME)>", vexo_string<cString>(&strTarget)),
              ERR_NOERROR);
    EXPECT_EQ(strTarget, "<value>");

    // The write's failure is the result.
    cRefusingString oRefusing;
    EXPECT_EQ(m_pResolver->ResolveMacros("$(NAME)", std::move(oRefusing)), ERR_MEMORY);
    const tChar* strConstant = "constant";
    EXPECT_EQ(m_pResolver->ResolveMacros("$(NAME)", vexo_string<const tChar>(strConstant)),
              ERR_ACCESS_DENIED);

    std::string strUntouched = "untouched";
    // A null text is refused before the result is written, so the caller's string keeps its
    // content.
    EXPECT_EQ(m_pResolver->ResolveMacros(nullptr, vexo_string<std::string>(&strUntouched)),
              ERR_POINTER);
    EXPECT_EQ(strUntouched, "untouched");
}

TEST_F(MacroResolverTest, RegisteringANameTwiceNeedsOverwrite)
{
    struct tCase
    {
        const char* strTitle;
        const char* strFirst;
        tUInt32 ui32Flags;
        tInt32 nExpected;
        const char* strResolved;
    };
    // The flag is tested as a bit: 2 leaves bit 0 unset and is refused, 0xFFFFFFFF contains it and
    // overwrites. A refused call leaves the first value in place.
    const tCase aCases[] = {
        {"no flags", "first", IMacroResolver::MRF_None, ERR_RESOURCE_IN_USE.error_code, "first"},
        {"overwrite", "first", IMacroResolver::MRF_Overwrite, ERR_NOERROR.error_code, "second"},
        {"other bits only", "first", 2u, ERR_RESOURCE_IN_USE.error_code, "first"},
        {"overwrite among other bits", "first", 0xFFFFFFFFu, ERR_NOERROR.error_code, "second"},
        // An empty value is still an entry of the table.
        {"empty first value", "", IMacroResolver::MRF_None, ERR_RESOURCE_IN_USE.error_code, ""},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        // The cases share one resolver and the name X, so the entry of the previous case has to go
        // before the first registration can succeed.
        m_pResolver->Clear();
        ASSERT_EQ(Register("X", sCase.strFirst), ERR_NOERROR);
        EXPECT_EQ(Register("X", "second", sCase.ui32Flags).GetErrorCode().value, sCase.nExpected);
        EXPECT_EQ(Resolve(*m_pResolver, "$(X)"), sCase.strResolved);
    }

    // Names differing in case are different entries.
    EXPECT_EQ(Register("x", "lower"), ERR_NOERROR);
    EXPECT_EQ(Resolve(*m_pResolver, "$(x)"), "lower");
}

TEST_F(MacroResolverTest, UnregisterAndClear)
{
    // Removing an unknown name is no error, so a caller need not know whether it was registered.
    EXPECT_EQ(m_pResolver->UnregisterMacro("NEVER_REGISTERED"), ERR_NOERROR);

    ASSERT_EQ(Register("ONE", "1"), ERR_NOERROR);
    ASSERT_EQ(Register("TWO", "2"), ERR_NOERROR);
    ASSERT_EQ(Register("VEXO_MR_TEST_ENV", "registered"), ERR_NOERROR);
    EXPECT_EQ(Resolve(*m_pResolver, "$(ONE)$(TWO)$(VEXO_MR_TEST_ENV)"), "12registered");

    EXPECT_EQ(m_pResolver->UnregisterMacro("ONE"), ERR_NOERROR);
    EXPECT_EQ(m_pResolver->UnregisterMacro("VEXO_MR_TEST_ENV"), ERR_NOERROR);
    // ONE is now undefined and gives nothing. The environment variable, hidden by the registered
    // value until now, answers again.
    EXPECT_EQ(Resolve(*m_pResolver, "$(ONE)$(TWO)$(VEXO_MR_TEST_ENV)"), "2from environment");
    // Gone from the table: registering again needs no overwrite.
    EXPECT_EQ(Register("ONE", "again"), ERR_NOERROR);
    EXPECT_EQ(m_pResolver->UnregisterMacro("one"), ERR_NOERROR);
    EXPECT_EQ(Resolve(*m_pResolver, "$(ONE)"), "again");

    m_pResolver->Clear();
    EXPECT_EQ(Resolve(*m_pResolver, "<$(ONE)$(TWO)>"), "<>");
    EXPECT_EQ(Register("TWO", "new"), ERR_NOERROR);
    EXPECT_EQ(Resolve(*m_pResolver, "$(TWO)"), "new");
}

TEST_F(MacroResolverTest, NullNamesAndValuesAreRefused)
{
    // MRF_Overwrite is set so that the refusal can come from the null pointer alone and not from
    // an existing entry.
    EXPECT_EQ(m_pResolver->RegisterMacro(nullptr, "value", IMacroResolver::MRF_Overwrite),
              ERR_POINTER);
    EXPECT_EQ(m_pResolver->RegisterMacro("NAME", nullptr, IMacroResolver::MRF_Overwrite),
              ERR_POINTER);
    EXPECT_EQ(m_pResolver->UnregisterMacro(nullptr), ERR_POINTER);
    // Nothing was registered by the refused call.
    EXPECT_EQ(Register("NAME", "value"), ERR_NOERROR);
}

TEST_F(MacroResolverTest, LoopingMacrosStopAndReleaseTheLock)
{
    ASSERT_EQ(Register("A", "x$(A)"), ERR_NOERROR);
    // P and Q refer to each other, so the loop has two names and the text does not grow, unlike A,
    // which adds an x in each pass.
    ASSERT_EQ(Register("P", "$(Q)"), ERR_NOERROR);
    ASSERT_EQ(Register("Q", "$(P)"), ERR_NOERROR);

    cMacroLogCapture oLog;
    // Each pass turns $(A) into x$(A): after three passes the text would be xxx$(A). Resolving
    // stops at g_nMacroPassLimit passes, leaves the remaining macro in the text and, as Resolve
    // checks, still reports success.
    EXPECT_EQ(Resolve(*m_pResolver, "$(A)"),
              std::string(vexo::base::joker::g_nMacroPassLimit, 'x') + "$(A)");
    EXPECT_EQ(Resolve(*m_pResolver, "$(P)"), "$(P)");

    const auto oEntries = oLog.Entries();
    ASSERT_EQ(oEntries.size(), 2u);
    EXPECT_EQ(oEntries[0].nLevel, vexo_util::log::Error);
    EXPECT_NE(oEntries[0].strMessage.find("macro 'A' refers to itself (A -> A)"), std::string::npos)
        << oEntries[0].strMessage;
    EXPECT_NE(oEntries[1].strMessage.find("macro 'P' refers to itself (P -> Q -> P)"),
              std::string::npos)
        << oEntries[1].strMessage;

    // The lock was given back: the table can be mended.
    ASSERT_EQ(Register("A", "fixed", IMacroResolver::MRF_Overwrite), ERR_NOERROR);
    EXPECT_EQ(Resolve(*m_pResolver, "$(A)"), "fixed");
}

// Registrations and expansions of several threads: each operation is whole,
// so a text never mixes two values of one name and only one of several
// first registrations of a name succeeds.
TEST(MacroResolverConcurrencyTest, ThreadsRegisterAndResolve)
{
    object_ptr<IMacroResolver> pResolver = make_object_ptr<cVEXOMacroResolver>();
    ASSERT_TRUE(pResolver.Get() != nullptr);
    // SHARED points to another macro, so resolving it takes two lookups, between which another
    // thread could try to change the table.
    ASSERT_EQ(pResolver->RegisterMacro("SHARED", "$(INNER1)", IMacroResolver::MRF_None),
              ERR_NOERROR);
    ASSERT_EQ(pResolver->RegisterMacro("INNER1", "11", IMacroResolver::MRF_None), ERR_NOERROR);
    ASSERT_EQ(pResolver->RegisterMacro("INNER2", "22", IMacroResolver::MRF_None), ERR_NOERROR);

    constexpr int nThreads = 6;
    constexpr int nRounds = 400;
    // The threads just count; the checks follow after the join. The counters are atomic, as
    // several threads raise them at once.
    std::atomic<int> nFirstRegistrations(0);
    std::atomic<int> nRefusedRegistrations(0);
    std::atomic<int> nFaults(0);
    std::vector<std::thread> oThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // nThread is captured by value, because the loop goes on changing it while the thread
        // runs; the rest is shared by reference.
        oThreads.emplace_back(
            [&, nThread]()
            {
                // No other thread touches this name, so its value is known here at each step.
                const std::string strOwn = "OWN" + std::to_string(nThread);
                for (int nRound = 0; nRound < nRounds; ++nRound)
                {
                    // Everybody tries to be first for the name of the round.
                    const std::string strRound = "ROUND" + std::to_string(nRound);
                    const tResult nResult =
                        pResolver->RegisterMacro(strRound.c_str(), "r", IMacroResolver::MRF_None);
                    if (nResult == ERR_NOERROR)
                    {
                        ++nFirstRegistrations;
                    }
                    else if (nResult == ERR_RESOURCE_IN_USE)
                    {
                        ++nRefusedRegistrations;
                    }

                    // Half of the threads switch the shared value between two
                    // nested ones.
                    if (nThread % 2 == 0)
                    {
                        pResolver->RegisterMacro("SHARED", nRound % 2 ? "$(INNER1)" : "$(INNER2)",
                                                 IMacroResolver::MRF_Overwrite);
                    }

                    const std::string strValue = std::to_string(nRound);
                    pResolver->RegisterMacro(strOwn.c_str(), strValue.c_str(),
                                             IMacroResolver::MRF_Overwrite);
                    // SHARED stands at both ends to reveal a change in the middle of an expansion:
                    // round 7 may give 11-7-11 or 22-7-22, but 11-7-22 counts as a fault.
                    const std::string strText = "$(SHARED)-$" + strOwn + "$-$(SHARED)";
                    std::string strResult;
                    if (pResolver
                            ->ResolveMacros(strText.c_str(), vexo_string<std::string>(&strResult))
                            .IsFailed() ||
                        (strResult != "11-" + strValue + "-11" &&
                         strResult != "22-" + strValue + "-22"))
                    {
                        ++nFaults;
                    }
                    // In every third round, beginning with round 0, the thread removes its own
                    // name and expects it to be undefined at once. The next round registers it
                    // again.
                    if (nRound % 3 == 0)
                    {
                        pResolver->UnregisterMacro(strOwn.c_str());
                        std::string strGone;
                        pResolver->ResolveMacros(("<$(" + strOwn + ")>").c_str(),
                                                 vexo_string<std::string>(&strGone));
                        if (strGone != "<>")
                        {
                            ++nFaults;
                        }
                    }
                }
            });
    }
    // Joined before the counters are read and before the locals that the threads refer to go out
    // of scope.
    for (std::thread& oThread : oThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nFaults.load(), 0);
    // Each of the 400 round names is won by one thread and refused to the other five: 400
    // successes and 400 * 5 = 2000 refusals.
    EXPECT_EQ(nFirstRegistrations.load(), nRounds);
    EXPECT_EQ(nRefusedRegistrations.load(), nRounds * (nThreads - 1));
}

} // namespace
