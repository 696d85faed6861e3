#include <vexo_util/core/result.h>
#include <vexo_util/core/detail/error_description.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

using vexo_util::cResult;
namespace detail = vexo_util::detail;

static_assert(sizeof(cResult) == 8, "a result is one word");
static_assert(std::is_same<decltype(ERR_POINTER), const tError<-4>>::value, "tag type per code");
static_assert(tError<-38>::error_code == -38, "tag code");
static_assert(!std::is_convertible<tErrorCode::error_code_type, cResult>::value,
              "plain integers convert only explicitly");
static_assert(std::is_constructible<cResult, tErrorCode::error_code_type>::value,
              "explicit integer constructor");
static_assert(std::is_convertible<tError<-4>, cResult>::value, "tags convert implicitly");
static_assert(std::is_convertible<tErrorCode, cResult>::value, "codes convert implicitly");
static_assert(!std::is_convertible<tError<-4>, tErrorCode>::value, "tag conversions are explicit");
static_assert(!std::is_default_constructible<tErrorString>::value, "a name always comes with its code");
static_assert(std::is_nothrow_copy_constructible<cResult>::value, "copying never throws");
static_assert(std::is_nothrow_move_constructible<cResult>::value, "moving never throws");

namespace
{

struct tNamedCode
{
    tErrorString oConstant; // taken from the named constant
    tInt32 nCode;
    const tChar* strName;
};

#define NAMED(name, code) {static_cast<tErrorString>(name), code, #name}
const tNamedCode aNamedCodes[] = {
    NAMED(ERR_NOERROR, 0),
    NAMED(ERR_UNKNOWN, -2),
    NAMED(ERR_UNEXPECTED, -3),
    NAMED(ERR_POINTER, -4),
    NAMED(ERR_INVALID_ARG, -5),
    NAMED(ERR_INVALID_FUNCTION, -6),
    NAMED(ERR_INVALID_ADDRESS, -7),
    NAMED(ERR_INVALID_HANDLE, -8),
    NAMED(ERR_INVALID_FLAGS, -9),
    NAMED(ERR_INVALID_INDEX, -10),
    NAMED(ERR_INVALID_FILE, -11),
    NAMED(ERR_MEMORY, -12),
    NAMED(ERR_TIMEOUT, -13),
    NAMED(ERR_OUT_OF_SYNC, -14),
    NAMED(ERR_RESOURCE_IN_USE, -15),
    NAMED(ERR_NOT_IMPL, -16),
    NAMED(ERR_NO_INTERFACE, -17),
    NAMED(ERR_NO_CLASS, -18),
    NAMED(ERR_NOT_SUPPORTED, -19),
    NAMED(ERR_NOT_FOUND, -20),
    NAMED(ERR_CANCELED, -21),
    NAMED(ERR_RETRY, -22),
    NAMED(ERR_FILE_NOT_FOUND, -23),
    NAMED(ERR_PATH_NOT_FOUND, -24),
    NAMED(ERR_ACCESS_DENIED, -25),
    NAMED(ERR_NOT_READY, -26),
    NAMED(ERR_OPEN_FAILED, -27),
    NAMED(ERR_IO_INCOMPLETE, -28),
    NAMED(ERR_IO_PENDING, -29),
    NAMED(ERR_NOACCESS, -30),
    NAMED(ERR_BAD_DEVICE, -31),
    NAMED(ERR_DEVICE_IO, -32),
    NAMED(ERR_DEVICE_NOT_READY, -33),
    NAMED(ERR_DEVICE_IN_USE, -34),
    NAMED(ERR_NOT_CONNECTED, -35),
    NAMED(ERR_UNKNOWN_FORMAT, -36),
    NAMED(ERR_NOT_INITIALIZED, -37),
    NAMED(ERR_FAILED, -38),
    NAMED(ERR_END_OF_FILE, -39),
    NAMED(ERR_INVALID_STATE, -40),
    NAMED(ERR_EXCEPTION_RAISED, -41),
    NAMED(ERR_INVALID_TYPE, -42),
    NAMED(ERR_EMPTY, -43),
    NAMED(ERR_INVALID_VERSION, -44),
    NAMED(ERR_SERVICE_NOT_FOUND, -46),
    NAMED(ERR_DAU, -47),
    NAMED(ERR_IDLE_NOWAIT, -48),
    NAMED(ERR_OUT_OF_RANGE, -49),
    NAMED(ERR_KNOWN_PROBLEM, -50),
    NAMED(ERR_INVALID_INTERFACE, -51),
};
#undef NAMED

tVoid ExpectSuccess(const cResult& oResult)
{
    EXPECT_TRUE(oResult.IsOk());
    EXPECT_FALSE(oResult.IsFailed());
    EXPECT_EQ(oResult.GetErrorCode().value, 0);
    EXPECT_STREQ(oResult.GetErrorString(), "ERR_NOERROR");
    EXPECT_STREQ(oResult.GetDescription(), "No error occurred");
    EXPECT_EQ(oResult.GetLine(), -1);
    EXPECT_STREQ(oResult.GetFile(), "");
    EXPECT_STREQ(oResult.GetFunction(), "");
    EXPECT_TRUE(oResult == ERR_NOERROR);
}

tVoid ExpectBareCode(const cResult& oResult, tInt32 nCode, const tChar* strName)
{
    EXPECT_EQ(oResult.GetErrorCode().value, nCode);
    EXPECT_EQ(oResult.IsFailed(), nCode != 0);
    EXPECT_STREQ(oResult.GetErrorString(), strName);
    EXPECT_STREQ(oResult.GetDescription(), nCode != 0 ? "" : "No error occurred");
    EXPECT_EQ(oResult.GetLine(), -1);
    EXPECT_STREQ(oResult.GetFile(), "");
    EXPECT_STREQ(oResult.GetFunction(), "");
}

tVoid ExpectDescribed(const cResult& oResult,
                      tInt32 nCode,
                      const tChar* strName,
                      const tChar* strDescription,
                      tInt32 nLine,
                      const tChar* strFile,
                      const tChar* strFunction)
{
    EXPECT_EQ(oResult.GetErrorCode().value, nCode);
    EXPECT_EQ(oResult.IsFailed(), nCode != 0);
    EXPECT_STREQ(oResult.GetErrorString(), strName);
    EXPECT_STREQ(oResult.GetDescription(), strDescription);
    EXPECT_EQ(oResult.GetLine(), nLine);
    EXPECT_STREQ(oResult.GetFile(), strFile);
    EXPECT_STREQ(oResult.GetFunction(), strFunction);
}

} // namespace

// First in the file so that it is the table's first use.
TEST(ResultCodes, NameLookupIsSafeOnFirstUseFromManyThreads)
{
    std::vector<std::thread> oThreads;
    std::atomic<tInt32> nWrong{0};
    for (tInt32 nThread = 0; nThread < 8; ++nThread)
    {
        oThreads.emplace_back([&nWrong] {
            for (const tNamedCode& oCase : aNamedCodes)
            {
                if (std::strcmp(cResult(oCase.nCode).GetErrorString(), oCase.strName) != 0)
                {
                    ++nWrong;
                }
            }
        });
    }
    for (std::thread& oThread : oThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nWrong.load(), 0);
}

TEST(ResultCodes, NamedConstantsHaveTheirCodeAndName)
{
    for (const tNamedCode& oCase : aNamedCodes)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(oCase.oConstant.value, oCase.nCode);
        EXPECT_STREQ(oCase.oConstant.strErrorCode(), oCase.strName);
        // The name lookup from a bare number gives the same name.
        ExpectBareCode(cResult(tErrorCode{oCase.nCode}), oCase.nCode, oCase.strName);
        ExpectBareCode(cResult(oCase.nCode), oCase.nCode, oCase.strName);
    }
    EXPECT_STREQ(tError<-4>::str_error_code, "ERR_POINTER");
    EXPECT_EQ(static_cast<tErrorCode>(ERR_FAILED), tErrorCode{-38});
}

TEST(ResultCodes, CodesWithoutNameGiveTheEmptyName)
{
    const tInt32 aCodes[] = {-1, -45, -52, -53, -100, -1000, INT_MIN, 1, 5, INT_MAX};
    for (tInt32 nCode : aCodes)
    {
        SCOPED_TRACE(nCode);
        // Bare codes keep all 32 bits, the sign included.
        ExpectBareCode(cResult(tErrorCode{nCode}), nCode, "");
        ExpectBareCode(cResult(nCode), nCode, "");
        ExpectDescribed(cResult(nCode, "text", 3, "file", "func"), nCode, "", "text", 3, "file", "func");
        EXPECT_TRUE(cResult(nCode).IsFailed());
    }
    EXPECT_STREQ(tError<-1>::str_error_code, "");
    EXPECT_STREQ(static_cast<tErrorString>(tError<-52>()).strErrorCode(), "");
}

TEST(ResultCodes, ErrorCodeComparesByValue)
{
    EXPECT_TRUE((tErrorCode{-4} == tErrorCode{-4}));
    EXPECT_FALSE((tErrorCode{-4} != tErrorCode{-4}));
    EXPECT_TRUE((tErrorCode{-4} != tErrorCode{-5}));
    const tErrorString oNamed(-4, "ERR_POINTER");
    const tErrorString oOtherName(-4, "other");
    EXPECT_TRUE(oNamed == oOtherName); // the name does not take part
}

TEST(Result, SuccessFormsReadAlike)
{
    {
        SCOPED_TRACE("default");
        ExpectSuccess(cResult());
    }
    {
        SCOPED_TRACE("ERR_NOERROR");
        ExpectSuccess(cResult(ERR_NOERROR));
    }
    {
        SCOPED_TRACE("tErrorCode 0");
        ExpectSuccess(cResult(tErrorCode{0}));
    }
    {
        SCOPED_TRACE("integer 0");
        ExpectSuccess(cResult(0));
    }
    {
        SCOPED_TRACE("tResult");
        tResult oResult = ERR_NOERROR;
        ExpectSuccess(oResult);
    }
}

TEST(Result, WordForms)
{
    typedef detail::result_description_traits traits;
    EXPECT_EQ(traits::error_code_bit, 0x8000000000000000ULL);
    EXPECT_EQ(traits::error_code_bitmask, 0x7FFFFFFFFFFFFFFFULL);
    EXPECT_FALSE(traits::is_error_code_set(0));
    EXPECT_FALSE(traits::is_detailed_description_set(0));
    EXPECT_TRUE(traits::is_error_code_set(0x8000000000000000ULL));
    EXPECT_FALSE(traits::is_detailed_description_set(0x8000000000000000ULL));
    EXPECT_TRUE(traits::is_detailed_description_set(0x1000));

    const auto oBare = detail::make_result_description(tErrorCode{-4});
    EXPECT_EQ(oBare.get_word(), 0x80000000FFFFFFFCULL);
    EXPECT_EQ(oBare.get_error_code(), -4);
    EXPECT_EQ(oBare.get_detailed_description(), nullptr);

    const auto oBareZero = detail::make_result_description(tErrorCode{0});
    EXPECT_EQ(oBareZero.get_word(), 0x8000000000000000ULL);
    EXPECT_EQ(oBareZero.get_error_code(), 0);

    const auto oDescribed = detail::make_result_description<detail::cErrorDescription>(
        tErrorCode{-38}, "text", 12, "file", "func", "ERR_FAILED");
    EXPECT_TRUE(traits::is_detailed_description_set(oDescribed.get_word()));
    // A description hides its code from the word itself.
    EXPECT_EQ(oDescribed.get_error_code(), 0);
    ASSERT_NE(oDescribed.get_detailed_description(), nullptr);
    EXPECT_EQ(oDescribed.get_detailed_description()->GetErrorCode(), tErrorCode{-38});

    EXPECT_EQ(detail::result_description<detail::IErrorDescription>().get_word(), 0u);
}

TEST(Result, BareCodeFromTag)
{
    const cResult oResult = ERR_POINTER;
    ExpectBareCode(oResult, -4, "ERR_POINTER");
    EXPECT_TRUE(oResult.IsFailed());
}

TEST(Result, DescribedResult)
{
    cResult* pFirst = new cResult(ERR_FAILED, "text", 12, "file", "func");
    ExpectDescribed(*pFirst, -38, "ERR_FAILED", "text", 12, "file", "func");

    const cResult oCopy(*pFirst);
    // The copy shares the one description object.
    EXPECT_EQ(oCopy.GetDescription(), pFirst->GetDescription());
    EXPECT_EQ(oCopy.GetFile(), pFirst->GetFile());
    delete pFirst;
    ExpectDescribed(oCopy, -38, "ERR_FAILED", "text", 12, "file", "func");
}

TEST(Result, IntegerConstructorLooksTheNameUp)
{
    ExpectDescribed(cResult(-38, "text", 12, "file", "func"), -38, "ERR_FAILED", "text", 12, "file", "func");
    ExpectDescribed(cResult(0, "text", 1, "f", "g"), 0, "ERR_NOERROR", "text", 1, "f", "g");
}

TEST(Result, NullTextsReadAsEmpty)
{
    const cResult oFromTag(ERR_FAILED, nullptr, 7, nullptr, nullptr);
    ExpectDescribed(oFromTag, -38, "ERR_FAILED", "", 7, "", "");
    ASSERT_NE(oFromTag.GetDescription(), nullptr);
    ASSERT_NE(oFromTag.GetFile(), nullptr);
    ASSERT_NE(oFromTag.GetFunction(), nullptr);

    const cResult oFromInt(-1, nullptr, -1, nullptr, nullptr);
    ExpectDescribed(oFromInt, -1, "", "", -1, "", "");
    ASSERT_NE(oFromInt.GetErrorString(), nullptr);

    const detail::cErrorDescription oDescription(tErrorCode{-5}, nullptr, 3, nullptr, nullptr, nullptr);
    EXPECT_STREQ(oDescription.GetErrorCodeString(), "");
    EXPECT_STREQ(oDescription.GetErrorDescription(), "");
}

TEST(Result, DescriptionFromCodeAlone)
{
    const detail::cErrorDescription oDescription(tErrorCode{-20});
    EXPECT_EQ(oDescription.GetErrorCode(), tErrorCode{-20});
    EXPECT_EQ(oDescription.GetLine(), -1);
    EXPECT_STREQ(oDescription.GetErrorDescription(), "");
    EXPECT_STREQ(oDescription.GetFileName(), "");
    EXPECT_STREQ(oDescription.GetFunctionName(), "");
    EXPECT_STREQ(oDescription.GetErrorCodeString(), "");
}

TEST(Result, LongTextsAreKept)
{
    const std::string strLong(1000, 'x');
    const cResult oResult(ERR_FAILED, strLong.c_str(), 1, strLong.c_str(), strLong.c_str());
    EXPECT_EQ(oResult.GetDescription(), strLong);
    EXPECT_EQ(oResult.GetFile(), strLong);
    EXPECT_EQ(oResult.GetFunction(), strLong);
}

TEST(Result, MoveLeavesSuccess)
{
    const cResult aSources[] = {cResult(ERR_FAILED, "text", 12, "file", "func"), cResult(ERR_POINTER)};
    for (const cResult& oSource : aSources)
    {
        SCOPED_TRACE(oSource.GetErrorString());
        cResult oFrom(oSource);
        cResult oTo(std::move(oFrom));
        ExpectSuccess(oFrom);
        EXPECT_EQ(oTo.GetErrorCode(), oSource.GetErrorCode());
        EXPECT_STREQ(oTo.GetDescription(), oSource.GetDescription());

        cResult oAssigned;
        oAssigned = std::move(oTo);
        EXPECT_TRUE(oTo.IsOk());
        EXPECT_EQ(oAssigned.GetErrorCode(), oSource.GetErrorCode());
    }
}

TEST(Result, Assignment)
{
    cResult oResult(ERR_FAILED, "first", 1, "a", "b");
    const cResult oOther(ERR_NOT_FOUND, "second", 2, "c", "d");
    oResult = oOther;
    ExpectDescribed(oResult, -20, "ERR_NOT_FOUND", "second", 2, "c", "d");
    EXPECT_EQ(oResult.GetDescription(), oOther.GetDescription());

    const cResult& oSelf = oResult;
    oResult = oSelf;
    ExpectDescribed(oResult, -20, "ERR_NOT_FOUND", "second", 2, "c", "d");

    oResult = ERR_POINTER;
    ExpectBareCode(oResult, -4, "ERR_POINTER");

    oResult = oOther;
    oResult = ERR_NOERROR;
    ExpectSuccess(oResult);
    ExpectDescribed(oOther, -20, "ERR_NOT_FOUND", "second", 2, "c", "d");
}

TEST(Result, Swap)
{
    cResult oLeft(ERR_FAILED, "text", 12, "file", "func");
    cResult oRight = ERR_POINTER;
    swap(oLeft, oRight);
    ExpectBareCode(oLeft, -4, "ERR_POINTER");
    ExpectDescribed(oRight, -38, "ERR_FAILED", "text", 12, "file", "func");
    vexo_util::swap(oLeft, oRight);
    ExpectBareCode(oRight, -4, "ERR_POINTER");
}

TEST(Result, AnnotationKeepsCodeAndName)
{
    struct tCase
    {
        const tChar* strTrace;
        cResult oInner;
        tInt32 nCode;
        const tChar* strName;
    };
    const tCase aCases[] = {
        {"described", cResult(ERR_FAILED, "inner", 1, "inner.cpp", "Inner"), -38, "ERR_FAILED"},
        {"bare", cResult(ERR_NOT_FOUND), -20, "ERR_NOT_FOUND"},
        {"unnamed", cResult(-1000, "inner", 1, "inner.cpp", "Inner"), -1000, ""},
        {"success", cResult(), 0, "ERR_NOERROR"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTrace);
        const cResult oOuter(oCase.oInner, "outer", 99, "outer.cpp", "Outer");
        ExpectDescribed(oOuter, oCase.nCode, oCase.strName, "outer", 99, "outer.cpp", "Outer");
    }
}

TEST(Result, ComparisonWithTags)
{
    const cResult oResult(ERR_FAILED, "text", 12, "file", "func");
    EXPECT_TRUE(oResult == ERR_FAILED);
    EXPECT_TRUE(ERR_FAILED == oResult);
    EXPECT_FALSE(oResult != ERR_FAILED);
    EXPECT_FALSE(ERR_FAILED != oResult);
    EXPECT_TRUE(oResult != ERR_NOERROR);
    EXPECT_TRUE(ERR_POINTER != oResult);
    EXPECT_TRUE(oResult.IsEqual(ERR_FAILED));
    EXPECT_FALSE(oResult.IsEqual(ERR_POINTER));
    EXPECT_TRUE(cResult(-1) == tError<-1>());
    EXPECT_TRUE(cResult() == ERR_NOERROR);
    EXPECT_TRUE(cResult(tErrorCode{0}) == ERR_NOERROR);
}

TEST(Result, CanBeThrownAndCaught)
{
    try
    {
        throw cResult(ERR_INVALID_STATE, "thrown", 5, "file", "func");
    }
    catch (const cResult& oCaught)
    {
        ExpectDescribed(oCaught, -40, "ERR_INVALID_STATE", "thrown", 5, "file", "func");
    }
}

namespace
{

// Counts live descriptions so tests can see each one destroyed exactly once.
std::atomic<tInt32> g_nLiveDescriptions{0};
std::atomic<tInt32> g_nDestroyedDescriptions{0};

class cCountingDescription : public detail::IErrorDescription
{
public:
    cCountingDescription(tErrorCode i_oCode, tInt32 i_nLine) : m_oCode(i_oCode), m_nLine(i_nLine)
    {
        ++g_nLiveDescriptions;
    }
    virtual ~cCountingDescription()
    {
        --g_nLiveDescriptions;
        ++g_nDestroyedDescriptions;
    }
    tErrorCode GetErrorCode() const override
    {
        return m_oCode;
    }
    tInt32 GetLine() const override
    {
        return m_nLine;
    }
    const tChar* GetErrorDescription() const override
    {
        return "counted";
    }
    const tChar* GetFileName() const override
    {
        return "";
    }
    const tChar* GetFunctionName() const override
    {
        return "";
    }
    const tChar* GetErrorCodeString() const override
    {
        return "";
    }

private:
    tErrorCode m_oCode;
    tInt32 m_nLine;
};

class cThrowingDescription : public cCountingDescription
{
public:
    cThrowingDescription(tErrorCode i_oCode, tInt32 i_nLine) : cCountingDescription(i_oCode, i_nLine)
    {
        throw std::bad_alloc();
    }
};

typedef detail::result_description<detail::IErrorDescription> tDescription;

} // namespace

TEST(ResultDescription, SharedAcrossCopiesAndDestroyedOnce)
{
    g_nDestroyedDescriptions = 0;
    {
        tDescription oFirst = detail::make_result_description<cCountingDescription>(tErrorCode{-38}, 12);
        ASSERT_NE(oFirst.get_detailed_description(), nullptr);
        EXPECT_EQ(g_nLiveDescriptions.load(), 1);
        {
            tDescription oCopy(oFirst);
            tDescription oAssigned;
            oAssigned = oCopy;
            oAssigned = oFirst; // same object again: no change in count
            tDescription oMoved(std::move(oCopy));
            EXPECT_EQ(oCopy.get_word(), 0u);
            EXPECT_EQ(oMoved.get_detailed_description(), oFirst.get_detailed_description());
        }
        EXPECT_EQ(g_nLiveDescriptions.load(), 1);
        EXPECT_EQ(oFirst.get_detailed_description()->GetLine(), 12);
    }
    EXPECT_EQ(g_nLiveDescriptions.load(), 0);
    EXPECT_EQ(g_nDestroyedDescriptions.load(), 1);
}

TEST(ResultDescription, FailedConstructionDegradesToTheBareCode)
{
    g_nDestroyedDescriptions = 0;
    const tDescription oResult = detail::make_result_description<cThrowingDescription>(tErrorCode{-12}, 1);
    EXPECT_EQ(oResult.get_detailed_description(), nullptr);
    EXPECT_EQ(oResult.get_error_code(), -12);
    EXPECT_EQ(oResult.get_word(), 0x80000000FFFFFFF4ULL);
    EXPECT_EQ(g_nLiveDescriptions.load(), 0);
}

TEST(ResultDescription, ConcurrentCopiesAndReleasesKeepTheCountExact)
{
    constexpr tInt32 nThreads = 8;
    constexpr tInt32 nRounds = 20000;
    g_nDestroyedDescriptions = 0;
    {
        const tDescription oOriginal =
            detail::make_result_description<cCountingDescription>(tErrorCode{-38}, 42);
        std::atomic<tBool> bGo{false};
        std::vector<std::thread> oThreads;
        for (tInt32 nThread = 0; nThread < nThreads; ++nThread)
        {
            oThreads.emplace_back([&] {
                while (!bGo.load())
                {
                    std::this_thread::yield();
                }
                std::vector<tDescription> oKept;
                for (tInt32 nRound = 0; nRound < nRounds; ++nRound)
                {
                    tDescription oCopy(oOriginal);
                    tDescription oAssigned;
                    oAssigned = oCopy;
                    if (nRound % 64 == 0)
                    {
                        oKept.push_back(std::move(oAssigned));
                    }
                }
                // Copies are also destroyed on threads other than the one that made them.
            });
        }
        bGo = true;
        for (std::thread& oThread : oThreads)
        {
            oThread.join();
        }
        // Every reference taken was given back: only the original remains.
        EXPECT_EQ(g_nLiveDescriptions.load(), 1);
        EXPECT_EQ(g_nDestroyedDescriptions.load(), 0);
        EXPECT_EQ(oOriginal.get_detailed_description()->GetLine(), 42);
    }
    EXPECT_EQ(g_nLiveDescriptions.load(), 0);
    EXPECT_EQ(g_nDestroyedDescriptions.load(), 1);
}

TEST(ResultDescription, LastCopyReleasedOnAnotherThread)
{
    g_nDestroyedDescriptions = 0;
    constexpr tInt32 nThreads = 8;
    std::vector<std::thread> oThreads;
    std::atomic<tBool> bGo{false};
    {
        tDescription oOriginal = detail::make_result_description<cCountingDescription>(tErrorCode{-5}, 1);
        for (tInt32 nThread = 0; nThread < nThreads; ++nThread)
        {
            // Each thread owns a copy and drops it at a racing moment.
            oThreads.emplace_back([&bGo, oCopy = tDescription(oOriginal)]() mutable {
                while (!bGo.load())
                {
                    std::this_thread::yield();
                }
                tDescription oDropped(std::move(oCopy));
            });
        }
        bGo = true;
    }
    for (std::thread& oThread : oThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(g_nLiveDescriptions.load(), 0);
    EXPECT_EQ(g_nDestroyedDescriptions.load(), 1);
}

TEST(Result, ConcurrentCopiesOfADescribedResult)
{
    const cResult oOriginal(ERR_FAILED, "shared text", 12, "file", "func");
    std::atomic<tInt32> nWrong{0};
    std::vector<std::thread> oThreads;
    for (tInt32 nThread = 0; nThread < 8; ++nThread)
    {
        oThreads.emplace_back([&] {
            for (tInt32 nRound = 0; nRound < 5000; ++nRound)
            {
                cResult oCopy = oOriginal;
                const cResult oAnnotated(oCopy, "outer", nRound, "f", "g");
                if (oAnnotated.GetErrorCode().value != -38 ||
                    std::strcmp(oCopy.GetDescription(), "shared text") != 0)
                {
                    ++nWrong;
                }
            }
        });
    }
    for (std::thread& oThread : oThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nWrong.load(), 0);
    ExpectDescribed(oOriginal, -38, "ERR_FAILED", "shared text", 12, "file", "func");
}
