/*
 * Passes a changed property value on to a property of another object. The observer splits the
 * target path once, when it is made; on each notification it locks its weak target, lets the
 * carrier borrow the new value under the leaf name and sets it below the parent path. The carrier
 * holds a plain pointer, so a value is borrowed for the length of one Notify.
 */
#include "property_link.h"

#include <vexobase/property_path.h>

#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace streaming
{
namespace iron
{
namespace detail
{

const base::ant::IPropertyValue* cRenamedProperty::GetValue() const
{
    return m_pValue;
}

base::ant::IPropertyValue* cRenamedProperty::GetValue()
{
    return nullptr;
}

tResult cRenamedProperty::SetValue(const base::ant::IPropertyValue& /*oValue*/)
{
    return ERR_NOT_SUPPORTED;
}

tResult cRenamedProperty::Set(const base::ant::IProperty& oProperty)
{
    m_pValue = oProperty.GetValue();
    return ERR_NOERROR;
}

tVoid cRenamedProperty::SetLeafName(const std::string& strName)
{
    m_strName = strName.c_str();
}

tVoid cRenamedProperty::Drop()
{
    m_pValue = nullptr;
}

cPropertyLinkObserver::cPropertyLinkObserver(
    const dava::ant::iobject_ptr<base::ant::IProperties>& pTarget, const char* strTargetProperty)
    : m_pTarget(pTarget)
{
    // A null path is treated as an empty one, as std::string must not be built from null.
    const std::pair<std::string, std::string> oSplit =
        base::elasto::split_parents_and_leaf(strTargetProperty != nullptr ? strTargetProperty : "");
    m_strParentPath = oSplit.first;
    m_oCarrier.SetLeafName(oSplit.second);
}

void cPropertyLinkObserver::Notify(const base::ant::IProperty& oProperty)
{
    try
    {
        // The locked pointer keeps the target alive until the set is done.
        const dava::ant::object_ptr<base::ant::IProperties> pTarget = m_pTarget.Lock();
        if (!pTarget)
        {
            return;
        }
        m_oCarrier.Set(oProperty);
        pTarget->SetPropertyByPath(m_strParentPath.c_str(), m_oCarrier);
        // The value belongs to the notified property; it is not kept.
        m_oCarrier.Drop();
    }
    catch (...)
    {
        // Notify has no way to report; the source keeps its value.
        m_oCarrier.Drop();
    }
}

} // namespace detail
} // namespace iron
} // namespace streaming
} // namespace vexo
