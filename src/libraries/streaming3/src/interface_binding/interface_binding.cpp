#include <vexostreaming3/interface_binding.h>

#include "../private/bindings/name_search.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <string>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

using private_implementations::find_by_name;
using private_implementations::find_by_pattern;
using private_implementations::no_entry;
using private_implementations::read_name;

namespace
{

typedef dava::ant::object_ptr<IBindingObject> tObjectPtr;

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
    /// The search of both FindBindingObject and RegisterBindingObject.
    tResult Find(const tChar* strName, tObjectPtr& pFound) const
    {
        if (strName == nullptr)
        {
            return tResult(ERR_POINTER, "no binding object name given", __LINE__, __FILE__,
                           "FindBindingObject");
        }
        const tSize nEntry = find_by_pattern(m_vecObjects, strName);
        if (nEntry == no_entry)
        {
            const std::string strMessage = std::string("Could not find binding object ") + strName;
            return tResult(ERR_NOT_FOUND, strMessage.c_str(), __LINE__, __FILE__, "FindBindingObject");
        }
        pFound = m_vecObjects[nEntry];
        return ERR_NOERROR;
    }

    std::vector<tObjectPtr> m_vecObjects;
};

cInterfaceBinding::cInterfaceBinding()
{
    _d = new cInterfaceBindingPrivate();
    _d.Set_p(this);
}

cInterfaceBinding::~cInterfaceBinding()
{
    ReleaseBindingObjects();
}

tResult cInterfaceBinding::RegisterBindingObject(const dava::ant::iobject_ptr<IBindingObject>& pObject)
{
    try
    {
        if (!pObject.Get())
        {
            return ERR_POINTER;
        }
        std::string strName;
        const tResult nName = pObject->GetName(base::ant::vexo_string<std::string>(&strName));
        if (nName.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nName, __FILE__, __LINE__, "RegisterBindingObject", "");
        }
        // The new name is the pattern, as for pins.
        dava::ant::object_ptr<dava::ant::IObject> pFound;
        if (FindBindingObject(strName.c_str(), pFound).IsOk())
        {
            const std::string strMessage =
                "There is already an interface binding object with the name '" + strName + "' registered.";
            return tResult(ERR_RESOURCE_IN_USE, strMessage.c_str(), __LINE__, __FILE__,
                           "RegisterBindingObject");
        }
        _d->m_vecObjects.push_back(tObjectPtr(pObject));
    }
    catch (...)
    {
        return caught(__LINE__, "RegisterBindingObject");
    }
    return ERR_NOERROR;
}

tResult cInterfaceBinding::RegisterBindingObject(const dava::ant::iobject_ptr<IBindingServer>& pServer)
{
    return RegisterBindingObject(static_cast<const dava::ant::iobject_ptr<IBindingObject>&>(tObjectPtr(pServer)));
}

tResult cInterfaceBinding::RegisterBindingObject(const dava::ant::iobject_ptr<IBindingClient>& pClient)
{
    return RegisterBindingObject(static_cast<const dava::ant::iobject_ptr<IBindingObject>&>(tObjectPtr(pClient)));
}

tResult cInterfaceBinding::UnregisterBindingObject(const dava::ant::iobject_ptr<const IBindingObject>& pObject)
{
    try
    {
        if (!pObject.Get())
        {
            return ERR_POINTER;
        }
        std::string strName;
        if (!read_name(*pObject.Get(), strName))
        {
            return ERR_NOT_FOUND;
        }
        const tSize nEntry = find_by_name(_d->m_vecObjects, strName);
        if (nEntry == no_entry)
        {
            return ERR_NOT_FOUND;
        }
        const tObjectPtr pRemoved = _d->m_vecObjects[nEntry];
        _d->m_vecObjects.erase(_d->m_vecObjects.begin() + static_cast<std::ptrdiff_t>(nEntry));
    }
    catch (...)
    {
        return caught(__LINE__, "UnregisterBindingObject");
    }
    return ERR_NOERROR;
}

tResult cInterfaceBinding::GetBindingObjects(dava::ant::iobject_enum<IBindingObject>& lstObjects)
{
    try
    {
        const std::vector<tObjectPtr> vecObjects = _d->m_vecObjects;
        for (const tObjectPtr& pObject : vecObjects)
        {
            lstObjects.PushObject(pObject);
        }
    }
    catch (...)
    {
        return caught(__LINE__, "GetBindingObjects");
    }
    return ERR_NOERROR;
}

tResult cInterfaceBinding::GetBindingObjects(dava::ant::iobject_enum<const IBindingObject>& lstObjects) const
{
    try
    {
        const std::vector<tObjectPtr> vecObjects = _d->m_vecObjects;
        for (const tObjectPtr& pObject : vecObjects)
        {
            lstObjects.PushObject(pObject);
        }
    }
    catch (...)
    {
        return caught(__LINE__, "GetBindingObjects");
    }
    return ERR_NOERROR;
}

tResult cInterfaceBinding::FindBindingObject(const tChar* strName, dava::ant::iobject_ptr<dava::ant::IObject>& pObject)
{
    try
    {
        tObjectPtr pFound;
        const tResult nResult = _d->Find(strName, pFound);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "FindBindingObject", "");
        }
        return pObject.Reset(dava::ant::object_ptr<dava::ant::IObject>(pFound));
    }
    catch (...)
    {
        return caught(__LINE__, "FindBindingObject");
    }
}

tResult cInterfaceBinding::FindBindingObject(const tChar* strName,
                                             dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const
{
    try
    {
        tObjectPtr pFound;
        const tResult nResult = _d->Find(strName, pFound);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "FindBindingObject", "");
        }
        return pObject.Reset(dava::ant::object_ptr<const dava::ant::IObject>(pFound));
    }
    catch (...)
    {
        return caught(__LINE__, "FindBindingObject");
    }
}

tResult cInterfaceBinding::Unbind()
{
    try
    {
        // A copy: an object may register or unregister others when unbound.
        const std::vector<tObjectPtr> vecObjects = _d->m_vecObjects;
        for (const tObjectPtr& pObject : vecObjects)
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
    Unbind();
    std::vector<tObjectPtr> vecObjects;
    vecObjects.swap(_d->m_vecObjects);
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
