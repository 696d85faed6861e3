// A graph object published as one component object: OBJECT is the
// component-object layer over the element's interfaces (filter, streaming
// sink, ...), GRAPH_OBJECT its graph-object base. The operations of the
// named graph object, data binding, interface binding, runtime behaviour,
// dynamic bindings and configuration go to the graph object's parts and
// return their results unchanged; the element adds its own state.
//
// No lock of its own: the graph object's parts have their own rules.
#ifndef VEXOFILTERSDK_GRAPH_OBJECT_COMPONENT_H
#define VEXOFILTERSDK_GRAPH_OBJECT_COMPONENT_H

#include <vexofiltersdk/graph_object.h>

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <utility>

namespace vexo
{
namespace filter
{
namespace detail
{

template <typename OBJECT, typename GRAPH_OBJECT>
class graph_object_component : public OBJECT, public GRAPH_OBJECT
{
public:
    typedef streaming::ant::IBindingType IBindingType;

    graph_object_component() = default;
    graph_object_component(const graph_object_component&) = delete;
    graph_object_component& operator=(const graph_object_component&) = delete;

    // Named graph object.
    tResult SetName(const tChar* strName) override
    {
        return streaming::flash::cNamedGraphObject::SetName(strName);
    }
    tResult GetName(base::ant::IString&& strName) const override
    {
        return streaming::flash::cNamedGraphObject::GetName(std::move(strName));
    }
    tResult SetParent(const dava::ant::IObject* pParent) override
    {
        return streaming::flash::cNamedGraphObject::SetParent(pParent);
    }
    /// ERR_NOT_INITIALIZED while no parent is set.
    tResult GetParent(const dava::ant::IObject*& pParent) const override
    {
        return streaming::flash::cNamedGraphObject::GetParent(pParent);
    }

    // Data binding: a requested pin name is a pattern matched whole.
    tResult GetPins(dava::ant::iobject_enum<streaming::ant::IPin>& lstPins) const override
    {
        return streaming::ant::cDataBinding::GetPins(lstPins);
    }
    tResult FindPin(const tChar* strName,
                    dava::ant::iobject_ptr<dava::ant::IObject>& pPin) const override
    {
        return streaming::ant::cDataBinding::FindPin(strName, pPin);
    }

    // Interface binding.
    tResult GetBindingObjects(
        dava::ant::iobject_enum<streaming::ant::IBindingObject>& lstObjects) override
    {
        return streaming::ant::cInterfaceBinding::GetBindingObjects(lstObjects);
    }
    tResult GetBindingObjects(
        dava::ant::iobject_enum<const streaming::ant::IBindingObject>& lstObjects) const override
    {
        return streaming::ant::cInterfaceBinding::GetBindingObjects(lstObjects);
    }
    tResult FindBindingObject(const tChar* strName,
                              dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const override
    {
        return streaming::ant::cInterfaceBinding::FindBindingObject(strName, pObject);
    }
    tResult FindBindingObject(const tChar* strName,
                              dava::ant::iobject_ptr<dava::ant::IObject>& pObject) override
    {
        return streaming::ant::cInterfaceBinding::FindBindingObject(strName, pObject);
    }

    // Runtime behaviour: a runner name is matched exactly.
    tResult GetRunners(dava::ant::iobject_enum<streaming::ant::IRunner>& lstRunners) const override
    {
        return streaming::ant::cRuntimeBehaviour::GetRunners(lstRunners);
    }
    tResult FindRunner(const tChar* strName,
                       dava::ant::iobject_ptr<dava::ant::IObject>& pRunner) const override
    {
        return streaming::ant::cRuntimeBehaviour::FindRunner(strName, pRunner);
    }
    tResult GetInnerPipes(
        dava::ant::iobject_enum<streaming::ant::ITriggerPipe>& lstPipes) const override
    {
        return streaming::ant::cRuntimeBehaviour::GetInnerPipes(lstPipes);
    }

    // Dynamic bindings: the graph object's requests, which reach the
    // virtual RequestDynamic... operations of a derived element.
    tResult RequestPin(const tChar* strName,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin) override
    {
        return flash::cGraphObject::RequestPin(strName, pType, pPin);
    }
    tResult RequestPin(const tChar* strName,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin) override
    {
        return flash::cGraphObject::RequestPin(strName, pType, pPin);
    }
    tResult RequestBindingObject(const tChar* strName,
                                 const dava::ant::iobject_ptr<const IBindingType>& pType,
                                 dava::ant::iobject_ptr<streaming::ant::IBindingClient>& pObject)
        override
    {
        return flash::cGraphObject::RequestBindingObject(strName, pType, pObject);
    }
    tResult RequestBindingObject(const tChar* strName,
                                 const dava::ant::iobject_ptr<const IBindingType>& pType,
                                 dava::ant::iobject_ptr<streaming::ant::IBindingServer>& pObject)
        override
    {
        return flash::cGraphObject::RequestBindingObject(strName, pType, pObject);
    }

    // Configuration: the graph object's.
    tResult GetProperties(
        dava::ant::iobject_ptr<const base::ant::IProperties>& pProperties) const override
    {
        return base::flash::cConfiguration::GetProperties(pProperties);
    }
    tResult GetProperties(dava::ant::iobject_ptr<base::ant::IProperties>& pProperties) override
    {
        return base::flash::cConfiguration::GetProperties(pProperties);
    }
    tResult AttachConfiguration(const tChar* strName,
                                base::ant::IConfiguration& oConfiguration) override
    {
        return base::flash::cConfiguration::AttachConfiguration(strName, oConfiguration);
    }
    tResult DetachConfiguration(const tChar* strName) override
    {
        return base::flash::cConfiguration::DetachConfiguration(strName);
    }
};

} // namespace detail
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_GRAPH_OBJECT_COMPONENT_H
