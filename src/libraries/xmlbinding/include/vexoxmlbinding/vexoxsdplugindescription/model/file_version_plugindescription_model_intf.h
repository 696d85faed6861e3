// IFileVersionPlugindescriptionModel: the interface of the model of a plug-in
// description's file_version element (major, minor).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <string>

namespace vexo
{
namespace model
{

class IFileVersionPlugindescriptionModel
    : public ant::IFileVersionModelOf<IFileVersionPlugindescriptionModel>
{
public:
    /// "Major" (meta default 1), "Minor" (0), "Name".
    static const ant::cIndexedProperties<IFileVersionPlugindescriptionModel>& GetPropertyTable();
    /// "file_version_plugindescription".
    static std::string GetMetaTypeStatic();

protected:
    ~IFileVersionPlugindescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_INTF_H
