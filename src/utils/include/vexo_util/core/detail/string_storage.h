// Storage of the string type: the heap side, the fixed in-object array and
// the layer with standard-string-like lower-case operations. Included by
// <vexo_util/core/string.h>; use that header.
#ifndef VEXO_UTIL_CORE_DETAIL_STRING_STORAGE_H
#define VEXO_UTIL_CORE_DETAIL_STRING_STORAGE_H

#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

#include <cstring>
#include <functional>
#include <new>

namespace vexo_util
{

/// Policy tag: texts that do not fit the fixed array grow into the heap.
struct growinheap_out_of_range
{
};

/// Heap side of the storage: owns the grown buffer while one exists.
template <typename _OUT_OF_RANGE_POLICY>
class stack_string_data_handler
{
public:
    stack_string_data_handler() : m_szCurrentCapacity(0), m_pGrownSize(nullptr)
    {
    }

    ~stack_string_data_handler()
    {
        ::operator delete[](m_pGrownSize);
    }

    stack_string_data_handler(const stack_string_data_handler&) = delete;
    stack_string_data_handler(stack_string_data_handler&&) = delete;
    stack_string_data_handler& operator=(const stack_string_data_handler&) = delete;
    stack_string_data_handler& operator=(stack_string_data_handler&&) = delete;

    tChar* GetBuffer(tChar* pFixDataArray) const
    {
        return m_pGrownSize != nullptr ? m_pGrownSize : pFixDataArray;
    }

    const tChar* GetBuffer(const tChar* pFixDataArray) const
    {
        return m_pGrownSize != nullptr ? m_pGrownSize : pFixDataArray;
    }

    tSize GetCapacity(tSize szFixCapacity) const
    {
        return m_pGrownSize != nullptr ? m_szCurrentCapacity : szFixCapacity;
    }

    /// Grows keeping the text, or cuts the text to @p szNewCapacity. When the
    /// heap cannot give the memory nothing changes.
    tVoid Resize(tChar* pFixDataArray, tSize szFixCapacity, tSize szNewCapacity)
    {
        if (szNewCapacity > GetCapacity(szFixCapacity))
        {
            // Larger requests would overflow the growth rule.
            if (szNewCapacity > cStringUtil::InvalidPos / 2)
            {
                return;
            }
            const tSize szAlloc = szNewCapacity + (2 * szNewCapacity) / 3;
            tChar* pNew = static_cast<tChar*>(::operator new[](szAlloc + 1, std::nothrow));
            if (pNew == nullptr)
            {
                return;
            }
            // Copies the text and NUL-fills the rest of the new buffer.
            cStringUtil::Copy(pNew, GetBuffer(pFixDataArray), cStringUtil::InvalidPos, szAlloc + 1);
            ::operator delete[](m_pGrownSize);
            m_pGrownSize = pNew;
            m_szCurrentCapacity = szAlloc;
        }
        else if (szNewCapacity > szFixCapacity)
        {
            m_pGrownSize[szNewCapacity] = '\0';
        }
        else if (m_pGrownSize != nullptr)
        {
            cStringUtil::Copy(pFixDataArray, m_pGrownSize, szNewCapacity, szFixCapacity + 1);
            ::operator delete[](m_pGrownSize);
            m_pGrownSize = nullptr;
            m_szCurrentCapacity = 0;
        }
        else
        {
            pFixDataArray[szNewCapacity] = '\0';
        }
    }

    /// Heap capacity in characters (terminator not counted); meaningful only
    /// while m_pGrownSize is set.
    tSize m_szCurrentCapacity;
    /// Heap buffer, or null while the text lives in the fixed array.
    tChar* m_pGrownSize;
};

/// The fixed in-object array of @p _SIZE characters plus the heap side.
template <tSize _SIZE, typename _OUT_OF_RANGE_POLICY>
class stack_string_data
{
public:
    stack_string_data()
    {
        m_oData[0] = '\0';
    }

    virtual ~stack_string_data()
    {
    }

    stack_string_data(const stack_string_data&) = delete;
    stack_string_data& operator=(const stack_string_data&) = delete;

    /// The active buffer: capacity() + 1 bytes holding a terminated text.
    tChar* buffer()
    {
        return m_oDataHandler.GetBuffer(m_oData);
    }

    const tChar* buffer() const
    {
        return m_oDataHandler.GetBuffer(m_oData);
    }

    tSize capacity() const
    {
        return m_oDataHandler.GetCapacity(_SIZE);
    }

    tVoid resize(tSize szNewSize)
    {
        m_oDataHandler.Resize(m_oData, _SIZE, szNewSize);
    }

protected:
    stack_string_data_handler<_OUT_OF_RANGE_POLICY> m_oDataHandler;
    tChar m_oData[_SIZE + 1];
};

/// The storage of string_base, with operations in the manner of a standard
/// string. Allocation failures leave the text unchanged.
template <tSize _SIZE, typename _OUT_OF_RANGE_POLICY>
class stack_string_base : public stack_string_data<_SIZE, _OUT_OF_RANGE_POLICY>
{
    typedef stack_string_data<_SIZE, _OUT_OF_RANGE_POLICY> data_type;

public:
    static constexpr tSize InvalidPos = cStringUtil::InvalidPos;

    stack_string_base()
    {
    }

    stack_string_base(const stack_string_base& oOther) : data_type()
    {
        assign(oOther.c_str(), 0, InvalidPos);
    }

    stack_string_base& operator=(const stack_string_base& oOther)
    {
        return assign(oOther.c_str(), 0, InvalidPos);
    }

    virtual ~stack_string_base()
    {
    }

    const tChar* c_str() const
    {
        return this->buffer();
    }

    tSize length() const
    {
        return cStringUtil::GetLength(c_str());
    }

    tVoid clear()
    {
        this->buffer()[0] = '\0';
    }

    /// Up to @p nLength characters of @p strValue from @p nPos. The source
    /// may be this storage's own text.
    stack_string_base& assign(const tChar* strValue, tSize nPos, tSize nLength)
    {
        if (strValue == nullptr)
        {
            return *this;
        }
        if (nPos == InvalidPos)
        {
            nPos = 0;
        }
        // With a length given, the source need not be terminated: never look
        // past the characters asked for.
        const tSize nSourceLength = (nLength != InvalidPos && nLength <= InvalidPos - nPos)
                                        ? ::strnlen(strValue, nPos + nLength)
                                        : cStringUtil::GetLength(strValue);
        if (nPos >= nSourceLength)
        {
            clear();
            return *this;
        }
        tSize nCount = nSourceLength - nPos;
        if (nLength < nCount)
        {
            nCount = nLength;
        }
        if (!reserve(nCount))
        {
            return *this;
        }
        cStringUtil::Copy(this->buffer(), strValue + nPos, nCount, this->capacity() + 1);
        return *this;
    }

    /// @p nCount copies of @p cCharacter.
    stack_string_base& assign(tSize nCount, tChar cCharacter)
    {
        if (!reserve(nCount))
        {
            return *this;
        }
        cStringUtil::Repeat(this->buffer(), this->capacity() + 1, nCount, cCharacter);
        return *this;
    }

    /// Appends up to @p nLength characters of @p strValue; the other text is
    /// read after any growth, so appending a storage to itself doubles it.
    stack_string_base& append(const stack_string_base& strValue, tSize nLength)
    {
        tSize nCount = strValue.length();
        if (nLength < nCount)
        {
            nCount = nLength;
        }
        if (nCount == 0)
        {
            return *this;
        }
        const tSize nLen = length();
        if (!reserve(nLen + nCount))
        {
            return *this;
        }
        cStringUtil::Copy(this->buffer() + nLen, strValue.c_str(), nCount, this->capacity() - nLen + 1);
        return *this;
    }

    /// Appends @p szCount copies of @p cCharacter.
    stack_string_base& append(tSize szCount, tChar cCharacter)
    {
        const tSize nLen = length();
        if (szCount == InvalidPos || szCount > max_size() - nLen || !reserve(nLen + szCount))
        {
            return *this;
        }
        tChar* pBuffer = this->buffer();
        std::memset(pBuffer + nLen, cCharacter, szCount);
        pBuffer[nLen + szCount] = '\0';
        return *this;
    }

    /// Inserts up to @p szLength characters of @p strValue, taken from
    /// @p szFromPos, before @p szInsertPos.
    stack_string_base& insert(tSize szInsertPos,
                              const tChar* strValue,
                              tSize szFromPos,
                              tSize szLength)
    {
        const tSize nOtherLength = cStringUtil::GetLength(strValue);
        if (nOtherLength == InvalidPos)
        {
            return *this;
        }
        if (szFromPos == InvalidPos)
        {
            szFromPos = 0;
        }
        if (szFromPos >= nOtherLength)
        {
            return *this;
        }
        tSize nCount = nOtherLength - szFromPos;
        if (szLength < nCount)
        {
            nCount = szLength;
        }
        const tChar* pBuffer = this->buffer();
        if (!std::less<const tChar*>()(strValue, pBuffer) &&
            !std::less<const tChar*>()(pBuffer + this->capacity(), strValue))
        {
            // Our own text: growing could free it, and moving our characters
            // would overwrite it. Insert it as it was before the call.
            stack_string_base oCopy;
            oCopy.assign(strValue, szFromPos, nCount);
            if (oCopy.length() != nCount)
            {
                return *this;
            }
            return insert(szInsertPos, oCopy.c_str(), 0, nCount);
        }
        const tSize nLen = length();
        if (szInsertPos == InvalidPos)
        {
            szInsertPos = 0;
        }
        else if (szInsertPos > nLen)
        {
            szInsertPos = nLen;
        }
        if (!reserve(nLen + nCount))
        {
            return *this;
        }
        cStringUtil::PushFront(this->buffer() + szInsertPos,
                               this->capacity() - szInsertPos + 1,
                               strValue + szFromPos,
                               nCount);
        return *this;
    }

    stack_string_base& insert(tSize szInsertPos,
                              const stack_string_base& strValue,
                              tSize szFromPos,
                              tSize szLength)
    {
        return insert(szInsertPos, strValue.c_str(), szFromPos, szLength);
    }

    /// Removes @p nLength characters from @p nPos (all when InvalidPos).
    stack_string_base& erase(tSize nPos, tSize nLength)
    {
        if (nPos == InvalidPos)
        {
            nPos = 0;
        }
        tChar* pBuffer = this->buffer();
        if (pBuffer[0] == '\0')
        {
            return *this;
        }
        if (nPos == 0 && nLength == InvalidPos)
        {
            clear();
            return *this;
        }
        if (nPos == 0 || nPos < length())
        {
            cStringUtil::Delete(pBuffer, nPos, nLength);
        }
        return *this;
    }

    /// Up to @p nLength characters from @p nPos; empty past the end.
    stack_string_base substr(tSize nPos, tSize nLength) const
    {
        stack_string_base oResult;
        if (nPos < length())
        {
            oResult.assign(c_str(), nPos, nLength);
        }
        return oResult;
    }

    /// First occurrence of @p strFind at or after @p nStart, else InvalidPos;
    /// an empty @p strFind is found at @p nStart.
    tSize find(const tChar* strFind, tSize nStart) const
    {
        const tChar* pText = c_str();
        const tSize nLen = length();
        const tSize nFind = cStringUtil::GetLength(strFind);
        if (nFind == InvalidPos)
        {
            return InvalidPos;
        }
        if (nStart == InvalidPos)
        {
            nStart = 0;
        }
        if (nStart > nLen)
        {
            return InvalidPos;
        }
        if (nFind == 0)
        {
            return nStart;
        }
        for (tSize nPos = nStart; nPos + nFind <= nLen;)
        {
            const void* pHit = std::memchr(pText + nPos, strFind[0], nLen - nPos);
            if (pHit == nullptr)
            {
                return InvalidPos;
            }
            nPos = static_cast<tSize>(static_cast<const tChar*>(pHit) - pText);
            if (nPos + nFind > nLen)
            {
                return InvalidPos;
            }
            if (std::memcmp(pText + nPos, strFind, nFind) == 0)
            {
                return nPos;
            }
            ++nPos;
        }
        return InvalidPos;
    }

    /// Last position of @p cChar, searching back from length() - @p nStart.
    tSize rfind(tChar cChar, tSize nStart) const
    {
        if (cChar == '\0')
        {
            return InvalidPos;
        }
        const tChar* pText = c_str();
        const tSize nLen = length();
        // Unsigned on purpose: nStart == nLen + 1 wraps to the whole text.
        tSize nPos = nLen - nStart;
        if (nStart == 0 || nPos == InvalidPos)
        {
            nPos = nLen;
        }
        else if (nPos > nLen)
        {
            return InvalidPos;
        }
        for (;; --nPos)
        {
            if (pText[nPos] == cChar)
            {
                return nPos;
            }
            if (nPos == 0)
            {
                return InvalidPos;
            }
        }
    }

    tSize find_first_of(const tChar* strTokenList, tSize nStart) const
    {
        return cStringUtil::FindFirstOfToken(c_str(), strTokenList, nStart, InvalidPos);
    }

    static constexpr tSize max_size()
    {
        return InvalidPos - 1;
    }

private:
    // Makes room for @p nCount characters; false when the heap refused.
    tBool reserve(tSize nCount)
    {
        if (this->capacity() < nCount)
        {
            this->resize(nCount);
        }
        return this->capacity() >= nCount;
    }
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_DETAIL_STRING_STORAGE_H
