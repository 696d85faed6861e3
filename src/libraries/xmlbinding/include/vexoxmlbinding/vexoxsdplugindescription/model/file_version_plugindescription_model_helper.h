// The element that a new file version model of a plug-in description starts
// from, version 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cFileVersionPlugindescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::File_version_plugindescription CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILE_VERSION_PLUGINDESCRIPTION_MODEL_HELPER_H
