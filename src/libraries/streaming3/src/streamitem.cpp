/*
 * Implements a stream item that carries either a sample or a stream type, with m_eType telling
 * which of the two pointers counts. The setters switch the tag and drop the other pointer, so an
 * item does not keep its former content alive. The getters check the tag first and answer a
 * request for the other kind with ERR_INVALID_TYPE.
 */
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

// The other item's type decides which getter is asked. An item that is neither a sample nor a
// stream type leaves both pointers empty.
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

__attribute__((noinline)) tVoid cStreamItem::ShareOtherFrom(const cStreamItem& oOther)
{
    *this = oOther;
}

IStreamItem::tType cStreamItem::GetType() const
{
    return m_eType;
}

tResult cStreamItem::GetObject(iobject_ptr<const IObject>& pObject) const
{
    // The tag picks the pointer, which is then handed out as a plain IObject, so a caller can hold
    // the content without knowing its kind.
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
    // The old stream type is released last, when tag and sample already agree.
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
    // Works through the destination's setters, so the destination can be another implementation of
    // IStreamItem.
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

cWriterStreamItem::cWriterStreamItem(const iobject_ptr<const ISample>& pSample)
    : cStreamItem(pSample)
{
}

cWriterStreamItem::cWriterStreamItem(const iobject_ptr<const IStreamType>& pStreamType)
    : cStreamItem(pStreamType)
{
}

} // namespace ant
} // namespace streaming
} // namespace vexo
