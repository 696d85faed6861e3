/*
 * Gives the two components their user-visible texts when they are constructed: a description and a
 * help link that leads to their own section of the plug-in's page. Moving samples is left to the
 * sink and source templates they derive from. A renamed section in that page needs the matching
 * link changed here.
 */
#include <vexoipcunix/unix_components.h>

#include <vexostreaming3/graph_element_description.h>

namespace vexo
{
namespace ipc
{
namespace host_only
{

cUnixSampleSink::cUnixSampleSink()
{
    streaming::giant::set_description(
        *this, "Use this Streaming Sink to transmit sample data to another local VEXO System using "
               "Unix Sockets on Linux and Pipes on Windows.");
    streaming::hollow::set_help_link(
        *this,
        "$(VEXO_DIR)/doc/vexo_html/page_ipc_host_only_plugin.html#section_host_only_ipc_sink");
}

cUnixSampleSink::~cUnixSampleSink() = default;

cUnixSampleSource::cUnixSampleSource()
{
    streaming::giant::set_description(
        *this, "Use this Streaming Source to receive sample data from another local VEXO System "
               "using Unix Sockets on Linux and Pipes on Windows.");
    streaming::hollow::set_help_link(
        *this,
        "$(VEXO_DIR)/doc/vexo_html/page_ipc_host_only_plugin.html#section_host_only_ipc_source");
}

cUnixSampleSource::~cUnixSampleSource() = default;

} // namespace host_only
} // namespace ipc
} // namespace vexo
