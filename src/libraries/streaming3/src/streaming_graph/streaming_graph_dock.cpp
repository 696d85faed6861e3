// Docking a filter graph: every stream and binding-proxy port of it and of
// its subgraphs gets a dotted alias in the streaming graph and is connected
// with the object its port id names. And the four operations that add a
// stream or proxy together with one connection.
#include <vexostreaming3/streaming_graph.h>

#include "streaming_graph_private.h"
#include "../private/filter_graph_connections/filter_graph_connection.h"

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_proxy_port_intf.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestream_ports.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::dava_object_ptr_cast;
using dava::ant::make_object_ptr;
using dava::ant::object_enum;
using dava::ant::object_ptr;
using detail::caught;
using detail::passed_on;
using detail::streaming_graph_source;

namespace
{

// The caller passes its own line and function name, so the failure points at the step that refused
// the port and not at this helper.
tResult invalid_stream_port(const tResult& nCode, tInt32 nLine, const tChar* strFunction)
{
    return tResult(nCode, "Invalid Stream Port.", nLine, streaming_graph_source, strFunction);
}

// GetName writes through a string adapter into a local string, which is returned by value. The
// caller may therefore extend or keep the name without regard to the object's lifetime.
template <typename T>
vexo_util::cString name_of(const T& oObject)
{
    vexo_util::cString strName;
    oObject.GetName(base::ant::vexo_string<vexo_util::cString>(&strName));
    return strName;
}

/// The default object for a port id that names nothing: a sample stream
/// for stream ports, a binding proxy for interface ports.
template <typename OBJECT>
object_ptr<INamedGraphObject> make_default(const vexo_util::cString& strName)
{
    return object_ptr<INamedGraphObject>(make_object_ptr<OBJECT>(strName.GetPtr()));
}

/// Registers the graph's ports of kind @p PORT in order with @p fnAdd.
template <typename PORT, typename ADD>
tResult register_ports(IFilterGraph& oGraph, ADD fnAdd)
{
    object_enum<PORT, INamedGraphObject> lstPorts;
    const tResult nListed = oGraph.GetNamedGraphObjects(lstPorts);
    if (nListed.IsFailed())
    {
        return nListed;
    }
    // The first failure ends the loop and is returned as it is. Ports handled before it stay
    // registered, since nothing is rolled back here. A graph without ports of this kind counts as
    // success.
    for (const auto& pPort : lstPorts)
    {
        const tResult nResult = fnAdd(pPort);
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }
    return ERR_NOERROR;
}

} // namespace

// Docking starts here and works top down: the graph is brought to its constructed state, then
// RegisterFiltergraphStreamPorts walks its ports and subgraphs, and dock_port gives each port its
// alias and connection. Exceptions from any depth end as a tResult, so the caller has one way of
// failure to handle.
tResult cStreamingGraph::RegisterFilterGraph(IFilterGraph& oFilterGraph)
{
    try
    {
        // The state change has to come first, because the ports are listed only once it has
        // succeeded. A graph that refuses it leaves the streaming graph without a new alias or
        // connection.
        tResult nResult = oFilterGraph.SetState(IFilter::tFilterState::State_Constructed);
        if (nResult.IsOk())
        {
            // The empty parent path marks the outermost graph, whose aliases then begin with its
            // own name and no leading dot.
            nResult = RegisterFiltergraphStreamPorts(vexo_util::cString(), oFilterGraph);
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "RegisterFilterGraph");
        }
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "RegisterFilterGraph");
    }
    return ERR_NOERROR;
}

// Calls itself for each subgraph, with the path built so far as the parent path. A graph "Main"
// gets the path "Main", its subgraph "Sub" gets "Main.Sub", and a port "video" in there ends up
// with the alias "Main.Sub.video".
tResult cStreamingGraph::RegisterFiltergraphStreamPorts(const vexo_util::cString& strParentPath,
                                                        IFilterGraph& oGraph)
{
    try
    {
        vexo_util::cString strPath = strParentPath;
        // The dot only separates two parts. Added without this check, it would turn the outermost
        // path "Main" into ".Main" and change each alias below it.
        if (strPath.IsNotEmpty())
        {
            strPath.Append(".");
        }
        strPath.Append(name_of(oGraph));

        // The four kinds of port and then the subgraphs follow in a fixed order, each step only
        // when the one before succeeded. The last argument is the direction that dock_port reads:
        // 1 for a port that receives, 2 for a port that sends. The lambdas hold strPath by
        // reference, which is sound because register_ports calls them before it returns.
        tResult nResult = register_ports<ISampleStreamInPort>(
            oGraph, [&](const object_ptr<ISampleStreamInPort>& pPort)
            { return AddStreamPort(strPath, pPort, 1); });
        if (nResult.IsOk())
        {
            nResult = register_ports<ISampleStreamOutPort>(
                oGraph, [&](const object_ptr<ISampleStreamOutPort>& pPort)
                { return AddStreamPort(strPath, pPort, 2); });
        }
        if (nResult.IsOk())
        {
            nResult = register_ports<IBindingProxyInPort>(
                oGraph, [&](const object_ptr<IBindingProxyInPort>& pPort)
                { return AddStreamInterfacePort(strPath, pPort, 1); });
        }
        if (nResult.IsOk())
        {
            nResult = register_ports<IBindingProxyOutPort>(
                oGraph, [&](const object_ptr<IBindingProxyOutPort>& pPort)
                { return AddStreamInterfacePort(strPath, pPort, 2); });
        }
        if (nResult.IsOk())
        {
            // Subgraphs come last, so the ports of a graph are docked before those nested deeper.
            // That decides who creates a shared default object: the outer port makes it and the
            // inner one finds it.
            nResult = register_ports<IFilterGraph>(
                oGraph, [&](const object_ptr<IFilterGraph>& pSubGraph)
                { return RegisterFiltergraphStreamPorts(strPath, *pSubGraph.Get()); });
        }
        // A failure in a nested graph passes through here once per level, so the result collects
        // one place for each graph on the way up.
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "RegisterFiltergraphStreamPorts");
        }
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "RegisterFiltergraphStreamPorts");
    }
    return ERR_NOERROR;
}

namespace
{

/// The steps of AddStreamPort and AddStreamInterfacePort; @p DEFAULT is the
/// class made for a port id that names nothing.
template <typename DEFAULT, typename PORT>
tResult dock_port(cStreamingGraph& oStreamingGraph, const vexo_util::cString& strGraphPath,
                  const object_ptr<PORT>& pPort, tUInt8 ui8Direction, const tChar* strFunction)
{
    // Alias and connection both work on INamedGraphObject, so a port that does not offer this
    // interface is refused before anything is added.
    const object_ptr<INamedGraphObject> pNamed = dava_object_ptr_cast<INamedGraphObject>(pPort);
    if (!pNamed)
    {
        return invalid_stream_port(tResult(ERR_NOT_SUPPORTED), __LINE__, strFunction);
    }
    vexo_util::cString strAlias = strGraphPath;
    strAlias.Append(".");
    strAlias.Append(name_of(*pNamed.Get()));
    // The connection below refers to the port by this alias, so the alias has to be registered
    // first. It is not withdrawn when a later step fails.
    tResult nResult = oStreamingGraph.AddAlias(strAlias.GetPtr(), pNamed);
    if (nResult.IsFailed())
    {
        return passed_on(nResult, __LINE__, strFunction);
    }

    vexo_util::cString strPortID;
    pPort->GetPortID(base::ant::vexo_string<vexo_util::cString>(&strPortID));
    // The connection name joins both ends: alias "Main.video" and port id "camera" give
    // "Main.video-camera". The alias part keeps the names apart when several ports share one port
    // id.
    vexo_util::cString strConnection = strAlias;
    strConnection.Append("-");
    strConnection.Append(strPortID);

    object_ptr<INamedGraphObject> pEnd;
    // The lookup asks for a plain INamedGraphObject, so a port id can name other things than a
    // stream or proxy. Any failed lookup counts as a missing object. Ports with the same id meet
    // at one object: the first port adds it and later ones find it, which is how an output port of
    // one graph reaches an input port of another.
    if (oStreamingGraph.GetNamedGraphObject(strPortID.GetPtr(), pEnd).IsFailed())
    {
        pEnd = make_default<DEFAULT>(strPortID);
        if (!pEnd)
        {
            return tResult(ERR_MEMORY, "No memory for the object of a stream port", __LINE__,
                           streaming_graph_source, strFunction);
        }
        // The new object joins the graph before it is connected, so that the port id used as an
        // end name below belongs to an object of this graph.
        nResult = oStreamingGraph.AddNamedGraphObject(pEnd, 0);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, strFunction);
        }
    }

    // Direction decides which end is the source. For 1 the data runs from the object named by the
    // port id into the port, so "camera" is the source and "Main.video" the destination; for 2 the
    // two ends and their names change places. Names and objects must be swapped together, or the
    // connection would be labelled against its real flow.
    if (ui8Direction == 1)
    {
        nResult = private_implementations::create_connection(
            oStreamingGraph, strConnection.GetPtr(), strPortID.GetPtr(), "", strAlias.GetPtr(), "",
            pEnd, pNamed, 0, true);
    }
    else if (ui8Direction == 2)
    {
        nResult = private_implementations::create_connection(
            oStreamingGraph, strConnection.GetPtr(), strAlias.GetPtr(), "", strPortID.GetPtr(), "",
            pNamed, pEnd, 0, true);
    }
    else
    {
        // RegisterFiltergraphStreamPorts passes only 1 and 2, so another value comes from a
        // different caller.
        return invalid_stream_port(tResult(ERR_FAILED), __LINE__, strFunction);
    }
    return nResult.IsFailed() ? passed_on(nResult, __LINE__, strFunction) : nResult;
}

} // namespace

// Fixes the class made for an unknown port id to a sample stream and leaves the work to dock_port.
// The method name is handed down so that errors raised in the shared helper still name this
// method.
template <typename PORT>
tResult cStreamingGraph::AddStreamPort(const vexo_util::cString& strGraphPath,
                                       const object_ptr<PORT>& pPort, tUInt8 ui8Direction)
{
    try
    {
        return dock_port<flash::cSampleStream>(*this, strGraphPath, pPort, ui8Direction,
                                               "AddStreamPort");
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddStreamPort");
    }
}

// Differs from AddStreamPort in the default class alone: an unknown port id gets a binding proxy,
// since the port carries interfaces and not samples.
template <typename PORT>
tResult cStreamingGraph::AddStreamInterfacePort(const vexo_util::cString& strGraphPath,
                                                const object_ptr<PORT>& pPort, tUInt8 ui8Direction)
{
    try
    {
        return dock_port<cDefaultBindingProxy>(*this, strGraphPath, pPort, ui8Direction,
                                               "AddStreamInterfacePort");
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddStreamInterfacePort");
    }
}

// The template bodies live in this unit, so other units can link only against the instantiations
// listed here. A further port type needs its own line.
template tResult
cStreamingGraph::AddStreamPort<ISampleStreamInPort>(const vexo_util::cString&,
                                                    const object_ptr<ISampleStreamInPort>&, tUInt8);
template tResult cStreamingGraph::AddStreamPort<ISampleStreamOutPort>(
    const vexo_util::cString&, const object_ptr<ISampleStreamOutPort>&, tUInt8);
template tResult cStreamingGraph::AddStreamInterfacePort<IBindingProxyInPort>(
    const vexo_util::cString&, const object_ptr<IBindingProxyInPort>&, tUInt8);
template tResult cStreamingGraph::AddStreamInterfacePort<IBindingProxyOutPort>(
    const vexo_util::cString&, const object_ptr<IBindingProxyOutPort>&, tUInt8);

namespace
{

/// The stream or proxy @p strName of @p oGraph as @p INTERFACE; made as
/// @p OBJECT and added with order key 0 when it is missing.
template <typename INTERFACE, typename OBJECT>
tResult find_or_add(cStreamingGraph& oGraph, const tChar* strName, const tChar* strFunction)
{
    // The name serves both for the lookup and for the object made, so null is refused before
    // either.
    if (strName == nullptr)
    {
        return tResult(ERR_POINTER, "No stream or proxy name given.", __LINE__,
                       streaming_graph_source, strFunction);
    }
    object_ptr<INTERFACE> pFound;
    // The found object itself is dropped, because the callers go on to connect by name. Finding it
    // only shows that nothing has to be made.
    if (oGraph.GetNamedGraphObject(strName, pFound).IsOk())
    {
        return ERR_NOERROR;
    }
    const object_ptr<INTERFACE> pMade(make_object_ptr<OBJECT>(strName));
    if (!pMade)
    {
        return tResult(ERR_MEMORY, "No memory for the stream or proxy", __LINE__,
                       streaming_graph_source, strFunction);
    }
    const tResult nResult = oGraph.AddObject(pMade, 0);
    return nResult.IsFailed() ? passed_on(nResult, __LINE__, strFunction) : nResult;
}

} // namespace

// The stream is the destination here. With source "reader", connector "out" and stream "video",
// the stream "video" is added if missing and then "reader" / "out" is connected to it.
tResult cStreamingGraph::AddStreamIn(const tChar* strName, const tChar* strSource,
                                     const tChar* strSourceConnector, const tChar* strStream)
{
    try
    {
        // The stream must exist before AddConnection is given its name. A failure is returned
        // without a further place, since find_or_add has already noted this method's name. A
        // stream added here is not taken out again if the connection then fails.
        const tResult nResult =
            find_or_add<ISampleStream, flash::cSampleStream>(*this, strStream, "AddStreamIn");
        return nResult.IsFailed()
                   ? nResult
                   : AddConnection(strName, strSource, strSourceConnector, strStream, "", 0, true);
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddStreamIn");
    }
}

// The mirror image of AddStreamIn: the stream is the source, so its name and empty connector come
// first and the destination with its connector follows.
tResult cStreamingGraph::AddStreamOut(const tChar* strName, const tChar* strDestination,
                                      const tChar* strDestinationConnector, const tChar* strStream)
{
    try
    {
        const tResult nResult =
            find_or_add<ISampleStream, flash::cSampleStream>(*this, strStream, "AddStreamOut");
        return nResult.IsFailed() ? nResult
                                  : AddConnection(strName, strStream, "", strDestination,
                                                  strDestinationConnector, 0, true);
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddStreamOut");
    }
}

// Same steps as AddStreamIn, with a binding proxy as the destination that is made when missing.
tResult cStreamingGraph::AddStreamInterfaceIn(const tChar* strName, const tChar* strSource,
                                              const tChar* strSourceConnector,
                                              const tChar* strProxy)
{
    try
    {
        const tResult nResult = find_or_add<IBindingProxy, cDefaultBindingProxy>(
            *this, strProxy, "AddStreamInterfaceIn");
        return nResult.IsFailed()
                   ? nResult
                   : AddConnection(strName, strSource, strSourceConnector, strProxy, "", 0, true);
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddStreamInterfaceIn");
    }
}

// Same steps as AddStreamOut, with the proxy as the source. The parameters are ordered source
// first here, while AddStreamOut takes its stream last, so arguments cannot be carried over by
// position.
tResult cStreamingGraph::AddStreamInterfaceOut(const tChar* strName, const tChar* strProxy,
                                               const tChar* strDestination,
                                               const tChar* strDestinationConnector)
{
    try
    {
        const tResult nResult = find_or_add<IBindingProxy, cDefaultBindingProxy>(
            *this, strProxy, "AddStreamInterfaceOut");
        return nResult.IsFailed() ? nResult
                                  : AddConnection(strName, strProxy, "", strDestination,
                                                  strDestinationConnector, 0, true);
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddStreamInterfaceOut");
    }
}

} // namespace ant
} // namespace streaming
} // namespace vexo
