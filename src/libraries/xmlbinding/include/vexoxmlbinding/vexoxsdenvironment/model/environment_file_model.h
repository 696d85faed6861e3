// cEnvironmentFileModel: the root model of an environment file. Its
// children, in order: the single child "file_version" and the lists
// "includes", "macros", "plugin_directories", "ce_plugin_directories" and
// "documentation". Its object name is the url it was loaded from (set by
// the repository that wires the file), not the name the file gives itself.
//
//   auto pFile = std::dynamic_pointer_cast<IEnvironmentFileModel>(pRepository->GetModel());
//   pFile->GetMacros()->ForEach([](std::shared_ptr<IMacroModel>& pMacro) { ...; return tResult();
//   });
//
// Bound to another Environment_file it rebinds its children to that
// element; unbound (SetData(nullptr)) its lists are empty and its file
// version unbound.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENT_FILE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENT_FILE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/ce_plugin_directory_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/document_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/file_version_environment_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/include_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/macro_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/plugin_directory_model.h>

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace environment
{

class IEnvironmentFileModel : public virtual IModel,
                              public ant::cPropertyStatics<IEnvironmentFileModel>
{
public:
    virtual std::shared_ptr<IFileVersionEnvironmentModel> GetFileVersion() const = 0;
    /// Replaces the child in the model tree only; the document keeps its
    /// file_version.
    virtual tVoid
    SetFileVersion(const std::shared_ptr<IFileVersionEnvironmentModel>& pFileVersion) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetVersion() const = 0;
    virtual tVoid SetVersion(const std::string& strVersion) = 0;
    virtual std::string GetPlatform() const = 0;
    virtual tVoid SetPlatform(const std::string& strPlatform) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;
    virtual std::string GetEnvironmentDirectoryMacro() const = 0;
    virtual tVoid SetEnvironmentDirectoryMacro(const std::string& strMacro) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IIncludeModel>> GetIncludes() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IMacroModel>> GetMacros() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
    GetPluginDirectories() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<ICePluginDirectoryModel>>
    GetCePluginDirectories() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IDocumentModel>> GetDocumentation() const = 0;
    /// The stored url cleaned, with forward slashes.
    virtual std::string GetUrl() = 0;
    /// Stores @p strUrl unchanged; the model does not become dirty.
    virtual tVoid SetUrl(const std::string& strUrl) = 0;

    /// "Name", "Version", "Platform", "Description", "EnvironmentDirectoryMacro".
    /// "environment_file".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IEnvironmentFileModel>& GetPropertyTable();

protected:
    ~IEnvironmentFileModel() = default;
};

class cEnvironmentFileModel final
    : public ant::cBoundElementModel<IEnvironmentFileModel,
                                     vexo::xsd::environment::Environment_file>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::environment::Include, IIncludeModel>
        tIncludeList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::environment::Macro, IMacroModel> tMacroList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::environment::Plugin_directory,
                                           IPluginDirectoryModel>
        tPluginDirectoryList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::environment::Ce_plugin_directory,
                                           ICePluginDirectoryModel>
        tCePluginDirectoryList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::environment::Document, IDocumentModel>
        tDocumentList;

    cEnvironmentFileModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cEnvironmentFileModel() override;

    /// The url; "Unnamed_EnvironmentFile" when unbound or without url.
    std::string GetObjectName() override;

    std::shared_ptr<IFileVersionEnvironmentModel> GetFileVersion() const override;
    tVoid
    SetFileVersion(const std::shared_ptr<IFileVersionEnvironmentModel>& pFileVersion) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetVersion() const override;
    tVoid SetVersion(const std::string& strVersion) override;
    std::string GetPlatform() const override;
    tVoid SetPlatform(const std::string& strPlatform) override;
    std::string GetDescription() const override;
    tVoid SetDescription(const std::string& strDescription) override;
    std::string GetEnvironmentDirectoryMacro() const override;
    tVoid SetEnvironmentDirectoryMacro(const std::string& strMacro) override;
    std::shared_ptr<ant::IEventObjectList<IIncludeModel>> GetIncludes() const override;
    std::shared_ptr<ant::IEventObjectList<IMacroModel>> GetMacros() const override;
    std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
    GetPluginDirectories() const override;
    std::shared_ptr<ant::IEventObjectList<ICePluginDirectoryModel>>
    GetCePluginDirectories() const override;
    std::shared_ptr<ant::IEventObjectList<IDocumentModel>> GetDocumentation() const override;
    std::string GetUrl() override;
    tVoid SetUrl(const std::string& strUrl) override;

private:
    tVoid CommonConstruction();
    tVoid Rebound(vexo::xsd::environment::Environment_file* pOld,
                  vexo::xsd::environment::Environment_file* pNew) override;

    class cEnvironmentFileModelPrivate;
    vexo_util::d_ptr<cEnvironmentFileModel, cEnvironmentFileModelPrivate> _d;
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENT_FILE_MODEL_H
