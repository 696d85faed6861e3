#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_property_set_description_repository.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>

using namespace vexo::model;

cDummyModel::cDummyModel(const std::string& strName)
    : cBaseModel(nullptr, std::weak_ptr<IModelRepository>()), m_strName(strName)
{
}

std::string cDummyModel::GetObjectName()
{
    return m_strName;
}

tVoid* cDummyModel::GetData()
{
    return nullptr;
}

tVoid cDummyModel::SetData(tVoid* /*pData*/) {}

cPropertySetDescriptionModelWithData::cPropertySetDescriptionModelWithData(
    const std::shared_ptr<IModel>& pParent)
    : vexo::xsd::plugindescription::Property_set_description(
          cPropertySetDescriptionModelHelper::CreateEmptyDataObject()),
      cPropertySetDescriptionModel(
          static_cast<vexo::xsd::plugindescription::Property_set_description*>(this), pParent.get())
{
}

cPropertySetDescriptionModelWithData::~cPropertySetDescriptionModelWithData() = default;

tVoid cPropertySetDescriptionModelWithData::Update(
    const std::shared_ptr<IPropertySetModel>& pPropertySet)
{
    if (m_pPropertySet.lock() == pPropertySet)
    {
        return;
    }
    m_pPropertySet = pPropertySet;
    Transform();
}

tResult cPropertySetDescriptionModelWithData::HandleEvent(ant::IEventSource* /*pSource*/,
                                                          tVoid* /*pEvent*/)
{
    Transform();
    return ERR_NOERROR;
}

tVoid cPropertySetDescriptionModelWithData::Transform()
{
    const auto pDescriptions = GetPropertyDescriptions();
    pDescriptions->Clear();
    const std::shared_ptr<IPropertySetModel> pSet = m_pPropertySet.lock();
    if (!pSet)
    {
        return;
    }
    // Sources hold the sink weakly; registering it again changes nothing.
    const std::weak_ptr<ant::IEventSink> pSink =
        std::shared_ptr<ant::IEventSink>(GetThis(), static_cast<ant::IEventSink*>(this));
    pSet->RegisterEventSink(pSink);
    pSet->GetProperties()->ForEach(
        [&](std::shared_ptr<IPropertyModel>& pProperty)
        {
            const auto pCreated = pDescriptions->Create();
            const std::shared_ptr<IPropertyDescriptionModel> pDescription =
                pCreated ? pCreated->GetCreateObject() : nullptr;
            if (pDescription)
            {
                pDescription->SetName(pProperty->GetName());
                pDescription->SetType(pProperty->GetType());
                pDescription->SetValue(pProperty->GetValue());
            }
            pProperty->RegisterEventSink(pSink);
            return tResult(ERR_NOERROR);
        });
}

namespace vexo
{
namespace model
{
namespace iron
{

namespace
{

const tChar* const g_strRootName = "graph_property_set_descriptions";

} // namespace

cGraphPropertySetDescriptionRepository::cGraphPropertySetDescriptionRepository()
    : m_pRoot(std::make_shared<cDummyModel>(g_strRootName))
{
}

cGraphPropertySetDescriptionRepository::~cGraphPropertySetDescriptionRepository() = default;

std::shared_ptr<IPropertySetDescriptionModel>
cGraphPropertySetDescriptionRepository::GetOrCreateModel(ISubgraphModel& oSubgraph)
{
    const std::string strGraph = oSubgraph.GetGraph();
    // The graph name as one path element, so a name holding "/" is found again.
    ant::cModelPath oPath;
    oPath.Append(g_strRootName);
    oPath.Append(strGraph);
    oPath.Append("PropertySetDescription");
    std::shared_ptr<IModel> pFound;
    std::shared_ptr<cPropertySetDescriptionModelWithData> pDescription;
    if (FindObject(oPath, pFound).IsOk())
    {
        pDescription = std::dynamic_pointer_cast<cPropertySetDescriptionModelWithData>(pFound);
    }
    if (!pDescription)
    {
        const std::weak_ptr<IModelRepository> pThis =
            std::static_pointer_cast<IModelRepository>(shared_from_this());
        m_pRoot->SetRepository(pThis);
        const auto pNode = std::make_shared<cDummyModel>(strGraph);
        pNode->SetParent(m_pRoot.get());
        pNode->SetRepository(pThis);
        m_pRoot->AddChild(pNode);
        RegisterModel(pNode);
        pDescription = std::make_shared<cPropertySetDescriptionModelWithData>(pNode);
        pDescription->SetRepository(pThis);
        pNode->AddChild(pDescription);
        RegisterModel(pDescription);
    }
    const std::shared_ptr<IGraphModel> pGraph = oSubgraph.GetReferencedGraph();
    pDescription->Update(pGraph ? pGraph->GetBaseProperties() : nullptr);
    return pDescription;
}

tResult cGraphPropertySetDescriptionRepository::FindObject(const ant::cModelPath& oPath,
                                                           std::shared_ptr<IModel>& pModel)
{
    return ant::cModelUtil::FindObject(m_pRoot, oPath, pModel);
}

std::shared_ptr<IModel> cGraphPropertySetDescriptionRepository::GetModel()
{
    return m_pRoot;
}

tResult cGraphPropertySetDescriptionRepository::LoadModel(const std::string& /*strPath*/,
                                                          std::shared_ptr<IModel>& /*pRoot*/)
{
    return ERR_NOERROR;
}

tResult cGraphPropertySetDescriptionRepository::SaveModel(std::ofstream& /*oStream*/)
{
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cGraphPropertySetDescriptionRepository::CreateEmptyModel()
{
    return nullptr;
}

} // namespace iron
} // namespace model
} // namespace vexo
