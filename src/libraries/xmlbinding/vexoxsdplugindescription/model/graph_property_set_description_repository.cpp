#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_property_set_description_repository.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>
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
