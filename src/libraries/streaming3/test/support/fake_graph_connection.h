// A connection that connects nothing: it holds its two ends weakly, as the
// library's connections do, records Connect and Disconnect in a call journal
// ("name.Connect", "name.Disconnect") and can be made to fail telling its
// ends or connecting. cFakeGraphConnection answers IObject,
// INamedGraphObject and IGraphConnection; cFakeFilterGraphConnection also
// IFilterGraphConnection, with the category it is made with, and journals
// Request ("name.Request").
//
//     auto pConnection = make_object_ptr<cFakeGraphConnection>(
//         "c1", pSource, "out", pDestination, "in", pJournal);
//     auto pStatic = make_object_ptr<cFakeFilterGraphConnection>(
//         "c2", pSource, "out", pDestination, "in", IFilterGraphConnection::static_in, pJournal);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_FAKE_GRAPH_CONNECTION_H
#define VEXOSTREAMING3_TEST_SUPPORT_FAKE_GRAPH_CONNECTION_H

#include "call_journal.h"

#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexobase/string_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/result.h>

#include <string>

namespace vexo_streaming_test
{

/// @p INTERFACE is IGraphConnection or IFilterGraphConnection.
template <typename INTERFACE>
class fake_graph_connection
    : public vexo::dava::catwo::object<vexo::streaming::ant::IGraphConnection,
                                       vexo::streaming::ant::named_graph_object<INTERFACE>>
{
public:
    typedef vexo::streaming::ant::INamedGraphObject INamedGraphObject;
    typedef vexo::dava::ant::iobject_ptr<INamedGraphObject> tEnd;

    fake_graph_connection(const char* strName, const tEnd& pSource, const char* strSourceConnector,
                          const tEnd& pDestination, const char* strDestinationConnector,
                          tCallJournal pJournal = nullptr)
        : m_strSourceName(name_of(pSource)), m_strSourceConnector(strSourceConnector),
          m_strDestinationName(name_of(pDestination)),
          m_strDestinationConnector(strDestinationConnector), m_pSource(pSource),
          m_pDestination(pDestination), m_pJournal(std::move(pJournal))
    {
        this->SetName(strName);
    }

    /// Bare ERR_NOT_FOUND once an end is gone, or the refusal set.
    tResult GetSource(vexo::dava::ant::iobject_ptr<INamedGraphObject>& pSource) const override
    {
        return end(m_pSource, m_nSourceRefusal, pSource);
    }

    tResult
    GetDestination(vexo::dava::ant::iobject_ptr<INamedGraphObject>& pDestination) const override
    {
        return end(m_pDestination, m_nDestinationRefusal, pDestination);
    }

    tResult GetSourceName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strSourceName.c_str());
    }

    tResult GetSourceConnectorName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strSourceConnector.c_str());
    }

    tResult GetDestinationName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strDestinationName.c_str());
    }

    tResult GetDestinationConnectorName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strDestinationConnector.c_str());
    }

    /// Connected afterwards unless Connect is refused.
    tResult Connect() override
    {
        journal_call(m_pJournal, *this, "Connect");
        if (m_nConnectRefusal.IsFailed())
        {
            return m_nConnectRefusal;
        }
        m_bConnected = true;
        return ERR_NOERROR;
    }

    /// Not connected afterwards, whatever it answers.
    tResult Disconnect() override
    {
        journal_call(m_pJournal, *this, "Disconnect");
        m_bConnected = false;
        return m_nDisconnectRefusal;
    }

    tBool IsConnected() const override { return m_bConnected; }

    /// GetSource or GetDestination give @p nResult from now on.
    void RefuseSource(const tResult& nResult) { m_nSourceRefusal = nResult; }
    void RefuseDestination(const tResult& nResult) { m_nDestinationRefusal = nResult; }
    /// Connect or Disconnect give @p nResult from now on.
    void RefuseConnect(const tResult& nResult) { m_nConnectRefusal = nResult; }
    void RefuseDisconnect(const tResult& nResult) { m_nDisconnectRefusal = nResult; }

protected:
    const tCallJournal& Journal() const { return m_pJournal; }

private:
    static std::string name_of(const tEnd& pEnd)
    {
        std::string strName;
        if (pEnd.Get() != nullptr)
        {
            pEnd->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        }
        return strName;
    }

    static tResult end(const vexo::dava::ant::weak_object_ptr<INamedGraphObject>& pWeak,
                       const tResult& nRefusal,
                       vexo::dava::ant::iobject_ptr<INamedGraphObject>& pEnd)
    {
        if (nRefusal.IsFailed())
        {
            return nRefusal;
        }
        const vexo::dava::ant::object_ptr<INamedGraphObject> pLocked = pWeak.Lock();
        if (!pLocked)
        {
            return ERR_NOT_FOUND;
        }
        return pEnd.Reset(pLocked);
    }

    std::string m_strSourceName;
    std::string m_strSourceConnector;
    std::string m_strDestinationName;
    std::string m_strDestinationConnector;
    vexo::dava::ant::weak_object_ptr<INamedGraphObject> m_pSource;
    vexo::dava::ant::weak_object_ptr<INamedGraphObject> m_pDestination;
    tCallJournal m_pJournal;
    tBool m_bConnected = false;
    tResult m_nSourceRefusal;
    tResult m_nDestinationRefusal;
    tResult m_nConnectRefusal;
    tResult m_nDisconnectRefusal;
};

typedef fake_graph_connection<vexo::streaming::ant::IGraphConnection> cFakeGraphConnection;

class cFakeFilterGraphConnection
    : public fake_graph_connection<vexo::streaming::ant::IFilterGraphConnection>
{
public:
    cFakeFilterGraphConnection(const char* strName, const tEnd& pSource,
                               const char* strSourceConnector, const tEnd& pDestination,
                               const char* strDestinationConnector, eCategory eCategory,
                               tCallJournal pJournal = nullptr)
        : fake_graph_connection(strName, pSource, strSourceConnector, pDestination,
                                strDestinationConnector, std::move(pJournal)),
          m_eCategory(eCategory)
    {
    }

    tBool IsSync() const override { return true; }
    eCategory GetCategory() const override { return m_eCategory; }

    tResult Request() const override
    {
        journal_call(Journal(), *this, "Request");
        return m_nRequestRefusal;
    }

    /// Request gives @p nResult from now on.
    void RefuseRequest(const tResult& nResult) { m_nRequestRefusal = nResult; }

private:
    eCategory m_eCategory;
    tResult m_nRequestRefusal;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_FAKE_GRAPH_CONNECTION_H
