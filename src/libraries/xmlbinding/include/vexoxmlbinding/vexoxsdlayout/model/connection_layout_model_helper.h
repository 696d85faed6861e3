// The default connection layout: an empty name, no manual centre line at
// (0, 0), not straight, neither manual flag of the two directions.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cConnectionLayoutModelHelper
{
public:
    static vexo::xsd::layout::Connection_layout CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_HELPER_H
