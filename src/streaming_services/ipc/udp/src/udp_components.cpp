/*
 * Gives the four UDP streaming elements, a sink and a source each for unicast and multicast, the
 * description and help link shown to their users. Everything happens in the constructors, when the
 * base classes that take these texts already exist; no data passes through this code.
 */
#include <vexoipcudp/udp_components.h>

#include <vexostreaming3/graph_element_description.h>

namespace vexo
{
namespace ipc
{
namespace udp
{

cUDPSampleSink::cUDPSampleSink()
{
    streaming::giant::set_description(*this, "Use this Streaming Sink to transmit sample data to "
                                             "another VEXO System using UDP protocol.");
    // The $(VEXO_DIR) macro is handed on as plain text and not expanded here. The part after '#'
    // has to match a section of the help page, and each of the four elements names its own.
    streaming::hollow::set_help_link(
        *this, "$(VEXO_DIR)/doc/vexo_html/page_ipc_udp_plugin.html#section_udp_ipc_sink");
}

// Defaulted here rather than in the class, so the destruction of bases and members is compiled in
// this source file.
cUDPSampleSink::~cUDPSampleSink() = default;

cUDPSampleSource::cUDPSampleSource()
{
    streaming::giant::set_description(*this, "Use this Streaming Source to receive sample data "
                                             "from another VEXO System using UDP protocol.");
    streaming::hollow::set_help_link(
        *this, "$(VEXO_DIR)/doc/vexo_html/page_ipc_udp_plugin.html#section_udp_ipc_source");
}

cUDPSampleSource::~cUDPSampleSource() = default;

cUDPMulticastSampleSink::cUDPMulticastSampleSink()
{
    streaming::giant::set_description(*this,
                                      "Use this Streaming Sink to transmit sample data to another "
                                      "VEXO System using UDP multicast protocol.");
    streaming::hollow::set_help_link(
        *this,
        "$(VEXO_DIR)/doc/vexo_html/page_ipc_udp_plugin.html#section_udp_multicast_ipc_sink");
}

cUDPMulticastSampleSink::~cUDPMulticastSampleSink() = default;

cUDPMulticastSampleSource::cUDPMulticastSampleSource()
{
    streaming::giant::set_description(*this,
                                      "Use this Streaming Source to receive sample data from "
                                      "another VEXO System using UDP multicast protocol.");
    streaming::hollow::set_help_link(
        *this,
        "$(VEXO_DIR)/doc/vexo_html/page_ipc_udp_plugin.html#section_udp_multicast_ipc_source");
}

cUDPMulticastSampleSource::~cUDPMulticastSampleSource() = default;

} // namespace udp
} // namespace ipc
} // namespace vexo
