#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model.h>

#include <vexoxmlbinding/common/element_children.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_editor_settings_model_helper.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/home_settings_model_helper.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/tool_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

namespace xsdset = vexo::xsd::cesettings;
typedef xsdset::Settings tSettingsElement;

vexo_util::cVariant RestoreDefault()
{
    return vexo_util::cVariant(true);
}

/// Gives @p pSettings the optional sections it lacks.
tVoid AddMissingSections(tSettingsElement* pSettings)
{
    if (pSettings == nullptr)
    {
        return;
    }
    if (!pSettings->getTool_settings().present())
    {
        pSettings->setTool_settings(cToolSettingsModelHelper::CreateEmptyDataObject());
    }
    if (!pSettings->getHome_settings().present())
    {
        pSettings->setHome_settings(cHomeSettingsModelHelper::CreateEmptyDataObject());
    }
    if (!pSettings->getGraph_editor_settings().present())
    {
        pSettings->setGraph_editor_settings(
            cGraphEditorSettingsModelHelper::CreateEmptyDataObject());
    }
}

/// The section element @p fnGet gives, null for a null document.
template <typename TSection>
TSection* SectionOf(tSettingsElement* pSettings, TSection& (tSettingsElement::*fnGet)())
{
    return pSettings != nullptr ? &(pSettings->*fnGet)() : nullptr;
}

/// An optional section; the document has it once the model was built.
template <typename TSection>
TSection* OptionalSectionOf(tSettingsElement* pSettings,
                            ::xsd::cxx::tree::optional<TSection>& (tSettingsElement::*fnGet)())
{
    return pSettings != nullptr && (pSettings->*fnGet)().present() ? &(pSettings->*fnGet)().get()
                                                                   : nullptr;
}

template <typename I, typename M>
/// The single child @p strName of @p pOwner: an M over @p pSection.
std::shared_ptr<ant::cModelProperty<I>> MakeSection(const tChar* strName, ant::cBaseModel* pOwner,
                                                    tVoid* pSection)
{
    return std::make_shared<ant::cModelProperty<I>>(strName, pOwner,
                                                    std::make_shared<M>(pSection, pOwner));
}

} // namespace

const ant::cIndexedProperties<ISettingsModel>& ISettingsModel::GetPropertyTable()
{
    typedef ISettingsModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetLastOpenedProject, &tModel::SetLastOpenedProject>(
            "LastOpenedProject"),
        ant::BoolProperty<tModel, &tModel::GetOpenDescriptionDialog,
                          &tModel::SetOpenDescriptionDialog>("OpenDescriptionDialog"),
        ant::TextProperty<tModel, &tModel::GetEnvironmentFile, &tModel::SetEnvironmentFile>(
            "EnvironmentFile"),
        ant::BoolProperty<tModel, &tModel::GetRestoreLastSession, &tModel::SetRestoreLastSession>(
            "RestoreLastSession", &RestoreDefault)};
    return s_oProperties;
}

std::string ISettingsModel::GetMetaTypeStatic()
{
    return "settings";
}

class cSettingsModel::cSettingsModelPrivate
    : public vexo_util::d_ptr_impl<cSettingsModel, cSettingsModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionSettingsModel>> m_pFileVersion;
    std::shared_ptr<ant::cModelProperty<IPluginSettingsModel>> m_pPluginSettings;
    std::shared_ptr<ant::cModelProperty<IGraphSettingsModel>> m_pGraphSettings;
    std::shared_ptr<ant::cModelProperty<ILaunchSettingsModel>> m_pLaunchSettings;
    std::shared_ptr<ant::cModelProperty<IToolSettingsModel>> m_pToolSettings;
    std::shared_ptr<ant::cModelProperty<IHomeSettingsModel>> m_pHomeSettings;
    std::shared_ptr<ant::cModelProperty<IGraphEditorSettingsModel>> m_pGraphEditorSettings;
    ant::cReleasedChildren m_oReleased;
};

cSettingsModel::cSettingsModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Settings", __FILE__)
{
    _d = new cSettingsModelPrivate();
    _d.Set_p(this);
    CommonConstruction();
}

cSettingsModel::~cSettingsModel()
{
    _d->m_pGraphEditorSettings.reset();
    _d->m_pHomeSettings.reset();
    _d->m_pToolSettings.reset();
    _d->m_pLaunchSettings.reset();
    _d->m_pGraphSettings.reset();
    _d->m_pPluginSettings.reset();
    _d->m_pFileVersion.reset();
}

tVoid cSettingsModel::CommonConstruction()
{
    tSettingsElement* pSettings = Element();
    AddMissingSections(pSettings);
    _d->m_pFileVersion = MakeSection<IFileVersionSettingsModel, cFileVersionSettingsModel>(
        "file_version", this, SectionOf(pSettings, &tSettingsElement::getFile_version));
    _d->m_pPluginSettings = MakeSection<IPluginSettingsModel, cPluginSettingsModel>(
        "plugin_settings", this, SectionOf(pSettings, &tSettingsElement::getPlugin_settings));
    _d->m_pGraphSettings = MakeSection<IGraphSettingsModel, cGraphSettingsModel>(
        "graph_settings", this, SectionOf(pSettings, &tSettingsElement::getGraph_settings));
    _d->m_pLaunchSettings = MakeSection<ILaunchSettingsModel, cLaunchSettingsModel>(
        "launch_settings", this, SectionOf(pSettings, &tSettingsElement::getLaunch_settings));
    _d->m_pToolSettings = MakeSection<IToolSettingsModel, cToolSettingsModel>(
        "tool_settings", this, OptionalSectionOf(pSettings, &tSettingsElement::getTool_settings));
    _d->m_pHomeSettings = MakeSection<IHomeSettingsModel, cHomeSettingsModel>(
        "home_settings", this, OptionalSectionOf(pSettings, &tSettingsElement::getHome_settings));
    _d->m_pGraphEditorSettings = MakeSection<IGraphEditorSettingsModel, cGraphEditorSettingsModel>(
        "graph_editor_settings", this,
        OptionalSectionOf(pSettings, &tSettingsElement::getGraph_editor_settings));
}

tVoid cSettingsModel::Rebound(tSettingsElement* pOld, tSettingsElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    AddMissingSections(pNew);
    ant::RebindChild(*_d->m_pFileVersion, SectionOf(pNew, &tSettingsElement::getFile_version));
    ant::RebindChild(*_d->m_pPluginSettings,
                     SectionOf(pNew, &tSettingsElement::getPlugin_settings));
    ant::RebindChild(*_d->m_pGraphSettings, SectionOf(pNew, &tSettingsElement::getGraph_settings));
    ant::RebindChild(*_d->m_pLaunchSettings,
                     SectionOf(pNew, &tSettingsElement::getLaunch_settings));
    ant::RebindChild(*_d->m_pToolSettings,
                     OptionalSectionOf(pNew, &tSettingsElement::getTool_settings));
    ant::RebindChild(*_d->m_pHomeSettings,
                     OptionalSectionOf(pNew, &tSettingsElement::getHome_settings));
    ant::RebindChild(*_d->m_pGraphEditorSettings,
                     OptionalSectionOf(pNew, &tSettingsElement::getGraph_editor_settings));
}

std::shared_ptr<IFileVersionSettingsModel> cSettingsModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

tVoid cSettingsModel::SetFileVersion(const std::shared_ptr<IFileVersionSettingsModel>& pModel)
{
    _d->m_oReleased.Replace(*_d->m_pFileVersion, pModel,
                            SectionOf(Element(), &tSettingsElement::getFile_version));
    Dirty();
}

std::string cSettingsModel::GetName() const
{
    return ReadText(&tSettingsElement::getName);
}

tVoid cSettingsModel::SetName(const std::string& strName)
{
    Write(&tSettingsElement::setName, strName);
}

std::shared_ptr<IPluginSettingsModel> cSettingsModel::GetPluginSettings() const
{
    return _d->m_pPluginSettings->Get();
}

tVoid cSettingsModel::SetPluginSettings(const std::shared_ptr<IPluginSettingsModel>& pModel)
{
    _d->m_oReleased.Replace(*_d->m_pPluginSettings, pModel,
                            SectionOf(Element(), &tSettingsElement::getPlugin_settings));
    Dirty();
}

std::shared_ptr<IGraphSettingsModel> cSettingsModel::GetGraphSettings() const
{
    return _d->m_pGraphSettings->Get();
}

tVoid cSettingsModel::SetGraphSettings(const std::shared_ptr<IGraphSettingsModel>& pModel)
{
    _d->m_oReleased.Replace(*_d->m_pGraphSettings, pModel,
                            SectionOf(Element(), &tSettingsElement::getGraph_settings));
    Dirty();
}

std::shared_ptr<ILaunchSettingsModel> cSettingsModel::GetLaunchSettings() const
{
    return _d->m_pLaunchSettings->Get();
}

tVoid cSettingsModel::SetLaunchSettings(const std::shared_ptr<ILaunchSettingsModel>& pModel)
{
    _d->m_oReleased.Replace(*_d->m_pLaunchSettings, pModel,
                            SectionOf(Element(), &tSettingsElement::getLaunch_settings));
    Dirty();
}

std::string cSettingsModel::GetLastOpenedProject() const
{
    return ReadText(&tSettingsElement::getLast_opened_project);
}

tVoid cSettingsModel::SetLastOpenedProject(const std::string& strProject)
{
    Write(&tSettingsElement::setLast_opened_project, strProject);
}

tBool cSettingsModel::GetOpenDescriptionDialog() const
{
    return ReadOptional<tBool>(&tSettingsElement::getOpen_description_dialog);
}

tVoid cSettingsModel::SetOpenDescriptionDialog(const tBool& bOpen)
{
    Write<tSettingsElement::open_description_dialog_type>(
        &tSettingsElement::setOpen_description_dialog, bOpen);
}

std::shared_ptr<IToolSettingsModel> cSettingsModel::GetToolSettings() const
{
    return _d->m_pToolSettings->Get();
}

tVoid cSettingsModel::SetToolSettings(const std::shared_ptr<IToolSettingsModel>& pModel)
{
    _d->m_oReleased.Replace(*_d->m_pToolSettings, pModel,
                            OptionalSectionOf(Element(), &tSettingsElement::getTool_settings));
    Dirty();
}

std::shared_ptr<IHomeSettingsModel> cSettingsModel::GetHomeSettings() const
{
    return _d->m_pHomeSettings->Get();
}

tVoid cSettingsModel::SetHomeSettings(const std::shared_ptr<IHomeSettingsModel>& pModel)
{
    _d->m_oReleased.Replace(*_d->m_pHomeSettings, pModel,
                            OptionalSectionOf(Element(), &tSettingsElement::getHome_settings));
    Dirty();
}

std::shared_ptr<IGraphEditorSettingsModel> cSettingsModel::GetGraphEditorSettings() const
{
    return _d->m_pGraphEditorSettings->Get();
}

tVoid cSettingsModel::SetGraphEditorSettings(
    const std::shared_ptr<IGraphEditorSettingsModel>& pModel)
{
    _d->m_oReleased.Replace(*_d->m_pGraphEditorSettings, pModel,
                            OptionalSectionOf(Element(), &tSettingsElement::getGraph_editor_settings));
    Dirty();
}

std::string cSettingsModel::GetEnvironmentFile() const
{
    return ReadOptional<std::string>(&tSettingsElement::getEnvironment_file);
}

tVoid cSettingsModel::SetEnvironmentFile(const std::string& strFile)
{
    Write<tSettingsElement::environment_file_type>(&tSettingsElement::setEnvironment_file, strFile);
}

tBool cSettingsModel::GetRestoreLastSession() const
{
    return ReadOptional<tBool>(&tSettingsElement::getRestore_last_session);
}

tVoid cSettingsModel::SetRestoreLastSession(const tBool& bRestore)
{
    Write<tSettingsElement::restore_last_session_type>(&tSettingsElement::setRestore_last_session,
                                                       bRestore);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
