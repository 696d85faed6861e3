/*
 * Routes each request about a pair of graph objects to the mediator that serves it. The static
 * entry points fetch one shared registry, ask it for the first mediator whose Supports takes both
 * ends, and forward the arguments unchanged to it. They part ways when none is found: IsSupported,
 * Connect and Disconnect return a failed result, while GetCategory throws it, because its return
 * value is the category itself. The list is filled in the constructor alone and read through const
 * access afterwards.
 */
#include "connection_mediators.h"

#include "connection_kinds.h"
#include "connection_mediator_base.h"
#include "connection_mediator_implementation.h"
#include "port_connection_mediators.h"
#include "resolving_connection_mediators.h"

#include <vexo_util/core/string.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using detail::graph_connections_source;

namespace
{

// Appends to the end, so the order of the calls is the lookup order. The vector's unique_ptr owns
// the new mediator.
template <typename Source, typename Destination>
tVoid add_mediator(std::vector<std::unique_ptr<IConnectionMediator>>& oMediators)
{
    oMediators.emplace_back(new connection_mediator_implementation<Source, Destination>());
}

/// @p strFormat filled with the two objects' names: the refusals of a pair
/// that no mediator takes.
tResult make_unsupported(const tChar* strFormat,
                         const cConnectionMediators::tGraphObjectPtr& pSource,
                         const cConnectionMediators::tGraphObjectPtr& pDest, tInt32 nLine,
                         const tChar* strFunction)
{
    // The named strings keep the characters behind both c_str() pointers alive until Format has
    // used them.
    const std::string strSource = get_name(pSource);
    const std::string strDest = get_name(pDest);
    // Line and function come from the caller, so the result points at the refusing call and not at
    // this helper.
    return tResult(ERR_NOT_SUPPORTED,
                   vexo_util::cString::Format(strFormat, strSource.c_str(), strDest.c_str()), nLine,
                   graph_connections_source, strFunction);
}

} // namespace

cConnectionMediators::cConnectionMediators()
{
    using namespace ant;
    // The lookup order: specific pairs ahead of the general ones they fit.
    add_mediator<ISampleStream, IInPin>(m_oConnectionMediators);
    add_mediator<ISampleStream, IRunner>(m_oConnectionMediators);
    add_mediator<IOutPin, ISampleStream>(m_oConnectionMediators);
    add_mediator<IBindingProxy, IBindingClient>(m_oConnectionMediators);
    add_mediator<IBindingServer, IBindingProxy>(m_oConnectionMediators);
    add_mediator<IFilterGraphInterfaceClientPort, IBindingClient>(m_oConnectionMediators);
    add_mediator<IFilterGraphRunnerPort, IRunner>(m_oConnectionMediators);
    // Has to stay ahead of the IRunner to IRunner entry: an active runner that also passes as a
    // plain IRunner would otherwise be served by that one.
    add_mediator<IActiveRunner, IRunner>(m_oConnectionMediators);
    add_mediator<IRunner, IRunner>(m_oConnectionMediators);
    add_mediator<IRunner, IOutPin>(m_oConnectionMediators);
    add_mediator<IInPin, IRunner>(m_oConnectionMediators);
    add_mediator<ISampleStream, IFilter>(m_oConnectionMediators);
    add_mediator<ISampleStream, IFilterGraphDataOutPort>(m_oConnectionMediators);
    add_mediator<IFilterGraphDataInPort, ISampleStream>(m_oConnectionMediators);
    add_mediator<IFilter, ISampleStream>(m_oConnectionMediators);
    add_mediator<IBindingProxy, IFilter>(m_oConnectionMediators);
    add_mediator<IBindingProxy, IFilterGraphInterfaceServerPort>(m_oConnectionMediators);
    add_mediator<IFilter, IBindingProxy>(m_oConnectionMediators);
    add_mediator<IFilterGraphInterfaceClientPort, IFilter>(m_oConnectionMediators);
    add_mediator<IFilterGraphRunnerPort, IFilter>(m_oConnectionMediators);
    add_mediator<IFilterGraphRunnerPort, ISampleStream>(m_oConnectionMediators);
    add_mediator<IActiveRunner, IFilter>(m_oConnectionMediators);
    add_mediator<IFilter, IFilter>(m_oConnectionMediators);
    add_mediator<ISampleStreamingSource, ISampleStream>(m_oConnectionMediators);
    add_mediator<ISampleStream, ISampleStreamingSink>(m_oConnectionMediators);
    add_mediator<IStreamingService, IBindingProxy>(m_oConnectionMediators);
    add_mediator<IBindingProxy, IStreamingService>(m_oConnectionMediators);
    // The four port entries from here on precede the stream to stream and proxy to proxy pairs. A
    // source accepted both as ISampleStreamInPort and as ISampleStream therefore gets the port's
    // mediator.
    add_mediator<ISampleStreamInPort, ISampleStream>(m_oConnectionMediators);
    add_mediator<ISampleStream, ISampleStreamOutPort>(m_oConnectionMediators);
    add_mediator<IBindingProxyInPort, IBindingProxy>(m_oConnectionMediators);
    add_mediator<IBindingProxy, IBindingProxyOutPort>(m_oConnectionMediators);
    add_mediator<ISampleStream, ISampleStream>(m_oConnectionMediators);
    add_mediator<IBindingProxy, IBindingProxy>(m_oConnectionMediators);
    // Last in the order, so it is reached only when none of the 33 entries above takes the pair.
    add_mediator<IActiveRunner, ISampleStream>(m_oConnectionMediators);
}

// The mediators go with the vector that owns them, which ends the life of every pointer
// FindConnectionMediator gave out.
cConnectionMediators::~cConnectionMediators() = default;

// A mediator's constructor must not call back into this class: entering the initialisation of a
// function's static again from within itself is undefined behaviour.
const cConnectionMediators& cConnectionMediators::GetConnectionMediators()
{
    // Initialised once, even when the first calls come on several threads.
    static const cConnectionMediators oConnectors;
    return oConnectors;
}

// A linear scan that stops at the first match, so later entries that also fit are not consulted.
// The pointer returned is borrowed from the registry; callers must not delete it.
const IConnectionMediator*
cConnectionMediators::FindConnectionMediator(const tGraphObjectPtr& pSource,
                                             const tGraphObjectPtr& pDest) const
{
    for (const auto& pMediator : m_oConnectionMediators)
    {
        if (pMediator->Supports(pSource, pDest))
        {
            return pMediator.get();
        }
    }
    return nullptr;
}

// The scan for a mediator settles the answer. The text listing the alternatives is built only
// after a refusal, so a supported pair costs no string work.
tResult cConnectionMediators::IsSupported(const tGraphObjectPtr& pSource,
                                          const tChar* /*strSourceName*/,
                                          const tGraphObjectPtr& pDest,
                                          const tChar* /*strDestName*/)
{
    const cConnectionMediators& oRegistry = GetConnectionMediators();
    if (oRegistry.FindConnectionMediator(pSource, pDest) != nullptr)
    {
        return ERR_NOERROR;
    }
    std::string strSupportedDestinations;
    for (const auto& pMediator : oRegistry.m_oConnectionMediators)
    {
        // With one argument Supports judges the source alone, which collects each entry that could
        // serve it with some other destination. A source that no entry accepts leaves the list
        // empty, and the message then ends after "types:" and its line break.
        if (pMediator->Supports(pSource))
        {
            // The break goes in front of every label but the first, so none trails: labels A and B
            // give "  - A", a line break, then "  - B".
            if (!strSupportedDestinations.empty())
            {
                strSupportedDestinations += "\n";
            }
            strSupportedDestinations += "  - ";
            strSupportedDestinations += pMediator->GetSupportedDestinationObjects();
        }
    }
    // The list is passed as an argument for %s and not as part of the format, so a percent sign in
    // a label is printed as it is.
    return tResult(
        ERR_NOT_SUPPORTED,
        vexo_util::cString::Format("The source can only be connected with objects of the following "
                                   "types:\n%s",
                                   strSupportedDestinations.c_str()),
        __LINE__, graph_connections_source, "IsSupported");
}

tUInt32 cConnectionMediators::GetCategory(const tGraphObjectPtr& pSource,
                                          const tChar* strSourceName, const tGraphObjectPtr& pDest,
                                          const tChar* strDestName)
{
    const IConnectionMediator* pMediator =
        GetConnectionMediators().FindConnectionMediator(pSource, pDest);
    if (pMediator == nullptr)
    {
        // Thrown by value as a tResult, so that is the type a caller has to catch.
        throw make_unsupported("The connection between %s and %s is not supported.", pSource, pDest,
                               __LINE__, "GetCategory");
    }
    return pMediator->GetCategory(pSource, strSourceName, pDest, strDestName);
}

tResult cConnectionMediators::Connect(const tGraphObjectPtr& pSource, const tChar* strSourceName,
                                      const tGraphObjectPtr& pDest, const tChar* strDestName,
                                      tBool bConnectRunner)
{
    return Link(&IConnectionMediator::Connect, "cannot connect %s with %s", "Connect", pSource,
                strSourceName, pDest, strDestName, bConnectRunner);
}

// Nothing is remembered from Connect: the mediator is looked up afresh. Both calls reach the same
// one as long as the two objects still answer Supports as they did then.
tResult cConnectionMediators::Disconnect(const tGraphObjectPtr& pSource, const tChar* strSourceName,
                                         const tGraphObjectPtr& pDest, const tChar* strDestName,
                                         tBool bConnectRunner)
{
    return Link(&IConnectionMediator::Disconnect, "cannot disconnect %s with %s", "Disconnect",
                pSource, strSourceName, pDest, strDestName, bConnectRunner);
}

// Shared body of Connect and Disconnect, which differ only in the member function to run and the
// texts of the refusal. The refusal format needs exactly two %s, filled with the source's name
// first and the destination's second.
tResult cConnectionMediators::Link(tLinkStep fnStep, const tChar* strRefusal,
                                   const tChar* strFunction, const tGraphObjectPtr& pSource,
                                   const tChar* strSourceName, const tGraphObjectPtr& pDest,
                                   const tChar* strDestName, tBool bConnectRunner)
{
    const IConnectionMediator* pMediator =
        GetConnectionMediators().FindConnectionMediator(pSource, pDest);
    if (pMediator == nullptr)
    {
        return make_unsupported(strRefusal, pSource, pDest, __LINE__, strFunction);
    }
    // The parentheses around the member access are required, since a call binds tighter than ->*.
    // The step's result goes back to the caller untouched.
    return (pMediator->*fnStep)(pSource, strSourceName, pDest, strDestName, bConnectRunner);
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
