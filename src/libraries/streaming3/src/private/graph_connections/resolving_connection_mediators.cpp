/*
 * Turns connector names on filters into pins and runners, then hands each resolved pair to
 * connect, disconnect or link for the element types found. A stream ending at a filter tries an
 * input pin before a runner. A connection between filters first gathers its lookups in a
 * tFilterPipe, from which link_pipe picks one of three runner pairings for connecting and
 * disconnecting alike. The category methods do lookups of their own and link nothing. No lookup
 * result is kept here between calls, so a disconnect resolves the names again and depends on the
 * connectors that exist at that moment.
 */
#include "resolving_connection_mediators.h"

#include <vexo_util/core/string.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using detail::find_connector;
using detail::get_connector;
using detail::graph_connections_source;

namespace detail
{

// Kept out of the end_view template, which calls it when the cast of a port yields null. The
// caller passes its own line and function name, so the error points at the resolving step and not
// at this helper.
tVoid throw_no_port_view(const std::string& strPort, const tChar* strIID, tInt32 nLine,
                         const tChar* strFunction)
{
    throw tResult(ERR_NO_INTERFACE,
                  vexo_util::cString::Format("The port %s does not expose the interface '%s'",
                                             strPort.c_str(), strIID),
                  nLine, graph_connections_source, strFunction);
}

} // namespace detail

namespace
{

/// ERR_INVALID_ARG "Connection Pipe from '<src>' to '<dst>' is not possible."
tResult make_no_pipe(const tChar* strSourceName, const tChar* strDestName, tInt32 nLine)
{
    // Returned and not thrown, so that the throw stays visible at the caller. The function name is
    // fixed because ConnectImpl alone raises this error; DisconnectImpl accepts the same situation
    // silently.
    return tResult(ERR_INVALID_ARG,
                   vexo_util::cString::Format("Connection Pipe from '%s' to '%s' is not possible.",
                                              strSourceName, strDestName),
                   nLine, graph_connections_source, "ConnectImpl");
}

/// Between two filters: "Can not create connection <source>.<src> with
/// <destination>.<dst>, <strReason>".
tResult make_filter_refusal(const iobject_ptr<ant::IFilter>& pSource, const tChar* strSourceName,
                            const iobject_ptr<ant::IFilter>& pDest, const tChar* strDestName,
                            const tChar* strReason, tInt32 nLine)
{
    // Both names are held in locals so that the c_str() pointers stay valid while the message is
    // formatted.
    const std::string strSource = get_name(pSource);
    const std::string strDest = get_name(pDest);
    return tResult(ERR_NOT_SUPPORTED,
                   vexo_util::cString::Format("Can not create connection %s.%s with %s.%s, %s",
                                              strSource.c_str(), strSourceName, strDest.c_str(),
                                              strDestName, strReason),
                   nLine, graph_connections_source, "GetCategoryImpl");
}

/// True when @p strName names a connector of kind Element of @p pFilter.
template <typename Element>
tBool has_connector(const iobject_ptr<ant::IFilter>& pFilter, const tChar* strName)
{
    object_ptr<Element> pElement;
    // The failure result is dropped: a missing connector is an ordinary answer here, not an error.
    // The element found is released on return, so a later connect must look it up again.
    return find_connector(pFilter, strName, pElement, __LINE__, "GetCategoryImpl").IsOk();
}

/// What the connectors of a connection between filters name, looked up as
/// ConnectImpl does: on the source an input pin and a runner; on the
/// destination a runner when the source has either, and an output pin when
/// the source has a runner only.
struct tFilterPipe
{
    // Each pointer may be used only when its flag, or nDestRunnerLookup for the destination
    // runner, reports success.
    object_ptr<ant::IInPin> pSourcePin;
    object_ptr<ant::IRunner> pSourceRunner;
    object_ptr<ant::IOutPin> pDestPin;
    object_ptr<ant::IRunner> pDestRunner;
    tBool bSourcePin = false;
    tBool bSourceRunner = false;
    tBool bDestPin = false;
    // Kept as a full result, unlike the flags, because link_pipe throws it when the source is an
    // input pin. The initial error makes a lookup that never ran count as no runner.
    tResult nDestRunnerLookup = ERR_NOT_FOUND;
};

// Does lookups only and never throws for a missing connector itself; link_pipe decides what a miss
// means.
tFilterPipe find_pipe(const iobject_ptr<ant::IFilter>& pSource, const tChar* strSourceName,
                      const iobject_ptr<ant::IFilter>& pDest, const tChar* strDestName,
                      const tChar* strFunction)
{
    tFilterPipe sPipe;
    sPipe.bSourcePin =
        find_connector(pSource, strSourceName, sPipe.pSourcePin, __LINE__, strFunction).IsOk();
    sPipe.bSourceRunner =
        find_connector(pSource, strSourceName, sPipe.pSourceRunner, __LINE__, strFunction).IsOk();
    // With neither an input pin nor a runner on the source no pairing is possible, so the
    // destination is not searched at all.
    if (sPipe.bSourcePin || sPipe.bSourceRunner)
    {
        sPipe.nDestRunnerLookup =
            find_connector(pDest, strDestName, sPipe.pDestRunner, __LINE__, strFunction);
    }
    // An output pin can be triggered only by a runner. When the source name yields an input pin,
    // that pin wins and bDestPin stays false.
    if (!sPipe.bSourcePin && sPipe.bSourceRunner)
    {
        sPipe.bDestPin =
            find_connector(pDest, strDestName, sPipe.pDestPin, __LINE__, strFunction).IsOk();
    }
    return sPipe;
}

/**
 * Connects (or disconnects) the runner connection that the two connectors
 * name: the runner behind an input pin (whose lookup failure is thrown),
 * else the output pin or the runner behind a runner. False when the
 * connectors name no runner connection.
 */
template <bool bConnect>
tBool link_pipe(const iobject_ptr<ant::IFilter>& pSource, const tChar* strSourceName,
                const iobject_ptr<ant::IFilter>& pDest, const tChar* strDestName,
                tBool bConnectRunner, const tChar* strFunction)
{
    // Example: source "run" is only a runner and destination "out" is an output pin. Then
    // bSourcePin is false, bSourceRunner and bDestPin are true, and the second branch links
    // IRunner to IOutPin, even if "out" names a runner as well.
    const tFilterPipe sPipe = find_pipe(pSource, strSourceName, pDest, strDestName, strFunction);
    if (sPipe.bSourcePin)
    {
        // Must come before the link, since pDestRunner is usable only after a successful lookup.
        // This throws for a disconnect too, so an input pin without a destination runner never
        // reaches the false return.
        detail::throw_if_failed(sPipe.nDestRunnerLookup, __LINE__, strFunction);
        link<bConnect, ant::IInPin, ant::IRunner>(sPipe.pSourcePin, strSourceName,
                                                  sPipe.pDestRunner, strDestName, bConnectRunner);
    }
    else if (sPipe.bSourceRunner && sPipe.bDestPin)
    {
        link<bConnect, ant::IRunner, ant::IOutPin>(sPipe.pSourceRunner, strSourceName,
                                                   sPipe.pDestPin, strDestName, bConnectRunner);
    }
    else if (sPipe.bSourceRunner && sPipe.nDestRunnerLookup.IsOk())
    {
        link<bConnect, ant::IRunner, ant::IRunner>(sPipe.pSourceRunner, strSourceName,
                                                   sPipe.pDestRunner, strDestName, bConnectRunner);
    }
    else
    {
        return false;
    }
    return true;
}

} // namespace

tUInt32 connection_mediator_implementation<ant::ISampleStream, ant::IFilter>::GetCategoryImpl(
    const iobject_ptr<ant::ISampleStream>& /*pSource*/, const tChar* /*strSourceName*/,
    const iobject_ptr<ant::IFilter>& pDest, const tChar* strDestName) const
{
    // Either kind is enough, matching the two kinds ConnectImpl accepts. A name that is not found
    // gives dynamic_in and no error, so the category can be asked before the connector exists.
    return has_connector<ant::IInPin>(pDest, strDestName) ||
                   has_connector<ant::IRunner>(pDest, strDestName)
               ? ant::IFilterGraphConnection::static_in
               : ant::IFilterGraphConnection::dynamic_in;
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::IFilter>::ConnectImpl(
    const iobject_ptr<ant::ISampleStream>& pSource, const tChar* strSourceConnectorName,
    const iobject_ptr<ant::IFilter>& pDestination, const tChar* strDestName,
    tBool bConnectRunner) const
{
    object_ptr<ant::IInPin> pPin;
    // The pin is tried first: if one name stands for both a pin and a runner, the stream is
    // connected to the pin and the runner is left alone. DisconnectImpl keeps the same order, so
    // that it undoes the same pair.
    if (find_connector(pDestination, strDestName, pPin, __LINE__, "ConnectImpl").IsOk())
    {
        connect<ant::ISampleStream, ant::IInPin>(pSource, strSourceConnectorName, pPin, strDestName,
                                                 bConnectRunner);
        // False because the mediator of the elementary pair has already dealt with the trigger
        // registration; true would claim one for this pair as well.
        return false;
    }
    object_ptr<ant::IRunner> pRunner;
    if (find_connector(pDestination, strDestName, pRunner, __LINE__, "ConnectImpl").IsOk())
    {
        connect<ant::ISampleStream, ant::IRunner>(pSource, strSourceConnectorName, pRunner,
                                                  strDestName, bConnectRunner);
        return false;
    }
    // Replaces the two lookup errors with one that names both accepted kinds.
    throw tResult(
        ERR_NOT_FOUND,
        vexo_util::cString::Format("There is no input pin or runner with name %s", strDestName),
        __LINE__, graph_connections_source, "ConnectImpl");
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::IFilter>::DisconnectImpl(
    const iobject_ptr<ant::ISampleStream>& pSource, const tChar* strSourceConnectorName,
    const iobject_ptr<ant::IFilter>& pDestination, const tChar* strDestName,
    tBool bConnectRunner) const
{
    object_ptr<ant::IInPin> pPin;
    if (find_connector(pDestination, strDestName, pPin, __LINE__, "DisconnectImpl").IsOk())
    {
        disconnect<ant::ISampleStream, ant::IInPin>(pSource, strSourceConnectorName, pPin,
                                                    strDestName, bConnectRunner);
        return false;
    }
    // No second find_connector is needed: get_connector throws when the runner is missing, so
    // disconnect is not reached without one.
    disconnect<ant::ISampleStream, ant::IRunner>(
        pSource, strSourceConnectorName,
        get_connector<ant::IRunner>(pDestination, strDestName, __LINE__, "DisconnectImpl"),
        strDestName, bConnectRunner);
    return false;
}

tUInt32 connection_mediator_implementation<ant::IFilter, ant::IFilter>::GetCategoryImpl(
    const iobject_ptr<ant::IFilter>& pSource, const tChar* strSourceName,
    const iobject_ptr<ant::IFilter>& pDest, const tChar* strDestName) const
{
    // Compares object identity, not names. Within one filter pins are allowed as ends, so this
    // case must be settled before the refusals below.
    if (pSource.Get() == pDest.Get())
    {
        // An input pin on the source needs a runner on the destination; otherwise a runner on the
        // source needs an output pin. A runner paired with a runner of the same filter therefore
        // gives dynamic_runner, although link_pipe can link the two.
        const tBool bStatic = has_connector<ant::IInPin>(pSource, strSourceName)
                                  ? has_connector<ant::IRunner>(pDest, strDestName)
                                  : has_connector<ant::IRunner>(pSource, strSourceName) &&
                                        has_connector<ant::IOutPin>(pDest, strDestName);
        return bStatic ? ant::IFilterGraphConnection::static_runner
                       : ant::IFilterGraphConnection::dynamic_runner;
    }
    // One pin at either end is enough to refuse, so a pin facing a runner of another filter is
    // rejected too.
    if (has_connector<ant::IPin>(pSource, strSourceName) ||
        has_connector<ant::IPin>(pDest, strDestName))
    {
        throw make_filter_refusal(
            pSource, strSourceName, pDest, strDestName,
            "Pin-to-Pin connections are not possible, please use a Sample Stream between.",
            __LINE__);
    }
    if (has_connector<ant::IBindingObject>(pSource, strSourceName) ||
        has_connector<ant::IBindingObject>(pDest, strDestName))
    {
        throw make_filter_refusal(pSource, strSourceName, pDest, strDestName,
                                  "Binding Objects must be connected via Binding Proxy.", __LINE__);
    }
    // Reached for runners and equally for names that match nothing yet; in the latter case
    // ConnectImpl is what reports the missing connectors.
    return ant::IFilterGraphConnection::dynamic_runner;
}

tBool connection_mediator_implementation<ant::IFilter, ant::IFilter>::ConnectImpl(
    const iobject_ptr<ant::IFilter>& pSource, const tChar* strSourceConnectorName,
    const iobject_ptr<ant::IFilter>& pDestination, const tChar* strDestName,
    tBool bConnectRunner) const
{
    if (!link_pipe<true>(pSource, strSourceConnectorName, pDestination, strDestName, bConnectRunner,
                         "ConnectImpl"))
    {
        // Covers a source with neither input pin nor runner, and a source runner whose destination
        // is neither output pin nor runner.
        throw make_no_pipe(strSourceConnectorName, strDestName, __LINE__);
    }
    return false;
}

tBool connection_mediator_implementation<ant::IFilter, ant::IFilter>::DisconnectImpl(
    const iobject_ptr<ant::IFilter>& pSource, const tChar* strSourceConnectorName,
    const iobject_ptr<ant::IFilter>& pDestination, const tChar* strDestName,
    tBool bConnectRunner) const
{
    // The result is ignored on purpose: false means the names form no runner connection, so there
    // is nothing to undo. Errors thrown inside link_pipe still reach the caller.
    link_pipe<false>(pSource, strSourceConnectorName, pDestination, strDestName, bConnectRunner,
                     "DisconnectImpl");
    return false;
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
