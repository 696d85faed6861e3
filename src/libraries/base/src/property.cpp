#include <vexobase/property.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <new>

namespace vexo
{
namespace base
{
namespace ant
{

namespace
{

object_ptr<IProperties> make_own_properties()
{
    object_ptr<IProperties> pProperties = dava::ant::make_object_ptr<cProperties>();
    if (!pProperties)
    {
        // The own container is never null.
        throw std::bad_alloc();
    }
    return pProperties;
}

} // namespace

cPropertyBase::cPropertyBase() : m_strName(), m_pProperties(make_own_properties()) {}

cPropertyBase::cPropertyBase(const cPropertyBase& i_oOther)
    : IProperty(), m_strName(i_oOther.m_strName), m_pProperties(make_own_properties()),
      m_pAttachedProperties(i_oOther.m_pAttachedProperties)
{
    m_pProperties->Set(*i_oOther.m_pProperties);
}

cPropertyBase& cPropertyBase::operator=(const cPropertyBase& i_oOther)
{
    if (&i_oOther != this)
    {
        object_ptr<IProperties> pProperties = make_own_properties();
        pProperties->Set(*i_oOther.m_pProperties);
        m_strName = i_oOther.m_strName;
        m_pProperties = pProperties;
        m_pAttachedProperties = i_oOther.m_pAttachedProperties;
    }
    return *this;
}

cPropertyBase::~cPropertyBase() = default;

tResult cPropertyBase::GetName(IString&& o_strName) const
{
    return o_strName.Set(m_strName.GetPtr());
}

tResult cPropertyBase::SetName(const IString& i_strName)
{
    const tChar* strName = i_strName.Get();
    m_strName = strName != nullptr ? strName : "";
    return ERR_NOERROR;
}

bool cPropertyBase::HasProperties() const
{
    return VisibleProperties()->GetSize() != 0;
}

bool cPropertyBase::HasAttachedProperties() const
{
    return static_cast<bool>(m_pAttachedProperties);
}

tResult cPropertyBase::SetProperties(const IProperties& i_oProperties)
{
    if (m_pAttachedProperties)
    {
        m_pAttachedProperties->Set(i_oProperties);
    }
    return m_pProperties->Set(i_oProperties);
}

tResult cPropertyBase::AttachProperties(const iobject_ptr<IProperties>& i_oProperties)
{
    m_pAttachedProperties.Reset(i_oProperties);
    return ERR_NOERROR;
}

tResult cPropertyBase::GetAttachedProperties(IProperty& o_oProperty) const
{
    if (!m_pAttachedProperties)
    {
        return ERR_NOT_FOUND;
    }
    return o_oProperty.AttachProperties(m_pAttachedProperties);
}

tResult cPropertyBase::DetachProperties()
{
    if (m_pAttachedProperties)
    {
        m_pProperties->Set(*m_pAttachedProperties);
        m_pAttachedProperties.Reset();
    }
    return ERR_NOERROR;
}

tResult cPropertyBase::GetProperties(iobject_ptr<IProperties>& o_oProperties)
{
    return o_oProperties.Reset(VisibleProperties());
}

tResult cPropertyBase::GetProperties(iobject_ptr<const IProperties>& o_oProperties) const
{
    return o_oProperties.Reset(
        static_cast<const iobject_ptr<const IProperties>&>(VisibleProperties()));
}

tVoid cPropertyBase::TakeSubProperties(const IProperty& i_oSource)
{
    object_ptr<const IProperties> pSource;
    i_oSource.GetProperties(pSource);
    if (i_oSource.HasAttachedProperties())
    {
        i_oSource.GetAttachedProperties(*this);
    }
    else if (pSource)
    {
        m_pProperties->Set(*pSource);
    }
}

const object_ptr<IProperties>& cPropertyBase::VisibleProperties() const
{
    return m_pAttachedProperties ? m_pAttachedProperties : m_pProperties;
}

} // namespace ant
} // namespace base
} // namespace vexo
