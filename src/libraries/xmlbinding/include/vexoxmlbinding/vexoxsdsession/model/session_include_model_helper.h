// The empty session include: empty url and name.
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_INCLUDE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_INCLUDE_MODEL_HELPER_H

#include <vexoxsdsession/session.hxx>

namespace vexo
{
namespace model
{

class cSessionIncludeModelHelper
{
public:
    static vexo::xsd::session::Session_include CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_INCLUDE_MODEL_HELPER_H
