// The concrete stream items. Reader queues hold cStreamItem, which shares
// its sample or stream type; writer queues hold cWriterStreamItem, whose
// copy assignment takes the content over, so that a node recycled by the
// lock-free writer queue never keeps a sample alive. The writer item is
// final: batches of it end their items without virtual calls.
#ifndef VEXOSTREAMING3_STREAMITEM_H
#define VEXOSTREAMING3_STREAMITEM_H

#include <vexostreaming3/streamitem_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/lock_free_queue.h>

#include <cassert>
#include <type_traits>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cStreamItem : public IStreamItem
{
public:
    cStreamItem() = default;
    cStreamItem(const dava::ant::iobject_ptr<const ISample>& pSample);
    cStreamItem(const dava::ant::iobject_ptr<const IStreamType>& pStreamType);
    /// Takes the kind the other item reports and fetches its content;
    /// failures of the fetch leave the pointer empty.
    explicit cStreamItem(const IStreamItem& oOther);
    /// Shares the content; an empty pointer is left as it is.
    cStreamItem(const cStreamItem& oOther);
    /// Takes both pointers over; the source keeps its kind but holds nothing.
    cStreamItem(cStreamItem&& oOther) noexcept;
    virtual ~cStreamItem() = default;

    cStreamItem& operator=(const cStreamItem& oOther);
    /// Moves both pointers; the source keeps its kind but holds nothing.
    cStreamItem& operator=(cStreamItem&& oOther) noexcept;

    tType GetType() const override;
    tResult GetObject(dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const override;
    tResult GetSample(dava::ant::iobject_ptr<const ISample>& pSample) const override;
    tResult GetStreamType(dava::ant::iobject_ptr<const IStreamType>& pStreamType) const override;
    tResult SetSample(const dava::ant::iobject_ptr<const ISample>& pSample) override;
    tResult SetStreamType(const dava::ant::iobject_ptr<const IStreamType>& pStreamType) override;

    /// Hands the content to @p oDest through its setters.
    tResult CopyTo(IStreamItem& oDest) const;
    /// Hands the sample of a Sample item over to @p pSample, which lets its
    /// old one go; the item keeps its kind but holds nothing. Other kinds
    /// give ERR_INVALID_TYPE and change nothing.
    tResult MoveSampleTo(dava::ant::object_ptr<const ISample>& pSample);
    /// The sample of a Sample item, without a count taken for it; null for
    /// other kinds and an empty Sample item.
    const ISample* PeekSample() const { return m_eType == Sample ? m_pSample.Get() : nullptr; }
    /// The move assignment from another item, always inline: a reader
    /// takes each item out of its queue node with it.
    __attribute__((always_inline)) tVoid TakeFrom(cStreamItem& oOther) noexcept;
    /// TakeFrom that hands the sample this item held to the empty
    /// @p pLeft instead of letting it go: the caller lets it go later.
    __attribute__((always_inline)) tVoid TakeFromLeaving(cStreamItem& oOther,
                                                         dava::ant::object_ptr<const ISample>& pLeft) noexcept;
    /// The copy assignment, short for a Sample item into one that holds no
    /// type: a reader shares each item of a batch with it.
    tVoid ShareFrom(const cStreamItem& oOther);

protected:
    /// TakeFrom's part for the kind and the type, always inline.
    __attribute__((always_inline)) tVoid TakeKindFrom(cStreamItem& oOther) noexcept;
    /// ShareFrom's other cases (the copy assignment), out of line: the
    /// common case then keeps a small frame where it is inlined.
    tVoid ShareOtherFrom(const cStreamItem& oOther);

    // Only the pointer of the item's kind is ever set. The sample comes
    // before the type: a Sample item in a writer queue's cell then lies on
    // the cell's first line, and the moves leave the type's line alone
    // where the kind says that it holds none.
    tType m_eType = Undefined;
    dava::ant::object_ptr<const ISample> m_pSample;
    dava::ant::object_ptr<const IStreamType> m_pStreamType;
};

class cWriterStreamItem final : public cStreamItem
{
public:
    cWriterStreamItem() = default;
    cWriterStreamItem(const dava::ant::iobject_ptr<const ISample>& pSample);
    cWriterStreamItem(const dava::ant::iobject_ptr<const IStreamType>& pStreamType);
    cWriterStreamItem(const cWriterStreamItem& oOther) = default;
    /// Takes both pointers over, as the move of a cStreamItem does.
    cWriterStreamItem(cWriterStreamItem&& oOther) noexcept = default;

    /// Takes the content of @p oOther over (a move through a const source):
    /// the queue copies items in and out of its nodes.
    cWriterStreamItem& operator=(const cWriterStreamItem& oOther) noexcept;
    cWriterStreamItem& operator=(cWriterStreamItem&& oOther) noexcept;

    /**
     * Makes this a Sample item sharing the object @p pObject that
     * @p pSample holds (its Get, already asked by the caller): the writer's
     * fill of a queue node, without the virtual calls of SetSample.
     */
    tVoid FillSample(const dava::ant::iobject_ptr<const ISample>& pSample, const ISample* pObject) noexcept;
    /**
     * FillSample into an item that holds nothing (made so, or emptied by a
     * move out of it, as the queue hands its items to a fill): nothing is
     * let go. From a plain pointer, whose getters read its fields, it makes
     * no call.
     */
    template <typename POINTER>
    __attribute__((always_inline)) tVoid FillEmptySample(const POINTER& pSample, const ISample* pObject) noexcept;
};

// Copies and moves are inline: items are copied and moved on every step of
// the sample path.
inline cStreamItem::cStreamItem(const cStreamItem& oOther) : IStreamItem(), m_eType(oOther.m_eType)
{
    // Only what the other holds is shared: an empty pointer needs no count.
    if (oOther.m_eType == StreamType && oOther.m_pStreamType)
    {
        m_pStreamType = oOther.m_pStreamType;
    }
    if (oOther.m_pSample)
    {
        m_pSample = oOther.m_pSample;
    }
}

inline cStreamItem& cStreamItem::operator=(const cStreamItem& oOther)
{
    // Only StreamType items hold a type.
    if ((oOther.m_eType == StreamType && oOther.m_pStreamType) || (m_eType == StreamType && m_pStreamType))
    {
        m_pStreamType = oOther.m_pStreamType;
    }
    m_eType = oOther.m_eType;
    if (oOther.m_pSample || m_pSample)
    {
        m_pSample = oOther.m_pSample;
    }
    return *this;
}

inline cStreamItem::cStreamItem(cStreamItem&& oOther) noexcept : m_eType(oOther.m_eType)
{
    if (m_eType == StreamType)
    {
        m_pStreamType.Swap(oOther.m_pStreamType);
    }
    m_pSample.Swap(oOther.m_pSample);
}

inline cStreamItem& cStreamItem::operator=(cStreamItem&& oOther) noexcept
{
    if (&oOther != this)
    {
        TakeFrom(oOther);
    }
    return *this;
}

inline tVoid cStreamItem::TakeKindFrom(cStreamItem& oOther) noexcept
{
    // What this item held goes with the source's reset, the type first. A
    // source of another kind holds no type: this item's own goes at once.
    // Only a StreamType item can hold one: the kinds spare both items the
    // type's line otherwise.
    if (oOther.m_eType == StreamType)
    {
        m_pStreamType.Swap(oOther.m_pStreamType);
        if (oOther.m_pStreamType)
        {
            oOther.m_pStreamType.Reset();
        }
    }
    else if (m_eType == StreamType && m_pStreamType)
    {
        m_pStreamType.Reset();
    }
    m_eType = oOther.m_eType;
}

inline tVoid cStreamItem::TakeFrom(cStreamItem& oOther) noexcept
{
    // Swapped in, so no count changes hands.
    TakeKindFrom(oOther);
    m_pSample.Swap(oOther.m_pSample);
    if (oOther.m_pSample)
    {
        oOther.m_pSample.Reset();
    }
}

inline tVoid cStreamItem::TakeFromLeaving(cStreamItem& oOther, dava::ant::object_ptr<const ISample>& pLeft) noexcept
{
    TakeKindFrom(oOther);
    m_pSample.Swap(oOther.m_pSample);
    pLeft.Swap(oOther.m_pSample);
}

inline tVoid cStreamItem::ShareFrom(const cStreamItem& oOther)
{
    // A Sample item holds no type, nor does this one unless it is a
    // StreamType item.
    if (oOther.m_eType == Sample && m_eType != StreamType)
    {
        m_eType = Sample;
        m_pSample = oOther.m_pSample;
        return;
    }
    ShareOtherFrom(oOther);
}

// Inline: a reader's read of the last sample moves it out of the queue's
// item with it.
inline tResult cStreamItem::MoveSampleTo(dava::ant::object_ptr<const ISample>& pSample)
{
    if (m_eType != Sample)
    {
        return ERR_INVALID_TYPE;
    }
    pSample.Swap(m_pSample);
    if (m_pSample)
    {
        m_pSample.Reset();
    }
    return ERR_NOERROR;
}

inline cWriterStreamItem& cWriterStreamItem::operator=(const cWriterStreamItem& oOther) noexcept
{
    // The queue holds the source only as const; its content moves regardless.
    cStreamItem::operator=(std::move(const_cast<cWriterStreamItem&>(oOther)));
    return *this;
}

inline cWriterStreamItem& cWriterStreamItem::operator=(cWriterStreamItem&& oOther) noexcept
{
    cStreamItem::operator=(std::move(oOther));
    return *this;
}

inline tVoid cWriterStreamItem::FillSample(const dava::ant::iobject_ptr<const ISample>& pSample,
                                           const ISample* pObject) noexcept
{
    if (m_eType == StreamType && m_pStreamType)
    {
        m_pStreamType.Reset();
    }
    m_eType = Sample;
    // Shares the counter of the source: one new use reference; what the
    // item held before goes with the temporary.
    dava::ant::object_ptr<const ISample> pShared(pSample, pObject);
    m_pSample.Swap(pShared);
}

template <typename POINTER>
inline __attribute__((always_inline)) tVoid cWriterStreamItem::FillEmptySample(const POINTER& pSample,
                                                                               const ISample* pObject) noexcept
{
    // Nothing to let go: the new pointer (sharing the counter of the
    // source, one new use reference) swaps with the empty one, which is
    // left without its destructor.
    assert(!m_pSample && !m_pStreamType);
    m_eType = Sample;
    union tUnended
    {
        dava::ant::object_ptr<const ISample> pShared;
        ~tUnended() {}
    } oNew{dava::ant::object_ptr<const ISample>(pSample, pObject)};
    m_pSample.Swap(oNew.pShared);
}

} // namespace ant
} // namespace streaming
} // namespace vexo

namespace vexo_util
{

/// A popped writer item has moved its content out: its node needs no reset.
template <>
struct queue_item_emptied_by_pop<vexo::streaming::ant::cWriterStreamItem> : std::true_type
{
};

} // namespace vexo_util

#endif // VEXOSTREAMING3_STREAMITEM_H
