// The model of a system file's file_version element; its name is the
// constant "FileVersionSystem".
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_FILE_VERSION_SYSTEM_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_FILE_VERSION_SYSTEM_MODEL_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <vexoxsdsystem/system.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFileVersionSystemModel : public ant::IFileVersionModelOf<IFileVersionSystemModel>
{
public:
    /// "Major" (meta default 1), "Minor" (0), "Name".
    /// "file_version_system".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IFileVersionSystemModel>& GetPropertyTable();

protected:
    ~IFileVersionSystemModel() = default;
};

class cFileVersionSystemModel final
    : public ant::cFileVersionModel<IFileVersionSystemModel, vexo::xsd::system::File_version_system>
{
public:
    cFileVersionSystemModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_FILE_VERSION_SYSTEM_MODEL_H
