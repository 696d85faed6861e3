// The empty element that Create appends to a list of StreamtypeDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cStreamtypeDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Streamtype_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_HELPER_H
