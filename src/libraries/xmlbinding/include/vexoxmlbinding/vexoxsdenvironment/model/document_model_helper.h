// The element that a new document model starts from, with empty values.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_DOCUMENT_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_DOCUMENT_MODEL_HELPER_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

namespace vexo
{
namespace model
{
namespace environment
{

class cDocumentModelHelper
{
public:
    static vexo::xsd::environment::Document CreateEmptyDataObject();
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_DOCUMENT_MODEL_HELPER_H
