#include "remote_property_access.h"

#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>

#include <vexo_util/std/dom.h>

namespace vexo
{
namespace model
{
namespace remote
{
namespace detail
{
namespace
{

[[noreturn]] tVoid ThrowTooDeep()
{
    const std::string strText =
        "Properties nest deeper than " + std::to_string(nMaxPropertyDepth) + " levels";
    throw tResult(ERR_OUT_OF_RANGE, strText.c_str(), __LINE__, __FILE__, "parse_properties");
}

tVoid ParseElements(const vexo_util::cDOMElementList& lstElements, const std::string& strPath,
                    const tRemotePropertyCallback& fnCallback, tSize nDepth)
{
    if (nDepth > nMaxPropertyDepth)
    {
        ThrowTooDeep();
    }
    for (const vexo_util::cDOMElement& oElement : lstElements)
    {
        if (oElement.GetName().IsEmpty())
        {
            continue; // text between the elements
        }
        std::string strName;
        std::string strValue;
        std::string strType;
        for (const vexo_util::cDOMElement& oChild : oElement.GetChildren())
        {
            const vexo_util::cString& strTag = oChild.GetName();
            if (strTag == "name")
            {
                strName = oChild.GetData().GetPtr();
            }
            else if (strTag == "value")
            {
                strValue = oChild.GetData().GetPtr();
            }
            else if (strTag == "type")
            {
                strType = oChild.GetData().GetPtr();
            }
            else if (strTag == "properties")
            {
                ParseElements(oChild.GetChildren(), strPath + strName + "/", fnCallback, nDepth + 1);
            }
        }
        fnCallback(strPath + strName, strValue, strType);
    }
}

} // namespace

vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISession>
RemoteSession(cModelRemoteRepository& oRepository)
{
    const std::shared_ptr<cModelRemoteConnector> pConnection = oRepository.GetRemoteConnection(std::string());
    vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISession> pSession;
    if (pConnection)
    {
        pSession = pConnection->GetRemoteSession();
    }
    if (!pSession)
    {
        throw tResult(ERR_NOT_FOUND, "Failed to get remote session", __LINE__, __FILE__, "RemoteSession");
    }
    return pSession;
}

tVoid ParsePropertyText(const std::string& strText, const tRemotePropertyCallback& fnCallback)
{
    vexo_util::cDOM oDOM;
    // a text that does not parse keeps what was read, unless the reader
    // gave up on its nesting
    const tResult oParsed = oDOM.FromString(strText.c_str(), false);
    if (oParsed == ERR_OUT_OF_RANGE)
    {
        ThrowTooDeep();
    }
    ParseElements(oDOM.GetRoot().GetChildren(), std::string(), fnCallback, 1);
}

tVoid LoadProperties(cModelRemoteRepository& oRepository, const std::string& strObject,
                     const tRemotePropertyCallback& fnCallback)
{
    const auto pSession = RemoteSession(oRepository);
    const tChar* strAnswer = pSession->GetObjectProperties(strObject.c_str(), 0);
    ParsePropertyText(strAnswer != nullptr ? strAnswer : "", fnCallback);
}

tResult SendProperty(cModelRemoteRepository& oRepository, const std::string& strObject,
                     const std::string& strProperty, const std::string& strValue)
{
    const auto pSession = RemoteSession(oRepository);
    return pSession->SetProperty(strObject.c_str(), strProperty.c_str(), strValue.c_str());
}

std::string SessionObjectOfProperty(cModelRemoteRepository& oRepository, IPropertyModel& oProperty)
{
    IModel* pList = oProperty.GetParent();
    IPropertySetModel* pSet =
        pList != nullptr ? dynamic_cast<IPropertySetModel*>(pList->GetParent()) : nullptr;
    const std::shared_ptr<IContainsPropertiesModel> pTarget = pSet ? pSet->GetTargetModel() : nullptr;
    const std::shared_ptr<cModelSessionObjectMapper> pMapper = oRepository.GetSessionObjectMapper();
    if (!pTarget || !pMapper)
    {
        return std::string();
    }
    return pMapper->FindSessionObjectFromModel(*pTarget);
}

} // namespace detail
} // namespace remote
} // namespace model
} // namespace vexo
