// The element that a new home entry starts from: empty name, page url and
// icon path, no script.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_ELEMENT_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_ELEMENT_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cHomeElementModelHelper
{
public:
    static vexo::xsd::cesettings::Home_element CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_ELEMENT_MODEL_HELPER_H
