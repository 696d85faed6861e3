/*
 * Keeps the binding type and server object for one client or server, and decides whether a proxy's
 * type fits its own.
 */
#include <vexostreaming3/binding_object_base.h>

#include <vexostreaming3/binding_type.h>

#include <vexo_dava/make_counted.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

// Starts with an empty type, so BindingType() has an object to return before SetBindingType is
// called.
cBindingObjectBase::cBindingObjectBase()
    : m_pBindingType(dava::ant::make_counted<cBindingType>("", ""))
{
}

cBindingObjectBase::~cBindingObjectBase() = default;

tResult cBindingObjectBase::SetBindingType(const dava::ant::iobject_ptr<const IBindingType>& pType)
{
    if (pType.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No binding type given", __LINE__, __FILE__, "SetBindingType");
    }
    // A private copy: later changes to the caller's object don't reach this one, and the old type
    // stays until the copy exists.
    const dava::ant::object_ptr<const cBindingType> pCopy =
        dava::ant::make_counted<const cBindingType>(*pType.Get());
    if (!pCopy)
    {
        return tResult(ERR_MEMORY, "No memory for the binding type", __LINE__, __FILE__,
                       "SetBindingType");
    }
    m_pBindingType = pCopy;
    return ERR_NOERROR;
}

tResult cBindingObjectBase::GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const
{
    pType.Reset(m_pBindingType);
    return ERR_NOERROR;
}

tResult cBindingObjectBase::SetServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& pServer)
{
    m_pServerObject = pServer;
    return ERR_NOERROR;
}

const IBindingType* cBindingObjectBase::BindingType() const
{
    return m_pBindingType.Get();
}

namespace detail
{

// A proxy without a type is accepted. With bNeedsSuccess a failed query counts as no type; without
// it, a type handed out alongside a failure is still compared. An own type with an empty interface
// ID matches nothing, so "" against "video" is refused.
tBool accepts_proxy_type(const IBindingType* pOwnType, const IBindingProxy& oProxy,
                         tBool bNeedsSuccess)
{
    dava::ant::object_ptr<const IBindingType> pProxyType;
    const tResult oResult = oProxy.GetBindingType(pProxyType);
    if ((bNeedsSuccess && oResult.IsFailed()) || !pProxyType)
    {
        return true;
    }
    return pOwnType != nullptr && pOwnType->IsEqual(*pProxyType.Get());
}

} // namespace detail

} // namespace ant
} // namespace streaming
} // namespace vexo
