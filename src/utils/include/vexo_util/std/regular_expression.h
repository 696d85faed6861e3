// Perl-compatible regular expressions over the library's strings, with
// captured groups parsed into typed targets.
//
//   cString strKey;
//   tInt32 nValue = 0;
//   cRegularExpression oRegex("(\\w+)=(\\d+)");
//   if (oRegex.FullMatch("answer=42", &strKey, &nValue)) { ... }
//
// The compiled pattern is kept behind an opaque pointer, so users of this
// header never see the regular-expression engine.
#ifndef VEXO_UTIL_STD_REGULAR_EXPRESSION_H
#define VEXO_UTIL_STD_REGULAR_EXPRESSION_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

#include <type_traits>

namespace vexo_util
{

/// Parses the captured characters @p str of length @p n into @p dest.
typedef tBool (*fnRegExpParser)(const tChar* str, tInt n, tVoid* dest);

namespace detail
{
/// The compiled pattern; defined by the implementation.
class cRegularExpressionPattern;
} // namespace detail

/// Capture target of a match: where a group goes and how it is parsed.
class cRegularExpressionArg
{
public:
    /// No target; used for capture slots that are not in use.
    constexpr cRegularExpressionArg() : arg_(nullptr), parser_(&parse_null)
    {
    }
    cRegularExpressionArg(fnRegExpParser parser, tVoid* pTarget);
    /// Exactly one captured character.
    cRegularExpressionArg(tChar* pTarget);
    cRegularExpressionArg(cString* pTarget);
    /// A view into the matched text.
    cRegularExpressionArg(cStringPiece* pTarget);
    /// Matches only with a null target (the group is checked, not stored).
    cRegularExpressionArg(tVoid* pTarget);

    /// Integer target; the parser defaults to the decimal parser of the
    /// target's width and signedness.
    template <typename T,
              typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, tBool>::value &&
                                          !std::is_same<T, tChar>::value,
                                      int>::type = 0>
    cRegularExpressionArg(T* pTarget, fnRegExpParser parser = DefaultIntegerParser<T>())
        : arg_(pTarget), parser_(parser)
    {
    }

    tVoid Set(fnRegExpParser parser, tVoid* pTarget);
    tVoid* GetData() const;
    fnRegExpParser GetParser() const;
    /// Runs the parser on the target; a missing parser acts as parse_null.
    tBool Parse(const tChar* str, tInt n) const;

    // Parsers. A null target makes them check the text without storing it
    // (parse_null alone requires the null target).
    static tBool parse_null(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_string(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_stdstring(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_stringpiece(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tChar(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tFloat32(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tFloat64(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_int(const tChar* str, tInt n, tVoid* dest);

    // Integer parsers: plain (decimal), _hex, _octal and _cradix (C rules:
    // "0x" hexadecimal, leading "0" octal).
    static tBool parse_tInt8(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt8_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt8_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt8_cradix(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt8(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt8_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt8_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt8_cradix(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt16(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt16_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt16_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt16_cradix(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt16(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt16_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt16_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt16_cradix(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt32(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt32_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt32_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt32_cradix(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt32(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt32_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt32_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt32_cradix(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt64(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt64_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt64_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tInt64_cradix(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt64(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt64_hex(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt64_octal(const tChar* str, tInt n, tVoid* dest);
    static tBool parse_tUInt64_cradix(const tChar* str, tInt n, tVoid* dest);

private:
    template <typename T>
    static constexpr fnRegExpParser DefaultIntegerParser()
    {
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8,
                      "unsupported integer width");
        return std::is_signed<T>::value
                   ? (sizeof(T) == 1   ? &parse_tInt8
                      : sizeof(T) == 2 ? &parse_tInt16
                      : sizeof(T) == 4 ? &parse_tInt32
                                       : &parse_tInt64)
                   : (sizeof(T) == 1   ? &parse_tUInt8
                      : sizeof(T) == 2 ? &parse_tUInt16
                      : sizeof(T) == 4 ? &parse_tUInt32
                                       : &parse_tUInt64);
    }

    tVoid* arg_;
    fnRegExpParser parser_;
};

/// A compiled pattern. Matching, replacing and queries do not change the
/// object; without a pattern every operation gives its "no pattern" value.
class cRegularExpression
{
public:
    typedef enum
    {
        AT_Unanchored = 0,
        AT_Start = 1,
        AT_Both = 2
    } tAnchorType;

    /// The value of every capture slot that is not in use.
    static const cRegularExpressionArg oNoArg;

    /// No pattern, case-sensitive.
    cRegularExpression();
    cRegularExpression(const cString& strExpression);
    /// A null pointer compiles the empty pattern.
    cRegularExpression(const tChar* strExpression, tBool bCaseSensitive);
    /// Compiles the source's pattern (the empty one when it has none).
    cRegularExpression(const cRegularExpression& oOther);
    cRegularExpression& operator=(const cRegularExpression&) = delete;
    virtual ~cRegularExpression();

    /// Replaces the pattern. A pattern that does not compile still succeeds
    /// here; GetError() tells.
    /// @retval ERR_POINTER @p strExpression is null (the old pattern stays)
    tResult Set(const cString& strExpression, tBool bCaseSensitive = true);
    tResult Set(const tChar* strExpression, tBool bCaseSensitive = true);

    cString GetPattern() const;
    /// "instance not initialized" without pattern, else the compile error
    /// (empty when the pattern compiled).
    cString GetError() const;

    /// Replaces the first match; "\\1" .. "\\9" in @p rewrite name groups.
    tBool Replace(const cStringPiece& rewrite, cString* str) const;
    /// Replaces every non-overlapping match; number of replacements, 0 for a
    /// null @p str, -1 without pattern.
    tInt GlobalReplace(const cStringPiece& rewrite, cString* str) const;
    /// On a match in @p text, @p out receives @p rewrite with its group
    /// references filled in.
    tBool Extract(const cStringPiece& rewrite, const cStringPiece& text, cString* out) const;
    /// -1 without pattern.
    tInt GetNumberOfCapturingGroups() const;

    /// General match; @p consumed (may be null) receives the end of the
    /// match, @p pArgs is an array of @p nNumArgs capture targets.
    tBool DoMatch(const cStringPiece& text,
                  tAnchorType anchor,
                  tInt* consumed,
                  const cRegularExpressionArg* pArgs,
                  tInt nNumArgs) const;

    // Group n goes to target n; slots left at oNoArg are not filled. A target
    // that fails to parse makes the match fail.
    tBool FullMatch(const cStringPiece& text,
                    const cRegularExpressionArg& ptr1 = oNoArg,
                    const cRegularExpressionArg& ptr2 = oNoArg,
                    const cRegularExpressionArg& ptr3 = oNoArg,
                    const cRegularExpressionArg& ptr4 = oNoArg,
                    const cRegularExpressionArg& ptr5 = oNoArg,
                    const cRegularExpressionArg& ptr6 = oNoArg,
                    const cRegularExpressionArg& ptr7 = oNoArg,
                    const cRegularExpressionArg& ptr8 = oNoArg,
                    const cRegularExpressionArg& ptr9 = oNoArg,
                    const cRegularExpressionArg& ptr10 = oNoArg,
                    const cRegularExpressionArg& ptr11 = oNoArg,
                    const cRegularExpressionArg& ptr12 = oNoArg,
                    const cRegularExpressionArg& ptr13 = oNoArg,
                    const cRegularExpressionArg& ptr14 = oNoArg,
                    const cRegularExpressionArg& ptr15 = oNoArg,
                    const cRegularExpressionArg& ptr16 = oNoArg) const;
    tBool PartialMatch(const cStringPiece& text,
                       const cRegularExpressionArg& ptr1 = oNoArg,
                       const cRegularExpressionArg& ptr2 = oNoArg,
                       const cRegularExpressionArg& ptr3 = oNoArg,
                       const cRegularExpressionArg& ptr4 = oNoArg,
                       const cRegularExpressionArg& ptr5 = oNoArg,
                       const cRegularExpressionArg& ptr6 = oNoArg,
                       const cRegularExpressionArg& ptr7 = oNoArg,
                       const cRegularExpressionArg& ptr8 = oNoArg,
                       const cRegularExpressionArg& ptr9 = oNoArg,
                       const cRegularExpressionArg& ptr10 = oNoArg,
                       const cRegularExpressionArg& ptr11 = oNoArg,
                       const cRegularExpressionArg& ptr12 = oNoArg,
                       const cRegularExpressionArg& ptr13 = oNoArg,
                       const cRegularExpressionArg& ptr14 = oNoArg,
                       const cRegularExpressionArg& ptr15 = oNoArg,
                       const cRegularExpressionArg& ptr16 = oNoArg) const;
    /// Match at the start of @p input; on success @p input moves past it.
    tBool Consume(cStringPiece& input,
                  const cRegularExpressionArg& ptr1 = oNoArg,
                  const cRegularExpressionArg& ptr2 = oNoArg,
                  const cRegularExpressionArg& ptr3 = oNoArg,
                  const cRegularExpressionArg& ptr4 = oNoArg,
                  const cRegularExpressionArg& ptr5 = oNoArg,
                  const cRegularExpressionArg& ptr6 = oNoArg,
                  const cRegularExpressionArg& ptr7 = oNoArg,
                  const cRegularExpressionArg& ptr8 = oNoArg,
                  const cRegularExpressionArg& ptr9 = oNoArg,
                  const cRegularExpressionArg& ptr10 = oNoArg,
                  const cRegularExpressionArg& ptr11 = oNoArg,
                  const cRegularExpressionArg& ptr12 = oNoArg,
                  const cRegularExpressionArg& ptr13 = oNoArg,
                  const cRegularExpressionArg& ptr14 = oNoArg,
                  const cRegularExpressionArg& ptr15 = oNoArg,
                  const cRegularExpressionArg& ptr16 = oNoArg) const;
    /// Match anywhere in @p input; on success @p input starts behind it.
    tBool FindAndConsume(cStringPiece& input,
                         const cRegularExpressionArg& ptr1 = oNoArg,
                         const cRegularExpressionArg& ptr2 = oNoArg,
                         const cRegularExpressionArg& ptr3 = oNoArg,
                         const cRegularExpressionArg& ptr4 = oNoArg,
                         const cRegularExpressionArg& ptr5 = oNoArg,
                         const cRegularExpressionArg& ptr6 = oNoArg,
                         const cRegularExpressionArg& ptr7 = oNoArg,
                         const cRegularExpressionArg& ptr8 = oNoArg,
                         const cRegularExpressionArg& ptr9 = oNoArg,
                         const cRegularExpressionArg& ptr10 = oNoArg,
                         const cRegularExpressionArg& ptr11 = oNoArg,
                         const cRegularExpressionArg& ptr12 = oNoArg,
                         const cRegularExpressionArg& ptr13 = oNoArg,
                         const cRegularExpressionArg& ptr14 = oNoArg,
                         const cRegularExpressionArg& ptr15 = oNoArg,
                         const cRegularExpressionArg& ptr16 = oNoArg) const;

private:
    // Declared for the layout shared by the library's classes; stays empty.
    class cRegularExpressionPrivate;
    d_ptr<cRegularExpression, cRegularExpressionPrivate> _d;

    detail::cRegularExpressionPattern* m_pInternalObj;
    tBool m_bIsCaseSensitive;
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_REGULAR_EXPRESSION_H
