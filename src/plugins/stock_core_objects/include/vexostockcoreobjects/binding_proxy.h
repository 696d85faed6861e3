// The creatable binding proxy of streaming graphs: the library's default
// binding proxy with a configuration that carries its description. It
// takes the library proxy's class identifier and label.
#ifndef VEXOSTOCKCOREOBJECTS_BINDING_PROXY_H
#define VEXOSTOCKCOREOBJECTS_BINDING_PROXY_H

#include <vexostreaming3/interface_binding_proxy.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>

#include <vexo_dava/object.h>

namespace vexo
{
namespace stock_core_objects
{

class cBindingProxy
    : public dava::catwo::object<streaming::ant::cDefaultBindingProxy,
                                 base::ant::configuration<base::ant::IConfiguration>>
{
public:
    /// Throws the annotated failure when the description cannot be written.
    cBindingProxy();
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_BINDING_PROXY_H
