/*
 * Checks how a throw becomes a tResult and how a result gains a layer of text when it is passed
 * up. A thrown tResult keeps its code and has its old position written into the description; a
 * standard exception becomes ERR_FAILED with its nested messages listed innermost first. In both
 * cases the new position is that of the catching caller. The annotation tests apply the same
 * layering to results that were returned instead of thrown. The texts are compared in full, so a
 * change to the layout of a layer shows up in many cases.
 */
#include <vexo_dava/exceptions.h>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kiwi = vexo::dava::kiwi;

namespace
{

// What the guarded call of one checked-call step turns a throw into.
tResult CatchAt(const std::function<void()>& fnThrow)
{
    // The conversion looks at the exception being handled, so it has to be called inside the
    // handler. The position passed here is what each case expects in the result, whatever position
    // the throw itself carried.
    try
    {
        fnThrow();
    }
    catch (...)
    {
        return kiwi::detail::current_exception_to_result("caller.cpp", 77, "Caller");
    }
    // Reached only if fnThrow returned normally. No case in the table expects ERR_UNEXPECTED, so a
    // throw that did not happen fails the test.
    return tResult(ERR_UNEXPECTED);
}

// std::throw_with_nested attaches the exception currently being handled, so each level must be
// thrown from within a catch block. The result is outer holding middle holding inner.
void ThrowNestedThreeDeep()
{
    try
    {
        try
        {
            throw std::runtime_error("inner");
        }
        catch (...)
        {
            std::throw_with_nested(std::logic_error("middle"));
        }
    }
    catch (...)
    {
        std::throw_with_nested(std::runtime_error("outer"));
    }
}

struct tThrowCase
{
    const char* strName;
    std::function<void()> fnThrow;
    tInt32 nCode;
    const char* strDescription;
    const char* strErrorName;
};

TEST(ExceptionToResult, TurnsEveryKindOfThrowIntoItsText)
{
    // A thrown tResult without details still gets a layer, with empty texts and line -1. An
    // unnamed code such as -1000 is kept and has an empty error name. The text with percent signs
    // must come out unchanged, which it would not if it were used as a format string.
    const tThrowCase aCases[] = {
        {"plain result", [] { throw tResult(ERR_MEMORY); }, -12,
         " [File: ] [Line: -1] [Func: ]\n", "ERR_MEMORY"},
        {"described result",
         [] { throw tResult(ERR_MEMORY, "no room", 12, "alloc.cpp", "Alloc"); }, -12,
         "no room [File: alloc.cpp] [Line: 12] [Func: Alloc]\n", "ERR_MEMORY"},
        {"result with an unnamed code", [] { throw tResult(-1000); }, -1000,
         " [File: ] [Line: -1] [Func: ]\n", ""},
        {"runtime_error", [] { throw std::runtime_error("bad"); }, -38, "exception: bad",
         "ERR_FAILED"},
        {"text with format characters", [] { throw std::runtime_error("50% %s %d"); }, -38,
         "exception: 50% %s %d", "ERR_FAILED"},
        {"nested two deep",
         [] {
             try
             {
                 throw std::runtime_error("inner");
             }
             catch (...)
             {
                 std::throw_with_nested(std::runtime_error("outer"));
             }
         },
         -38, "exception: inner\nexception: outer", "ERR_FAILED"},
        {"nested three deep", ThrowNestedThreeDeep, -38,
         "exception: inner\nexception: middle\nexception: outer", "ERR_FAILED"},
        {"nested non-standard exception is skipped",
         [] {
             // The inner int has no message to read. It adds neither a line nor a placeholder, so
             // only the outer text remains, and the outer exception is still reported as usual.
             try
             {
                 throw 5;
             }
             catch (...)
             {
                 std::throw_with_nested(std::runtime_error("outer"));
             }
         },
         -38, "exception: outer", "ERR_FAILED"},
        {"int", [] { throw 42; }, -38, "unknown exception", "ERR_FAILED"},
        {"std::string", [] { throw std::string("text"); }, -38, "unknown exception",
         "ERR_FAILED"},
    };
    for (const tThrowCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const tResult oResult = CatchAt(oCase.fnThrow);
        EXPECT_EQ(oCase.nCode, oResult.GetErrorCode().value);
        EXPECT_STREQ(oCase.strDescription, oResult.GetDescription());
        EXPECT_STREQ(oCase.strErrorName, oResult.GetErrorString());
        EXPECT_STREQ("caller.cpp", oResult.GetFile());
        EXPECT_EQ(77, oResult.GetLine());
        EXPECT_STREQ("Caller", oResult.GetFunction());
    }
}

// Asking without an exception in flight is allowed and gives success, not a failure. The last
// check shows that leaving a catch block is enough to get back to that state.
TEST(ExceptionToResult, NoExceptionInFlightIsSuccess)
{
    const tResult oDetail = kiwi::detail::current_exception_to_result("f.cpp", 1, "F");
    EXPECT_TRUE(oDetail.IsOk());
    EXPECT_STREQ("No error occurred", oDetail.GetDescription());
    EXPECT_TRUE(kiwi::current_exception_to_result().IsOk());

    // A handled exception is no longer in flight.
    try
    {
        throw std::runtime_error("gone");
    }
    catch (...)
    {
    }
    EXPECT_TRUE(kiwi::current_exception_to_result().IsOk());
}

// The form without arguments cannot know its caller, so file, line and function are those it
// supplies itself. The expected line is a fixed number and has to follow if that position moves.
TEST(ExceptionToResult, PositionlessFormUsesTheHeadersPosition)
{
    tResult oResult;
    try
    {
        throw std::runtime_error("bad");
    }
    catch (...)
    {
        oResult = kiwi::current_exception_to_result();
    }
    EXPECT_EQ(ERR_FAILED, oResult);
    EXPECT_STREQ("exception: bad", oResult.GetDescription());
    EXPECT_STREQ("src/libraries/dava3/include/vexodava3/./exception_handling", oResult.GetFile());
    EXPECT_EQ(159, oResult.GetLine());
    EXPECT_STREQ("current_exception_to_result", oResult.GetFunction());
}

TEST(ExceptionToResult, NullPositionTextsAreEmpty)
{
    tResult oResult;
    try
    {
        throw 1;
    }
    catch (...)
    {
        // Null file and function texts are accepted and read back as empty strings, while the line
        // number is kept as given.
        oResult = kiwi::detail::current_exception_to_result(nullptr, 3, nullptr);
    }
    EXPECT_EQ(ERR_FAILED, oResult);
    EXPECT_STREQ("", oResult.GetFile());
    EXPECT_STREQ("", oResult.GetFunction());
    EXPECT_EQ(3, oResult.GetLine());
}

// The third argument decides about the final line break. nested_exceptions_to_string returns the
// text without one, and an empty message still yields the prefix.
TEST(NestedExceptionsToString, FormatterEndsWithALineBreakOnlyWhenAsked)
{
    std::ostringstream oWithBreak;
    kiwi::detail::format_nested_exception(std::runtime_error("x"), oWithBreak, true);
    EXPECT_EQ("exception: x\n", oWithBreak.str());

    EXPECT_EQ("exception: x", kiwi::nested_exceptions_to_string(std::runtime_error("x")));
    EXPECT_EQ("exception: ", kiwi::nested_exceptions_to_string(std::runtime_error("")));
}

struct tAnnotateCase
{
    const char* strName;
    tResult oResult;
    const char* strMessage;
    tInt32 nCode;
    const char* strDescription;
};

TEST(AnnotateResult, BuildsTheLayerTextAndTakesTheNewPosition)
{
    const std::string strLong(200, 'x');
    const tAnnotateCase aCases[] = {
        {"bare code", tResult(ERR_NOT_FOUND), "lookup", -20,
         " [File: ] [Line: -1] [Func: ]\nlookup"},
        {"described", tResult(ERR_INVALID_ARG, "bad size", 9, "a.cpp", "Resize"), "", -5,
         "bad size [File: a.cpp] [Line: 9] [Func: Resize]\n"},
        {"null message", tResult(ERR_FAILED), nullptr, -38, " [File: ] [Line: -1] [Func: ]\n"},
        {"format characters stay text", tResult(ERR_FAILED, "%s %d", 1, "%n", "%s"), "100% %x",
         -38, "%s %d [File: %n] [Line: 1] [Func: %s]\n100% %x"},
        {"positive code", tResult(7), "m", 7, " [File: ] [Line: -1] [Func: ]\nm"},
    };
    for (const tAnnotateCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const tResult oAnnotated =
            kiwi::detail::annotate_result(oCase.oResult, "b.cpp", 21, "Caller", oCase.strMessage);
        // Code and error name pass through unchanged, positive codes included; only the
        // description and the position are new.
        EXPECT_EQ(oCase.nCode, oAnnotated.GetErrorCode().value);
        EXPECT_STREQ(oCase.strDescription, oAnnotated.GetDescription());
        EXPECT_STREQ(oCase.oResult.GetErrorString(), oAnnotated.GetErrorString());
        EXPECT_STREQ("b.cpp", oAnnotated.GetFile());
        EXPECT_EQ(21, oAnnotated.GetLine());
        EXPECT_STREQ("Caller", oAnnotated.GetFunction());
    }

    // Longer than any first formatting buffer: nothing is cut.
    const tResult oLong = kiwi::detail::annotate_result(
        tResult(ERR_FAILED, strLong.c_str(), 1, "f", "g"), "h", 2, "i", strLong.c_str());
    // 200 characters, a 31 character position part and another 200 make 431 in all, and the whole
    // text must arrive.
    EXPECT_EQ(strLong + " [File: f] [Line: 1] [Func: g]\n" + strLong, oLong.GetDescription());
}

TEST(AnnotateResult, EachStepAddsOneLayerOldestFirst)
{
    const tResult oFirst =
        kiwi::detail::annotate_result(tResult(ERR_MEMORY, "root", 1, "low.cpp", "Alloc"),
                                      "mid.cpp", 2, "Reserve", "reserve");
    const tResult oSecond = kiwi::detail::annotate_result(oFirst, "top.cpp", 3, "Run", "");
    EXPECT_EQ(ERR_MEMORY, oSecond);
    EXPECT_STREQ("root [File: low.cpp] [Line: 1] [Func: Alloc]\nreserve"
                 " [File: mid.cpp] [Line: 2] [Func: Reserve]\n",
                 oSecond.GetDescription());
    EXPECT_STREQ("top.cpp", oSecond.GetFile());

    // The annotated input is not changed.
    EXPECT_STREQ("root [File: low.cpp] [Line: 1] [Func: Alloc]\nreserve", oFirst.GetDescription());
}

TEST(AnnotateResult, NullPositionTextsAreEmpty)
{
    const tResult oAnnotated =
        kiwi::detail::annotate_result(tResult(ERR_FAILED), nullptr, 4, nullptr, "m");
    EXPECT_EQ(ERR_FAILED, oAnnotated);
    EXPECT_STREQ("", oAnnotated.GetFile());
    EXPECT_STREQ("", oAnnotated.GetFunction());
    EXPECT_EQ(4, oAnnotated.GetLine());
}

} // namespace
