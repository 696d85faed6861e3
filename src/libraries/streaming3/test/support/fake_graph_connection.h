// A graph connection that only names its ends: the source and destination
// objects (held strongly) and the source connector's name. Connect and
// Disconnect do nothing.
//
//     auto pConnection = make_object_ptr<cFakeGraphConnection>("c", pFilter, "out", pStream);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_FAKE_GRAPH_CONNECTION_H
#define VEXOSTREAMING3_TEST_SUPPORT_FAKE_GRAPH_CONNECTION_H

#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <string>
#include <utility>

namespace vexo_streaming_test
{

class cFakeGraphConnection
    : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::IGraphConnection>
{
public:
    typedef vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject> tEnd;

    /// An empty @p pDestination makes GetDestination fail; an empty
    /// @p strSourceConnector makes GetSourceConnectorName fail.
    cFakeGraphConnection(const char* strName, tEnd pSource, std::string strSourceConnector,
                         tEnd pDestination)
        : m_pSource(std::move(pSource)),
          m_strSourceConnector(std::move(strSourceConnector)),
          m_pDestination(std::move(pDestination))
    {
        SetName(strName);
    }

    tResult GetSource(vexo::dava::ant::iobject_ptr<vexo::streaming::ant::INamedGraphObject>& pSource)
        const override
    {
        return m_pSource ? pSource.Reset(m_pSource) : tResult(ERR_NOT_FOUND);
    }
    tResult GetSourceName(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetSourceConnectorName(vexo::base::ant::IString&& strName) const override
    {
        return m_strSourceConnector.empty() ? tResult(ERR_NOT_FOUND)
                                            : strName.Set(m_strSourceConnector.c_str());
    }
    tResult GetDestination(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::INamedGraphObject>& pDestination)
        const override
    {
        return m_pDestination ? pDestination.Reset(m_pDestination) : tResult(ERR_NOT_FOUND);
    }
    tResult GetDestinationName(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetDestinationConnectorName(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult Connect() override { return ERR_NOERROR; }
    tResult Disconnect() override { return ERR_NOERROR; }
    tBool IsConnected() const override { return true; }

private:
    tEnd m_pSource;
    std::string m_strSourceConnector;
    tEnd m_pDestination;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_FAKE_GRAPH_CONNECTION_H
