#include <vexostreaming3/streamitem.h>

#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::iobject_ptr;
using dava::ant::IObject;
using dava::ant::object_ptr;

cStreamItem::cStreamItem(const iobject_ptr<const ISample>& pSample)
    : m_eType(Sample), m_pSample(pSample)
{
}

cStreamItem::cStreamItem(const iobject_ptr<const IStreamType>& pStreamType)
    : m_eType(StreamType), m_pStreamType(pStreamType)
{
}

cStreamItem::cStreamItem(const IStreamItem& oOther) : m_eType(oOther.GetType())
{
    if (m_eType == StreamType)
    {
        oOther.GetStreamType(m_pStreamType);
    }
    else if (m_eType == Sample)
    {
        oOther.GetSample(m_pSample);
    }
}

cStreamItem::cStreamItem(const cStreamItem& oOther) : IStreamItem(), m_eType(oOther.m_eType)
{
    // Only what the other holds is shared: an empty pointer needs no count.
    if (oOther.m_pStreamType)
    {
        m_pStreamType = oOther.m_pStreamType;
    }
    if (oOther.m_pSample)
    {
        m_pSample = oOther.m_pSample;
    }
}

cStreamItem& cStreamItem::operator=(const cStreamItem& oOther)
{
    m_eType = oOther.m_eType;
    if (oOther.m_pStreamType || m_pStreamType)
    {
        m_pStreamType = oOther.m_pStreamType;
    }
    if (oOther.m_pSample || m_pSample)
    {
        m_pSample = oOther.m_pSample;
    }
    return *this;
}

cStreamItem::cStreamItem(cStreamItem&& oOther) noexcept : m_eType(oOther.m_eType)
{
    m_pStreamType.Swap(oOther.m_pStreamType);
    m_pSample.Swap(oOther.m_pSample);
}

cStreamItem& cStreamItem::operator=(cStreamItem&& oOther) noexcept
{
    if (&oOther == this)
    {
        return *this;
    }
    m_eType = oOther.m_eType;
    // Swapped in, so no count changes hands; what this item held goes with
    // the source's reset, the type first.
    m_pStreamType.Swap(oOther.m_pStreamType);
    m_pSample.Swap(oOther.m_pSample);
    if (oOther.m_pStreamType)
    {
        oOther.m_pStreamType.Reset();
    }
    if (oOther.m_pSample)
    {
        oOther.m_pSample.Reset();
    }
    return *this;
}

IStreamItem::tType cStreamItem::GetType() const
{
    return m_eType;
}

tResult cStreamItem::GetObject(iobject_ptr<const IObject>& pObject) const
{
    switch (m_eType)
    {
    case StreamType:
        return pObject.Reset(object_ptr<const IObject>(m_pStreamType));
    case Sample:
        return pObject.Reset(object_ptr<const IObject>(m_pSample));
    default:
        return ERR_INVALID_TYPE;
    }
}

tResult cStreamItem::GetSample(iobject_ptr<const ISample>& pSample) const
{
    if (m_eType != Sample)
    {
        return ERR_INVALID_TYPE;
    }
    return pSample.Reset(m_pSample);
}

tResult cStreamItem::GetStreamType(iobject_ptr<const IStreamType>& pStreamType) const
{
    if (m_eType != StreamType)
    {
        return ERR_INVALID_TYPE;
    }
    return pStreamType.Reset(m_pStreamType);
}

tResult cStreamItem::SetSample(const iobject_ptr<const ISample>& pSample)
{
    m_pSample = pSample;
    m_eType = Sample;
    if (m_pStreamType)
    {
        m_pStreamType.Reset();
    }
    return ERR_NOERROR;
}

tResult cStreamItem::SetStreamType(const iobject_ptr<const IStreamType>& pStreamType)
{
    m_pStreamType = pStreamType;
    m_eType = StreamType;
    if (m_pSample)
    {
        m_pSample.Reset();
    }
    return ERR_NOERROR;
}

tResult cStreamItem::CopyTo(IStreamItem& oDest) const
{
    switch (m_eType)
    {
    case StreamType:
        return oDest.SetStreamType(m_pStreamType);
    case Sample:
        return oDest.SetSample(m_pSample);
    default:
        return ERR_INVALID_TYPE;
    }
}

tResult cStreamItem::MoveSampleTo(object_ptr<const ISample>& pSample)
{
    if (m_eType != Sample)
    {
        return ERR_INVALID_TYPE;
    }
    pSample.Swap(m_pSample);
    m_pSample.Reset();
    return ERR_NOERROR;
}

cWriterStreamItem::cWriterStreamItem(const iobject_ptr<const ISample>& pSample)
    : cStreamItem(pSample)
{
}

cWriterStreamItem::cWriterStreamItem(const iobject_ptr<const IStreamType>& pStreamType)
    : cStreamItem(pStreamType)
{
}

cWriterStreamItem& cWriterStreamItem::operator=(const cWriterStreamItem& oOther) noexcept
{
    // The queue holds the source only as const; its content moves regardless.
    cStreamItem::operator=(std::move(const_cast<cWriterStreamItem&>(oOther)));
    return *this;
}

cWriterStreamItem& cWriterStreamItem::operator=(cWriterStreamItem&& oOther) noexcept
{
    cStreamItem::operator=(std::move(oOther));
    return *this;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
