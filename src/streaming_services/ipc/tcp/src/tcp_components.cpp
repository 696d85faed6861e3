/*
 * Gives the TCP sender and receiver components their description and help link, set once in each
 * constructor; all streaming behaviour comes from the base templates and the transports they wrap.
 */
#include <vexoipctcp/tcp_components.h>

#include <vexostreaming3/graph_element_description.h>

namespace vexo
{
namespace ipc
{
namespace tcp
{

cTCPSampleSink::cTCPSampleSink()
{
    streaming::giant::set_description(
        *this, "Use this Streaming Sink to transmit sample data to another VEXO System using TCP "
               "protocol.");
    // The link is handed over with $(VEXO_DIR) unexpanded, so it does not depend on where this
    // code was built.
    streaming::hollow::set_help_link(
        *this, "$(VEXO_DIR)/doc/vexo_html/page_ipc_tcp_plugin.html#section_tcp_ipc_sink");
}

cTCPSampleSink::~cTCPSampleSink() = default;

cTCPSampleSource::cTCPSampleSource()
{
    streaming::giant::set_description(
        *this,
        "Use this Streaming Source to receive sample data from another VEXO System using TCP "
        "protocol.");
    streaming::hollow::set_help_link(
        *this, "$(VEXO_DIR)/doc/vexo_html/page_ipc_tcp_plugin.html#section_tcp_ipc_source");
}

cTCPSampleSource::~cTCPSampleSource() = default;

} // namespace tcp
} // namespace ipc
} // namespace vexo
