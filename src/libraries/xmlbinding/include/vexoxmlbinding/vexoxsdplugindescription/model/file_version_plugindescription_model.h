// The model of a plug-in description's file_version element; its name is
// the constant "FileVersionPlugindescription".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/file_version_plugindescription_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <memory>

namespace vexo
{
namespace model
{

// Fits the shared file version model to the plug-in description's interface and element type. The
// class adds a constructor and no accessors, so reading and writing the version numbers is
// inherited behaviour.
class cFileVersionPlugindescriptionModel final
    : public ant::cFileVersionModel<IFileVersionPlugindescriptionModel,
                                    vexo::xsd::plugindescription::File_version_plugindescription>
{
public:
    // The untyped pointer must address a File_version_plugindescription, which the compiler cannot
    // check. By default the model has no parent and an empty repository reference.
    cFileVersionPlugindescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_H
