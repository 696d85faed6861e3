/*
 * Keeps the binding objects of an interface binding in a registry, where they can be added,
 * removed, listed, found by name and unbound together. Servers and clients are both registered as
 * plain IBindingObject, so one registry and one set of names serves them. Public methods that
 * reach the registry catch exceptions and return them as results. Destruction goes through
 * ReleaseBindingObjects, which unbinds the objects before it empties the registry.
 */
#include <vexostreaming3/interface_binding.h>

#include "../private/bindings/named_registry.h"

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace
{

typedef dava::ant::object_ptr<IBindingObject> tObjectPtr;

// To be called inside a catch block, because it turns the exception being handled into a result.
tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(__FILE__, static_cast<tSize>(nLine),
                                                           strFunction);
}

} // namespace

class cInterfaceBinding::cInterfaceBindingPrivate
    : public vexo_util::d_ptr_impl<cInterfaceBinding, cInterfaceBindingPrivate>
{
public:
    /// The search of both FindBindingObject forms, with this operation's
    /// place added to its failure.
    template <typename OBJECT>
    tResult Find(const tChar* strName, dava::ant::iobject_ptr<OBJECT>& pObject) const
    {
        // Refused before the search, since the message below appends strName to a std::string,
        // which must not be done with null.
        if (strName == nullptr)
        {
            return tResult(ERR_POINTER, "no binding object name given", __LINE__, __FILE__,
                           "FindBindingObject");
        }
        const tObjectPtr pFound = m_oObjects.Find(strName);
        if (!pFound)
        {
            const std::string strMessage = std::string("Could not find binding object ") + strName;
            return dava::kiwi::detail::annotate_result(
                tResult(ERR_NOT_FOUND, strMessage.c_str(), __LINE__, __FILE__, "FindBindingObject"),
                __FILE__, __LINE__, "FindBindingObject", "");
        }
        // OBJECT is IObject or const IObject, depending on the FindBindingObject overload; the
        // found object is converted to it before it is handed out.
        return pObject.Reset(dava::ant::object_ptr<OBJECT>(pFound));
    }

    private_implementations::named_registry<IBindingObject> m_oObjects;
};

cInterfaceBinding::cInterfaceBinding()
{
    _d = new cInterfaceBindingPrivate();
    // Gives the private part the way back to its public object.
    _d.Set_p(this);
}

cInterfaceBinding::~cInterfaceBinding()
{
    ReleaseBindingObjects();
}

tResult
cInterfaceBinding::RegisterBindingObject(const dava::ant::iobject_ptr<IBindingObject>& pObject)
{
    try
    {
        // The new name is the pattern, as for pins.
        return _d->m_oObjects.Register(
            pObject, "There is already an interface binding object with the name ",
            "RegisterBindingObject");
    }
    catch (...)
    {
        return caught(__LINE__, "RegisterBindingObject");
    }
}

// The server is converted to its IBindingObject side. The cast then picks the IBindingObject
// overload, which does the registering; the temporary pointer lives until that call returns.
tResult
cInterfaceBinding::RegisterBindingObject(const dava::ant::iobject_ptr<IBindingServer>& pServer)
{
    return RegisterBindingObject(
        static_cast<const dava::ant::iobject_ptr<IBindingObject>&>(tObjectPtr(pServer)));
}

// Clients take the same way as servers, so a server and a client compete for the same names.
tResult
cInterfaceBinding::RegisterBindingObject(const dava::ant::iobject_ptr<IBindingClient>& pClient)
{
    return RegisterBindingObject(
        static_cast<const dava::ant::iobject_ptr<IBindingObject>&>(tObjectPtr(pClient)));
}

tResult cInterfaceBinding::UnregisterBindingObject(
    const dava::ant::iobject_ptr<const IBindingObject>& pObject)
{
    try
    {
        // Checked first because the registry takes a reference, and a null pointer must not be
        // dereferenced.
        if (!pObject.Get())
        {
            return ERR_POINTER;
        }
        // The removed object is not unbound.
        return _d->m_oObjects.Unregister(*pObject.Get());
    }
    catch (...)
    {
        return caught(__LINE__, "UnregisterBindingObject");
    }
}

tResult cInterfaceBinding::GetBindingObjects(dava::ant::iobject_enum<IBindingObject>& lstObjects)
{
    try
    {
        _d->m_oObjects.PushAll(lstObjects);
    }
    catch (...)
    {
        return caught(__LINE__, "GetBindingObjects");
    }
    return ERR_NOERROR;
}

// The const form hands out const objects from the same registry.
tResult cInterfaceBinding::GetBindingObjects(
    dava::ant::iobject_enum<const IBindingObject>& lstObjects) const
{
    try
    {
        _d->m_oObjects.PushAll(lstObjects);
    }
    catch (...)
    {
        return caught(__LINE__, "GetBindingObjects");
    }
    return ERR_NOERROR;
}

tResult cInterfaceBinding::FindBindingObject(const tChar* strName,
                                             dava::ant::iobject_ptr<dava::ant::IObject>& pObject)
{
    try
    {
        return _d->Find(strName, pObject);
    }
    catch (...)
    {
        return caught(__LINE__, "FindBindingObject");
    }
}

tResult cInterfaceBinding::FindBindingObject(
    const tChar* strName, dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const
{
    try
    {
        return _d->Find(strName, pObject);
    }
    catch (...)
    {
        return caught(__LINE__, "FindBindingObject");
    }
}

// The objects stay registered, so a later call reaches them again.
tResult cInterfaceBinding::Unbind()
{
    try
    {
        for (const tObjectPtr& pObject : _d->m_oObjects.Objects())
        {
            pObject->Unbind();
        }
    }
    catch (...)
    {
        return caught(__LINE__, "Unbind");
    }
    return ERR_NOERROR;
}

tResult cInterfaceBinding::ReleaseBindingObjects()
{
    // Must come before Clear: afterwards the registry has no objects left to unbind. The result is
    // dropped, so the registry is emptied even when unbinding fails.
    Unbind();
    _d->m_oObjects.Clear();
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
