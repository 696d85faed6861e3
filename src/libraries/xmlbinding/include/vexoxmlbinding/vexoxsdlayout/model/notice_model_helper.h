// The empty notice: empty name and text.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cNoticeModelHelper
{
public:
    static vexo::xsd::layout::Notice CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_HELPER_H
