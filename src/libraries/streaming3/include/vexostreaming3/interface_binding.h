// The registry of the binding objects (interface clients and servers) of a
// filter or graph, and the mixin that answers IInterfaceBinding with it:
//
//     RegisterBindingObject(object_ptr<IBindingClient>(pClient));
//     object_ptr<IBindingClient> pFound;
//     pFilter->FindBindingObject("service_.*", pFound);
//
// Binding objects are kept in registration order and found by their
// current name, a requested name being a case-sensitive regular expression
// that must match the whole name. Unlike the pin registry, releasing or
// destroying it unbinds every object still registered. No lock.
#ifndef VEXOSTREAMING3_INTERFACE_BINDING_H
#define VEXOSTREAMING3_INTERFACE_BINDING_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/interface_binding_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cInterfaceBinding
{
public:
    cInterfaceBinding();
    /// Unbinds every binding object still registered (ReleaseBindingObjects).
    virtual ~cInterfaceBinding();

    cInterfaceBinding(const cInterfaceBinding&) = delete;
    cInterfaceBinding& operator=(const cInterfaceBinding&) = delete;

    /**
     * Appends @p pObject. ERR_POINTER for an empty pointer;
     * ERR_RESOURCE_IN_USE "There is already an interface binding object with
     * the name '%s' registered." when the new object's name, taken as a
     * pattern, matches a registered one.
     */
    virtual tResult RegisterBindingObject(const dava::ant::iobject_ptr<IBindingObject>& pObject);

    /// Through the virtual RegisterBindingObject.
    tResult RegisterBindingObject(const dava::ant::iobject_ptr<IBindingServer>& pServer);
    tResult RegisterBindingObject(const dava::ant::iobject_ptr<IBindingClient>& pClient);
    /// Removes the first object whose name equals that of @p pObject
    /// exactly, without unbinding it; ERR_NOT_FOUND without one.
    tResult UnregisterBindingObject(const dava::ant::iobject_ptr<const IBindingObject>& pObject);

    /// Append to @p lstObjects, which is not cleared first.
    tResult GetBindingObjects(dava::ant::iobject_enum<IBindingObject>& lstObjects);
    tResult GetBindingObjects(dava::ant::iobject_enum<const IBindingObject>& lstObjects) const;
    /// The first object whose name @p strName matches as a whole;
    /// ERR_NOT_FOUND "Could not find binding object %s" when none does.
    tResult FindBindingObject(const tChar* strName,
                              dava::ant::iobject_ptr<dava::ant::IObject>& pObject);
    tResult FindBindingObject(const tChar* strName,
                              dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const;
    /// Unbinds every object in registration order; they stay registered and
    /// their failures are not reported.
    tResult Unbind();
    /// Unbinds, then forgets every object.
    tResult ReleaseBindingObjects();

private:
    class cInterfaceBindingPrivate;
    vexo_util::d_ptr<cInterfaceBinding, cInterfaceBindingPrivate> _d;
};

/// Answers IInterfaceBinding through its cInterfaceBinding base.
template <typename T>
class interface_binding : public dava::catwo::object<IInterfaceBinding, T>, public cInterfaceBinding
{
public:
    interface_binding() = default;

    tResult GetBindingObjects(dava::ant::iobject_enum<IBindingObject>& lstObjects) override
    {
        return cInterfaceBinding::GetBindingObjects(lstObjects);
    }

    tResult
    GetBindingObjects(dava::ant::iobject_enum<const IBindingObject>& lstObjects) const override
    {
        return cInterfaceBinding::GetBindingObjects(lstObjects);
    }

    tResult FindBindingObject(const tChar* strName,
                              dava::ant::iobject_ptr<dava::ant::IObject>& pObject) override
    {
        return cInterfaceBinding::FindBindingObject(strName, pObject);
    }

    tResult
    FindBindingObject(const tChar* strName,
                      dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const override
    {
        return cInterfaceBinding::FindBindingObject(strName, pObject);
    }
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_INTERFACE_BINDING_H
