// The common part of graph connections: a named graph object that joins a
// connector of a source object to a connector of a destination object of
// one graph. It decides nothing itself; CONNECTOR, the registry of
// connection rules, tells whether the pair can be joined and joins and
// parts it:
//
//     class cMyConnection : public graph_connection<cRules, IFilterGraphConnection> ...
//
// Both ends are held weakly: a connection never keeps its objects alive. The
// synchronous flag (bConnectRunner) travels unchanged to every Connect and
// Disconnect of the registry. A connection that is destroyed while
// connected disconnects itself. No lock: graphs use their connections from
// the thread that builds them and changes their states.
#ifndef VEXOSTREAMING3_GRAPH_CONNECTION_H
#define VEXOSTREAMING3_GRAPH_CONNECTION_H

#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// The source position of the failures of graph connections.
constexpr const tChar* graph_connection_source =
    "src/libraries/streaming3/include/vexostreaming3/graph";

/// @p nResult with "The connection from %s.%s to %s.%s is not supported."
/// added.
tResult make_unsupported_connection(const tResult& nResult, const tChar* strSourceName,
                                    const tChar* strSourceConnectorName,
                                    const tChar* strDestinationName,
                                    const tChar* strDestinationConnectorName, tInt32 nLine);

/// ERR_NOT_FOUND "Can not connect %s.%s with %s.%s, a connection point
/// disappeared ??".
tResult make_connection_point_gone(const vexo_util::cString& strSourceName,
                                   const vexo_util::cString& strSourceConnectorName,
                                   const vexo_util::cString& strDestinationName,
                                   const vexo_util::cString& strDestinationConnectorName,
                                   tInt32 nLine);

/// A new result with @p nResult's code and "Can not connect %s.%s with
/// %s.%s - <its description>".
tResult make_connect_failure(const tResult& nResult, const vexo_util::cString& strSourceName,
                             const vexo_util::cString& strSourceConnectorName,
                             const vexo_util::cString& strDestinationName,
                             const vexo_util::cString& strDestinationConnectorName, tInt32 nLine);

/// Logs "<strStep> CONNECTION <source>.<connector> -> <destination>.<connector> "
/// at level 40 (dump).
tVoid log_connection(const tChar* strStep, const tChar* strSourceName,
                     const tChar* strSourceConnectorName, const tChar* strDestinationName,
                     const tChar* strDestinationConnectorName);

/// The current name of @p oObject; empty when GetName fails.
vexo_util::cString current_name(const INamedGraphObject& oObject);

} // namespace detail

/// @p INTERFACE is IGraphConnection or an interface derived from it;
/// @p CONNECTOR offers the static IsSupported, Connect and Disconnect.
template <typename CONNECTOR, typename INTERFACE>
class graph_connection : public dava::catwo::object<IGraphConnection, named_graph_object<INTERFACE>>
{
public:
    typedef dava::ant::iobject_ptr<INamedGraphObject> tGraphObjectPtr;

    /// Throws the registry's refusal, with "The connection from %s.%s to
    /// %s.%s is not supported." added, when the pair cannot be joined;
    /// nothing is logged then.
    graph_connection(const tChar* strName, const tChar* strSourceName,
                     const tChar* strSourceConnectorName, const tChar* strDestinationName,
                     const tChar* strDestinationConnectorName, const tGraphObjectPtr& pSource,
                     const tGraphObjectPtr& pDest, bool bConnectRunner)
    {
        const tResult nResult = CONNECTOR::IsSupported(pSource, strSourceConnectorName, pDest,
                                                       strDestinationConnectorName);
        if (nResult.IsFailed())
        {
            throw detail::make_unsupported_connection(nResult, strSourceName,
                                                      strSourceConnectorName, strDestinationName,
                                                      strDestinationConnectorName, __LINE__);
        }
        this->SetName(strName);
        m_strSourceName = strSourceName;
        m_strSourceConnectorName = strSourceConnectorName;
        m_strDestinationName = strDestinationName;
        m_strDestinationConnectorName = strDestinationConnectorName;
        m_pSource = pSource;
        m_pDest = pDest;
        m_bConnectRunner = bConnectRunner;
        detail::log_connection("Init", m_strSourceName, m_strSourceConnectorName,
                               m_strDestinationName, m_strDestinationConnectorName);
    }

    /// A connected connection is disconnected; the result is dropped.
    ~graph_connection() override
    {
        if (m_bConnected)
        {
            graph_connection::Disconnect();
        }
    }

    graph_connection(const graph_connection&) = delete;
    graph_connection& operator=(const graph_connection&) = delete;

    /// The bare ERR_NOT_FOUND once the source is gone.
    tResult GetSource(tGraphObjectPtr& pSource) const override
    {
        return get_end(m_pSource, pSource);
    }

    tResult GetSourceName(base::ant::IString&& strName) const override
    {
        return strName.Set(m_strSourceName.GetPtr());
    }

    tResult GetSourceConnectorName(base::ant::IString&& strName) const override
    {
        return strName.Set(m_strSourceConnectorName.GetPtr());
    }

    /// The bare ERR_NOT_FOUND once the destination is gone.
    tResult GetDestination(tGraphObjectPtr& pDestination) const override
    {
        return get_end(m_pDest, pDestination);
    }

    tResult GetDestinationName(base::ant::IString&& strName) const override
    {
        return strName.Set(m_strDestinationName.GetPtr());
    }

    tResult GetDestinationConnectorName(base::ant::IString&& strName) const override
    {
        return strName.Set(m_strDestinationConnectorName.GetPtr());
    }

    /**
     * Asks the registry to join the two ends, also when already connected.
     * ERR_NOT_FOUND when an end is gone; a refusal keeps the registry's code
     * under "Can not connect %s.%s with %s.%s - <its description>". The log
     * line shows the objects' current names, the messages the names given.
     */
    tResult Connect() override
    {
        const dava::ant::object_ptr<INamedGraphObject> pSource = m_pSource.Lock();
        const dava::ant::object_ptr<INamedGraphObject> pDest = m_pDest.Lock();
        if (!pSource || !pDest)
        {
            return detail::make_connection_point_gone(m_strSourceName, m_strSourceConnectorName,
                                                      m_strDestinationName,
                                                      m_strDestinationConnectorName, __LINE__);
        }
        tResult nResult;
        try
        {
            detail::log_connection("Connect", detail::current_name(*pSource.Get()),
                                   m_strSourceConnectorName, detail::current_name(*pDest.Get()),
                                   m_strDestinationConnectorName);
            nResult = CONNECTOR::Connect(pSource, m_strSourceConnectorName, pDest,
                                         m_strDestinationConnectorName, m_bConnectRunner);
        }
        catch (...)
        {
            nResult = dava::kiwi::detail::current_exception_to_result(
                detail::graph_connection_source, __LINE__, "Connect");
        }
        if (nResult.IsFailed())
        {
            return detail::make_connect_failure(nResult, m_strSourceName, m_strSourceConnectorName,
                                                m_strDestinationName, m_strDestinationConnectorName,
                                                __LINE__);
        }
        m_bConnected = true;
        return ERR_NOERROR;
    }

    /// Not connected afterwards, whatever the registry answers; success
    /// when an end is gone.
    tResult Disconnect() override
    {
        m_bConnected = false;
        const dava::ant::object_ptr<INamedGraphObject> pSource = m_pSource.Lock();
        const dava::ant::object_ptr<INamedGraphObject> pDest = m_pDest.Lock();
        if (!pSource || !pDest)
        {
            return ERR_NOERROR;
        }
        tResult nResult;
        try
        {
            nResult = CONNECTOR::Disconnect(pSource, m_strSourceConnectorName, pDest,
                                            m_strDestinationConnectorName, m_bConnectRunner);
        }
        catch (...)
        {
            nResult = dava::kiwi::detail::current_exception_to_result(
                detail::graph_connection_source, __LINE__, "Disconnect");
        }
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, detail::graph_connection_source,
                                                       __LINE__, "Disconnect", "");
        }
        return ERR_NOERROR;
    }

    tBool IsConnected() const override { return m_bConnected; }

protected:
    bool m_bConnected = false;
    dava::ant::weak_object_ptr<INamedGraphObject> m_pSource;
    dava::ant::weak_object_ptr<INamedGraphObject> m_pDest;
    vexo_util::cString m_strSourceName;
    vexo_util::cString m_strSourceConnectorName;
    vexo_util::cString m_strDestinationName;
    vexo_util::cString m_strDestinationConnectorName;
    bool m_bConnectRunner = false;

private:
    static tResult get_end(const dava::ant::weak_object_ptr<INamedGraphObject>& pWeak,
                           tGraphObjectPtr& pEnd)
    {
        const dava::ant::object_ptr<INamedGraphObject> pLocked = pWeak.Lock();
        if (!pLocked)
        {
            return ERR_NOT_FOUND;
        }
        return pEnd.Reset(pLocked);
    }
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_GRAPH_CONNECTION_H
