#include <vexoxmlbinding/vexoxsdenvironment/model/document_model_helper.h>

namespace vexo
{
namespace model
{
namespace environment
{

vexo::xsd::environment::Document cDocumentModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::environment::Document("", "");
}

} // namespace environment
} // namespace model
} // namespace vexo
