// cString, the text type of the older interfaces: names, file names,
// property values, messages and map keys.
//
// Four layers: the heap side of the storage (stack_string_data_handler), the
// fixed in-object array plus that handler (stack_string_data), the storage
// with standard-string-like lower-case operations (stack_string_base) and the
// public type (string_base). A text of up to 64 characters lives inside the
// object; a longer one moves into a heap buffer that grows by five thirds of
// the needed size and is kept until the string is destroyed or SetBuffer
// shrinks it. No length is stored: every length query counts characters.
#ifndef VEXO_UTIL_CORE_STRING_H
#define VEXO_UTIL_CORE_STRING_H

#include <vexo_util/core/detail/simple_pointer_iterator.h>
#include <vexo_util/core/detail/string_storage.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

#include <cctype>
#include <iterator>
#include <string>
#include <type_traits>

namespace vexo_util
{

template <typename _STRING_TYPE>
class string_list_base;

namespace detail
{

/// Length of the formatted text, negative when the formatter fails.
tInt GetFormattedLength(const tChar* strFormat, ...);

/// True for the string types and everything derived from them (cFilename).
template <typename _T, typename = void>
struct is_string_object : std::false_type
{
};

template <typename _T>
struct is_string_object<_T, std::void_t<typename _T::storage_type,
                                        decltype(std::declval<const _T&>().GetPtr())>>
    : std::true_type
{
};

// Passed as an object through the ellipsis, a string would reach printf as
// garbage; strings of every kind are passed as their characters instead.
template <typename _T>
std::enable_if_t<!is_string_object<_T>::value, const _T&> FormatArgument(const _T& oValue)
{
    return oValue;
}

template <typename _T>
std::enable_if_t<is_string_object<_T>::value, const tChar*> FormatArgument(const _T& strValue)
{
    return strValue.GetPtr();
}

inline const tChar* FormatArgument(const std::string& strValue)
{
    return strValue.c_str();
}

} // namespace detail

/// The public string type; see cString. Text operations never fail:
/// positions past the end, empty separators and absent texts give empty
/// texts, InvalidPos or false.
template <typename _STORAGE>
class string_base
{
public:
    typedef _STORAGE storage_type;
    typedef simple_pointer_iterator<tChar> iterator;
    typedef simple_pointer_iterator<const tChar> const_iterator;
    typedef std::reverse_iterator<iterator> reverse_iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;
    typedef string_list_base<string_base> list_type;

    static constexpr tSize InvalidPos = cStringUtil::InvalidPos;
    /// Shared, read-only empty string.
    static const string_base Empty;

    // Construction and assignment

    string_base()
    {
    }

    /// A null pointer gives the empty text.
    string_base(const tChar* strValue)
    {
        Set(strValue, InvalidPos);
    }

    string_base(const tChar* strValue, tSize nLength)
    {
        Set(strValue, nLength);
    }

    /// One character; the NUL character gives the empty text.
    string_base(const tChar& strValue)
    {
        Set(strValue, 1);
    }

    string_base(const string_base& strValue)
    {
        Set(strValue, InvalidPos);
    }

    string_base(const _STORAGE& oStorage)
    {
        Set(oStorage.c_str(), InvalidPos);
    }

    /// Copies; the source keeps its text.
    string_base(string_base&& strValue)
    {
        Set(strValue, InvalidPos);
    }

    virtual ~string_base()
    {
    }

    string_base& operator=(const string_base& strValue)
    {
        return Set(strValue, InvalidPos);
    }

    string_base& operator=(string_base&& strValue)
    {
        return Set(strValue, InvalidPos);
    }

    /// A null pointer leaves the string unchanged.
    string_base& operator=(const tChar* strValue)
    {
        return Set(strValue, InvalidPos);
    }

    string_base& operator=(const tChar& cValue)
    {
        return Set(cValue, 1);
    }

    string_base& Set(const string_base& strStringToSet, tSize nLength = InvalidPos)
    {
        m_oStorageBuffer.assign(strStringToSet.GetPtr(), 0, nLength);
        return *this;
    }

    /// A null pointer leaves the string unchanged.
    string_base& Set(const tChar* pString, tSize nLength = InvalidPos)
    {
        if (pString != nullptr)
        {
            m_oStorageBuffer.assign(pString, 0, nLength);
        }
        return *this;
    }

    /// A count of 0 or InvalidPos leaves the string unchanged.
    string_base& Set(tChar c, tSize nCount)
    {
        if (nCount == 0 || nCount == InvalidPos)
        {
            return *this;
        }
        if (c == '\0')
        {
            m_oStorageBuffer.clear();
            return *this;
        }
        m_oStorageBuffer.assign(nCount, c);
        return *this;
    }

    /// Empties the text; the buffer is kept.
    tVoid Clear()
    {
        m_oStorageBuffer.clear();
    }

    // Size and buffer access

    tSize GetLength() const
    {
        return m_oStorageBuffer.length();
    }

    tBool IsEmpty() const
    {
        return GetPtr()[0] == '\0';
    }

    tBool IsNotEmpty() const
    {
        return !IsEmpty();
    }

    /// Never null.
    const tChar* GetPtr() const
    {
        return m_oStorageBuffer.c_str();
    }

    operator const tChar*() const
    {
        return GetPtr();
    }

    /// The active buffer: GetBufferSize() + 1 bytes.
    tChar* GetBuffer()
    {
        return m_oStorageBuffer.buffer();
    }

    tSize GetBufferSize() const
    {
        return m_oStorageBuffer.capacity();
    }

    /// Resizes the storage: grows keeping the text or cuts the text to
    /// @p szSize; 64 characters or fewer bring the text back into the object.
    /// @return @p szSize, or InvalidPos when the capacity stays below it
    tSize SetBuffer(tSize szSize)
    {
        if (szSize == InvalidPos)
        {
            return InvalidPos;
        }
        m_oStorageBuffer.resize(szSize);
        return m_oStorageBuffer.capacity() >= szSize ? szSize : InvalidPos;
    }

    static constexpr tSize GetMaxBufferSize()
    {
        return _STORAGE::max_size();
    }

    /// The NUL character at or past the end.
    tChar GetAt(tSize nIdx) const
    {
        return nIdx < GetLength() ? GetPtr()[nIdx] : '\0';
    }

    /// Unchecked.
    tChar& operator[](tSize nIdx)
    {
        return GetBuffer()[nIdx];
    }

    const tChar& operator[](tSize nIdx) const
    {
        return GetPtr()[nIdx];
    }

    // Other index types: without these, s[0] would be ambiguous with the
    // built-in subscript through the conversion to const tChar*.
    template <typename _INDEX,
              typename = typename std::enable_if<std::is_integral<_INDEX>::value>::type>
    tChar& operator[](_INDEX nIdx)
    {
        return GetBuffer()[nIdx];
    }

    template <typename _INDEX,
              typename = typename std::enable_if<std::is_integral<_INDEX>::value>::type>
    const tChar& operator[](_INDEX nIdx) const
    {
        return GetPtr()[nIdx];
    }

    // Editing

    string_base& Append(const string_base& strString, tSize nLength = InvalidPos)
    {
        m_oStorageBuffer.append(strString.m_oStorageBuffer, nLength);
        return *this;
    }

    /// The NUL character is ignored.
    string_base& Append(tChar c)
    {
        if (c != '\0')
        {
            m_oStorageBuffer.append(1, c);
        }
        return *this;
    }

    string_base& operator+=(const string_base& strString)
    {
        return Append(strString, InvalidPos);
    }

    /// Inserts before @p nPos; InvalidPos or a position at or past the end
    /// appends.
    string_base& Insert(const string_base& strToInsertString,
                        tSize nPos,
                        tSize nLength = InvalidPos)
    {
        return Insert(strToInsertString.GetPtr(), nPos, nLength);
    }

    string_base& Insert(const tChar* pToInsertString, tSize nPos, tSize nLength = InvalidPos)
    {
        if (pToInsertString == nullptr)
        {
            return *this;
        }
        const tSize nLen = GetLength();
        if (nPos == InvalidPos || nPos >= nLen)
        {
            nPos = nLen;
        }
        m_oStorageBuffer.insert(nPos, pToInsertString, 0, nLength);
        return *this;
    }

    string_base& Delete(tSize nPos, tSize nLength = InvalidPos)
    {
        m_oStorageBuffer.erase(nPos, nLength);
        return *this;
    }

    // Comparison

    /// -1, 0 or 1.
    tInt Compare(const string_base& strString, tSize nPos = 0, tSize nLength = InvalidPos) const
    {
        return Sign(cStringUtil::Compare(GetPtr(), strString.GetPtr(), nPos, nLength));
    }

    /// A null pointer compares as the empty text.
    tInt Compare(const tChar* strString, tSize nPos = 0, tSize nLength = InvalidPos) const
    {
        return Sign(cStringUtil::Compare(GetPtr(), NotNull(strString), nPos, nLength));
    }

    tInt CompareNoCase(const string_base& strString,
                       tSize nPos = 0,
                       tSize nLength = InvalidPos) const
    {
        return Sign(cStringUtil::CompareNoCase(GetPtr(), strString.GetPtr(), nPos, nLength));
    }

    tBool IsEqual(const string_base& strCmp, tSize nPos = 0, tSize nLength = InvalidPos) const
    {
        return Compare(strCmp, nPos, nLength) == 0;
    }

    tBool IsEqualNoCase(const string_base& strCmp,
                        tSize nPos = 0,
                        tSize nLength = InvalidPos) const
    {
        return CompareNoCase(strCmp, nPos, nLength) == 0;
    }

    tBool IsNotEqual(const string_base& strCmp, tSize nPos = 0, tSize nLength = InvalidPos) const
    {
        return !IsEqual(strCmp, nPos, nLength);
    }

    tBool IsNotEqualNoCase(const string_base& strCmp,
                           tSize nPos = 0,
                           tSize nLength = InvalidPos) const
    {
        return !IsEqualNoCase(strCmp, nPos, nLength);
    }

    tBool operator==(const string_base& strString) const
    {
        return Compare(strString) == 0;
    }

    tBool operator==(const tChar* strString) const
    {
        return Compare(strString) == 0;
    }

    tBool operator!=(const string_base& strString) const
    {
        return Compare(strString) != 0;
    }

    tBool operator!=(const tChar* strString) const
    {
        return Compare(strString) != 0;
    }

    /// Byte order of strcmp.
    tBool operator<(const string_base& strString) const
    {
        return Compare(strString) < 0;
    }

    friend tBool operator==(const tChar* str1, const string_base& str2)
    {
        return string_base(str1).IsEqual(str2);
    }

    // Without it, "x" != str would compare pointers.
    friend tBool operator!=(const tChar* str1, const string_base& str2)
    {
        return !string_base(str1).IsEqual(str2);
    }

    friend string_base operator+(const string_base& str1, const tChar* str2)
    {
        string_base strResult(str1);
        strResult.Append(string_base(str2));
        return strResult;
    }

    friend string_base operator+(const tChar* str1, const string_base& str2)
    {
        string_base strResult(str1);
        strResult.Append(str2);
        return strResult;
    }

    friend string_base operator+(const string_base& str1, const string_base& str2)
    {
        string_base strResult(str1);
        strResult.Append(str2);
        return strResult;
    }

    // Iteration; iterators become invalid when the string moves into a new
    // buffer.

    iterator begin()
    {
        return iterator(GetBuffer());
    }

    iterator end()
    {
        return iterator(GetBuffer() + GetLength());
    }

    const_iterator begin() const
    {
        return const_iterator(GetPtr());
    }

    const_iterator end() const
    {
        return const_iterator(GetPtr() + GetLength());
    }

    reverse_iterator rbegin()
    {
        return reverse_iterator(end());
    }

    reverse_iterator rend()
    {
        return reverse_iterator(begin());
    }

    const_reverse_iterator rbegin() const
    {
        return const_reverse_iterator(end());
    }

    const_reverse_iterator rend() const
    {
        return const_reverse_iterator(begin());
    }

    // Searching

    /// First position at or after @p nStart where @p strStringToFind occurs.
    tSize Find(const string_base& strStringToFind, tSize nStart = 0, tBool bNoCase = false) const
    {
        if (bNoCase)
        {
            string_base strText(*this);
            string_base strFind(strStringToFind);
            strText.ToLower();
            strFind.ToLower();
            return strText.m_oStorageBuffer.find(strFind.GetPtr(), nStart);
        }
        return m_oStorageBuffer.find(strStringToFind.GetPtr(), nStart);
    }

    /// The NUL character is the empty text and is found at @p nStart.
    tSize Find(tChar cToFind, tSize nStart = 0) const
    {
        const tChar aFind[2] = {cToFind, '\0'};
        return m_oStorageBuffer.find(aFind, nStart);
    }

    /// Searches backwards from GetLength() - @p nStart (0 and 1: whole text).
    tSize RFind(tChar cChar, tSize nStart = 0) const
    {
        return m_oStorageBuffer.rfind(cChar, nStart);
    }

    /// First position at or after @p nStart holding a character of the list.
    tSize FindToken(const string_base& strTokenList, tSize nStart = 0) const
    {
        if (IsEmpty())
        {
            return InvalidPos;
        }
        return m_oStorageBuffer.find_first_of(strTokenList.GetPtr(), nStart);
    }

    /// Non-overlapping occurrences from @p nStart; InvalidPos when either
    /// text is empty.
    tSize CountString(const string_base& strFind, tSize nStart = 0) const
    {
        if (IsEmpty() || strFind.IsEmpty())
        {
            return InvalidPos;
        }
        const tSize nFindLength = strFind.GetLength();
        tSize nCount = 0;
        if (nStart == InvalidPos)
        {
            return nCount;
        }
        for (tSize nPos = Find(strFind, nStart); nPos != InvalidPos;
             nPos = Find(strFind, nPos + nFindLength))
        {
            ++nCount;
        }
        return nCount;
    }

    /// False for an empty @p strStartsWith.
    tBool StartsWith(const string_base& strStartsWith, tBool bNoCase = false) const
    {
        const tSize nOther = strStartsWith.GetLength();
        if (nOther == 0 || nOther > GetLength())
        {
            return false;
        }
        return bNoCase ? cStringUtil::CompareNoCase(GetPtr(), strStartsWith.GetPtr(), 0, nOther) == 0
                       : cStringUtil::Compare(GetPtr(), strStartsWith.GetPtr(), 0, nOther) == 0;
    }

    /// True for an empty @p strEndsWith when this text is not empty.
    tBool EndsWith(const string_base& strEndsWith, tBool bNoCase = false) const
    {
        const tSize nLen = GetLength();
        const tSize nOther = strEndsWith.GetLength();
        if (nLen == 0 || nLen < nOther)
        {
            return false;
        }
        const tChar* pTail = GetPtr() + nLen - nOther;
        return bNoCase ? cStringUtil::CompareNoCase(pTail, strEndsWith.GetPtr()) == 0
                       : cStringUtil::Compare(pTail, strEndsWith.GetPtr()) == 0;
    }

    // Substrings

    /// Up to @p nLength characters from @p nPos; empty at or past the end.
    string_base SubString(tSize nPos, tSize nLength = InvalidPos) const
    {
        string_base strResult;
        if (nPos < GetLength())
        {
            strResult.m_oStorageBuffer.assign(GetPtr(), nPos, nLength);
        }
        return strResult;
    }

    /// Empty when @p nPos is InvalidPos or not below the length.
    string_base Mid(tSize nPos, tSize nLength = InvalidPos) const
    {
        if (IsEmpty() || nPos == InvalidPos || nPos >= GetLength())
        {
            return string_base();
        }
        return SubString(nPos, nLength);
    }

    string_base Left(tSize nLength) const
    {
        return SubString(0, nLength);
    }

    /// The last @p nLength characters; all when the text is shorter.
    string_base Right(tSize nLength) const
    {
        const tSize nLen = GetLength();
        return nLength <= nLen ? SubString(nLen - nLength, nLength) : SubString(0, nLength);
    }

    // Splitting (into a cStringList; include string_list.h to use them)

    /// The pieces between occurrences of @p strToken, empty ones included.
    tVoid Split(list_type& lstSplittedResult, const string_base& strToken) const;
    tVoid Split(list_type& lstSplittedResult, tChar cToken) const;
    /// The non-empty pieces between characters of @p strTokenList.
    tVoid SplitToken(list_type& lstList, const string_base& strTokenList) const;

    /// Splits at the first @p cToken: left and right of it (the character
    /// itself dropped). Returns its position; InvalidPos leaves both outputs.
    tSize SplitByToken(tChar cToken, string_base& strLeft, string_base& strRight) const
    {
        return SplitAt(Find(cToken, 0), strLeft, strRight);
    }

    /// The same at the last @p cToken.
    tSize RSplitByToken(tChar cToken, string_base& strLeft, string_base& strRight) const
    {
        return SplitAt(RFind(cToken, 0), strLeft, strRight);
    }

    // Editing of the text

    /// Replaces the first or every occurrence; occurrences do not overlap and
    /// the replacement is not searched again. Returns the count.
    tSize Replace(const string_base& strOld, const string_base& strNew, tBool bReplaceAll = true)
    {
        if (IsEmpty() || strOld.IsEmpty())
        {
            return 0;
        }
        const tSize nOldLength = strOld.GetLength();
        const tSize nLen = GetLength();
        string_base strResult;
        tSize nCount = 0;
        tSize nPos = 0;
        for (tSize nFound = Find(strOld, nPos); nFound != InvalidPos; nFound = Find(strOld, nPos))
        {
            strResult.AppendCharacters(GetPtr() + nPos, nFound - nPos);
            strResult.Append(strNew);
            nPos = nFound + nOldLength;
            ++nCount;
            if (!bReplaceAll)
            {
                break;
            }
        }
        if (nPos < nLen)
        {
            strResult.AppendCharacters(GetPtr() + nPos, nLen - nPos);
        }
        Set(strResult);
        return nCount;
    }

    tSize Replace(tChar cOld, tChar cNew, tBool bReplaceAll = true)
    {
        const tSize nLen = GetLength();
        tChar* pBuffer = GetBuffer();
        tSize nCount = 0;
        for (tSize nIdx = 0; nIdx < nLen; ++nIdx)
        {
            if (pBuffer[nIdx] == cOld)
            {
                pBuffer[nIdx] = cNew;
                ++nCount;
                if (!bReplaceAll)
                {
                    break;
                }
            }
        }
        return nCount;
    }

    /// Removes leading white characters; with @p bNumTrim also leading
    /// zeros, keeping the one in front of a decimal separator.
    tVoid LeftTrim(tBool bNumTrim = false)
    {
        const tChar* pText = GetPtr();
        tSize nCount = 0;
        while (cStringUtil::IsWhiteChar(pText[nCount]) || (bNumTrim && pText[nCount] == '0'))
        {
            ++nCount;
        }
        if (bNumTrim && nCount > 0 && pText[nCount - 1] == '0' &&
            (pText[nCount] == '.' || pText[nCount] == ','))
        {
            --nCount;
        }
        Delete(0, nCount);
    }

    tVoid RightTrim()
    {
        const tChar* pText = GetPtr();
        const tSize nLen = GetLength();
        tSize nCount = 0;
        while (nCount < nLen && cStringUtil::IsWhiteChar(pText[nLen - nCount - 1]))
        {
            ++nCount;
        }
        if (nCount > 0)
        {
            Delete(nLen - nCount, InvalidPos);
        }
    }

    tVoid Trim()
    {
        LeftTrim(false);
        RightTrim();
    }

    tVoid ToLower()
    {
        for (tChar* p = GetBuffer(); *p != '\0'; ++p)
        {
            *p = static_cast<tChar>(std::tolower(static_cast<unsigned char>(*p)));
        }
    }

    tVoid ToUpper()
    {
        for (tChar* p = GetBuffer(); *p != '\0'; ++p)
        {
            *p = static_cast<tChar>(std::toupper(static_cast<unsigned char>(*p)));
        }
    }

    /// Replaces control and quote characters by backslash sequences.
    string_base& Escape()
    {
        const tSize nLen = GetLength();
        if (nLen == 0)
        {
            return *this;
        }
        string_base strWork;
        strWork.SetBuffer(2 * nLen + 1);
        // When the heap refused, only what fits the capacity obtained is kept.
        const tSize nCapacity = strWork.GetBufferSize();
        tChar* pOut = strWork.GetBuffer();
        const tChar* pIn = GetPtr();
        tSize nOut = 0;
        for (tSize nIdx = 0; nIdx < nLen; ++nIdx)
        {
            const tChar cEscape = EscapeLetter(pIn[nIdx]);
            if (cEscape == '\0')
            {
                if (nOut + 1 > nCapacity)
                {
                    break;
                }
                pOut[nOut++] = pIn[nIdx];
            }
            else
            {
                if (nOut + 2 > nCapacity)
                {
                    break;
                }
                pOut[nOut++] = '\\';
                pOut[nOut++] = cEscape;
            }
        }
        pOut[nOut] = '\0';
        Set(strWork);
        return *this;
    }

    // Number conversion and formatting (rules in cStringUtil)

    tBool IsInteger() const
    {
        return cStringUtil::IsInteger(GetPtr(), InvalidPos);
    }

    tBool IsFloat() const
    {
        return cStringUtil::IsFloat(GetPtr());
    }

    tVoid ToType(tInt32& nValue) const
    {
        cStringUtil::ToType(GetPtr(), nValue);
    }

    tVoid ToType(tUInt32& nValue) const
    {
        cStringUtil::ToType(GetPtr(), nValue);
    }

    /// Throws the standard invalid-argument or out-of-range exception for
    /// texts without digits or beyond the range.
    tVoid ToType(tInt64& nValue) const
    {
        cStringUtil::ToType(GetPtr(), nValue);
    }

    /// Throws like ToType(tInt64&).
    tVoid ToType(tUInt64& nValue) const
    {
        cStringUtil::ToType(GetPtr(), nValue);
    }

    tVoid ToType(tFloat64& fValue) const
    {
        cStringUtil::ToType(GetPtr(), fValue);
    }

    tVoid ToType(tBool& bValue) const
    {
        cStringUtil::ToType(GetPtr(), bValue);
    }

    tInt32 AsInt32() const
    {
        return As<tInt32>();
    }

    tUInt32 AsUInt32() const
    {
        return As<tUInt32>();
    }

    tInt64 AsInt64() const
    {
        return As<tInt64>();
    }

    tUInt64 AsUInt64() const
    {
        return As<tUInt64>();
    }

    tFloat64 AsFloat64() const
    {
        return As<tFloat64>();
    }

    tBool AsBool() const
    {
        return As<tBool>();
    }

    /// The text of a value; at most 63 characters. A null or empty format
    /// selects the type's default.
    static string_base FromType(tInt32 oValue, const tChar* strFormat = nullptr)
    {
        return ToStringFromType(oValue, strFormat);
    }

    static string_base FromType(tUInt32 oValue, const tChar* strFormat = nullptr)
    {
        return ToStringFromType(oValue, strFormat);
    }

    static string_base FromType(tInt64 oValue, const tChar* strFormat = nullptr)
    {
        return ToStringFromType(oValue, strFormat);
    }

    static string_base FromType(tUInt64 oValue, const tChar* strFormat = nullptr)
    {
        return ToStringFromType(oValue, strFormat);
    }

    static string_base FromType(tFloat32 oValue, const tChar* strFormat = nullptr)
    {
        return ToStringFromType(oValue, strFormat);
    }

    static string_base FromType(tFloat64 oValue, const tChar* strFormat = nullptr)
    {
        return ToStringFromType(oValue, strFormat);
    }

    /// "true" or "false"; the format is ignored.
    static string_base FromType(tBool oValue, const tChar* strFormat = nullptr)
    {
        return ToStringFromType(oValue, strFormat);
    }

    /// printf-style formatting into a new string of any length. Standard
    /// strings are passed as their characters.
    template <typename... _ARGS>
    static string_base Format(const tChar* strFormat, const _ARGS&... oArgs)
    {
        string_base strResult;
        const tSize szMaxSize = strResult.GetMaxBufferSize();
        tSize szCurrentBuffer = szMaxSize < 42 ? szMaxSize : 42;
        tBool bOutOfRoom = true;
        while (bOutOfRoom && szMaxSize >= szCurrentBuffer)
        {
            if (strResult.SetBuffer(szCurrentBuffer) == InvalidPos)
            {
                break;
            }
            bOutOfRoom = cStringUtil::Format(strResult.GetBuffer(),
                                             strResult.GetBufferSize(),
                                             strFormat,
                                             detail::FormatArgument(oArgs)...) == ERR_MEMORY;
            // A formatter that fails for another reason than room would make
            // the doubling go on until the heap gives up.
            if (bOutOfRoom &&
                detail::GetFormattedLength(strFormat, detail::FormatArgument(oArgs)...) < 0)
            {
                break;
            }
            if (szCurrentBuffer > szMaxSize / 2)
            {
                break;
            }
            szCurrentBuffer *= 2;
        }
        return strResult;
    }

private:
    static const tChar* NotNull(const tChar* strValue)
    {
        return strValue != nullptr ? strValue : "";
    }

    static tInt Sign(tInt nValue)
    {
        return nValue < 0 ? -1 : (nValue > 0 ? 1 : 0);
    }

    template <typename _T>
    _T As() const
    {
        _T oValue = _T();
        ToType(oValue);
        return oValue;
    }

    template <typename _T>
    static string_base ToStringFromType(_T oValue, const tChar* strFormat)
    {
        string_base strResult;
        const tSize szMaxSize = strResult.GetMaxBufferSize();
        strResult.SetBuffer(szMaxSize < 42 ? szMaxSize : 42);
        cStringUtil::FromType(oValue, strResult.GetBuffer(), strResult.GetBufferSize(), strFormat);
        return strResult;
    }

    // Appends characters that do not belong to this string.
    tVoid AppendCharacters(const tChar* pCharacters, tSize nCount)
    {
        m_oStorageBuffer.insert(GetLength(), pCharacters, 0, nCount);
    }

    tSize SplitAt(tSize nPos, string_base& strLeft, string_base& strRight) const
    {
        if (nPos == InvalidPos)
        {
            return nPos;
        }
        // Either output may be this string.
        string_base strNewLeft = Left(nPos);
        string_base strNewRight = Right(GetLength() - nPos - 1);
        strLeft = strNewLeft;
        strRight = strNewRight;
        return nPos;
    }

    static tChar EscapeLetter(tChar c)
    {
        switch (c)
        {
        case '\a':
            return 'a';
        case '\b':
            return 'b';
        case '\t':
            return 't';
        case '\n':
            return 'n';
        case '\v':
            return 'v';
        case '\f':
            return 'f';
        case '\r':
            return 'r';
        case '"':
            return '"';
        case '\'':
            return '\'';
        case '?':
            return '?';
        case '\\':
            return '\\';
        default:
            return '\0';
        }
    }

    _STORAGE m_oStorageBuffer;
};

template <typename _STORAGE>
const string_base<_STORAGE> string_base<_STORAGE>::Empty;

// Splitting needs the list type; these are instantiated only where the
// caller has a list, i.e. has included string_list.h.

template <typename _STORAGE>
tVoid string_base<_STORAGE>::Split(list_type& lstSplittedResult, const string_base& strToken) const
{
    lstSplittedResult.Clear();
    if (IsEmpty())
    {
        return;
    }
    if (strToken.IsEmpty())
    {
        lstSplittedResult.Append(string_base());
        return;
    }
    const tSize nLen = GetLength();
    const tSize nTokenLength = strToken.GetLength();
    tSize nStart = 0;
    for (tSize nPos = Find(strToken, nStart); nPos != InvalidPos; nPos = Find(strToken, nStart))
    {
        lstSplittedResult.Append(SubString(nStart, nPos - nStart));
        nStart = nPos + nTokenLength;
    }
    if (nStart < nLen)
    {
        lstSplittedResult.Append(SubString(nStart, InvalidPos));
    }
    else
    {
        // Only reached behind a separator that ends the text.
        lstSplittedResult.Append(string_base());
    }
}

template <typename _STORAGE>
tVoid string_base<_STORAGE>::Split(list_type& lstSplittedResult, tChar cToken) const
{
    Split(lstSplittedResult, string_base(cToken));
}

template <typename _STORAGE>
tVoid string_base<_STORAGE>::SplitToken(list_type& lstList, const string_base& strTokenList) const
{
    lstList.Clear();
    const tSize nLen = GetLength();
    tSize nStart = 0;
    for (tSize nPos = FindToken(strTokenList, nStart); nPos != InvalidPos;
         nPos = FindToken(strTokenList, nStart))
    {
        if (nPos > nStart)
        {
            lstList.Append(SubString(nStart, nPos - nStart));
        }
        nStart = nPos + 1;
    }
    if (nStart < nLen)
    {
        lstList.Append(SubString(nStart, InvalidPos));
    }
}

/// The string type of the older interfaces.
typedef string_base<stack_string_base<64ul, growinheap_out_of_range> > cString;

} // namespace vexo_util

// The list type of Split; it includes this header in turn, so either may
// come first.
#include <vexo_util/core/string_list.h>

#endif // VEXO_UTIL_CORE_STRING_H
