// The element that a new service model starts from, with empty values.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SERVICE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SERVICE_MODEL_HELPER_H

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

class cServiceModelHelper
{
public:
    static vexo::xsd::system::Service CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SERVICE_MODEL_HELPER_H
