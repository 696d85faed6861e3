#include <vexocore/remote_session_server.h>

#include <vexocore/property_dumpers.h>
#include <vexocore/session.h>

#include <vexosystemsdk/session_manager_intf.h>

#include <vexostreaming3/graph.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/dom.h>
#include <vexo_util/std/log.h>

#include <functional>
#include <mutex>
#include <shared_mutex>
#include <sstream>

namespace vexo
{
namespace services
{
namespace ant
{

const tChar* const g_aSessionRPCIIDs[3] = {"session.ant.remote.vexo", "session.catwo.remote.vexo",
                                           "session.hollow.remote.vexo"};

namespace
{

/// Serialises the property reads and writes of all remote session servers:
/// a property container is no thread-safe structure, and calls arrive on
/// several connection threads at once. Taken after the graph walk lock.
std::mutex& property_mutex()
{
    static std::mutex s_oMutex;
    return s_oMutex;
}

/// The text a getter writes; "" when it fails.
std::string text_of(const std::function<tResult(base::ant::IString&&)>& fnGet)
{
    std::string strText;
    if (fnGet(base::ant::vexo_string<std::string>(&strText)).IsFailed())
    {
        return std::string();
    }
    return strText;
}

/// The configuration of @p i_pObject, valid while the pointer holds it.
base::ant::IConfiguration* configuration_of(const dava::ant::object_ptr<dava::ant::IObject>& i_pObject)
{
    return dava::ant::dava_cast<base::ant::IConfiguration*>(i_pObject.Get());
}

/// The object's properties; empty without configuration or properties.
dava::ant::object_ptr<const base::ant::IProperties>
properties_of(const dava::ant::object_ptr<dava::ant::IObject>& i_pObject)
{
    dava::ant::object_ptr<const base::ant::IProperties> pProperties;
    const base::ant::IConfiguration* const pConfiguration = configuration_of(i_pObject);
    if (pConfiguration == nullptr || pConfiguration->GetProperties(pProperties).IsFailed())
    {
        pProperties.Reset();
    }
    return pProperties;
}

} // namespace

tResult cVEXORemoteSessionServer::cPropertyTypeHelper::Set(const base::ant::IProperty& i_oProperty)
{
    const base::ant::IPropertyValue* const pValue = i_oProperty.GetValue();
    if (pValue == nullptr)
    {
        return ERR_POINTER;
    }
    m_strType.clear();
    return pValue->GetType(base::ant::vexo_string<std::string>(&m_strType));
}

cVEXORemoteSessionServer::cVEXORemoteSessionServer(ISession& io_oSession,
                                                   const tChar* i_strRPCIID)
    : m_oSession(io_oSession), m_strRPCIID(i_strRPCIID != nullptr ? i_strRPCIID : "")
{
}

tResult cVEXORemoteSessionServer::GetRPCIID(base::ant::IString&& o_strIID) const
{
    return o_strIID.Set(m_strRPCIID.GetPtr());
}

std::string cVEXORemoteSessionServer::GetSessionUrl()
{
    dava::ant::object_ptr<joker::ISessionManager> pManager;
    if (_runtime == nullptr || _runtime->GetObject(pManager).IsFailed() || !pManager)
    {
        vexo_util::log::add_entry(vexo_util::log::Warning, "Can not find Session Manager",
                                  VEXO_UTIL_LOG_SOURCE);
        return std::string();
    }
    return text_of([&](base::ant::IString&& o_strFile)
                   { return pManager->GetSessionFile(std::move(o_strFile)); });
}

std::string cVEXORemoteSessionServer::GetSystemUrl()
{
    return text_of([this](base::ant::IString&& o_strFile)
                   { return m_oSession.GetSystemFile(std::move(o_strFile)); });
}

std::string cVEXORemoteSessionServer::GetSystemPropertiesUrl()
{
    return text_of([this](base::ant::IString&& o_strFile)
                   { return m_oSession.GetSystemPropertiesFile(std::move(o_strFile)); });
}

std::string cVEXORemoteSessionServer::GetGraphUrl()
{
    return text_of([this](base::ant::IString&& o_strFile)
                   { return m_oSession.GetGraphFile(std::move(o_strFile)); });
}

std::string cVEXORemoteSessionServer::GetGraphPropertiesUrl()
{
    return text_of([this](base::ant::IString&& o_strFile)
                   { return m_oSession.GetGraphPropertiesFile(std::move(o_strFile)); });
}

std::string cVEXORemoteSessionServer::GetSessionName()
{
    return text_of([this](base::ant::IString&& o_strName)
                   { return m_oSession.GetSessionName(std::move(o_strName)); });
}

Json::Value cVEXORemoteSessionServer::LoadGraphFromUrl(const std::string& i_strFileName)
{
    const std::string strProperties = GetGraphPropertiesUrl();
    return ToJson(m_oSession.SetGraphFile(i_strFileName.c_str(), strProperties.c_str()));
}

Json::Value cVEXORemoteSessionServer::LoadGraphPropertiesFromUrl(const std::string& i_strFileName)
{
    const std::string strGraph = GetGraphUrl();
    return ToJson(m_oSession.SetGraphFile(strGraph.c_str(), i_strFileName.c_str()));
}

std::string cVEXORemoteSessionServer::GetActiveFilterGraph()
{
    return text_of([this](base::ant::IString&& o_strName)
                   { return m_oSession.GetActiveFilterGraph(std::move(o_strName)); });
}

Json::Value cVEXORemoteSessionServer::SetActiveFilterGraph(const std::string& i_strName)
{
    return ToJson(m_oSession.SetActiveFilterGraph(i_strName.c_str()));
}

std::string cVEXORemoteSessionServer::GetActiveStreamingGraph()
{
    return text_of([this](base::ant::IString&& o_strName)
                   { return m_oSession.GetActiveStreamingGraph(std::move(o_strName)); });
}

Json::Value cVEXORemoteSessionServer::SetActiveStreamingGraph(const std::string& i_strName)
{
    return ToJson(m_oSession.SetActiveStreamingGraph(i_strName.c_str()));
}

std::string cVEXORemoteSessionServer::GetObjects()
{
    const std::shared_lock<services::ant::cGraphWalkLock> oWalk = lock_graphs_for_walk(m_oSession);
    std::string strNames;
    for (const dava::ant::object_ptr<dava::ant::IObject>& pObject : GetAllObjects())
    {
        if (!pObject)
        {
            continue;
        }
        const std::string strName = graph_utils::get_object_name(*pObject);
        if (!strName.empty())
        {
            strNames += strName;
            strNames += '\n';
        }
    }
    return strNames;
}

std::string cVEXORemoteSessionServer::GetProperties(const std::string& i_strObject)
{
    const std::shared_lock<services::ant::cGraphWalkLock> oWalk = lock_graphs_for_walk(m_oSession);
    const std::lock_guard<std::mutex> oProperties(property_mutex());
    const dava::ant::object_ptr<const base::ant::IProperties> pProperties =
        properties_of(FindObject(i_strObject));
    if (!pProperties)
    {
        return std::string();
    }
    std::ostringstream oText;
    graph_utils::cPropertyDumper oDumper(oText, "");
    if (pProperties->Get(oDumper).IsFailed())
    {
        return std::string();
    }
    return oText.str();
}

std::string cVEXORemoteSessionServer::GetProperty(const std::string& i_strObject,
                                                  const std::string& i_strPropertyName)
{
    const std::shared_lock<services::ant::cGraphWalkLock> oWalk = lock_graphs_for_walk(m_oSession);
    const std::lock_guard<std::mutex> oProperties(property_mutex());
    const dava::ant::object_ptr<dava::ant::IObject> pObject = FindObject(i_strObject);
    const base::ant::IConfiguration* const pConfiguration = configuration_of(pObject);
    if (pConfiguration == nullptr)
    {
        return std::string();
    }
    return base::catwo::get_property_by_path<vexo_util::cString>(
               *pConfiguration, i_strPropertyName.c_str(), vexo_util::cString())
        .GetPtr();
}

Json::Value cVEXORemoteSessionServer::SetProperty(const std::string& i_strObject,
                                                  const std::string& i_strPropertyName,
                                                  const std::string& i_strPropertyValue)
{
    return ToJson(SetPropertyImplementation(i_strObject, i_strPropertyName, i_strPropertyValue));
}

std::string cVEXORemoteSessionServer::GetObjectProperties(int, const std::string& i_strObject)
{
    const std::shared_lock<services::ant::cGraphWalkLock> oWalk = lock_graphs_for_walk(m_oSession);
    const std::lock_guard<std::mutex> oProperties(property_mutex());
    const dava::ant::object_ptr<const base::ant::IProperties> pProperties =
        properties_of(FindObject(i_strObject));
    if (!pProperties)
    {
        return std::string();
    }
    vexo_util::cDOM oDocument;
    oDocument.GetRoot().SetName("properties");
    graph_utils::cXmlPropertyDumper oDumper(oDocument.GetRoot());
    if (pProperties->Get(oDumper).IsFailed())
    {
        return std::string();
    }
    return oDocument.ToString().GetPtr();
}

std::string cVEXORemoteSessionServer::GetPropertyType(const std::string& i_strObject,
                                                      const std::string& i_strPropertyName)
{
    const std::shared_lock<services::ant::cGraphWalkLock> oWalk = lock_graphs_for_walk(m_oSession);
    const std::lock_guard<std::mutex> oProperties(property_mutex());
    const dava::ant::object_ptr<dava::ant::IObject> pObject = FindObject(i_strObject);
    const base::ant::IConfiguration* const pConfiguration = configuration_of(pObject);
    if (pConfiguration == nullptr)
    {
        return std::string();
    }
    cPropertyTypeHelper oType;
    if (base::hollow::get_property_object_by_path(*pConfiguration, i_strPropertyName.c_str(),
                                                  oType)
            .IsFailed())
    {
        return std::string();
    }
    return oType.GetTypeName();
}

dava::ant::object_enum<dava::ant::IObject> cVEXORemoteSessionServer::GetAllObjects() const
{
    dava::ant::object_enum<dava::ant::IObject> lstObjects;
    dava::ant::object_ptr<streaming::ant::IStreamingGraph> pGraph;
    if (m_oSession.GetCurrentStreamingGraph(pGraph).IsOk() && pGraph)
    {
        lstObjects.PushObject(dava::ant::dava_object_ptr_cast<dava::ant::IObject>(pGraph));
        streaming::hollow::get_child_objects(*pGraph, lstObjects);
    }
    if (_runtime != nullptr)
    {
        _runtime->GetObjects(lstObjects);
    }
    return lstObjects;
}

dava::ant::object_ptr<dava::ant::IObject>
cVEXORemoteSessionServer::FindObject(const std::string& i_strName) const
{
    return graph_utils::find_object(i_strName, GetAllObjects());
}

tResult cVEXORemoteSessionServer::SetPropertyImplementation(const std::string& i_strObject,
                                                            const std::string& i_strPropertyName,
                                                            const std::string& i_strPropertyValue)
{
    const std::shared_lock<services::ant::cGraphWalkLock> oWalk = lock_graphs_for_walk(m_oSession);
    const std::lock_guard<std::mutex> oProperties(property_mutex());
    const dava::ant::object_ptr<dava::ant::IObject> pObject = FindObject(i_strObject);
    if (!pObject)
    {
        return tResult(ERR_NOT_FOUND,
                       vexo_util::cString::Format("There is no object with the name '%s'",
                                                  i_strObject.c_str())
                           .GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    base::ant::IConfiguration* const pConfiguration = configuration_of(pObject);
    if (pConfiguration == nullptr)
    {
        return tResult(ERR_NO_INTERFACE,
                       vexo_util::cString::Format(
                           "The object '%s' does not offer a configuration interface",
                           i_strObject.c_str())
                           .GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    return base::catwo::set_property_by_path<vexo_util::cString>(
        *pConfiguration, i_strPropertyName.c_str(), vexo_util::cString(i_strPropertyValue.c_str()));
}

} // namespace ant
} // namespace services
} // namespace vexo
