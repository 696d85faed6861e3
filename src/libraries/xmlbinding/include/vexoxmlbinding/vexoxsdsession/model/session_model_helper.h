// The empty session document: file version 1.0, an empty name, two empty
// file references, no active graphs and no "includes".
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_MODEL_HELPER_H

#include <vexoxsdsession/session.hxx>

namespace vexo
{
namespace model
{

class cSessionModelHelper
{
public:
    static vexo::xsd::session::Session CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_MODEL_HELPER_H
