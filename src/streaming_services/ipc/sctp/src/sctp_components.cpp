/*
 * Gives each new sink and source its description and the link to its section of the help page; all
 * transport work is left to the base templates and the transport classes they are built on.
 */
#include <vexoipcsctp/sctp_components.h>

#include <vexostreaming3/graph_element_description.h>

namespace vexo
{
namespace ipc
{
namespace sctp
{

cSCTPSampleSink::cSCTPSampleSink()
{
    streaming::giant::set_description(
        *this, "Use this Streaming Sink to transmit sample data to another local VEXO System using "
               "SCTP protocol.");
    // The path is passed on with $(VEXO_DIR) still in it; nothing here expands it.
    streaming::hollow::set_help_link(
        *this, "$(VEXO_DIR)/doc/vexo_html/page_ipc_sctp_plugin.html#section_sctp_ipc_sink");
}

cSCTPSampleSink::~cSCTPSampleSink() = default;

cSCTPSampleSource::cSCTPSampleSource()
{
    streaming::giant::set_description(
        *this, "Use this Streaming Source to receive sample data from another local VEXO System "
               "using SCTP protocol.");
    streaming::hollow::set_help_link(
        *this, "$(VEXO_DIR)/doc/vexo_html/page_ipc_sctp_plugin.html#section_sctp_ipc_source");
}

cSCTPSampleSource::~cSCTPSampleSource() = default;

} // namespace sctp
} // namespace ipc
} // namespace vexo
