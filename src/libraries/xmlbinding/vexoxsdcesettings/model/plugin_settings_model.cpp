#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_settings_model.h>

#include <vexoxmlbinding/common/element_children.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_directory_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

namespace xsdset = vexo::xsd::cesettings;
typedef xsdset::Plugin_settings tPluginSettingsElement;

std::shared_ptr<ant::ICollection<xsdset::Plugin_directory>>
PluginDirectoriesOf(tPluginSettingsElement* pSettings)
{
    return ant::SequenceOf(pSettings ? &pSettings->getPlugin_directories().getPlugin_directory()
                                     : nullptr);
}

/// Adds an empty "ce_plugin_directories" where there is none.
std::shared_ptr<ant::ICollection<xsdset::Plugin_directory>>
CePluginDirectoriesOf(tPluginSettingsElement* pSettings)
{
    if (pSettings == nullptr)
    {
        return nullptr;
    }
    if (!pSettings->getCe_plugin_directories().present())
    {
        pSettings->setCe_plugin_directories(xsdset::Ce_plugin_directories());
    }
    return ant::SequenceOf(&pSettings->getCe_plugin_directories()->getPlugin_directory());
}

} // namespace

const ant::cIndexedProperties<IPluginSettingsModel>& IPluginSettingsModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IPluginSettingsModel> s_oProperties{
        ant::TextProperty<IPluginSettingsModel, &IPluginSettingsModel::GetName,
                          &IPluginSettingsModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPluginSettingsModel::GetMetaTypeStatic()
{
    return "plugin_settings";
}

cPluginSettingsModel::cPluginSettingsModel(tVoid* pElement, IModel* pParent,
                                           const std::weak_ptr<IModelRepository>& pRepository)
    : cConstantNamedModel(pElement, pParent, pRepository, "PluginSettings", __FILE__)
{
    m_pPluginDirectories = std::make_shared<tPluginDirectoryList>(
        "plugin_directories", this, PluginDirectoriesOf(Element()),
        &ant::MakeElementModel<cPluginDirectoryModel, xsdset::Plugin_directory>,
        &cPluginDirectoryModelHelper::CreateEmptyDataObject);
    m_pCePluginDirectories = std::make_shared<tPluginDirectoryList>(
        "ce_plugin_directories", this, CePluginDirectoriesOf(Element()),
        &ant::MakeElementModel<cPluginDirectoryModel, xsdset::Plugin_directory>,
        &cPluginDirectoryModelHelper::CreateEmptyDataObject);
}

cPluginSettingsModel::~cPluginSettingsModel()
{
    m_pCePluginDirectories.reset();
    m_pPluginDirectories.reset();
}

std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
cPluginSettingsModel::GetPluginDirectories() const
{
    return m_pPluginDirectories;
}

std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
cPluginSettingsModel::GetCePluginDirectories() const
{
    return m_pCePluginDirectories;
}

tVoid cPluginSettingsModel::Rebound(tPluginSettingsElement* pOld, tPluginSettingsElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    m_pPluginDirectories->SetSource(PluginDirectoriesOf(pNew));
    m_pCePluginDirectories->SetSource(CePluginDirectoriesOf(pNew));
}

} // namespace cesettings
} // namespace model
} // namespace vexo
