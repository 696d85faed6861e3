/*
 * Matches, extracts and replaces text by handing the work to pcrecpp. A cRegularExpression owns
 * one compiled pattern; its calls check their input, turn pieces and capture targets into the
 * engine's types and run the engine. A cRegularExpressionArg pairs a target address with a parser
 * function, which the engine calls with the characters of a capture. A parser that returns false
 * fails the whole match, and targets of earlier groups may already be written by then. Text
 * results go back into a cString through AssignChars.
 */
#include <vexo_util/std/regular_expression.h>

#include <pcrecpp.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vexo_util
{
namespace detail
{

// Adds nothing to pcrecpp::RE; the using line brings in the constructors that Compile needs.
class cRegularExpressionPattern : public pcrecpp::RE
{
public:
    using pcrecpp::RE::RE;
};

} // namespace detail

namespace
{

// Must equal the number of ptrN parameters of the public calls: VEXO_REGEX_SLOTS fills an array of
// this size and MatchSlots dereferences every entry.
constexpr tInt kMaxMatchArgs = 16;
// Numbers are converted from a terminated copy of the capture; this size
// holds every number text of up to 64 bits.
constexpr tInt kMaxNumberLength = 32;
// One byte of the buffer goes to the terminator, so 199 characters are the longest float text
// accepted.
constexpr tInt kMaxFloatLength = 200;

const tChar* const kNotInitialized = "instance not initialized";

// The caller owns the result. A faulty pattern still yields an object: it keeps the error text for
// GetError, and matches with it fail. A null expression compiles as the empty pattern.
detail::cRegularExpressionPattern* Compile(const tChar* strExpression, tBool bCaseSensitive)
{
    pcrecpp::RE_Options oOptions;
    oOptions.set_caseless(!bCaseSensitive);
    return new detail::cRegularExpressionPattern(strExpression != nullptr ? strExpression : "",
                                                 oOptions);
}

// A piece with a negative size (made from a null pointer) is no text at all.
tBool ToEnginePiece(const cStringPiece& oPiece, pcrecpp::StringPiece& oResult)
{
    const tInt nSize = oPiece.GetSize();
    // A null pointer with size 0 is accepted as empty text; null with any other size is refused.
    if (nSize < 0 || (oPiece.GetPtr() == nullptr && nSize != 0))
    {
        return false;
    }
    oResult.set(oPiece.GetPtr() != nullptr ? oPiece.GetPtr() : "", nSize);
    return true;
}

// Copies exactly n characters without looking at the source's terminator, so
// captures inside an unterminated buffer are safe.
tBool AssignChars(cString& strTarget, const tChar* pSource, tSize n)
{
    // With n == 0 the source is not read, so its address need not be valid.
    if (n == 0)
    {
        strTarget.Clear();
        return true;
    }
    if (strTarget.GetBufferSize() < n && strTarget.SetBuffer(n) == cString::InvalidPos)
    {
        return false;
    }
    tChar* pBuffer = strTarget.GetBuffer();
    // The source may lie inside the target's own buffer, for instance when a capture is stored
    // back into the matched string. memcpy would be undefined for such an overlap.
    std::memmove(pBuffer, pSource, n);
    pBuffer[n] = '\0';
    return true;
}

pcrecpp::RE::Anchor ToEngineAnchor(cRegularExpression::tAnchorType eAnchor)
{
    // Values other than AT_Start and AT_Both, even ones outside the enumeration, mean an
    // unanchored search.
    switch (eAnchor)
    {
    case cRegularExpression::AT_Start:
        return pcrecpp::RE::ANCHOR_START;
    case cRegularExpression::AT_Both:
        return pcrecpp::RE::ANCHOR_BOTH;
    default:
        return pcrecpp::RE::UNANCHORED;
    }
}

pcrecpp::Arg ToEngineArg(const cRegularExpressionArg& oArg)
{
    fnRegExpParser fnParser = oArg.GetParser();
    // parse_null refuses a capture that has a target, so an argument without a parser fails the
    // match instead of leaving its target silently unfilled.
    if (fnParser == nullptr)
    {
        fnParser = &cRegularExpressionArg::parse_null;
    }
    return pcrecpp::Arg(static_cast<char*>(oArg.GetData()), fnParser);
}

// Runs a match with the sixteen capture slots of the public calls. Slots at
// oNoArg before the last used one become targets that store nothing; those
// after it are not passed, so a pattern may have more groups than targets.
tBool MatchSlots(const detail::cRegularExpressionPattern* pPattern,
                 const cStringPiece& oText,
                 pcrecpp::RE::Anchor eAnchor,
                 tInt* pConsumed,
                 const cRegularExpressionArg* const* ppSlots)
{
    if (pPattern == nullptr)
    {
        return false;
    }
    pcrecpp::StringPiece oEngineText;
    if (!ToEnginePiece(oText, oEngineText))
    {
        return false;
    }

    // A default-built engine argument has no target and accepts any capture, so a gap between used
    // slots does not fail the match.
    pcrecpp::Arg aArgs[kMaxMatchArgs];
    const pcrecpp::Arg* aArgPtrs[kMaxMatchArgs];
    tInt nCount = 0;
    for (tInt i = 0; i < kMaxMatchArgs; ++i)
    {
        // An unused slot is recognised by the address of oNoArg and not by its content; a caller's
        // own empty argument counts as used.
        if (ppSlots[i] != &cRegularExpression::oNoArg)
        {
            aArgs[i] = ToEngineArg(*ppSlots[i]);
            // With slots 1 and 3 used nCount is 3: slot 2 is passed without a target, and slots 4
            // to 16 are left out. The engine fails the match if the pattern has fewer than nCount
            // groups.
            nCount = i + 1;
        }
        aArgPtrs[i] = &aArgs[i];
    }

    // The count goes through a local, so *pConsumed changes only on success.
    int nConsumed = 0;
    if (!pPattern->DoMatch(oEngineText, eAnchor, &nConsumed, aArgPtrs, nCount))
    {
        return false;
    }
    if (pConsumed != nullptr)
    {
        *pConsumed = nConsumed;
    }
    return true;
}

// The capture as a terminated text: "" when it starts with white space (the
// C conversions would skip it), else a copy in pBuffer (kMaxNumberLength + 1
// bytes) or, for longer captures, in strLong. Never reads past the capture.
const tChar* TerminateNumber(tChar* pBuffer, std::string& strLong, const tChar* str, tInt n)
{
    // The cast is needed because isspace is undefined for negative character values. The empty
    // result tells ParseInteger to fail.
    if (n <= 0 || std::isspace(static_cast<unsigned char>(str[0])))
    {
        return "";
    }
    // A capture of 32 characters still fits, with the terminator in the extra byte. A longer one,
    // such as a number with many leading zeros, moves to strLong, which must outlive the returned
    // pointer.
    if (n > kMaxNumberLength)
    {
        strLong.assign(str, static_cast<tSize>(n));
        return strLong.c_str();
    }
    std::memcpy(pBuffer, str, static_cast<tSize>(n));
    pBuffer[n] = '\0';
    return pBuffer;
}

// The whole capture must be a number that fits T. Radix 0 follows the C prefix: 0x1F gives 31, 017
// gives 15 and 17 stays 17. With a null dest the text is still checked but nothing is stored.
template <typename T, int nRadix>
tBool ParseInteger(const tChar* str, tInt n, tVoid* dest)
{
    if (n <= 0)
    {
        return false;
    }
    tChar aBuffer[kMaxNumberLength + 1];
    std::string strLong;
    const tChar* pText = TerminateNumber(aBuffer, strLong, str, n);
    if (*pText == '\0')
    {
        return false;
    }

    tChar* pEnd = nullptr;
    T nValue = 0;
    // Both branches convert with 64 bits first and then check the range of T, so a narrow type
    // refuses a value that is too large instead of wrapping it.
    if constexpr (std::is_signed<T>::value)
    {
        // strtoll reports overflow through errno and does not reset it on success, so an old error
        // would look like a new one.
        errno = 0;
        const long long nRaw = std::strtoll(pText, &pEnd, nRadix);
        // Both tests are needed: "12a" stops after 2 of 3 characters, while a number beyond 64
        // bits is read to its end and shows only in errno.
        if (pEnd - pText != n || errno != 0)
        {
            return false;
        }
        // With an 8-bit T, 127 passes and 128 is refused; a bare cast would make it -128.
        if (nRaw < static_cast<long long>(std::numeric_limits<T>::min()) ||
            nRaw > static_cast<long long>(std::numeric_limits<T>::max()))
        {
            return false;
        }
        nValue = static_cast<T>(nRaw);
    }
    else
    {
        // strtoull accepts a minus sign and negates the value.
        if (*pText == '-')
        {
            // Looking at the first character is enough, since text with leading white space came
            // back empty above.
            return false;
        }
        errno = 0;
        const unsigned long long nRaw = std::strtoull(pText, &pEnd, nRadix);
        if (pEnd - pText != n || errno != 0)
        {
            return false;
        }
        // With a 16-bit T, 65535 passes and 65536 is refused.
        if (nRaw > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        {
            return false;
        }
        nValue = static_cast<T>(nRaw);
    }

    if (dest != nullptr)
    {
        *static_cast<T*>(dest) = nValue;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// cRegularExpressionArg

cRegularExpressionArg::cRegularExpressionArg(fnRegExpParser parser, tVoid* pTarget)
    : arg_(pTarget), parser_(parser)
{
}

// The pointer type selects the parser. A tChar pointer therefore receives a single character and
// is not treated as a text buffer.
cRegularExpressionArg::cRegularExpressionArg(tChar* pTarget) : arg_(pTarget), parser_(&parse_tChar)
{
}

cRegularExpressionArg::cRegularExpressionArg(cString* pTarget)
    : arg_(pTarget), parser_(&parse_string)
{
}

cRegularExpressionArg::cRegularExpressionArg(cStringPiece* pTarget)
    : arg_(pTarget), parser_(&parse_stringpiece)
{
}

// An untyped pointer says nothing about how to store a value, so a capture passes only when
// pTarget is null.
cRegularExpressionArg::cRegularExpressionArg(tVoid* pTarget) : arg_(pTarget), parser_(&parse_null)
{
}

// Parser and target belong together: each parser casts the pointer to its own type without a
// check, so a mismatch would write through the wrong type.
tVoid cRegularExpressionArg::Set(fnRegExpParser parser, tVoid* pTarget)
{
    parser_ = parser;
    arg_ = pTarget;
}

tVoid* cRegularExpressionArg::GetData() const
{
    return arg_;
}

fnRegExpParser cRegularExpressionArg::GetParser() const
{
    return parser_;
}

tBool cRegularExpressionArg::Parse(const tChar* str, tInt n) const
{
    // Uses the same fallback as ToEngineArg, so a direct call gives the same answer as a match.
    return (parser_ != nullptr ? parser_ : &parse_null)(str, n, arg_);
}

// Without a target the capture is accepted and dropped; with one the answer is false, because
// nothing can be stored.
tBool cRegularExpressionArg::parse_null(const tChar*, tInt, tVoid* dest)
{
    return dest == nullptr;
}

tBool cRegularExpressionArg::parse_string(const tChar* str, tInt n, tVoid* dest)
{
    if (dest == nullptr)
    {
        return true;
    }
    // An empty capture clears the target. If the buffer cannot grow, the false result fails the
    // match.
    return AssignChars(*static_cast<cString*>(dest), str, n > 0 ? static_cast<tSize>(n) : 0);
}

tBool cRegularExpressionArg::parse_stdstring(const tChar* str, tInt n, tVoid* dest)
{
    if (dest != nullptr)
    {
        // The length comes from n, so zero bytes inside the capture are kept.
        static_cast<std::string*>(dest)->assign(str, n > 0 ? static_cast<tSize>(n) : 0);
    }
    return true;
}

tBool cRegularExpressionArg::parse_stringpiece(const tChar* str, tInt n, tVoid* dest)
{
    if (dest != nullptr)
    {
        // A negative length is stored as 0, so that the piece does not become one that
        // ToEnginePiece refuses.
        static_cast<cStringPiece*>(dest)->Set(str, n > 0 ? n : 0);
    }
    return true;
}

tBool cRegularExpressionArg::parse_tChar(const tChar* str, tInt n, tVoid* dest)
{
    // Exactly one character is required: an empty capture fails just as "ab" does.
    if (n != 1)
    {
        return false;
    }
    if (dest != nullptr)
    {
        *static_cast<tChar*>(dest) = str[0];
    }
    return true;
}

tBool cRegularExpressionArg::parse_tFloat64(const tChar* str, tInt n, tVoid* dest)
{
    // Text that is too long is refused and not cut, since a shortened number could still convert,
    // but to another value.
    if (n <= 0 || n >= kMaxFloatLength)
    {
        return false;
    }
    tChar aBuffer[kMaxFloatLength];
    std::memcpy(aBuffer, str, static_cast<tSize>(n));
    aBuffer[n] = '\0';
    errno = 0;
    tChar* pEnd = nullptr;
    const tFloat64 fValue = std::strtod(aBuffer, &pEnd);
    // "1.5x" fails on the length and 1e999 on errno. Leading white space passes, unlike in
    // ParseInteger, because strtod skips it and still ends at n. The decimal point is that of the
    // current C locale.
    if (pEnd - aBuffer != n || errno != 0)
    {
        return false;
    }
    if (dest != nullptr)
    {
        *static_cast<tFloat64*>(dest) = fValue;
    }
    return true;
}

tBool cRegularExpressionArg::parse_tFloat32(const tChar* str, tInt n, tVoid* dest)
{
    // Converting into a local first leaves dest untouched on failure; precision is lost only in
    // the final cast.
    tFloat64 fValue = 0.0;
    if (!parse_tFloat64(str, n, &fValue))
    {
        return false;
    }
    if (dest != nullptr)
    {
        *static_cast<tFloat32*>(dest) = static_cast<tFloat32>(fValue);
    }
    return true;
}

tBool cRegularExpressionArg::parse_int(const tChar* str, tInt n, tVoid* dest)
{
    // Stores through a tInt32 pointer, so the int target must have that size.
    return parse_tInt32(str, n, dest);
}

// Defines four parsers for one type that differ only in the radix: 10 for the plain name, 16 for
// _hex, 8 for _octal and 0 for _cradix, which goes by the prefix.
#define VEXO_REGEX_INTEGER_PARSERS(TYPE)                                                        \
    tBool cRegularExpressionArg::parse_##TYPE(const tChar* str, tInt n, tVoid* dest)            \
    {                                                                                           \
        return ParseInteger<TYPE, 10>(str, n, dest);                                            \
    }                                                                                           \
    tBool cRegularExpressionArg::parse_##TYPE##_hex(const tChar* str, tInt n, tVoid* dest)      \
    {                                                                                           \
        return ParseInteger<TYPE, 16>(str, n, dest);                                            \
    }                                                                                           \
    tBool cRegularExpressionArg::parse_##TYPE##_octal(const tChar* str, tInt n, tVoid* dest)    \
    {                                                                                           \
        return ParseInteger<TYPE, 8>(str, n, dest);                                             \
    }                                                                                           \
    tBool cRegularExpressionArg::parse_##TYPE##_cradix(const tChar* str, tInt n, tVoid* dest)   \
    {                                                                                           \
        return ParseInteger<TYPE, 0>(str, n, dest);                                             \
    }

// Eight types give 32 functions. The 8-bit ones read numbers too: "65" stores 65, whereas
// parse_tChar refuses it for having two characters.
VEXO_REGEX_INTEGER_PARSERS(tInt8)
VEXO_REGEX_INTEGER_PARSERS(tUInt8)
VEXO_REGEX_INTEGER_PARSERS(tInt16)
VEXO_REGEX_INTEGER_PARSERS(tUInt16)
VEXO_REGEX_INTEGER_PARSERS(tInt32)
VEXO_REGEX_INTEGER_PARSERS(tUInt32)
VEXO_REGEX_INTEGER_PARSERS(tInt64)
VEXO_REGEX_INTEGER_PARSERS(tUInt64)

#undef VEXO_REGEX_INTEGER_PARSERS

// ---------------------------------------------------------------------------
// cRegularExpression

const cRegularExpressionArg cRegularExpression::oNoArg;

// Holds no pattern until Set is called; matches return false and GetError says that the instance
// is not initialized.
cRegularExpression::cRegularExpression() : m_pInternalObj(nullptr), m_bIsCaseSensitive(true)
{
}

cRegularExpression::cRegularExpression(const cString& strExpression)
    : m_pInternalObj(Compile(strExpression.GetPtr(), true)), m_bIsCaseSensitive(true)
{
}

// A syntax error does not show here, as the object is built all the same; ask GetError afterwards.
cRegularExpression::cRegularExpression(const tChar* strExpression, tBool bCaseSensitive)
    : m_pInternalObj(Compile(strExpression, bCaseSensitive)), m_bIsCaseSensitive(bCaseSensitive)
{
}

// Each instance deletes its own pattern object, so the copy compiles the text anew instead of
// sharing the pointer. A source without a pattern gives a copy that holds the empty pattern.
cRegularExpression::cRegularExpression(const cRegularExpression& oOther)
    : m_pInternalObj(Compile(oOther.m_pInternalObj != nullptr ? oOther.m_pInternalObj->pattern().c_str()
                                                              : "",
                             oOther.m_bIsCaseSensitive)),
      m_bIsCaseSensitive(oOther.m_bIsCaseSensitive)
{
}

cRegularExpression::~cRegularExpression()
{
    delete m_pInternalObj;
}

tResult cRegularExpression::Set(const cString& strExpression, tBool bCaseSensitive)
{
    return Set(strExpression.GetPtr(), bCaseSensitive);
}

tResult cRegularExpression::Set(const tChar* strExpression, tBool bCaseSensitive)
{
    if (strExpression == nullptr)
    {
        return ERR_POINTER;
    }
    // The new pattern is complete before the old one is deleted. Should Compile throw, the
    // instance keeps what it had.
    std::unique_ptr<detail::cRegularExpressionPattern> pNew(Compile(strExpression, bCaseSensitive));
    delete m_pInternalObj;
    m_pInternalObj = pNew.release();
    m_bIsCaseSensitive = bCaseSensitive;
    // Success means only that the pattern was stored; a syntax error has to be read from GetError.
    return ERR_NOERROR;
}

cString cRegularExpression::GetPattern() const
{
    if (m_pInternalObj == nullptr)
    {
        return cString();
    }
    return cString(m_pInternalObj->pattern().c_str());
}

cString cRegularExpression::GetError() const
{
    if (m_pInternalObj == nullptr)
    {
        return cString(kNotInitialized);
    }
    // Empty if the pattern compiled.
    return cString(m_pInternalObj->error().c_str());
}

tBool cRegularExpression::Replace(const cStringPiece& rewrite, cString* str) const
{
    pcrecpp::StringPiece oRewrite;
    if (str == nullptr || m_pInternalObj == nullptr || !ToEnginePiece(rewrite, oRewrite))
    {
        return false;
    }
    // The engine edits a std::string, so the text is copied out and back, and *str stays as it was
    // when nothing matches. Only the first match is replaced: pattern a+ with rewrite x turns
    // "caab aa" into "cxb aa".
    std::string strWork(str->GetPtr(), str->GetLength());
    if (!m_pInternalObj->Replace(oRewrite, &strWork))
    {
        return false;
    }
    return AssignChars(*str, strWork.data(), strWork.size());
}

// Replaces every match and returns their number: pattern a+ with rewrite x turns "caab aa" into
// "cxb x" and gives 2. A null str is tested first, so it gives 0 even without a pattern; a missing
// pattern alone gives -1.
tInt cRegularExpression::GlobalReplace(const cStringPiece& rewrite, cString* str) const
{
    if (str == nullptr)
    {
        return 0;
    }
    if (m_pInternalObj == nullptr)
    {
        return -1;
    }
    pcrecpp::StringPiece oRewrite;
    if (!ToEnginePiece(rewrite, oRewrite))
    {
        return 0;
    }
    std::string strWork(str->GetPtr(), str->GetLength());
    const tInt nCount = m_pInternalObj->GlobalReplace(oRewrite, &strWork);
    // Written back even when the count is 0; the text is then the same as before.
    AssignChars(*str, strWork.data(), strWork.size());
    return nCount;
}

// Builds out from the rewrite text alone and leaves the rest of the input aside: pattern
// (\d+)-(\d+) with rewrite \2/\1 makes "34/12" from "id 12-34". On failure out is unchanged, since
// the engine writes to a local.
tBool cRegularExpression::Extract(const cStringPiece& rewrite,
                                  const cStringPiece& text,
                                  cString* out) const
{
    pcrecpp::StringPiece oRewrite;
    pcrecpp::StringPiece oText;
    if (out == nullptr || m_pInternalObj == nullptr || !ToEnginePiece(rewrite, oRewrite) ||
        !ToEnginePiece(text, oText))
    {
        return false;
    }
    std::string strOut;
    if (!m_pInternalObj->Extract(oRewrite, oText, &strOut))
    {
        return false;
    }
    return AssignChars(*out, strOut.data(), strOut.size());
}

tInt cRegularExpression::GetNumberOfCapturingGroups() const
{
    // The engine also answers -1 for a pattern that did not compile, so -1 means unusable while 0
    // means no groups.
    if (m_pInternalObj == nullptr)
    {
        return -1;
    }
    return m_pInternalObj->NumberOfCapturingGroups();
}

// Passes all nNumArgs entries to the engine, without the trimming that MatchSlots does, so more
// arguments than groups in the pattern fail the match.
tBool cRegularExpression::DoMatch(const cStringPiece& text,
                                  tAnchorType anchor,
                                  tInt* consumed,
                                  const cRegularExpressionArg* pArgs,
                                  tInt nNumArgs) const
{
    if (m_pInternalObj == nullptr || nNumArgs < 0 || (nNumArgs > 0 && pArgs == nullptr))
    {
        return false;
    }
    pcrecpp::StringPiece oText;
    if (!ToEnginePiece(text, oText))
    {
        return false;
    }

    // Small argument lists stay on the stack.
    pcrecpp::Arg aArgs[kMaxMatchArgs];
    const pcrecpp::Arg* aArgPtrs[kMaxMatchArgs];
    std::vector<pcrecpp::Arg> vecArgs;
    std::vector<const pcrecpp::Arg*> vecArgPtrs;
    pcrecpp::Arg* pEngineArgs = aArgs;
    const pcrecpp::Arg** ppEngineArgs = aArgPtrs;
    if (nNumArgs > kMaxMatchArgs)
    {
        // Both vectors get their full size before addresses are taken, because growing vecArgs
        // later would move its elements and leave ppEngineArgs pointing nowhere. 16 arguments
        // still use the arrays; 17 come here.
        vecArgs.resize(static_cast<tSize>(nNumArgs));
        vecArgPtrs.resize(static_cast<tSize>(nNumArgs));
        pEngineArgs = vecArgs.data();
        ppEngineArgs = vecArgPtrs.data();
    }
    for (tInt i = 0; i < nNumArgs; ++i)
    {
        pEngineArgs[i] = ToEngineArg(pArgs[i]);
        ppEngineArgs[i] = &pEngineArgs[i];
    }

    int nConsumed = 0;
    if (!m_pInternalObj->DoMatch(oText, ToEngineAnchor(anchor), &nConsumed, ppEngineArgs, nNumArgs))
    {
        return false;
    }
    if (consumed != nullptr)
    {
        *consumed = nConsumed;
    }
    return true;
}

// Collects addresses of the reference parameters. A reference to oNoArg keeps the address of
// oNoArg, which is how MatchSlots spots an unused slot. A method that uses this must name its
// parameters ptr1 to ptr16.
#define VEXO_REGEX_SLOTS                                                                    \
    const cRegularExpressionArg* const aSlots[kMaxMatchArgs] = {                            \
        &ptr1, &ptr2, &ptr3, &ptr4, &ptr5, &ptr6, &ptr7, &ptr8, &ptr9, &ptr10, &ptr11,      \
        &ptr12, &ptr13, &ptr14, &ptr15, &ptr16}

// The pattern has to cover the whole text: \d+ accepts "123" but not "123 ".
tBool cRegularExpression::FullMatch(const cStringPiece& text,
                                    const cRegularExpressionArg& ptr1,
                                    const cRegularExpressionArg& ptr2,
                                    const cRegularExpressionArg& ptr3,
                                    const cRegularExpressionArg& ptr4,
                                    const cRegularExpressionArg& ptr5,
                                    const cRegularExpressionArg& ptr6,
                                    const cRegularExpressionArg& ptr7,
                                    const cRegularExpressionArg& ptr8,
                                    const cRegularExpressionArg& ptr9,
                                    const cRegularExpressionArg& ptr10,
                                    const cRegularExpressionArg& ptr11,
                                    const cRegularExpressionArg& ptr12,
                                    const cRegularExpressionArg& ptr13,
                                    const cRegularExpressionArg& ptr14,
                                    const cRegularExpressionArg& ptr15,
                                    const cRegularExpressionArg& ptr16) const
{
    VEXO_REGEX_SLOTS;
    return MatchSlots(m_pInternalObj, text, pcrecpp::RE::ANCHOR_BOTH, nullptr, aSlots);
}

// The match may lie anywhere in the text. Its position is not reported; FindAndConsume is the call
// that moves on behind it.
tBool cRegularExpression::PartialMatch(const cStringPiece& text,
                                       const cRegularExpressionArg& ptr1,
                                       const cRegularExpressionArg& ptr2,
                                       const cRegularExpressionArg& ptr3,
                                       const cRegularExpressionArg& ptr4,
                                       const cRegularExpressionArg& ptr5,
                                       const cRegularExpressionArg& ptr6,
                                       const cRegularExpressionArg& ptr7,
                                       const cRegularExpressionArg& ptr8,
                                       const cRegularExpressionArg& ptr9,
                                       const cRegularExpressionArg& ptr10,
                                       const cRegularExpressionArg& ptr11,
                                       const cRegularExpressionArg& ptr12,
                                       const cRegularExpressionArg& ptr13,
                                       const cRegularExpressionArg& ptr14,
                                       const cRegularExpressionArg& ptr15,
                                       const cRegularExpressionArg& ptr16) const
{
    VEXO_REGEX_SLOTS;
    return MatchSlots(m_pInternalObj, text, pcrecpp::RE::UNANCHORED, nullptr, aSlots);
}

// The match must begin at the start of input, which then moves behind it, so repeated calls read a
// text piece by piece: (\d+),? on "12,7" captures 12 and leaves "7". On failure input does not
// move.
tBool cRegularExpression::Consume(cStringPiece& input,
                                  const cRegularExpressionArg& ptr1,
                                  const cRegularExpressionArg& ptr2,
                                  const cRegularExpressionArg& ptr3,
                                  const cRegularExpressionArg& ptr4,
                                  const cRegularExpressionArg& ptr5,
                                  const cRegularExpressionArg& ptr6,
                                  const cRegularExpressionArg& ptr7,
                                  const cRegularExpressionArg& ptr8,
                                  const cRegularExpressionArg& ptr9,
                                  const cRegularExpressionArg& ptr10,
                                  const cRegularExpressionArg& ptr11,
                                  const cRegularExpressionArg& ptr12,
                                  const cRegularExpressionArg& ptr13,
                                  const cRegularExpressionArg& ptr14,
                                  const cRegularExpressionArg& ptr15,
                                  const cRegularExpressionArg& ptr16) const
{
    VEXO_REGEX_SLOTS;
    tInt nConsumed = 0;
    if (!MatchSlots(m_pInternalObj, input, pcrecpp::RE::ANCHOR_START, &nConsumed, aSlots))
    {
        return false;
    }
    // A pattern that matches empty text succeeds with nConsumed 0 and leaves input in place, so a
    // loop over Consume needs a pattern that takes at least one character.
    input.Set(input.GetPtr() + nConsumed, input.GetSize() - nConsumed);
    return true;
}

tBool cRegularExpression::FindAndConsume(cStringPiece& input,
                                         const cRegularExpressionArg& ptr1,
                                         const cRegularExpressionArg& ptr2,
                                         const cRegularExpressionArg& ptr3,
                                         const cRegularExpressionArg& ptr4,
                                         const cRegularExpressionArg& ptr5,
                                         const cRegularExpressionArg& ptr6,
                                         const cRegularExpressionArg& ptr7,
                                         const cRegularExpressionArg& ptr8,
                                         const cRegularExpressionArg& ptr9,
                                         const cRegularExpressionArg& ptr10,
                                         const cRegularExpressionArg& ptr11,
                                         const cRegularExpressionArg& ptr12,
                                         const cRegularExpressionArg& ptr13,
                                         const cRegularExpressionArg& ptr14,
                                         const cRegularExpressionArg& ptr15,
                                         const cRegularExpressionArg& ptr16) const
{
    VEXO_REGEX_SLOTS;
    tInt nConsumed = 0;
    if (!MatchSlots(m_pInternalObj, input, pcrecpp::RE::UNANCHORED, &nConsumed, aSlots))
    {
        return false;
    }
    // nConsumed counts from the start of input to the end of the match, so the text skipped before
    // the match goes too: \d+ on "ab12cd" gives 4 and leaves "cd".
    input.Set(input.GetPtr() + nConsumed, input.GetSize() - nConsumed);
    return true;
}

#undef VEXO_REGEX_SLOTS

} // namespace vexo_util
