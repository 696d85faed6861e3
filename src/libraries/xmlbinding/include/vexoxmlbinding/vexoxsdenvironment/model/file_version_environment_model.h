// The model of an environment file's file_version element; its name is the
// constant "FileVersionEnvironment".
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_FILE_VERSION_ENVIRONMENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_FILE_VERSION_ENVIRONMENT_MODEL_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace environment
{

class IFileVersionEnvironmentModel : public ant::IFileVersionModelOf<IFileVersionEnvironmentModel>
{
public:
    /// "Major" (meta default 1), "Minor" (0), "Name".
    /// "file_version_environment".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IFileVersionEnvironmentModel>& GetPropertyTable();

protected:
    ~IFileVersionEnvironmentModel() = default;
};

class cFileVersionEnvironmentModel final
    : public ant::cFileVersionModel<IFileVersionEnvironmentModel,
                                    vexo::xsd::environment::File_version_environment>
{
public:
    cFileVersionEnvironmentModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_FILE_VERSION_ENVIRONMENT_MODEL_H
