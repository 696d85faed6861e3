/*
 * Implements a seekable byte stream over memory that is either the stream's own buffer or attached
 * from outside, as m_bReference tells. Read and Write share one path: Accessible limits the count,
 * the bytes are copied at the current position, and Advance moves it. Write may first enlarge the
 * own buffer through Resize. SetSize(0, 0) is the common way back to an empty stream and also lets
 * go of attached memory; the destructor, Flush and AttachReference rely on it.
 */
#include <vexo_dava/memory_stream.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/memory.h>
#include <vexo_util/core/memory_block.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vexo
{
namespace dava
{
namespace ant
{

using vexo_util::tFilePos;
using vexo_util::tFileSize;

namespace
{

constexpr tFilePos s_nMaxPos = std::numeric_limits<tFilePos>::max();
constexpr tFilePos s_nMinPos = std::numeric_limits<tFilePos>::min();

/// @p a + @p b, saturated at the limits of tFilePos.
tFilePos SaturatedAdd(tFilePos a, tFilePos b)
{
    tFilePos nSum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone picks the
    // limit: the maximum plus 1 stays the maximum.
    if (__builtin_add_overflow(a, b, &nSum))
    {
        return b > 0 ? s_nMaxPos : s_nMinPos;
    }
    return nSum;
}

/// @p a - @p b, saturated at the limits of tFilePos.
tFilePos SaturatedSub(tFilePos a, tFilePos b)
{
    tFilePos nDifference = 0;
    // A difference overflows only when the signs differ, so a negative b means the result was too
    // large: 5 minus the minimum gives the maximum.
    if (__builtin_sub_overflow(a, b, &nDifference))
    {
        return b < 0 ? s_nMaxPos : s_nMinPos;
    }
    return nDifference;
}

} // namespace

class cStream::cStreamPrivate : public vexo_util::d_ptr_impl<cStream, cStreamPrivate>
{
public:
    tFilePos m_posCurrent = 0;
    // Furthest position since the last rewind or resizing by SetSize. Reading, writing and seeking
    // forward raise it; seeking back leaves it.
    tFilePos m_posCurrentHighestPos = 0;
    // Kept apart from the size of the memory: DetachReference drops the memory but leaves this
    // value, which is why Accessible takes the smaller of the two.
    tFilePos m_posEndOfFile = 0;
    // The constructor's flags, which Write tests for FLG_DONT_GROW. The flags passed to SetSize
    // are separate and hold for that call only.
    tUInt32 m_ui32Flags = 0;
    vexo_util::cMemoryBlock m_oBuffer;
    vexo_util::cMemoryPtr m_oPtrReference;
    tBool m_bReference = false;

    tUInt8* Memory() const
    {
        return static_cast<tUInt8*>(m_bReference ? m_oPtrReference.GetPtr() : m_oBuffer.GetPtr());
    }

    tSize MemorySize() const
    {
        return m_bReference ? m_oPtrReference.GetSize() : m_oBuffer.GetSize();
    }

    /// Bytes from the position up to the end that memory backs. Equal to
    /// end - position except after DetachReference, when the end still
    /// belongs to the memory that is gone.
    tSize Accessible() const
    {
        const tSize szEnd = std::min(static_cast<tSize>(m_posEndOfFile), MemorySize());
        const tSize szPos = static_cast<tSize>(m_posCurrent);
        // Compared before subtracting because the unsigned difference would wrap when the position
        // lies past the end. With 10 bytes and position 4 this gives 6; after DetachReference the
        // own buffer is empty and it gives 0.
        return szPos < szEnd ? szEnd - szPos : 0;
    }

    // The caller must have limited the count to Accessible(); nothing is checked here.
    tVoid Advance(tSize i_szCount)
    {
        m_posCurrent += static_cast<tFilePos>(i_szCount);
        m_posCurrentHighestPos = std::max(m_posCurrentHighestPos, m_posCurrent);
    }

    tVoid SetAll(tFilePos i_nPos)
    {
        m_posCurrent = i_nPos;
        m_posCurrentHighestPos = i_nPos;
        m_posEndOfFile = i_nPos;
    }
};

cStream::cStream(tStreamType i_eType, tFileSize i_nSize, tUInt32 i_ui32Flags) : m_eType(i_eType)
{
    // Must come before SetSize, which dereferences _d at once.
    _d = new cStreamPrivate();
    _d->Set_p(this);
    _d->m_ui32Flags = i_ui32Flags;
    // A failure leaves an empty stream, which is all a caller could make of it.
    SetSize(i_nSize, 0);
}

cStream::~cStream()
{
    // Frees the own buffer, or forgets attached memory without freeing it.
    SetSize(0, 0);
}

tResult cStream::SetSize(tFileSize i_nSize, tUInt32 i_ui32Flags)
{
    // Attached memory cannot be resized. Only size 0 is accepted: it detaches, then falls through
    // to the branch below that clears the positions.
    if (_d->m_bReference)
    {
        if (i_nSize != 0)
        {
            return ERR_NOT_SUPPORTED;
        }
        DetachReference();
    }
    if (i_nSize < 0)
    {
        return ERR_INVALID_ARG;
    }
    if (i_nSize == 0)
    {
        _d->m_oBuffer.Free();
        _d->SetAll(0);
        return ERR_NOERROR;
    }

    const tResult oAlloc = _d->m_oBuffer.Alloc(static_cast<tSize>(i_nSize));
    if (oAlloc.IsFailed())
    {
        // A failed allocation leaves an empty stream, so no position or end refers to memory that
        // is not there.
        _d->m_oBuffer.Free();
        _d->SetAll(0);
        return kiwi::detail::annotate_result(tResult(ERR_MEMORY), __FILE__, __LINE__, __func__, "");
    }
    _d->m_posEndOfFile = i_nSize;
    if ((i_ui32Flags & FLG_KEEP_POSITION) != 0)
    {
        // Shrinking pulls the position back to the new end: position 80 in a stream cut to 50
        // becomes 50, while position 20 stays.
        if (_d->m_posCurrent >= _d->m_posEndOfFile)
        {
            _d->m_posCurrent = _d->m_posEndOfFile;
            _d->m_posCurrentHighestPos = _d->m_posEndOfFile;
        }
    }
    else
    {
        _d->m_posCurrent = 0;
        _d->m_posCurrentHighestPos = 0;
    }
    return ERR_NOERROR;
}

tResult cStream::Read(tVoid* o_pBuffer, tSize i_szSize, tSize* o_pRead) const
{
    if (o_pBuffer == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_eType != INPUT_STREAM)
    {
        return ERR_NOT_SUPPORTED;
    }
    if (i_szSize == 0)
    {
        if (o_pRead != nullptr)
        {
            *o_pRead = 0;
        }
        return ERR_NOERROR;
    }

    const tSize szCount = std::min(i_szSize, _d->Accessible());
    // Without o_pRead the caller could not learn of a short read, so it is all or nothing. With 4
    // bytes left and 10 requested, a call with o_pRead delivers 4 and succeeds; one without it
    // gets ERR_END_OF_FILE and the position stays.
    if (szCount == 0 || (o_pRead == nullptr && szCount < i_szSize))
    {
        return ERR_END_OF_FILE;
    }
    std::memcpy(o_pBuffer, _d->Memory() + _d->m_posCurrent, szCount);
    _d->Advance(szCount);
    if (o_pRead != nullptr)
    {
        *o_pRead = szCount;
    }
    return ERR_NOERROR;
}

tResult cStream::Write(const tVoid* i_pBuffer, tSize i_szSize, tSize* o_pWritten)
{
    if (i_pBuffer == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_eType != OUTPUT_STREAM)
    {
        return ERR_NOT_SUPPORTED;
    }
    if (i_szSize == 0)
    {
        if (o_pWritten != nullptr)
        {
            *o_pWritten = 0;
        }
        return ERR_NOERROR;
    }

    tSize szRemaining = _d->Accessible();
    // Growth only where the end is the own buffer's: after DetachReference
    // the end still belongs to the memory that is gone.
    const tSize szCurrent = _d->m_oBuffer.GetSize();
    if (!_d->m_bReference && (_d->m_ui32Flags & FLG_DONT_GROW) == 0 && szRemaining < i_szSize &&
        static_cast<tSize>(_d->m_posEndOfFile) == szCurrent)
    {
        // Only the part that does not fit is added: with 100 bytes, position 90 and 25 to write,
        // 10 fit, 15 are missing and the buffer grows to 115.
        const tSize szMissing = i_szSize - szRemaining;
        // Written as a subtraction so that the check itself cannot overflow; the new size must
        // still fit into tFilePos.
        if (szMissing > static_cast<tSize>(s_nMaxPos) - szCurrent)
        {
            return kiwi::detail::annotate_result(tResult(ERR_MEMORY), __FILE__, __LINE__, __func__,
                                                 "");
        }
        const tResult oGrow = Resize(szCurrent + szMissing);
        if (oGrow.IsFailed())
        {
            return kiwi::detail::annotate_result(oGrow, __FILE__, __LINE__, __func__, "");
        }
        // Resize has moved the end and replaced the buffer, so the room is measured again.
        szRemaining = _d->Accessible();
    }

    // Where the buffer may not grow, only the bytes that fit are written and o_pWritten receives
    // their count; ERR_END_OF_FILE is returned when there is no room at all.
    const tSize szCount = std::min(i_szSize, szRemaining);
    if (szCount == 0)
    {
        return ERR_END_OF_FILE;
    }
    std::memcpy(_d->Memory() + _d->m_posCurrent, i_pBuffer, szCount);
    _d->Advance(szCount);
    if (o_pWritten != nullptr)
    {
        *o_pWritten = szCount;
    }
    return ERR_NOERROR;
}

tResult cStream::Resize(tSize i_szNewSize)
{
    if (m_eType != OUTPUT_STREAM || _d->m_bReference)
    {
        return ERR_NOT_SUPPORTED;
    }
    if (i_szNewSize == 0)
    {
        // Goes through SetSize so that the positions return to 0 along with the end.
        SetSize(0, 0);
        return ERR_NOERROR;
    }

    // The new block is filled before it is swapped in, so a failed allocation leaves content, end
    // and positions as they were. The current position is not adjusted to the new size.
    vexo_util::cMemoryBlock oNew;
    const tResult oAlloc = oNew.Alloc(i_szNewSize);
    if (oAlloc.IsFailed())
    {
        return kiwi::detail::annotate_result(oAlloc, __FILE__, __LINE__, __func__, "");
    }
    vexo_util::cMemoryBlock::MemCopy(oNew.GetPtr(), _d->m_oBuffer.GetPtr(),
                                     std::min(i_szNewSize, _d->m_oBuffer.GetSize()));
    _d->m_oBuffer.Swap(oNew);
    _d->m_posEndOfFile = static_cast<tFilePos>(i_szNewSize);
    return ERR_NOERROR;
}

tResult cStream::Seek(tFilePos i_nOffset, tSeekOrigin i_eOrigin, tFilePos* o_pPosition) const
{
    tFilePos nPos = 0;
    switch (i_eOrigin)
    {
    case SO_Begin:
        nPos = i_nOffset;
        break;
    case SO_Current:
        // Saturating avoids signed overflow for huge offsets; the clamp below then brings the
        // result into range.
        nPos = SaturatedAdd(_d->m_posCurrent, i_nOffset);
        break;
    // Positive offsets lead towards the start: with the end at 100, offset 10 gives 89 and offset
    // -1 gives 100, the end itself.
    case SO_End:
        // Counts from the last byte: offset 0 is end - 1.
        nPos = SaturatedSub(SaturatedSub(_d->m_posEndOfFile, i_nOffset), 1);
        break;
    default:
        return ERR_INVALID_ARG;
    }
    // Targets outside the stream are clamped to 0 or the end instead of being refused. SO_End with
    // offset 0 on an empty stream computes -1 and lands on 0.
    if (nPos < 0)
    {
        nPos = 0;
    }
    else if (nPos >= _d->m_posEndOfFile)
    {
        nPos = _d->m_posEndOfFile;
    }
    _d->m_posCurrent = nPos;
    _d->m_posCurrentHighestPos = std::max(_d->m_posCurrentHighestPos, nPos);
    if (o_pPosition != nullptr)
    {
        *o_pPosition = nPos;
    }
    return ERR_NOERROR;
}

// Rewinds only: the content and the end stay.
tResult cStream::Reset()
{
    _d->m_posCurrent = 0;
    _d->m_posCurrentHighestPos = 0;
    return ERR_NOERROR;
}

// Discards the content and leaves the stream empty; nothing is written out anywhere.
tResult cStream::Flush()
{
    return SetSize(0, 0);
}

tResult cStream::AttachReference(tVoid* i_pMemory, tFileSize i_nSize)
{
    // Runs before the arguments are checked, so the former content or reference is gone even when
    // the call fails.
    SetSize(0, 0);
    if (i_pMemory == nullptr || i_nSize < 1)
    {
        return ERR_FAILED;
    }
    const tResult oAttach = _d->m_oPtrReference.Attach(i_pMemory, static_cast<tSize>(i_nSize));
    if (oAttach.IsFailed())
    {
        return kiwi::detail::annotate_result(oAttach, __FILE__, __LINE__, __func__, "");
    }
    _d->m_posCurrent = 0;
    _d->m_posCurrentHighestPos = 0;
    _d->m_posEndOfFile = i_nSize;
    // Set only after Attach has succeeded; until then the stream counts as an empty one with its
    // own buffer. The caller keeps ownership, so the memory must outlive its use here.
    _d->m_bReference = true;
    return ERR_NOERROR;
}

// Leaves the positions and the end as they were. SetSize(0, 0) calls this and then clears them.
tResult cStream::DetachReference()
{
    if (!_d->m_bReference)
    {
        return ERR_FAILED;
    }
    _d->m_bReference = false;
    // Not owned: this only forgets the pointer.
    _d->m_oPtrReference.Free();
    return ERR_NOERROR;
}

tResult cStream::CopyTo(cStream& o_oTarget) const
{
    // Only the own buffer is measured and copied, not attached memory.
    const tSize szCount = _d->m_oBuffer.GetSize();
    if (&o_oTarget == this && szCount > 0)
    {
        // Allocating anew would lose the bytes to be copied; what a copy
        // into itself leaves is the same buffer with the positions set.
        _d->SetAll(static_cast<tFilePos>(szCount));
        return ERR_NOERROR;
    }

    const tResult oSize = o_oTarget.SetSize(static_cast<tFileSize>(szCount), 0);
    if (oSize.IsFailed())
    {
        return kiwi::detail::annotate_result(oSize, __FILE__, __LINE__, __func__, "");
    }
    if (szCount > 0)
    {
        std::memcpy(o_oTarget._d->m_oBuffer.GetPtr(), _d->m_oBuffer.GetPtr(), szCount);
        // The target is left positioned at its end: after copying 40 bytes, position, highest
        // position and end are all 40, so a following Write appends.
        o_oTarget._d->SetAll(static_cast<tFilePos>(szCount));
    }
    return ERR_NOERROR;
}

// This stream is the target, so its former content is replaced.
tResult cStream::CopyFrom(cStream& i_oSource)
{
    const tResult oCopy = i_oSource.CopyTo(*this);
    if (oCopy.IsFailed())
    {
        return kiwi::detail::annotate_result(oCopy, __FILE__, __LINE__, __func__, "");
    }
    return ERR_NOERROR;
}

const tVoid* cStream::GetCurrentPtr() const
{
    const tUInt8* pMemory = _d->Memory();
    // A position equal to the size passes and yields the address just past the last byte, which
    // may be compared but not read.
    if (pMemory == nullptr || static_cast<tSize>(_d->m_posCurrent) > _d->MemorySize())
    {
        return nullptr;
    }
    return pMemory + _d->m_posCurrent;
}

// Reports the size of the memory in use, independent of the position.
tFileSize cStream::GetCurrentSize() const
{
    return static_cast<tFileSize>(_d->MemorySize());
}

tFileSize cStream::GetHighestPosIndex() const
{
    return _d->m_posCurrentHighestPos;
}

tBool cStream::IsEof() const
{
    return _d->m_posCurrent >= _d->m_posEndOfFile;
}

tFileSize cStream::GetRemainingBytes() const
{
    // The test keeps the result from going negative when Resize has cut the buffer below the
    // position: position 80 with end 50 gives 0, not -30.
    return IsEof() ? 0 : _d->m_posEndOfFile - _d->m_posCurrent;
}

} // namespace ant
} // namespace dava
} // namespace vexo
