// Call stacks in the running process: capture, copy, resolution to
// function, file and line, the report line format, the addr2line lookup and
// the installation of the handler.
#include <vexo_util/sys/exceptionhandler.h>

#include "../sys/exceptionhandler_private.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <link.h>
#include <new>
#include <sstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace vexo_util;

namespace
{

// Copy of one HandleFrame call. The texts are held as strings of their own, so a test can still
// read them after ResolveCallStack has returned and the stack has been freed. The address is only
// compared, never read through.
struct tFrame
{
    tVoid* pAddress;
    std::string strModule;
    std::string strFunction;
    std::string strFile;
    tInt nLine;
};

/// Keeps every frame; fails at the given call (0: never).
class cCollector : public cExceptionHandler::IStackResolveCallback
{
public:
    // The number counts calls from 1: with 2 the second call fails. With 0 no call fails, because
    // the list already holds at least one frame when it is compared.
    explicit cCollector(size_t nFailAt = 0) : m_nFailAt(nFailAt) {}

    tResult HandleFrame(tVoid* pAddress, const tChar* strModule, const tChar* strFunction,
                        const tChar* strFile, tInt nLine) override
    {
        // The frame is stored before the check, so the failing call is counted among the frames
        // too. Building the strings needs non-null texts; an unknown name has to arrive as a text
        // such as "<na>".
        m_aFrames.push_back({pAddress, strModule, strFunction, strFile, nLine});
        if (m_aFrames.size() == m_nFailAt)
        {
            return ERR_FAILED;
        }
        return ERR_NOERROR;
    }

    std::vector<tFrame> m_aFrames;

private:
    size_t m_nFailAt;
};

// A line end at the end of the text adds no empty line: "a\nb\n" gives two lines and an empty text
// gives none. The tests rely on this when they count frames by lines.
std::vector<std::string> SplitLines(const std::string& strText)
{
    std::vector<std::string> aLines;
    std::istringstream oStream(strText);
    for (std::string strLine; std::getline(oStream, strLine);)
    {
        aLines.push_back(strLine);
    }
    return aLines;
}

bool EndsWith(const std::string& strText, const std::string& strEnd)
{
    // The size check has to come first. Sizes are unsigned, so 3 - 5 would wrap to a huge position
    // and compare() would throw std::out_of_range.
    return strText.size() >= strEnd.size() &&
           strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

/// A fresh folder, removed with its files at the end of the scope.
class cTempFolder
{
public:
    cTempFolder()
    {
        // mkdtemp writes the final name over the X characters, so the template must be a writable
        // array and not a string literal.
        char aTemplate[] = "/tmp/vexo_crash_test_XXXXXX";
        const char* strPath = mkdtemp(aTemplate);
        // The returned pointer leads into the local array, so the name is copied before the
        // constructor ends. An empty path tells the tests that no folder could be made.
        m_strPath = strPath != nullptr ? strPath : "";
    }

    ~cTempFolder()
    {
        // std::remove deletes an empty folder as well as a file, so entries from MakeFolder need
        // no special case. The loop must run before rmdir, which refuses a folder that still has
        // content.
        for (const std::string& strFile : m_aFiles)
        {
            std::remove(strFile.c_str());
        }
        rmdir(m_strPath.c_str());
    }

    std::string Write(const std::string& strName, const std::string& strContent, mode_t nMode)
    {
        const std::string strFile = m_strPath + "/" + strName;
        // The unnamed stream is closed at the end of this statement, so the content is on file
        // before the mode is changed and before the caller gets the path.
        std::ofstream(strFile) << strContent;
        // Sets the mode exactly, whatever the umask made of it at creation. The search path test
        // depends on the execute bits: 0755 counts as a program, 0644 does not.
        chmod(strFile.c_str(), nMode);
        m_aFiles.push_back(strFile);
        return strFile;
    }

    std::string MakeFolder(const std::string& strName)
    {
        const std::string strFolder = m_strPath + "/" + strName;
        mkdir(strFolder.c_str(), 0755);
        m_aFiles.push_back(strFolder);
        return strFolder;
    }

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
    std::vector<std::string> m_aFiles;
};

/// Sets PATH for the scope.
class cSearchPath
{
public:
    // The environment belongs to the whole process, so objects of this class must be nested and
    // not overlap in any other way. The old value is copied before setenv, which may invalidate
    // the pointer from getenv.
    explicit cSearchPath(const std::string& strPath)
    {
        const char* strOld = std::getenv("PATH");
        m_bHadPath = strOld != nullptr;
        m_strOld = m_bHadPath ? strOld : "";
        setenv("PATH", strPath.c_str(), 1);
    }

    ~cSearchPath()
    {
        // A missing PATH and an empty one are different states, hence the separate flag: a
        // variable that was not set is removed again instead of being set to an empty text.
        if (m_bHadPath)
        {
            setenv("PATH", m_strOld.c_str(), 1);
        }
        else
        {
            unsetenv("PATH");
        }
    }

private:
    bool m_bHadPath;
    std::string m_strOld;
};

// The call-stack tests need real frames: nothing here may be inlined or
// turned into a tail call.

__attribute__((noinline)) std::string CallStackInner(bool& bResolved)
{
    // Three frames are asked for: this function, CallStackOuter and the test body that called it.
    cString strStack;
    bResolved = cExceptionHandler::GetCallStack(strStack, 3);
    // The compiler must keep this empty statement, so something always remains to be done after
    // the call above and the call cannot become a jump that drops this frame. The noinline
    // attribute covers the other half, inlining into the caller.
    asm volatile("");
    return std::string(strStack.GetPtr());
}

// Exists to put a second known frame between the test and CallStackInner; the test expects it in
// the second line of the text.
__attribute__((noinline)) std::string CallStackOuter(bool& bResolved)
{
    std::string strStack = CallStackInner(bResolved);
    asm volatile("");
    return strStack;
}

// Passing no buffer makes GetCallStack allocate the array, so the caller owns the result and has
// to release it with FreeCallStack. This function is entry 1 of the stack, as entry 0 belongs to
// the capture itself.
__attribute__((noinline)) tCallStack CaptureHere(tInt nDepth)
{
    tCallStack sStack = cExceptionHandler::GetCallStack(nDepth, nullptr);
    asm volatile("");
    return sStack;
}

// On one line, so that every address of its code maps to that line, in an
// optimised build as in a debug build (an optimiser may start the code at
// the statement instead of the name or the brace).
// clang-format off
const tInt s_nLineInfoTargetLine = __LINE__ + 1;
__attribute__((noinline)) tInt LineInfoTarget(tInt nValue) { return nValue * 3 + 1; }
// clang-format on

/// Address of LineInfoTarget within the program file.
tUInt64 LineInfoTargetImageAddress()
{
    Dl_info sInfo{};
    struct link_map* pMap = nullptr;
    tVoid* pFunction = reinterpret_cast<tVoid*>(&LineInfoTarget);
    // dladdr1 returns 0 when the address lies in no loaded module. The link map is asked for
    // because it carries the load offset needed below.
    if (dladdr1(pFunction, &sInfo, reinterpret_cast<tVoid**>(&pMap), RTLD_DL_LINKMAP) == 0 ||
        pMap == nullptr)
    {
        // Zero stands for failure; Addr2LineAnswers stops on it before it asks for a line.
        return 0;
    }
    // l_addr is the difference between the addresses in memory and those in the ELF file. A
    // function at 0x555555558139 in a program loaded with offset 0x555555554000 has the file
    // address 0x4139. A program linked to a fixed address has offset 0, and the value stays as it
    // is.
    return reinterpret_cast<tUInt64>(pFunction) - pMap->l_addr;
}

std::string ExecutablePath()
{
    char aPath[PATH_MAX];
    // readlink adds no terminator, so the text is built from the returned length. A failure
    // returns -1, which must not reach the cast to size_t; the result is then an empty path.
    const ssize_t nLength = readlink("/proc/self/exe", aPath, sizeof(aPath) - 1);
    return std::string(aPath, nLength > 0 ? static_cast<size_t>(nLength) : 0);
}

TEST(CallStackTest, TextStartsWithTheCaller)
{
    bool bResolved = false;
    const std::string strStack = CallStackOuter(bResolved);
    EXPECT_TRUE(bResolved);
    const std::vector<std::string> aLines = SplitLines(strStack);
    // The depth counts lines of text: three asked for, three written. The frame of GetCallStack
    // itself is not among them, so index 0 is the function that made the call. The assertion also
    // guards the indexing below.
    ASSERT_EQ(aLines.size(), 3u) << strStack;
    // An optimiser's clone of a function carries a suffix after the name;
    // the ABI tag of the returned string may stand before the parameters.
    const std::regex oInner(": \\(anonymous namespace\\)::CallStackInner(\\[abi:cxx11\\])?\\(bool&\\)");
    const std::regex oOuter(": \\(anonymous namespace\\)::CallStackOuter(\\[abi:cxx11\\])?\\(bool&\\)");
    EXPECT_TRUE(std::regex_search(aLines[0], oInner)) << strStack;
    EXPECT_TRUE(std::regex_search(aLines[1], oOuter)) << strStack;
    // The function, file and line are checked for the two helpers, whose frames are under this
    // file's control. Of the third line only its presence is asked.
    for (const std::string& strLine : {aLines[0], aLines[1]})
    {
        EXPECT_NE(strLine.find("/exceptionhandler_test.cpp:"), std::string::npos) << strLine;
        // A search backwards from position 0 can match nowhere but at the start, so this tests for
        // a prefix.
        EXPECT_EQ(strLine.rfind("0x", 0), 0u) << strLine;
    }
}

TEST(CallStackTest, TextDepthLimits)
{
    struct tCase
    {
        tInt nDepth;
        bool bResolved;
    };
    // Depth 0 is a valid request for no frames and succeeds. Negative depths and INT_MAX are
    // refused.
    const tCase aCases[] = {{0, true}, {-1, false}, {-100, false}, {INT_MAX, false}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nDepth);
        cString strStack("old text");
        EXPECT_EQ(cExceptionHandler::GetCallStack(strStack, sCase.nDepth), sCase.bResolved);
        // The old text must be gone in the refused cases too, so a caller who ignores the result
        // does not print a stale stack.
        EXPECT_STREQ(strStack.GetPtr(), "");
    }
}

TEST(CallStackTest, CaptureIntoCallerBufferOrNewArray)
{
    // A frame that an interposed backtrace adds (under a sanitizer) takes
    // room in a caller's buffer, so it may hold one frame less.
    tVoid* aBuffer[4] = {};
    tCallStack sStack = cExceptionHandler::GetCallStack(4, aBuffer);
    EXPECT_EQ(sStack.pStack, aBuffer);
    EXPECT_GE(sStack.nCount, 3);
    EXPECT_LE(sStack.nCount, 4);

    // The same buffer is used with a smaller depth: the limit is the depth passed in, not the room
    // that the array really has.
    sStack = cExceptionHandler::GetCallStack(2, aBuffer);
    EXPECT_GE(sStack.nCount, 1);
    EXPECT_LE(sStack.nCount, 2);

    // With a caller's buffer, a depth of zero or less is no error: the buffer comes back with a
    // count of 0.
    for (tInt nDepth : {0, -1, INT_MIN})
    {
        SCOPED_TRACE(nDepth);
        sStack = cExceptionHandler::GetCallStack(nDepth, aBuffer);
        EXPECT_EQ(sStack.pStack, aBuffer);
        EXPECT_EQ(sStack.nCount, 0);
    }

    // An own array is filled to the depth asked for.
    tCallStack sOwned = cExceptionHandler::GetCallStack(6, nullptr);
    // The assertion comes before the count, since a missing array would make the remaining checks
    // pointless.
    ASSERT_NE(sOwned.pStack, nullptr);
    EXPECT_EQ(sOwned.nCount, 6);
    cExceptionHandler::FreeCallStack(sOwned);
    // Freeing also resets the caller's structure, so neither the old pointer nor the old count can
    // be used by mistake.
    EXPECT_EQ(sOwned.pStack, nullptr);
    EXPECT_EQ(sOwned.nCount, 0);

    // Without a buffer the negative depth ends up as an array size, and new[] answers that with
    // this exception. The same depth with a buffer gave an empty stack above.
    EXPECT_THROW(cExceptionHandler::GetCallStack(-1, nullptr), std::bad_array_new_length);
}

TEST(CallStackTest, CopyHasTheSameAddresses)
{
    tCallStack sStack = CaptureHere(16);
    tCallStack sCopy = cExceptionHandler::CopyCallStack(sStack);
    ASSERT_EQ(sCopy.nCount, sStack.nCount);
    // The copy must have an array of its own, because both stacks are freed separately below; a
    // shared one would be freed twice.
    EXPECT_NE(sCopy.pStack, sStack.pStack);
    for (tInt nIndex = 0; nIndex < sStack.nCount; ++nIndex)
    {
        EXPECT_EQ(sCopy.pStack[nIndex], sStack.pStack[nIndex]) << nIndex;
    }
    cExceptionHandler::FreeCallStack(sStack);
    cExceptionHandler::FreeCallStack(sCopy);

    // A default stack has neither entries nor an array. Its copy is just as empty, so there is
    // nothing to free here.
    const tCallStack sEmpty = cExceptionHandler::CopyCallStack(tCallStack());
    EXPECT_EQ(sEmpty.nCount, 0);
    EXPECT_EQ(sEmpty.pStack, nullptr);
}

TEST(ResolveCallStackTest, FramesFromTheCapturingFunctionOutwards)
{
    tCallStack sStack = CaptureHere(8);
    cCollector oCollector;
    ASSERT_TRUE(cExceptionHandler::ResolveCallStack(&oCollector, sStack).IsOk());
    // A capture of 8 entries gives 7 callbacks, because entry 0 is left out. Callback n therefore
    // belongs to stack entry n + 1, as the loop checks.
    ASSERT_EQ(oCollector.m_aFrames.size(), static_cast<size_t>(sStack.nCount - 1));
    for (size_t nIndex = 0; nIndex < oCollector.m_aFrames.size(); ++nIndex)
    {
        EXPECT_EQ(oCollector.m_aFrames[nIndex].pAddress, sStack.pStack[nIndex + 1]) << nIndex;
    }
    // The stack can go now: the collector holds copies of the texts, and the checks below use
    // nothing but those.
    cExceptionHandler::FreeCallStack(sStack);

    // Entry 0, the capture itself, is never handed out.
    const tFrame& sCapture = oCollector.m_aFrames[0];
    // Compares the start of the name only, since an optimiser may have added a suffix to it.
    EXPECT_EQ(sCapture.strFunction.rfind("(anonymous namespace)::CaptureHere(int)", 0), 0u)
        << sCapture.strFunction;
    EXPECT_TRUE(EndsWith(sCapture.strFile, "/exceptionhandler_test.cpp")) << sCapture.strFile;
    EXPECT_GT(sCapture.nLine, 0);
    EXPECT_FALSE(sCapture.strModule.empty());
    // The caller of CaptureHere is this test body. GoogleTest builds a class name from the suite
    // and test names, so the function name contains the test name rather than being equal to it.
    EXPECT_NE(oCollector.m_aFrames[1].strFunction.find("FramesFromTheCapturingFunctionOutwards"),
              std::string::npos)
        << oCollector.m_aFrames[1].strFunction;
}

TEST(ResolveCallStackTest, EmptyAndSingleFrameStacksNeedNoCallback)
{
    // The address is made up and must not matter: it is entry 0, which the walk leaves out.
    tVoid* aOne[1] = {reinterpret_cast<tVoid*>(0x1234)};
    // Counts of 0, 1 and -3 all leave no frame to hand out. With nothing to report, the result is
    // success even if the callback or the array is null.
    const tCallStack aStacks[] = {tCallStack(), tCallStack{1, aOne}, tCallStack{-3, nullptr}};
    for (const tCallStack& sStack : aStacks)
    {
        SCOPED_TRACE(sStack.nCount);
        cCollector oCollector;
        EXPECT_TRUE(cExceptionHandler::ResolveCallStack(&oCollector, sStack).IsOk());
        EXPECT_TRUE(oCollector.m_aFrames.empty());
        EXPECT_TRUE(cExceptionHandler::ResolveCallStack(nullptr, sStack).IsOk());
    }
}

TEST(ResolveCallStackTest, BadArguments)
{
    // Two entries are the smallest stack that has a frame to report, so from here on a null
    // callback or a null array is an error. The null in entry 0 is skipped and plays no part.
    tVoid* aTwo[2] = {nullptr, reinterpret_cast<tVoid*>(0x1234)};
    EXPECT_EQ(
        cExceptionHandler::ResolveCallStack(nullptr, tCallStack{2, aTwo}).GetErrorCode().value,
        ERR_POINTER.error_code);
    cCollector oCollector;
    EXPECT_EQ(cExceptionHandler::ResolveCallStack(&oCollector, tCallStack{2, nullptr})
                  .GetErrorCode()
                  .value,
              ERR_POINTER.error_code);
    EXPECT_TRUE(oCollector.m_aFrames.empty());
}

TEST(ResolveCallStackTest, UnknownAddressesAreStillReported)
{
    // The first entry is skipped, which leaves 0x10 and null: two addresses that lie in no module.
    // Both must be reported in that order, and the walk as a whole still succeeds.
    tVoid* aStack[3] = {nullptr, reinterpret_cast<tVoid*>(0x10), nullptr};
    cCollector oCollector;
    ASSERT_TRUE(cExceptionHandler::ResolveCallStack(&oCollector, tCallStack{3, aStack}).IsOk());
    ASSERT_EQ(oCollector.m_aFrames.size(), 2u);
    for (size_t nIndex = 0; nIndex < 2; ++nIndex)
    {
        const tFrame& sFrame = oCollector.m_aFrames[nIndex];
        EXPECT_EQ(sFrame.pAddress, aStack[nIndex + 1]);
        // The callback gets "<na>" and line -1 in place of null pointers, so it can use the texts
        // without a check.
        EXPECT_EQ(sFrame.strModule, "<na>");
        EXPECT_EQ(sFrame.strFunction, "<na>");
        EXPECT_EQ(sFrame.strFile, "<na>");
        EXPECT_EQ(sFrame.nLine, -1);
    }
}

TEST(ResolveCallStackTest, FailingCallbackEndsTheWalk)
{
    tCallStack sStack = CaptureHere(8);
    // With at least 4 entries there are 3 frames to hand out. The second fails, so at least one
    // more is left that must not arrive; a shorter stack would prove nothing.
    ASSERT_GT(sStack.nCount, 3);
    cCollector oCollector(2);
    const tResult nResult = cExceptionHandler::ResolveCallStack(&oCollector, sStack);
    // Freed before the checks, as the result and the collected frames no longer refer to the
    // array.
    cExceptionHandler::FreeCallStack(sStack);
    // The error of the callback itself is passed on to the caller of ResolveCallStack.
    EXPECT_EQ(nResult.GetErrorCode().value, ERR_FAILED.error_code);
    EXPECT_EQ(oCollector.m_aFrames.size(), 2u);
}

TEST(ResolveCallStackTest, WithoutAddr2LineFramesKeepTheLoaderNames)
{
    // An empty folder as the only PATH entry means that no addr2line can be found, whatever is
    // installed on the machine.
    cTempFolder oEmpty;
    ASSERT_FALSE(oEmpty.Path().empty());
    cSearchPath oPath(oEmpty.Path());
    // The depth is chosen to reach past main into the C library's start code, which the check at
    // the end looks for.
    tCallStack sStack = CaptureHere(256);
    cCollector oCollector;
    const tResult nResult = cExceptionHandler::ResolveCallStack(&oCollector, sStack);
    // Must come before the assertions: a failed ASSERT returns from the test at once and would
    // leave the array allocated.
    cExceptionHandler::FreeCallStack(sStack);
    ASSERT_TRUE(nResult.IsOk());
    ASSERT_FALSE(oCollector.m_aFrames.empty());
    bool bStartMain = false;
    for (const tFrame& sFrame : oCollector.m_aFrames)
    {
        // File and line come from addr2line alone, so without it each frame has to carry the
        // placeholders.
        EXPECT_EQ(sFrame.strFile, "<na>");
        EXPECT_EQ(sFrame.nLine, -1);
        bStartMain = bStartMain || sFrame.strFunction == "__libc_start_main";
    }
    // Exported symbols are named by the loader alone.
    EXPECT_TRUE(bStartMain);
}

TEST(StaticResolverHelperTest, FormatsReportLines)
{
    struct tCall
    {
        tUInt64 nAddress;
        const tChar* strModule;
        const tChar* strFunction;
        const tChar* strFile;
        tInt nLine;
    };
    struct tCase
    {
        const char* strName;
        // Number of leading HandleFrame calls that leave no text. A negative number skips nothing.
        tInt32 nSkip;
        std::vector<tCall> aCalls;
        const char* strExpected;
    };
    // Addresses are padded to at least eight hex digits but not shortened: 0xabcd becomes
    // 0x0000abcd, while a full 64-bit value takes all sixteen. Null texts are written as "<na>".
    const tCase aCases[] = {
        {"one line",
         0,
         {{0xabcd, "/bin/tool", "f()", "a.cpp", 12}},
         "0x0000abcd in /bin/tool: f() at a.cpp:12\n"},
        {"all 64 bits, unknown line",
         0,
         {{0x123456789abcdef0ull, "m", "g", "<na>", -1}},
         "0x123456789abcdef0 in m: g at <na>:-1\n"},
        {"skips the first frames",
         2,
         {{1, "a", "a", "a", 1},
          {2, "b", "b", "b", 2},
          {3, "c", "c", "c", 3},
          {4, "d", "d", "d", 4}},
         "0x00000003 in c: c at c:3\n0x00000004 in d: d at d:4\n"},
        {"skip beyond the frames", 5, {{1, "a", "a", "a", 1}}, ""},
        {"negative skip writes all", -1, {{1, "a", "a", "a", 1}}, "0x00000001 in a: a at a:1\n"},
        {"null texts",
         0,
         {{0, nullptr, nullptr, nullptr, 0}},
         "0x00000000 in <na>: <na> at <na>:0\n"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cStaticResolverHelper oHelper(sCase.nSkip);
        // The text is a valid empty string before the first frame has arrived.
        EXPECT_STREQ(oHelper.GetString(), "");
        for (const tCall& sCall : sCase.aCalls)
        {
            // A skipped frame must report success like a written one, since an error would end the
            // walk in ResolveCallStack.
            EXPECT_TRUE(oHelper
                            .HandleFrame(reinterpret_cast<tVoid*>(sCall.nAddress), sCall.strModule,
                                         sCall.strFunction, sCall.strFile, sCall.nLine)
                            .IsOk());
        }
        EXPECT_STREQ(oHelper.GetString(), sCase.strExpected);
    }
}

TEST(StaticResolverHelperTest, TextBeyondTheBufferIsCut)
{
    const std::string strLong(300, 'x');
    // One line has 332 characters: 17 before the long name, 300 of the name and 15 after it. The
    // 100 frames would need 33,200.
    const std::string strLine = "0x00000001 in m: " + strLong + " at file.cpp:7\n";
    cStaticResolverHelper oHelper(0);
    for (int nFrame = 0; nFrame < 100; ++nFrame)
    {
        // A frame that no longer fits is not an error either; the calls keep succeeding while
        // their text is dropped.
        EXPECT_TRUE(
            oHelper.HandleFrame(reinterpret_cast<tVoid*>(1), "m", strLong.c_str(), "file.cpp", 7)
                .IsOk());
    }
    std::string strExpected;
    // Builds more than 8191 characters and cuts them there. 24 whole lines make 7968, so the 25th
    // is cut after 223 characters. The text has to fill the buffer to the last character instead
    // of stopping at a line end.
    while (strExpected.size() < 8191)
    {
        strExpected += strLine;
    }
    strExpected.resize(8191);
    EXPECT_EQ(std::string(oHelper.GetString()), strExpected);
}

TEST(LineInfoTest, Addr2LineAnswers)
{
    const std::string strProgram = ExecutablePath();
    const tUInt64 nAddress = LineInfoTargetImageAddress();
    ASSERT_NE(nAddress, 0u);
    cTempFolder oFolder;
    const std::string strNotElf = oFolder.Write("notes.txt", "no program\n", 0644);

    char aFull[4096];
    // The answer has two lines, the function name and then file and line. This full text also
    // serves as the reference for the cut case below.
    detail::GetLineInfo(strProgram.c_str(), nAddress, aFull, sizeof(aFull));
    const std::vector<std::string> aLines = SplitLines(aFull);
    ASSERT_EQ(aLines.size(), 2u) << aFull;
    EXPECT_EQ(aLines[0], "(anonymous namespace)::LineInfoTarget(int)");
    // Searches from the end, because the path may contain colons of its own.
    const size_t nColon = aLines[1].rfind(':');
    ASSERT_NE(nColon, std::string::npos) << aLines[1];
    // atoi stops at the first character that is no digit, so a remark that addr2line may put after
    // the number does no harm.
    const tInt nLine = std::atoi(aLines[1].c_str() + nColon + 1);
    EXPECT_TRUE(EndsWith(aLines[1].substr(0, nColon), "/exceptionhandler_test.cpp")) << aLines[1];
    // The expected number is the line after the definition of s_nLineInfoTargetLine. Nothing, not
    // even a comment, may be put between that definition and LineInfoTarget.
    EXPECT_EQ(nLine, s_nLineInfoTargetLine) << aLines[1];

    struct tCase
    {
        const char* strName;
        std::string strImage;
        tUInt64 nAddress;
        tSize nSize;
        std::string strExpected;
    };
    const tCase aCases[] = {
        {"cut to the buffer", strProgram, nAddress, 8, std::string(aFull).substr(0, 7)},
        {"room for the terminator only", strProgram, nAddress, 1, ""},
        {"missing image", oFolder.Path() + "/missing", nAddress, 4096, ""},
        {"image that is no program", strNotElf, nAddress, 4096, ""},
        {"address outside every function", strProgram, 0x10, 4096, "??\n??:0\n"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // One byte larger than the largest size in the table, so the byte just behind the stated
        // size exists in every case and can be checked for its 'z'.
        char aBuffer[4097];
        std::memset(aBuffer, 'z', sizeof(aBuffer));
        detail::GetLineInfo(sCase.strImage.c_str(), sCase.nAddress, aBuffer, sCase.nSize);
        EXPECT_EQ(std::string(aBuffer), sCase.strExpected);
        EXPECT_EQ(aBuffer[sCase.nSize], 'z') << "wrote past the buffer";
    }

    // No buffer: nothing is written and nothing breaks.
    detail::GetLineInfo(strProgram.c_str(), nAddress, nullptr, 16);
    char cUntouched = 'z';
    // With size 0 there is no room even for the terminator, so the byte must keep its value.
    detail::GetLineInfo(strProgram.c_str(), nAddress, &cUntouched, 0);
    EXPECT_EQ(cUntouched, 'z');
    EXPECT_EQ(LineInfoTarget(1), 4);
}

TEST(LineInfoTest, WithoutAddr2LineTheBufferStaysEmpty)
{
    cTempFolder oEmpty;
    cSearchPath oPath(oEmpty.Path());
    // The old text makes the test meaningful: the function has to clear the buffer itself when it
    // cannot find the tool.
    char aBuffer[256] = "old";
    detail::GetLineInfo(ExecutablePath().c_str(), LineInfoTargetImageAddress(), aBuffer,
                        sizeof(aBuffer));
    EXPECT_STREQ(aBuffer, "");
}

TEST(LineInfoTest, SearchPathFindsExecutableFilesOnly)
{
    cTempFolder oFolder;
    ASSERT_FALSE(oFolder.Path().empty());
    const std::string strTool = oFolder.Write("tool", "#!/bin/sh\n", 0755);
    oFolder.Write("plain", "text\n", 0644);
    oFolder.MakeFolder("folder");
    cTempFolder oSecond;
    const std::string strOther = oSecond.Write("other", "#!/bin/sh\n", 0755);

    struct tCase
    {
        const char* strName;
        std::string strPath;
        const char* strProgram;
        tSize nSize;
        std::string strExpected;
    };
    // The folder with "other" stands first, so finding "tool" needs the search to go on to the
    // second entry.
    const std::string strBoth = oSecond.Path() + ":" + oFolder.Path();
    // A path of n characters needs n + 1 bytes. With exactly n the search fails and leaves an
    // empty text, not a shortened path that might name some other file.
    const tCase aCases[] = {
        {"found", strBoth, "tool", 4096, strTool},
        {"found in the first folder", strBoth, "other", 4096, strOther},
        {"not executable", strBoth, "plain", 4096, ""},
        {"a folder", strBoth, "folder", 4096, ""},
        {"missing", strBoth, "absent", 4096, ""},
        {"empty name", strBoth, "", 4096, ""},
        {"path does not fit", strBoth, "tool", strTool.size(), ""},
        {"path just fits", strBoth, "tool", strTool.size() + 1, strTool},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cSearchPath oPath(sCase.strPath);
        // The vector is exactly as large as the size passed on, and the filling ensures that an
        // empty result was really written by the call.
        std::vector<char> aBuffer(sCase.nSize, 'z');
        const bool bFound =
            detail::FindInSearchPath(sCase.strProgram, aBuffer.data(), aBuffer.size());
        EXPECT_EQ(bFound, !sCase.strExpected.empty());
        EXPECT_EQ(std::string(aBuffer.data()), sCase.strExpected);
    }

    // An empty entry stands for the current folder.
    char aCurrent[PATH_MAX];
    // The current folder is shared by the whole process, so it is saved here and set back at the
    // end for the tests that follow.
    ASSERT_NE(getcwd(aCurrent, sizeof(aCurrent)), nullptr);
    ASSERT_EQ(chdir(oFolder.Path().c_str()), 0);
    {
        // The colon at the end makes the second entry empty. The first folder holds no "tool", so
        // the match must come from the current folder, which now is oFolder.
        cSearchPath oPath(oSecond.Path() + ":");
        char aBuffer[256];
        EXPECT_TRUE(detail::FindInSearchPath("tool", aBuffer, sizeof(aBuffer)));
        EXPECT_STREQ(aBuffer, "./tool");
    }
    EXPECT_EQ(chdir(aCurrent), 0);
}

// The two actions do nothing; the test compares their addresses and does not call them.
tVoid FirstAction(const tChar*, bool) {}

tVoid SecondAction(const tChar*, bool) {}

TEST(ExceptionHandlerTest, AdditionalActionReturnsThePreviousOne)
{
    // Each call returns what the call before it has set. The last one puts the original action
    // back and thereby shows that null had been stored.
    const cExceptionHandler::fnAdditionalAction pOriginal =
        cExceptionHandler::SetAdditionalAction(FirstAction);
    EXPECT_EQ(cExceptionHandler::SetAdditionalAction(SecondAction), FirstAction);
    EXPECT_EQ(cExceptionHandler::SetAdditionalAction(nullptr), SecondAction);
    EXPECT_EQ(cExceptionHandler::SetAdditionalAction(pOriginal), nullptr);
}

tVoid CustomFpeHandler(int) {}

TEST(ExceptionHandlerTest, InstallationKeepsAndRestoresThePreviousActions)
{
    // SIGFPE is last on purpose of the index: the loop over the first two entries below covers the
    // signals whose actions this test has not replaced itself.
    const int aSignals[] = {SIGSEGV, SIGABRT, SIGFPE};
    struct sigaction aOriginal[3];
    for (int nIndex = 0; nIndex < 3; ++nIndex)
    {
        // With no new action, sigaction just reads the current one. These copies are needed for
        // the comparison and for the clean-up at the end.
        ASSERT_EQ(sigaction(aSignals[nIndex], nullptr, &aOriginal[nIndex]), 0);
    }
    struct sigaction sCustom
    {
    };
    sCustom.sa_handler = CustomFpeHandler;
    sigemptyset(&sCustom.sa_mask);
    // Must happen before the registration, so that there is a recognisable handler to be saved and
    // restored.
    ASSERT_EQ(sigaction(SIGFPE, &sCustom, nullptr), 0);

    // Installing twice must still restore the actions from before the first.
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        EXPECT_TRUE(cExceptionHandler::RegisterExceptionHandler("test 1.0", "nobody", true));
        for (int nSignal : aSignals)
        {
            SCOPED_TRACE(nSignal);
            struct sigaction sNow
            {
            };
            ASSERT_EQ(sigaction(nSignal, nullptr, &sNow), 0);
            EXPECT_TRUE((sNow.sa_flags & SA_SIGINFO) != 0);
            // sa_sigaction and sa_handler may share storage, so the SA_SIGINFO flag checked above
            // decides which of them is valid.
            EXPECT_EQ(sNow.sa_sigaction, signal_action);
        }
    }
    // One call undoes both rounds. Had the second round saved the actions it found, signal_action
    // itself would be restored here.
    EXPECT_TRUE(cExceptionHandler::UnregisterExceptionHandler());

    struct sigaction sNow
    {
    };
    ASSERT_EQ(sigaction(SIGFPE, nullptr, &sNow), 0);
    EXPECT_EQ(sNow.sa_handler, CustomFpeHandler);
    for (int nIndex = 0; nIndex < 2; ++nIndex)
    {
        SCOPED_TRACE(aSignals[nIndex]);
        ASSERT_EQ(sigaction(aSignals[nIndex], nullptr, &sNow), 0);
        EXPECT_EQ(reinterpret_cast<tVoid*>(sNow.sa_handler),
                  reinterpret_cast<tVoid*>(aOriginal[nIndex].sa_handler));
    }

    // Unregistering has brought back CustomFpeHandler, not the action from before the test, so the
    // saved actions are written back for all three signals.
    for (int nIndex = 0; nIndex < 3; ++nIndex)
    {
        sigaction(aSignals[nIndex], &aOriginal[nIndex], nullptr);
    }
}

} // namespace
