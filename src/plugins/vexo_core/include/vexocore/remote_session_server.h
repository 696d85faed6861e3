// The remote object "session" of the current session: its file names and
// name, loading graph files, the active graphs, and the objects of the
// running system with their properties. The session manager makes one
// server per RPC interface version, each bound to the session:
//
//     auto pServer = make_object_ptr<cVEXORemoteSessionServer>(*pSession,
//                                                             "session.hollow.remote.vexo");
//
// Calls arrive on the RPC server's connection threads, several at once.
// Objects are named as graph_utils::get_object_name names them. Every walk
// through the objects of the running system, and the use of the object
// found, holds the session's graph walk lock shared, so a run-level change
// cannot release a graph under a call; property reads and writes of all
// instances are serialised among themselves.
#ifndef VEXOCORE_REMOTE_SESSION_SERVER_H
#define VEXOCORE_REMOTE_SESSION_SERVER_H

#include <vexocore/session_server_stub.h>

#include <vexoremotesdk/remote_session_intf.h>
#include <vexoremotesdk/rpc_object_server.h>

#include <vexosystemsdk/session_intf.h>

#include <vexobase/property.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <json/json.h>

#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

/// The RPC interface ids of "session", in registration order.
extern const tChar* const g_aSessionRPCIIDs[3];

class cVEXORemoteSessionServer
    : public remote::hollow::rpc_object_server<remote::rpc_stubs::cSessionServerStub,
                                               remote::ant::ISession>
{
public:
    /// Takes the type name of the property handed to Set instead of a copy.
    class cPropertyTypeHelper : public base::ant::property<vexo_util::cString>
    {
    public:
        /// The result of the value's GetType; ERR_POINTER without a value.
        tResult Set(const base::ant::IProperty& i_oProperty) override;
        const std::string& GetTypeName() const { return m_strType; }

    private:
        std::string m_strType;
    };

    /// The session must outlive the server; @p i_strRPCIID is reported as
    /// its RPC interface id.
    cVEXORemoteSessionServer(ISession& io_oSession, const tChar* i_strRPCIID);

    tResult GetRPCIID(base::ant::IString&& o_strIID) const override;

    /// The session manager's session file; "" and a warning
    /// "Can not find Session Manager" without one.
    std::string GetSessionUrl() override;
    std::string GetSystemUrl() override;
    std::string GetSystemPropertiesUrl() override;
    std::string GetGraphUrl() override;
    std::string GetGraphPropertiesUrl() override;
    std::string GetSessionName() override;
    /// The graph file with the current properties file; the session's result.
    Json::Value LoadGraphFromUrl(const std::string& i_strFileName) override;
    /// The current graph file with this properties file; the session's result.
    Json::Value LoadGraphPropertiesFromUrl(const std::string& i_strFileName) override;
    std::string GetActiveFilterGraph() override;
    Json::Value SetActiveFilterGraph(const std::string& i_strName) override;
    std::string GetActiveStreamingGraph() override;
    Json::Value SetActiveStreamingGraph(const std::string& i_strName) override;
    /// The names of the object set, each followed by a line feed; objects
    /// without a name are left out.
    std::string GetObjects() override;
    /// Lines "<path>=<value>"; "" for an unknown object or one without
    /// configuration.
    std::string GetProperties(const std::string& i_strObject) override;
    /// The value at the path as text; "" when it cannot be read.
    std::string GetProperty(const std::string& i_strObject,
                            const std::string& i_strPropertyName) override;
    Json::Value SetProperty(const std::string& i_strObject, const std::string& i_strPropertyName,
                            const std::string& i_strPropertyValue) override;
    /// An XML document "properties" of the object's properties; the flags
    /// have no effect.
    std::string GetObjectProperties(int i_nFlags, const std::string& i_strObject) override;
    /// The type name of the value at the path, "tInt32" for example.
    std::string GetPropertyType(const std::string& i_strObject,
                                const std::string& i_strPropertyName) override;

    /**
     * The session's current streaming graph, its child objects, then the
     * runtime's objects in the runtime's order. The caller holds the
     * session's graph walk lock.
     */
    dava::ant::object_enum<dava::ant::IObject> GetAllObjects() const;
    /// The first object of the set named exactly @p i_strName, or empty.
    /// The caller holds the session's graph walk lock.
    dava::ant::object_ptr<dava::ant::IObject> FindObject(const std::string& i_strName) const;
    /**
     * ERR_NOT_FOUND "There is no object with the name '%s'",
     * ERR_NO_INTERFACE "The object '%s' does not offer a configuration
     * interface", else the result of setting the value text at the path.
     */
    tResult SetPropertyImplementation(const std::string& i_strObject,
                                      const std::string& i_strPropertyName,
                                      const std::string& i_strPropertyValue);

private:
    ISession& m_oSession;
    const vexo_util::cString m_strRPCIID;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_REMOTE_SESSION_SERVER_H
