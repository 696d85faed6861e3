#include <vexocore/graph_object_creation.h>

#include <vexocore/property_conversion.h>
#include <vexocore/this_object_macro_resolver.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/configuration_intf.h>

#include <vexo_dava/dava_cast.h>
#include "session_unit.h"

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>

#include <memory>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using dava::kiwi::detail::current_exception_to_result;
using streaming::ant::INamedGraphObject;
using vexo_util::cString;

using detail::add_session_location;
using detail::g_strSessionUnit;

/// Properties into an object that takes them; one without IConfiguration
/// stays unconfigured.
template <typename Model, typename Graph>
tResult configure(Model& oElement, Graph& oGraph,
                  const dava::ant::object_ptr<INamedGraphObject>& pObject)
{
    const std::shared_ptr<model::IPropertySetModel> pSet = oElement.GetBaseProperties();
    base::ant::IConfiguration* pConfiguration =
        dava::ant::dava_cast<base::ant::IConfiguration*>(pObject.Get());
    if (!pSet || pConfiguration == nullptr)
    {
        return ERR_NOERROR;
    }
    const tProperties oProperties = convert_properties(*pSet);
    const cString strParent = streaming::ant::get_named_graph_object_full_name(
        static_cast<const INamedGraphObject&>(oGraph));
    const cString strName(oElement.GetName().c_str());
    const cThisObjectMacroResolver oResolver(strParent, strName);
    return copy_and_resolve_properties(oProperties, *pConfiguration, oResolver);
}

/// Steps 2 to 5 of adding an object: create, name, configure, add.
template <typename Model, typename Graph>
tResult create_and_add(Model& oElement, Graph& oGraph, int nPriority)
{
    dava::ant::object_ptr<INamedGraphObject> pObject;
    const std::string strClassId = oElement.GetClassId();
    if (_runtime == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "No runtime to create the graph object", __LINE__,
                       g_strSessionUnit, "add_object_with_properties_to_graph");
    }
    tResult oResult = _runtime->CreateInstance(strClassId.c_str(), pObject, "");
    if (oResult.IsOk() && !pObject)
    {
        oResult = ERR_NO_INTERFACE;
    }
    if (oResult.IsFailed())
    {
        return add_session_location(oResult, __LINE__, "add_object_with_properties_to_graph");
    }
    oResult = pObject->SetName(oElement.GetName().c_str());
    if (oResult.IsFailed())
    {
        return add_session_location(oResult, __LINE__, "add_object_with_properties_to_graph");
    }
    oResult = configure(oElement, oGraph, pObject);
    if (oResult.IsFailed())
    {
        return add_session_location(oResult, __LINE__, "add_object_with_properties_to_graph");
    }
    oResult = oGraph.AddNamedGraphObject(pObject, nPriority);
    if (oResult.IsFailed())
    {
        return add_session_location(oResult, __LINE__, "add_object_with_properties_to_graph");
    }
    return ERR_NOERROR;
}

/// The links of a filter graph's element.
template <typename Model>
tVoid make_property_links(streaming::iron::cFilterGraph& oGraph, const Model& oElement)
{
    const std::shared_ptr<model::IPropertySetModel> pSet = oElement.GetBaseProperties();
    if (!pSet)
    {
        return;
    }
    const std::string strObject = oElement.GetName();
    const tResult oResult = pSet->GetProperties()->ForEach(
        [&oGraph, &strObject](std::shared_ptr<model::IPropertyModel>& pProperty) -> tResult
        {
            const std::string strLink = pProperty->GetLink();
            if (strLink.empty())
            {
                return ERR_NOERROR;
            }
            const std::string strProperty = pProperty->GetName();
            const tResult oLinked =
                oGraph.AddPropertyLink(strLink.c_str(), strObject.c_str(), strProperty.c_str());
            if (oLinked.IsFailed())
            {
                return add_session_location(oLinked, __LINE__, "operator()");
            }
            return ERR_NOERROR;
        });
    if (oResult.IsFailed())
    {
        throw add_session_location(oResult, __LINE__, "create_property_links");
    }
}

/// A streaming graph has no property links.
template <typename Model>
tVoid make_property_links(streaming::ant::cStreamingGraph&, const Model&)
{
}

} // namespace

template <typename Model, typename Graph>
tResult add_object_with_properties_to_graph(Model& oElement, Graph& oGraph, int nPriority)
{
    if (oElement.GetDeactivated())
    {
        return ERR_NOERROR;
    }
    tResult oResult;
    try
    {
        oResult = create_and_add(oElement, oGraph, nPriority);
    }
    catch (...)
    {
        return current_exception_to_result(g_strSessionUnit, __LINE__,
                                           "add_object_with_properties_to_graph");
    }
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // A refused link leaves as the exception; the object stays in the graph.
    create_property_links(oGraph, oElement);
    return ERR_NOERROR;
}

template <typename Model, typename Port, typename Graph>
tResult add_object_to_graph(Model& oElement, Graph& oGraph)
{
    try
    {
        const dava::ant::object_ptr<INamedGraphObject> pPort = dava::ant::make_object_ptr<Port>();
        tResult oResult = pPort->SetName(oElement.GetName().c_str());
        if (oResult.IsFailed())
        {
            return add_session_location(oResult, __LINE__, "add_object_to_graph");
        }
        oResult = oGraph.AddNamedGraphObject(pPort, 0);
        if (oResult.IsFailed())
        {
            return add_session_location(oResult, __LINE__, "add_object_to_graph");
        }
    }
    catch (...)
    {
        return current_exception_to_result(g_strSessionUnit, __LINE__, "add_object_to_graph");
    }
    return ERR_NOERROR;
}

template <typename Model, typename Graph>
tVoid create_property_links(Graph& oGraph, const Model& oElement)
{
    make_property_links(oGraph, oElement);
}

template tResult
add_object_with_properties_to_graph<model::IFilterModel, streaming::iron::cFilterGraph>(
    model::IFilterModel&, streaming::iron::cFilterGraph&, int);
template tResult
add_object_with_properties_to_graph<model::ISampleStreamModel, streaming::iron::cFilterGraph>(
    model::ISampleStreamModel&, streaming::iron::cFilterGraph&, int);
template tResult
add_object_with_properties_to_graph<model::IActiveRunnerModel, streaming::iron::cFilterGraph>(
    model::IActiveRunnerModel&, streaming::iron::cFilterGraph&, int);
template tResult
add_object_with_properties_to_graph<model::IBindingProxyModel, streaming::iron::cFilterGraph>(
    model::IBindingProxyModel&, streaming::iron::cFilterGraph&, int);
template tResult
add_object_with_properties_to_graph<model::IStreamingServiceModel, streaming::ant::cStreamingGraph>(
    model::IStreamingServiceModel&, streaming::ant::cStreamingGraph&, int);
template tResult
add_object_with_properties_to_graph<model::ISampleStreamModel, streaming::ant::cStreamingGraph>(
    model::ISampleStreamModel&, streaming::ant::cStreamingGraph&, int);
template tResult
add_object_with_properties_to_graph<model::IBindingProxyModel, streaming::ant::cStreamingGraph>(
    model::IBindingProxyModel&, streaming::ant::cStreamingGraph&, int);

template tResult
add_object_to_graph<model::IDataPortModel, streaming::flash::cFilterGraphDataInPort,
                    streaming::iron::cFilterGraph>(model::IDataPortModel&,
                                                   streaming::iron::cFilterGraph&);
template tResult
add_object_to_graph<model::IDataPortModel, streaming::flash::cFilterGraphDataOutPort,
                    streaming::iron::cFilterGraph>(model::IDataPortModel&,
                                                   streaming::iron::cFilterGraph&);
template tResult
add_object_to_graph<model::IInterfacePortModel, streaming::hollow::cFilterGraphClientPort,
                    streaming::iron::cFilterGraph>(model::IInterfacePortModel&,
                                                   streaming::iron::cFilterGraph&);
template tResult
add_object_to_graph<model::IInterfacePortModel, streaming::ant::cFilterGraphServerPort,
                    streaming::iron::cFilterGraph>(model::IInterfacePortModel&,
                                                   streaming::iron::cFilterGraph&);
template tResult
add_object_to_graph<model::IRunnerPortModel, streaming::flash::cFilterGraphRunnerPort,
                    streaming::iron::cFilterGraph>(model::IRunnerPortModel&,
                                                   streaming::iron::cFilterGraph&);

template tVoid create_property_links<model::ISubgraphModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::ISubgraphModel&);
template tVoid create_property_links<model::IFilterModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::IFilterModel&);
template tVoid create_property_links<model::ISampleStreamModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::ISampleStreamModel&);
template tVoid create_property_links<model::IActiveRunnerModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::IActiveRunnerModel&);
template tVoid create_property_links<model::IBindingProxyModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::IBindingProxyModel&);
template tVoid
create_property_links<model::IStreamingServiceModel, streaming::ant::cStreamingGraph>(
    streaming::ant::cStreamingGraph&, const model::IStreamingServiceModel&);
template tVoid create_property_links<model::ISampleStreamModel, streaming::ant::cStreamingGraph>(
    streaming::ant::cStreamingGraph&, const model::ISampleStreamModel&);
template tVoid create_property_links<model::IBindingProxyModel, streaming::ant::cStreamingGraph>(
    streaming::ant::cStreamingGraph&, const model::IBindingProxyModel&);

} // namespace ant
} // namespace services
} // namespace vexo
