#include <vexoxmlbinding/vexoxsdenvironment/model/environment_file_model.h>

#include <vexoxmlbinding/common/element_children.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/ce_plugin_directory_model_helper.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/document_model_helper.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/include_model_helper.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/macro_model_helper.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/plugin_directory_model_helper.h>

#include <vexo_util/core/filename.h>

namespace vexo
{
namespace model
{
namespace environment
{

namespace
{

namespace xsdenv = vexo::xsd::environment;
typedef xsdenv::Environment_file tEnvironmentFileElement;

std::shared_ptr<ant::ICollection<xsdenv::Include>> IncludesOf(tEnvironmentFileElement* pFile)
{
    return ant::SequenceOf(pFile ? &pFile->getIncludes().getInclude() : nullptr);
}

std::shared_ptr<ant::ICollection<xsdenv::Macro>> MacrosOf(tEnvironmentFileElement* pFile)
{
    return ant::SequenceOf(pFile ? &pFile->getMacros().getMacro() : nullptr);
}

std::shared_ptr<ant::ICollection<xsdenv::Plugin_directory>>
PluginDirectoriesOf(tEnvironmentFileElement* pFile)
{
    return ant::SequenceOf(pFile ? &pFile->getPlugin_directories().getPlugin_directory() : nullptr);
}

std::shared_ptr<ant::ICollection<xsdenv::Ce_plugin_directory>>
CePluginDirectoriesOf(tEnvironmentFileElement* pFile)
{
    return ant::SequenceOf(pFile ? &pFile->getCe_plugin_directories().getCe_plugin_directory()
                                 : nullptr);
}

std::shared_ptr<ant::ICollection<xsdenv::Document>> DocumentsOf(tEnvironmentFileElement* pFile)
{
    return ant::SequenceOf(pFile ? &pFile->getDocumentation().getDocument() : nullptr);
}

xsdenv::File_version_environment* FileVersionOf(tEnvironmentFileElement* pFile)
{
    return pFile ? &pFile->getFile_version() : nullptr;
}

} // namespace

const ant::cIndexedProperties<IEnvironmentFileModel>& IEnvironmentFileModel::GetPropertyTable()
{
    typedef IEnvironmentFileModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetVersion, &tModel::SetVersion>("Version"),
        ant::TextProperty<tModel, &tModel::GetPlatform, &tModel::SetPlatform>("Platform"),
        ant::TextProperty<tModel, &tModel::GetDescription, &tModel::SetDescription>("Description"),
        ant::TextProperty<tModel, &tModel::GetEnvironmentDirectoryMacro,
                          &tModel::SetEnvironmentDirectoryMacro>("EnvironmentDirectoryMacro")};
    return s_oProperties;
}

std::string IEnvironmentFileModel::GetMetaTypeStatic()
{
    return "environment_file";
}

class cEnvironmentFileModel::cEnvironmentFileModelPrivate
    : public vexo_util::d_ptr_impl<cEnvironmentFileModel, cEnvironmentFileModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionEnvironmentModel>> m_pFileVersion;
    ant::cReleasedChildren m_oReleased;
    std::shared_ptr<tIncludeList> m_pIncludes;
    std::shared_ptr<tMacroList> m_pMacros;
    std::shared_ptr<tPluginDirectoryList> m_pPluginDirectories;
    std::shared_ptr<tCePluginDirectoryList> m_pCePluginDirectories;
    std::shared_ptr<tDocumentList> m_pDocumentation;
    std::string m_strUrl;
};

cEnvironmentFileModel::cEnvironmentFileModel(tVoid* pElement, IModel* pParent,
                                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "EnvironmentFile", __FILE__)
{
    _d = new cEnvironmentFileModelPrivate();
    _d.Set_p(this);
    CommonConstruction();
}

cEnvironmentFileModel::~cEnvironmentFileModel() = default;

tVoid cEnvironmentFileModel::CommonConstruction()
{
    tEnvironmentFileElement* pFile = Element();
    _d->m_pFileVersion = std::make_shared<ant::cModelProperty<IFileVersionEnvironmentModel>>(
        "file_version", this,
        std::make_shared<cFileVersionEnvironmentModel>(FileVersionOf(pFile), this));
    _d->m_pIncludes = std::make_shared<tIncludeList>(
        "includes", this, IncludesOf(pFile), &ant::MakeElementModel<cIncludeModel, xsdenv::Include>,
        &cIncludeModelHelper::CreateEmptyDataObject);
    _d->m_pMacros = std::make_shared<tMacroList>("macros", this, MacrosOf(pFile),
                                                 &ant::MakeElementModel<cMacroModel, xsdenv::Macro>,
                                                 &cMacroModelHelper::CreateEmptyDataObject);
    _d->m_pPluginDirectories = std::make_shared<tPluginDirectoryList>(
        "plugin_directories", this, PluginDirectoriesOf(pFile),
        &ant::MakeElementModel<cPluginDirectoryModel, xsdenv::Plugin_directory>,
        &cPluginDirectoryModelHelper::CreateEmptyDataObject);
    _d->m_pCePluginDirectories = std::make_shared<tCePluginDirectoryList>(
        "ce_plugin_directories", this, CePluginDirectoriesOf(pFile),
        &ant::MakeElementModel<cCePluginDirectoryModel, xsdenv::Ce_plugin_directory>,
        &cCePluginDirectoryModelHelper::CreateEmptyDataObject);
    _d->m_pDocumentation =
        std::make_shared<tDocumentList>("documentation", this, DocumentsOf(pFile),
                                        &ant::MakeElementModel<cDocumentModel, xsdenv::Document>,
                                        &cDocumentModelHelper::CreateEmptyDataObject);
}

std::string cEnvironmentFileModel::GetObjectName()
{
    const std::string strUrl = Element() != nullptr ? GetUrl() : std::string();
    return strUrl.empty() ? std::string("Unnamed_EnvironmentFile") : strUrl;
}

std::shared_ptr<IFileVersionEnvironmentModel> cEnvironmentFileModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

tVoid cEnvironmentFileModel::SetFileVersion(
    const std::shared_ptr<IFileVersionEnvironmentModel>& pFileVersion)
{
    _d->m_oReleased.Replace(*_d->m_pFileVersion, pFileVersion, FileVersionOf(Element()));
    Dirty();
}

std::string cEnvironmentFileModel::GetName() const
{
    return ReadText(&tEnvironmentFileElement::getName);
}

tVoid cEnvironmentFileModel::SetName(const std::string& strName)
{
    Write(&tEnvironmentFileElement::setName, strName);
}

std::string cEnvironmentFileModel::GetVersion() const
{
    return ReadText(&tEnvironmentFileElement::getVersion);
}

tVoid cEnvironmentFileModel::SetVersion(const std::string& strVersion)
{
    Write(&tEnvironmentFileElement::setVersion, strVersion);
}

std::string cEnvironmentFileModel::GetPlatform() const
{
    return ReadText(&tEnvironmentFileElement::getPlatform);
}

tVoid cEnvironmentFileModel::SetPlatform(const std::string& strPlatform)
{
    Write(&tEnvironmentFileElement::setPlatform, strPlatform);
}

std::string cEnvironmentFileModel::GetDescription() const
{
    return ReadText(&tEnvironmentFileElement::getDescription);
}

tVoid cEnvironmentFileModel::SetDescription(const std::string& strDescription)
{
    Write(&tEnvironmentFileElement::setDescription, strDescription);
}

std::string cEnvironmentFileModel::GetEnvironmentDirectoryMacro() const
{
    return ReadText(&tEnvironmentFileElement::getEnvironment_directory_macro);
}

tVoid cEnvironmentFileModel::SetEnvironmentDirectoryMacro(const std::string& strMacro)
{
    Write(&tEnvironmentFileElement::setEnvironment_directory_macro, strMacro);
}

std::shared_ptr<ant::IEventObjectList<IIncludeModel>> cEnvironmentFileModel::GetIncludes() const
{
    return _d->m_pIncludes;
}

std::shared_ptr<ant::IEventObjectList<IMacroModel>> cEnvironmentFileModel::GetMacros() const
{
    return _d->m_pMacros;
}

std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
cEnvironmentFileModel::GetPluginDirectories() const
{
    return _d->m_pPluginDirectories;
}

std::shared_ptr<ant::IEventObjectList<ICePluginDirectoryModel>>
cEnvironmentFileModel::GetCePluginDirectories() const
{
    return _d->m_pCePluginDirectories;
}

std::shared_ptr<ant::IEventObjectList<IDocumentModel>>
cEnvironmentFileModel::GetDocumentation() const
{
    return _d->m_pDocumentation;
}

std::string cEnvironmentFileModel::GetUrl()
{
    vexo_util::cFilename strUrl(_d->m_strUrl.c_str());
    strUrl.MakeForwardSlashes();
    strUrl.CleanPath();
    return vexo_to_std_string(strUrl);
}

tVoid cEnvironmentFileModel::SetUrl(const std::string& strUrl)
{
    _d->m_strUrl = strUrl;
}

tVoid cEnvironmentFileModel::Rebound(tEnvironmentFileElement* pOld, tEnvironmentFileElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    ant::RebindChild(*_d->m_pFileVersion, FileVersionOf(pNew));
    _d->m_pIncludes->SetSource(IncludesOf(pNew));
    _d->m_pMacros->SetSource(MacrosOf(pNew));
    _d->m_pPluginDirectories->SetSource(PluginDirectoriesOf(pNew));
    _d->m_pCePluginDirectories->SetSource(CePluginDirectoriesOf(pNew));
    _d->m_pDocumentation->SetSource(DocumentsOf(pNew));
}

} // namespace environment
} // namespace model
} // namespace vexo
