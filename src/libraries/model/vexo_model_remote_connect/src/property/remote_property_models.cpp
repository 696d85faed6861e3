#include <vexomodelremoteconnect/property/remote_property_models.h>

#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>

#include <vexo_dava/exceptions.h>

#include "remote_property_access.h"

#include <map>

namespace vexo
{
namespace model
{
namespace remote
{
namespace
{

/// Stands for the data of models that bind no element.
tChar g_nNoElement = 0;

} // namespace

class cRemotePropertySetListModel::cData
{
public:
    std::string m_strName;
    std::shared_ptr<ant::IEventObjectList<IRemotePropertySetModel>> m_pRemotePropertySets;
    std::shared_ptr<ant::IEventObjectList<IRemotePropertyModel>> m_pRemoteProperties;
};

cRemotePropertySetListModel::cRemotePropertySetListModel(const std::string& strName, IModel* pParent)
    : ant::cBaseModel(pParent, std::weak_ptr<IModelRepository>()), m_pData(new cData)
{
    m_pData->m_strName = strName;
}

cRemotePropertySetListModel::~cRemotePropertySetListModel() = default;

std::string cRemotePropertySetListModel::GetName() const
{
    return m_pData->m_strName;
}

tVoid cRemotePropertySetListModel::SetName(const std::string& strName)
{
    m_pData->m_strName = strName;
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<IRemotePropertySetModel>>
cRemotePropertySetListModel::GetRemotePropertySets() const
{
    return m_pData->m_pRemotePropertySets;
}

std::shared_ptr<ant::IEventObjectList<IRemotePropertyModel>>
cRemotePropertySetListModel::GetRemoteProperties() const
{
    return m_pData->m_pRemoteProperties;
}

tVoid cRemotePropertySetListModel::SetRemotePropertySets(
    const std::shared_ptr<ant::IEventObjectList<IRemotePropertySetModel>>& pList)
{
    m_pData->m_pRemotePropertySets = pList;
}

tVoid cRemotePropertySetListModel::SetRemoteProperties(
    const std::shared_ptr<ant::IEventObjectList<IRemotePropertyModel>>& pList)
{
    m_pData->m_pRemoteProperties = pList;
}

std::string cRemotePropertySetListModel::GetObjectName()
{
    return m_pData->m_strName;
}

tVoid* cRemotePropertySetListModel::GetData()
{
    return &g_nNoElement;
}

tVoid cRemotePropertySetListModel::SetData(tVoid*)
{
}

cRemotePropertyModel::cRemotePropertyModel(IModel* pParent)
    : ant::cBaseModel(pParent, std::weak_ptr<IModelRepository>())
{
}

cRemotePropertyModel::~cRemotePropertyModel() = default;

std::string cRemotePropertyModel::GetName() const
{
    return m_strName;
}

tVoid cRemotePropertyModel::SetName(const std::string& strName)
{
    m_strName = strName;
    Dirty();
}

std::string cRemotePropertyModel::GetRemoteValue() const
{
    return m_strRemoteValue;
}

std::string cRemotePropertyModel::GetRemoteType() const
{
    return m_strRemoteType;
}

tVoid cRemotePropertyModel::SetRemote(const std::string& strValue, const std::string& strType)
{
    if (strValue != m_strRemoteValue || strType != m_strRemoteType)
    {
        m_strRemoteValue = strValue;
        m_strRemoteType = strType;
        Dirty();
    }
}

tVoid cRemotePropertyModel::EmitChanges()
{
    Dirty();
    ant::cUpdateableObject::EmitChanges();
}

tResult cRemotePropertyModel::CopyRemoteToLocal()
{
    return tResult(ERR_NOT_SUPPORTED, "No local property", __LINE__, __FILE__, "CopyRemoteToLocal");
}

tResult cRemotePropertyModel::CopyLocalToRemote()
{
    return tResult(ERR_NOT_SUPPORTED, "No running session", __LINE__, __FILE__, "CopyLocalToRemote");
}

std::string cRemotePropertyModel::GetObjectName()
{
    return m_strName;
}

tVoid* cRemotePropertyModel::GetData()
{
    return &g_nNoElement;
}

tVoid cRemotePropertyModel::SetData(tVoid*)
{
}

cRemotePropertyModelConnection::cRemotePropertyModelConnection(
    const std::shared_ptr<cModelRemoteRepository>& pRepository,
    const std::weak_ptr<IPropertyModel>& pProperty, const std::string& strName, IModel*)
    : cRemotePropertyModel(nullptr), m_pRepository(pRepository), m_pProperty(pProperty)
{
    SetName(strName);
}

cRemotePropertyModelConnection::~cRemotePropertyModelConnection() = default;

tVoid cRemotePropertyModelConnection::SetPropertyModel(const std::weak_ptr<IPropertyModel>& pProperty)
{
    m_pProperty = pProperty;
}

std::shared_ptr<IPropertyModel> cRemotePropertyModelConnection::GetPropertyModel() const
{
    return m_pProperty.lock();
}

tResult cRemotePropertyModelConnection::CopyRemoteToLocal()
{
    const std::shared_ptr<IPropertyModel> pProperty = m_pProperty.lock();
    if (!pProperty)
    {
        return tResult(ERR_NOT_FOUND, "The local property has gone", __LINE__, __FILE__,
                       "CopyRemoteToLocal");
    }
    if (pProperty->GetValue() != GetRemoteValue())
    {
        pProperty->SetValue(GetRemoteValue());
    }
    return ERR_NOERROR;
}

tResult cRemotePropertyModelConnection::CopyLocalToRemote()
{
    const std::shared_ptr<IPropertyModel> pProperty = m_pProperty.lock();
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pRepository.lock();
    if (!pProperty || !pRepository)
    {
        return tResult(ERR_NOT_FOUND, "The local property has gone", __LINE__, __FILE__,
                       "CopyLocalToRemote");
    }
    try
    {
        const std::string strObject = detail::SessionObjectOfProperty(*pRepository, *pProperty);
        if (strObject.empty())
        {
            return tResult(ERR_NOT_FOUND, "The property belongs to no session object", __LINE__,
                           __FILE__, "CopyLocalToRemote");
        }
        const tResult oSent =
            detail::SendProperty(*pRepository, strObject, pProperty->GetName(), pProperty->GetValue());
        if (oSent.IsOk())
        {
            SetRemote(pProperty->GetValue(), GetRemoteType());
        }
        return oSent;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

cRemotePropertySetModelConnection::cRemotePropertySetModelConnection(
    const std::shared_ptr<cModelRemoteRepository>& pRepository,
    const std::weak_ptr<IPropertySetModel>& pPropertySet, const std::string& strName, IModel*)
    : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()),
      m_pRepository(pRepository),
      m_pPropertySet(pPropertySet),
      m_strName(strName)
{
}

cRemotePropertySetModelConnection::~cRemotePropertySetModelConnection() = default;

std::string cRemotePropertySetModelConnection::GetName() const
{
    return m_strName;
}

tVoid cRemotePropertySetModelConnection::SetName(const std::string& strName)
{
    m_strName = strName;
    Dirty();
}

tVoid cRemotePropertySetModelConnection::EmitChanges()
{
    Dirty();
    ant::cUpdateableObject::EmitChanges();
}

tVoid cRemotePropertySetModelConnection::SetPropertySetModel(
    const std::weak_ptr<IPropertySetModel>& pPropertySet)
{
    m_pPropertySet = pPropertySet;
}

std::shared_ptr<IPropertySetModel> cRemotePropertySetModelConnection::GetPropertySetModel() const
{
    return m_pPropertySet.lock();
}

tResult cRemotePropertySetModelConnection::Update(tBool bAddMissingProperties)
{
    const std::shared_ptr<IPropertySetModel> pSet = m_pPropertySet.lock();
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pRepository.lock();
    if (!pSet || !pRepository)
    {
        return tResult(ERR_NOT_FOUND, "The local property set has gone", __LINE__, __FILE__, "Update");
    }
    try
    {
        const std::shared_ptr<IContainsPropertiesModel> pTarget = pSet->GetTargetModel();
        const std::shared_ptr<cModelSessionObjectMapper> pMapper = pRepository->GetSessionObjectMapper();
        const auto pProperties = pSet->GetProperties();
        if (!pTarget || !pMapper || !pProperties)
        {
            return tResult(ERR_NOT_FOUND, "The property set belongs to no session object", __LINE__,
                           __FILE__, "Update");
        }
        std::map<std::string, std::shared_ptr<IPropertyModel>> mapLocal;
        pProperties->ForEach(
            [&](std::shared_ptr<IPropertyModel>& pProperty)
            {
                if (pProperty)
                {
                    mapLocal[pProperty->GetName()] = pProperty;
                }
                return tResult(ERR_NOERROR);
            });
        detail::LoadProperties(
            *pRepository, pMapper->FindSessionObjectFromModel(*pTarget),
            [&](const std::string& strPath, const std::string& strValue, const std::string& strType)
            {
                const auto it = mapLocal.find(strPath);
                if (it != mapLocal.end())
                {
                    const auto pMirror =
                        std::dynamic_pointer_cast<cRemotePropertyModel>(it->second->GetRemoteProperty());
                    if (pMirror)
                    {
                        pMirror->SetRemote(strValue, strType);
                    }
                    return;
                }
                if (!bAddMissingProperties)
                {
                    return;
                }
                const auto pCreated = pProperties->Create();
                const std::shared_ptr<IPropertyModel> pNew =
                    pCreated ? pCreated->GetCreateObject() : nullptr;
                if (pNew)
                {
                    pNew->SetName(strPath);
                    pNew->SetValue(strValue);
                    pNew->SetType(strType);
                    mapLocal[strPath] = pNew;
                }
            });
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

std::string cRemotePropertySetModelConnection::GetObjectName()
{
    return m_strName;
}

tVoid* cRemotePropertySetModelConnection::GetData()
{
    return &g_nNoElement;
}

tVoid cRemotePropertySetModelConnection::SetData(tVoid*)
{
}

} // namespace remote
} // namespace model
} // namespace vexo
