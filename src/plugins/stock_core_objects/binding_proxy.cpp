/*
 * Gives the default binding proxy its description and help link while it is being constructed.
 */
#include <vexostockcoreobjects/binding_proxy.h>

#include <vexostreaming3/graph_element_description.h>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strDescription =
    "The Default Binding Proxy provides the opportunity to connect an IBindingServer with an "
    "IBindingClient.\nIt will only check for a matching IBindingType and forward the ServerObject "
    "of the "
    "vexo::streaming::ant::IBindingServer::GetServerObject as an vexo::dava::IObject.\nThe check "
    "for "
    "compatibility is performed by the vexo::streaming::ant::IBindingClient or the Filter "
    "implementation.\nWe "
    "will provide further BindingProxy implementation to specialize and record the communication "
    "between the "
    "Client/Server calls.";

// The "$(VEXO_DIR)" part is handed on as text; nothing here expands it.
constexpr const tChar* s_strHelpLink =
    "$(VEXO_DIR)/doc/vexo_html/page_stock_core_objects_plugin.html#section_default_binding_proxy";

} // namespace

// The base classes, including the configuration, are complete before this body runs, so both calls
// can work on it. If one throws, no proxy comes into being.
cBindingProxy::cBindingProxy()
{
    streaming::giant::set_description(*this, s_strDescription);
    streaming::hollow::set_help_link(*this, s_strHelpLink);
}

} // namespace stock_core_objects
} // namespace vexo
