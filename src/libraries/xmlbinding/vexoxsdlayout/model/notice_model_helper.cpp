#include <vexoxmlbinding/vexoxsdlayout/model/notice_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::Notice cNoticeModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::Notice("", "");
}

} // namespace model
} // namespace vexo
