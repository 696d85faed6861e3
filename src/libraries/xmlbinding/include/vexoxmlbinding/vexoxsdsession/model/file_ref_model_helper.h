// The empty file reference: four empty texts.
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_REF_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_REF_MODEL_HELPER_H

#include <vexoxsdsession/session.hxx>

namespace vexo
{
namespace model
{

class cFileRefModelHelper
{
public:
    static vexo::xsd::session::File_ref CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_REF_MODEL_HELPER_H
