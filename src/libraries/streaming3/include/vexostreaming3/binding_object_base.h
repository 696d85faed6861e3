// What the binding server and the binding client share: the binding type
// they are bound under and the server object. The type is held as a copy of
// the one set, so a caller's later changes to its object do not reach it.
// No lock; the owner serialises every call.
#ifndef VEXOSTREAMING3_BINDING_OBJECT_BASE_H
#define VEXOSTREAMING3_BINDING_OBJECT_BASE_H

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cBindingObjectBase
{
public:
    /// A binding type with an empty interface identifier, equal to no type;
    /// no server object.
    cBindingObjectBase();
    virtual ~cBindingObjectBase();

    cBindingObjectBase(const cBindingObjectBase&) = delete;
    cBindingObjectBase& operator=(const cBindingObjectBase&) = delete;

    /**
     * Holds a new copy of @p pType (both identifiers). ERR_POINTER for an
     * empty pointer and ERR_MEMORY without memory for the copy; the held type
     * stays then.
     */
    tResult SetBindingType(const dava::ant::iobject_ptr<const IBindingType>& pType);
    /// Always ERR_NOERROR.
    tResult GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const;
    /// Shares @p pServer; an empty pointer clears the server object.
    tResult SetServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& pServer);
    /// ERR_NOT_CONNECTED while no server object is held.
    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const
    {
        if (!m_pServerObject)
        {
            return ERR_NOT_CONNECTED;
        }
        pServer.Reset(m_pServerObject);
        return ERR_NOERROR;
    }
    /// The held server object itself; the client answers from it.
    const dava::ant::object_ptr<dava::ant::IObject>& ServerObject() const
    {
        return m_pServerObject;
    }

    /// The held type, for the type check of Bind; empty only when the first
    /// one could not be made.
    const IBindingType* BindingType() const;

private:
    dava::ant::object_ptr<const IBindingType> m_pBindingType;
    dava::ant::object_ptr<dava::ant::IObject> m_pServerObject;
};

namespace detail
{

/**
 * The type check of Bind: true when @p oProxy reports no binding type (no
 * server is bound to it yet) or one that @p pOwnType equals. With
 * @p bNeedsSuccess a failed GetBindingType counts as no type even when it
 * filled the pointer. A missing own type accepts only a proxy without type.
 */
tBool accepts_proxy_type(const IBindingType* pOwnType, const IBindingProxy& oProxy,
                         tBool bNeedsSuccess);

} // namespace detail

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_OBJECT_BASE_H
