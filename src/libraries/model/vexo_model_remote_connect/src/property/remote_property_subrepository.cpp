#include <vexomodelremoteconnect/property/remote_property_subrepository.h>

#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_templates/model_property_list.h>

#include <vexo_dava/exceptions.h>

#include "../first_path_element.h"
#include "remote_property_access.h"

#include <algorithm>
#include <unordered_map>

namespace vexo
{
namespace model
{
namespace remote
{
namespace
{

const char* const strRootName = "remote_property_view";

template <typename I, typename C, typename L>
std::shared_ptr<I> MirrorOf(std::map<std::string, std::shared_ptr<I>>& mapMirrors,
                            const std::shared_ptr<cModelRemoteRepository>& pRepository,
                            const std::shared_ptr<L>& pLocal, const std::string& strName,
                            const std::shared_ptr<ant::IEventObjectList<I>>& pList,
                            tVoid (C::*fnRebind)(const std::weak_ptr<L>&))
{
    const auto it = mapMirrors.find(strName);
    if (it != mapMirrors.end() && it->second)
    {
        const auto pConnection = std::dynamic_pointer_cast<C>(it->second);
        if (pConnection)
        {
            (pConnection.get()->*fnRebind)(pLocal);
        }
        return it->second;
    }
    IModel* pParent = dynamic_cast<IModel*>(pList.get());
    const auto pMirror = std::make_shared<C>(pRepository, pLocal, strName, pParent);
    pMirror->SetName(strName);
    if (pList)
    {
        pList->Add(pMirror);
        pMirror->SetParent(pParent);
    }
    mapMirrors[strName] = pMirror;
    return pMirror;
}

} // namespace

cRemotePropertySubRepository::cRemotePropertySubRepository() = default;

namespace
{

/// The lists do not track their elements: a mirror that outlives its list
/// must not keep it as parent.
template <typename I>
tVoid DetachAll(const std::map<std::string, std::shared_ptr<I>>& mapMirrors)
{
    for (const auto& oEntry : mapMirrors)
    {
        if (oEntry.second)
        {
            oEntry.second->SetParent(nullptr);
        }
    }
}

/// Puts the mirrors into a new list.
template <typename I>
tVoid AttachAll(const std::map<std::string, std::shared_ptr<I>>& mapMirrors,
                const std::shared_ptr<ant::IEventObjectList<I>>& pList)
{
    for (const auto& oEntry : mapMirrors)
    {
        if (oEntry.second)
        {
            pList->Add(oEntry.second);
            oEntry.second->SetParent(dynamic_cast<IModel*>(pList.get()));
        }
    }
}

} // namespace

cRemotePropertySubRepository::~cRemotePropertySubRepository()
{
    DetachAll(m_mapRemotePropertySet);
    DetachAll(m_mapRemoteProperty);
}

tResult cRemotePropertySubRepository::Init(
    const std::weak_ptr<cModelRemoteRepository>& pModelRemoteRepository)
{
    m_pModelRemoteRepository = pModelRemoteRepository;
    DetachAll(m_mapRemotePropertySet);
    DetachAll(m_mapRemoteProperty);
    // the root's name is the first element of its models' paths, which the
    // repository hands on to the sub-repository of that name
    m_pRootPropertySetList = std::make_shared<cRemotePropertySetListModel>(strRootName, nullptr);
    const std::shared_ptr<cModelRemoteRepository> pRepository = pModelRemoteRepository.lock();
    if (pRepository)
    {
        m_pRootPropertySetList->SetRepository(
            std::weak_ptr<IModelRepository>(std::static_pointer_cast<IModelRepository>(pRepository)));
    }
    m_pRootPropertySetList->SetRemotePropertySets(
        std::make_shared<ant::cModelPropertyList<IRemotePropertySetModel>>(
            "remote_property_sets", m_pRootPropertySetList.get()));
    m_pRootPropertySetList->SetRemoteProperties(
        std::make_shared<ant::cModelPropertyList<IRemotePropertyModel>>(
            "remote_properties", m_pRootPropertySetList.get()));
    AttachAll(m_mapRemotePropertySet, m_pRootPropertySetList->GetRemotePropertySets());
    AttachAll(m_mapRemoteProperty, m_pRootPropertySetList->GetRemoteProperties());
    return ERR_NOERROR;
}

std::string cRemotePropertySubRepository::GetName()
{
    return m_pRootPropertySetList ? m_pRootPropertySetList->GetName() : std::string(strRootName);
}

tResult cRemotePropertySubRepository::FindObject(const ant::cModelPath& oObjectPath,
                                                 std::shared_ptr<IModel>& pResultObject)
{
    ant::cModelPath oRest;
    std::string strList;
    VEXO_DAVA_RETURN_IF_FAILED(detail::TakeFirstPathElement(oObjectPath, oRest, strList));
    std::string strName;
    ant::cModelPath oLeft;
    const tResult oSecond = detail::TakeFirstPathElement(oRest, oLeft, strName);
    if (oSecond.IsFailed())
    {
        return tResult(oSecond.GetErrorCode().value, "Object path dosn't contain property element name",
                       __LINE__, __FILE__, "FindObject");
    }
    if (!m_pRootPropertySetList)
    {
        return ERR_NOERROR;
    }
    const auto pSets = m_pRootPropertySetList->GetRemotePropertySets();
    const auto pProperties = m_pRootPropertySetList->GetRemoteProperties();
    const auto StartsWith = [&strList](const std::string& strPrefix)
    { return strList.compare(0, strPrefix.size(), strPrefix) == 0; };
    if (pSets && StartsWith(pSets->GetObjectName()))
    {
        const auto it = m_mapRemotePropertySet.find(strName);
        pResultObject = it != m_mapRemotePropertySet.end() ? it->second : nullptr;
    }
    else if (pProperties && StartsWith(pProperties->GetObjectName()))
    {
        const auto it = m_mapRemoteProperty.find(strName);
        pResultObject = it != m_mapRemoteProperty.end() ? it->second : nullptr;
    }
    return ERR_NOERROR;
}

tBool cRemotePropertySubRepository::Support(const std::shared_ptr<IModel>& pModel)
{
    return std::dynamic_pointer_cast<IPropertySetModel>(pModel) != nullptr ||
           std::dynamic_pointer_cast<IPropertyModel>(pModel) != nullptr;
}

tResult cRemotePropertySubRepository::Link(const std::shared_ptr<IModel>& pReferenceModel)
{
    const auto pSet = std::dynamic_pointer_cast<IPropertySetModel>(pReferenceModel);
    if (pSet)
    {
        pSet->SetRemotePropertySet(Create(pSet));
    }
    const auto pProperty = std::dynamic_pointer_cast<IPropertyModel>(pReferenceModel);
    if (pProperty)
    {
        pProperty->SetRemoteProperty(Create(pProperty));
    }
    return ERR_NOERROR;
}

tResult cRemotePropertySubRepository::Unlink(const std::shared_ptr<IModel>&)
{
    return ERR_NOERROR;
}

tResult cRemotePropertySubRepository::Run()
{
    return ERR_NOERROR;
}

tResult cRemotePropertySubRepository::UpdateModel(std::vector<std::shared_ptr<IModel>>&)
{
    return ERR_NOERROR;
}

std::string cRemotePropertySubRepository::MirrorName(IModel& oModel)
{
    std::string strName = ant::cModelUtil::GetObjectPath(oModel).ToString();
    std::replace(strName.begin(), strName.end(), '/', '_');
    return strName;
}

std::shared_ptr<cModelRemoteRepository> cRemotePropertySubRepository::LockInitialized()
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    if (!pRepository || !m_pRootPropertySetList)
    {
        throw tResult(ERR_NOT_INITIALIZED, "Please call Init before using this class", __LINE__,
                      __FILE__, "Create");
    }
    return pRepository;
}

std::shared_ptr<IRemotePropertySetModel>
cRemotePropertySubRepository::Create(const std::shared_ptr<IPropertySetModel>& pPropertySet)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = LockInitialized();
    return MirrorOf<IRemotePropertySetModel, cRemotePropertySetModelConnection, IPropertySetModel>(
        m_mapRemotePropertySet, pRepository, pPropertySet, MirrorName(*pPropertySet),
        m_pRootPropertySetList->GetRemotePropertySets(),
        &cRemotePropertySetModelConnection::SetPropertySetModel);
}

std::shared_ptr<IRemotePropertyModel>
cRemotePropertySubRepository::Create(const std::shared_ptr<IPropertyModel>& pPropertyModel)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = LockInitialized();
    return MirrorOf<IRemotePropertyModel, cRemotePropertyModelConnection, IPropertyModel>(
        m_mapRemoteProperty, pRepository, pPropertyModel, MirrorName(*pPropertyModel),
        m_pRootPropertySetList->GetRemoteProperties(),
        &cRemotePropertyModelConnection::SetPropertyModel);
}

tVoid cRemotePropertySubRepository::ParseProperties(const std::string& strText,
                                                    const tRemoteCallback& fnCallback)
{
    detail::ParsePropertyText(strText, fnCallback);
}

tVoid cRemotePropertySubRepository::LoadPropertiesFromRemote(const std::string& strObject,
                                                             const tRemoteCallback& fnCallback)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    if (pRepository)
    {
        detail::LoadProperties(*pRepository, strObject, fnCallback);
    }
}

tResult cRemotePropertySubRepository::SetRemoteProperty(const std::string& strObject,
                                                        const std::string& strPropertyName,
                                                        const std::string& strPropertyValue)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    if (!pRepository)
    {
        return tResult(ERR_NOT_FOUND, "The remote repository has gone", __LINE__, __FILE__,
                       "SetRemoteProperty");
    }
    return detail::SendProperty(*pRepository, strObject, strPropertyName, strPropertyValue);
}

tVoid cRemotePropertySubRepository::ListProperties(IContainsPropertiesModel& oModel, tBool bOnlyChanged,
                                                   const tListCallback& fnCallback)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    const std::shared_ptr<cModelSessionObjectMapper> pMapper =
        pRepository ? pRepository->GetSessionObjectMapper() : nullptr;
    if (!pMapper)
    {
        return;
    }
    const std::string strObject = pMapper->FindSessionObjectFromModel(oModel);
    if (strObject.empty())
    {
        return;
    }
    const std::shared_ptr<IPropertySetModel> pSet = oModel.GetBaseProperties();
    const auto pLocal = pSet ? pSet->GetProperties() : nullptr;
    // the local properties by name, in list order, made when the answer is
    // there; their values are read when listed
    std::unordered_map<std::string, std::vector<std::shared_ptr<IPropertyModel>>> mapLocal;
    bool bIndexed = false;
    const auto LocalNamed = [&](const std::string& strName)
        -> const std::vector<std::shared_ptr<IPropertyModel>>*
    {
        if (!bIndexed)
        {
            bIndexed = true;
            if (pLocal)
            {
                pLocal->ForEach(
                    [&mapLocal](std::shared_ptr<IPropertyModel>& pProperty)
                    {
                        if (pProperty)
                        {
                            mapLocal[pProperty->GetName()].push_back(pProperty);
                        }
                        return tResult(ERR_NOERROR);
                    });
            }
        }
        const auto it = mapLocal.find(strName);
        return it != mapLocal.end() ? &it->second : nullptr;
    };
    LoadPropertiesFromRemote(
        strObject,
        [&](const std::string& strPath, const std::string& strRemote, const std::string& strType)
        {
            const std::vector<std::shared_ptr<IPropertyModel>>* pNamed = LocalNamed(strPath);
            if (bOnlyChanged)
            {
                if (pNamed != nullptr)
                {
                    for (const std::shared_ptr<IPropertyModel>& pProperty : *pNamed)
                    {
                        const std::string strLocal = pProperty->GetValue();
                        if (strLocal != strRemote)
                        {
                            fnCallback(strPath, strLocal, strRemote, strType);
                        }
                    }
                }
                return;
            }
            // the last local property of that name
            const std::string strLocal = pNamed != nullptr ? pNamed->back()->GetValue() : std::string();
            fnCallback(strPath, strLocal, strRemote, strType);
        });
}

tVoid cRemotePropertySubRepository::ListProperties(IPropertySetModel& oPropertySetModel,
                                                   tBool bOnlyChanged, const tListCallback& fnCallback)
{
    const std::shared_ptr<IContainsPropertiesModel> pTarget = oPropertySetModel.GetTargetModel();
    if (pTarget)
    {
        ListProperties(*pTarget, bOnlyChanged, fnCallback);
    }
}

tResult cRemotePropertySubRepository::ChangeRemoteProperty(IPropertyModel& oModel,
                                                           const std::string& strValue)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    const std::string strObject =
        pRepository ? detail::SessionObjectOfProperty(*pRepository, oModel) : std::string();
    if (strObject.empty())
    {
        return tResult(ERR_NOT_FOUND, "The property belongs to no session object", __LINE__,
                       __FILE__, "ChangeRemoteProperty");
    }
    return SetRemoteProperty(strObject, oModel.GetName(), strValue);
}

std::shared_ptr<cRemotePropertySetListModel> cRemotePropertySubRepository::GetRoot() const
{
    return m_pRootPropertySetList;
}

} // namespace remote
} // namespace model
} // namespace vexo
