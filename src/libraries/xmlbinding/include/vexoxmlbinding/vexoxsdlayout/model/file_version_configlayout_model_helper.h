// The file version of every new layout document: 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_FILE_VERSION_CONFIGLAYOUT_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_FILE_VERSION_CONFIGLAYOUT_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cFileVersionConfiglayoutModelHelper
{
public:
    static vexo::xsd::layout::File_version_configlayout CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_FILE_VERSION_CONFIGLAYOUT_MODEL_HELPER_H
