// vexo_string: the caller's adapters over std::string, cString, cFilename
// and constant characters, as a callee sees them through IString.
#include <vexobase/vexo_string.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#if defined(VEXO_ADDRESS_SANITIZER)
#include <sys/mman.h>

// Refused allocations are part of what is tested in this program: let large
// ones return null instead of ending it.
extern "C" const char* __asan_default_options()
{
    // The 64 MB limit lies below the 80 MB text of the last test, so the copy of that text is the
    // allocation that gets refused.
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}
#endif

using vexo::base::ant::IString;
using vexo::base::ant::vexo_string;
using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

// The length an adapter gives when it has no target. It differs from 0, the length of a target
// that is present but empty.
constexpr tSize s_nAllBits = static_cast<tSize>(-1);

// The adapter is made for one call and holds nothing but the target.
static_assert(!std::is_default_constructible<vexo_string<cString>>::value, "no default");
static_assert(!std::is_copy_constructible<vexo_string<cString>>::value, "no copy");
static_assert(!std::is_move_constructible<vexo_string<std::string>>::value, "no move");
static_assert(!std::is_copy_assignable<vexo_string<cString>>::value, "no assignment");
static_assert(!std::is_move_assignable<vexo_string<cString>>::value, "no assignment");
// Without a virtual destructor an adapter must not be deleted through a pointer to its interface;
// it is meant to live on the stack of the caller.
static_assert(!std::has_virtual_destructor<vexo_string<cString>>::value, "no virtual destructor");
// One pointer for the virtual table and one for the target: a further member in the adapter would
// break this.
static_assert(sizeof(vexo_string<cString>) == 2 * sizeof(tVoid*), "table and target only");
static_assert(std::is_constructible<vexo_string<const tChar>, const tChar*>::value, "from T*");

// A callee that delivers text as the interfaces do: one Set, its result.
tResult DeliverText(IString&& o_strTarget, const tChar* i_strText)
{
    // The rvalue reference accepts an adapter made in the call itself. It is gone after the call,
    // while the text stays in the caller's target.
    return o_strTarget.Set(i_strText);
}

// A callee that reads text.
std::string ReadText(const IString& i_strSource)
{
    // The source must have a target: over null GetLength gives s_nAllBits, and std::string would
    // throw std::length_error for such a length.
    return std::string(i_strSource.Get(), i_strSource.GetLength());
}

// The overloads bring the different target types to std::string, so the typed tests can compare
// them in one way.
std::string TextOf(const std::string& strValue)
{
    return strValue;
}

std::string TextOf(const cString& strValue)
{
    return strValue.GetPtr();
}

template <typename T>
class VexoStringCopyingTest : public ::testing::Test
{
};

// Each TYPED_TEST below runs once for every type in this list.
typedef ::testing::Types<std::string, cString, cFilename> tCopyingTargets;
TYPED_TEST_SUITE(VexoStringCopyingTest, tCopyingTargets);

struct tSetCase
{
    const tChar* strInitial;
    const tChar* strNew;
};

// The pairs cover growing, shrinking, emptying and equal texts, both ways between a short text and
// one that needs the heap. The last one holds bytes beyond ASCII, quotes and separators, which
// must arrive unchanged.
const tSetCase s_aSetCases[] = {
    {"", "abc"},
    {"old text", ""},
    {"", ""},
    {"short", "a text longer than sixty-four characters, so that cString leaves its stack buffer"},
    {"a text longer than sixty-four characters, so that cString leaves its stack buffer", "x"},
    {"same", "same"},
    {"", "caf\xc3\xa9 / \\ \"quoted\" ;,"},
};

TYPED_TEST(VexoStringCopyingTest, SetReplacesTheWholeText)
{
    for (const tSetCase& oCase : s_aSetCases)
    {
        SCOPED_TRACE(std::string("from \"") + oCase.strInitial + "\" to \"" + oCase.strNew + "\"");
        TypeParam oTarget(oCase.strInitial);
        ASSERT_EQ(ERR_NOERROR, DeliverText(vexo_string<TypeParam>(&oTarget), oCase.strNew));
        EXPECT_EQ(std::string(oCase.strNew), TextOf(oTarget));
    }
}

TYPED_TEST(VexoStringCopyingTest, GetAndGetLengthShowTheTarget)
{
    for (const tSetCase& oCase : s_aSetCases)
    {
        SCOPED_TRACE(oCase.strNew);
        TypeParam oTarget(oCase.strNew);
        const vexo_string<TypeParam> oAdapter(&oTarget);
        // The length counts bytes and not characters: "caf\xc3\xa9" alone accounts for five,
        // though it shows four letters.
        EXPECT_EQ(std::strlen(oCase.strNew), oAdapter.GetLength());
        EXPECT_STREQ(oCase.strNew, oAdapter.Get());
        EXPECT_EQ(std::string(oCase.strNew), ReadText(oAdapter));
    }
}

TYPED_TEST(VexoStringCopyingTest, NullTextIsRefusedAndLeavesTheTarget)
{
    TypeParam oTarget("keep me");
    vexo_string<TypeParam> oAdapter(&oTarget);
    // Null is an error and not an empty text. It must be refused before the target is touched, or
    // "keep me" would be lost.
    const tResult nResult = oAdapter.Set(nullptr);
    EXPECT_EQ(ERR_POINTER, nResult);
    EXPECT_EQ("keep me", TextOf(oTarget));
}

TYPED_TEST(VexoStringCopyingTest, TextOfTheTargetItselfIsCopiedSafely)
{
    // A callee may hand back a piece of what it was given to read.
    TypeParam oTarget("0123456789 and a tail long enough to live on the heap in a cString");
    vexo_string<TypeParam> oAdapter(&oTarget);
    // Ten digits and a blank make 11 characters, so the source starts at "and" inside the buffer
    // that is to be replaced. An implementation that freed or overwrote the buffer before copying
    // would read destroyed text.
    ASSERT_EQ(ERR_NOERROR, oAdapter.Set(oAdapter.Get() + 11));
    EXPECT_EQ("and a tail long enough to live on the heap in a cString", TextOf(oTarget));
    // Here source and target start at the same address, the plain case of assigning a text to
    // itself.
    ASSERT_EQ(ERR_NOERROR, oAdapter.Set(oAdapter.Get()));
    EXPECT_EQ("and a tail long enough to live on the heap in a cString", TextOf(oTarget));
}

// Get over a missing target still gives a readable empty string; only the length tells it from an
// empty target.
TYPED_TEST(VexoStringCopyingTest, AdapterOverNullOnlyReads)
{
    const vexo_string<TypeParam> oAdapter(nullptr);
    ASSERT_NE(nullptr, oAdapter.Get());
    EXPECT_STREQ("", oAdapter.Get());
    EXPECT_EQ(s_nAllBits, oAdapter.GetLength());
}

TEST(VexoStringTest, FileNameTextIsCopiedUnchanged)
{
    // No cleaning of separators or paths on the way through.
    cFilename strFile;
    ASSERT_EQ(ERR_NOERROR, DeliverText(vexo_string<cFilename>(&strFile), "a\\b//c/../d.txt "));
    EXPECT_STREQ("a\\b//c/../d.txt ", strFile.GetPtr());
}

TEST(VexoStringTest, ConstantCharactersAreAReadOnlyView)
{
    const tChar* const strText = "constant text";
    vexo_string<const tChar> oAdapter(strText);
    // The pointers are equal, not just the texts: the adapter over constant characters makes no
    // copy, so the characters must outlive it.
    EXPECT_EQ(strText, oAdapter.Get());
    EXPECT_EQ(13u, oAdapter.GetLength());

    // The list includes the text already shown, because Set refuses to write even when nothing
    // would change.
    for (const tChar* strNew : {"other", "", "constant text"})
    {
        SCOPED_TRACE(strNew);
        const tResult nResult = oAdapter.Set(strNew);
        EXPECT_EQ(ERR_ACCESS_DENIED, nResult);
        // A bare code: no text, no position.
        EXPECT_STREQ("", nResult.GetDescription());
        EXPECT_EQ(-1, nResult.GetLine());
        EXPECT_EQ(strText, oAdapter.Get());
        EXPECT_STREQ("constant text", strText);
    }
    // The null check comes before the refusal to write, so this gives ERR_POINTER and not
    // ERR_ACCESS_DENIED.
    EXPECT_EQ(ERR_POINTER, oAdapter.Set(nullptr));
}

TEST(VexoStringTest, ConstantCharactersOverNullOnlyRead)
{
    const vexo_string<const tChar> oAdapter(nullptr);
    EXPECT_STREQ("", oAdapter.Get());
    EXPECT_EQ(s_nAllBits, oAdapter.GetLength());
}

} // namespace

// A target kind of this test only, to show that one specialisation of the
// traits is all a new kind needs; its Set throws what the test asks for.
struct tThrowingTarget
{
    // Each object carries the way its SetValue is to fail, so one traits specialisation serves all
    // the cases.
    enum
    {
        ThrowNothing,
        ThrowStandard,
        ThrowResult,
        ThrowOther
    } eThrow;
    std::string strText;
};

// The specialisation stands outside the unnamed namespace, since it must be declared in a
// namespace that encloses the template. It also has to come before the first use of vexo_string
// with this type.
template <>
struct vexo::base::ant::vexo_string_forward<tThrowingTarget>
{
    static const tChar* GetConstChar(const tThrowingTarget* i_pValue)
    {
        return i_pValue->strText.c_str();
    }

    static tSize GetCurrentLength(const tThrowingTarget* i_pValue)
    {
        return i_pValue->strText.size();
    }

    static tResult SetValue(tThrowingTarget* i_pValue, const tChar* i_strValue)
    {
        // The throwing cases leave before the assignment below, so a failed Set keeps the old
        // text.
        switch (i_pValue->eThrow)
        {
        case tThrowingTarget::ThrowStandard:
            throw std::runtime_error("target refuses");
        case tThrowingTarget::ThrowResult:
            // A thrown tResult already carries a code and a text, and both must reach the caller
            // instead of a general ERR_FAILED.
            throw tResult(ERR_INVALID_STATE, "thrown result", 7, "target.cpp", "SetValue");
        case tThrowingTarget::ThrowOther:
            // An int has no what() to ask for a text, so this stands for exceptions of unknown
            // type.
            throw 42;
        case tThrowingTarget::ThrowNothing:
            break;
        }
        i_pValue->strText = i_strValue;
        return ERR_NOERROR;
    }
};

namespace
{

TEST(VexoStringTest, NewTargetKindNeedsOneTraitsSpecialisation)
{
    tThrowingTarget oTarget{tThrowingTarget::ThrowNothing, "before"};
    vexo_string<tThrowingTarget> oAdapter(&oTarget);
    EXPECT_STREQ("before", oAdapter.Get());
    EXPECT_EQ(6u, oAdapter.GetLength());
    ASSERT_EQ(ERR_NOERROR, DeliverText(vexo_string<tThrowingTarget>(&oTarget), "after"));
    EXPECT_EQ("after", oTarget.strText);
}

TEST(VexoStringTest, ExceptionsOfTheTargetBecomeResults)
{
    struct tCase
    {
        // The enumeration has no name of its own, so its type is taken from the member.
        decltype(tThrowingTarget::eThrow) eThrow;
        tInt32 nExpected;
        const tChar* strInDescription;
    };
    const tCase aCases[] = {
        {tThrowingTarget::ThrowStandard, ERR_FAILED.error_code, "target refuses"},
        {tThrowingTarget::ThrowResult, ERR_INVALID_STATE.error_code, "thrown result"},
        {tThrowingTarget::ThrowOther, ERR_FAILED.error_code, "unknown exception"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strInDescription);
        tThrowingTarget oTarget{oCase.eThrow, "before"};
        // The exception must not leave Set, since DeliverText has no handler for it and the test
        // would end here.
        const tResult nResult = DeliverText(vexo_string<tThrowingTarget>(&oTarget), "after");
        EXPECT_EQ(oCase.nExpected, nResult.GetErrorCode().value);
        EXPECT_NE(nullptr, std::strstr(nResult.GetDescription(), oCase.strInDescription))
            << nResult.GetDescription();
        EXPECT_EQ("before", oTarget.strText);
    }
}

#if defined(VEXO_ADDRESS_SANITIZER)

// A text too long for the allocator of this test (max_allocation_size_mb):
// mapped memory, which that limit does not cover.
class cHugeText
{
public:
    // One byte more than the text is mapped, for the terminating zero.
    explicit cHugeText(tSize nLength) : m_nMapped(nLength + 1)
    {
        tVoid* pMemory = ::mmap(nullptr, m_nMapped, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // mmap reports failure as MAP_FAILED and not as null. It is turned into null so that the
        // test and the destructor have one value to check.
        m_pText = pMemory == MAP_FAILED ? nullptr : static_cast<tChar*>(pMemory);
        if (m_pText != nullptr)
        {
            std::memset(m_pText, 'x', nLength);
            m_pText[nLength] = '\0';
        }
    }

    ~cHugeText()
    {
        if (m_pText != nullptr)
        {
            ::munmap(m_pText, m_nMapped);
        }
    }

    // A copy would unmap the same memory a second time in its destructor.
    cHugeText(const cHugeText&) = delete;
    cHugeText& operator=(const cHugeText&) = delete;

    const tChar* Get() const { return m_pText; }

private:
    tSize m_nMapped;
    tChar* m_pText;
};

TEST(VexoStringTest, StringThatCannotGrowReportsMemoryNotSuccess)
{
    // cString keeps its old text when the heap refuses; the adapter must
    // not report that as a copied text.
    const cHugeText oText(80u << 20);
    ASSERT_NE(nullptr, oText.Get());
    cString strText("kept");
    EXPECT_EQ(ERR_MEMORY, DeliverText(vexo_string<cString>(&strText), oText.Get()));
    // The old text has to survive along with the error, so the caller is left with "kept" and not
    // with a partial copy.
    EXPECT_STREQ("kept", strText.GetPtr());
    cFilename strFile("kept");
    EXPECT_EQ(ERR_MEMORY, DeliverText(vexo_string<cFilename>(&strFile), oText.Get()));
    EXPECT_STREQ("kept", strFile.GetPtr());
}

#endif

} // namespace
