/*
 * A sample stream whose "substream" property chooses the substream it filters: each notification
 * that reaches Notify copies the property into the stream's filter.
 */
#include <vexostockcoreobjects/substream_selector.h>

#include <vexostreaming3/graph_element_description.h>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/substream_selector";
constexpr const tChar* s_strHelpLink =
    "$(VEXO_DIR)/doc/vexo_html/page_stock_core_objects_plugin.html#section_substream_selector";

} // namespace

cSubStreamSelector::cSubStreamSelector()
    : cDefaultSampleStream(false), m_strSubStream(vexo_util::cString())
{
    streaming::giant::set_description(
        *this, "Sample Stream Implementation that filters a specific Sub Stream.");
    m_strSubStream.SetDescription("The substream that should be filtered.");
    RegisterPropertyVariable("substream", m_strSubStream);
    streaming::hollow::set_help_link(*this, s_strHelpLink);
    ObserveProperty("substream", s_strFile, "cSubStreamSelector");
}

cSubStreamSelector::~cSubStreamSelector()
{
    // Before the variable goes: no notification may reach this part then.
    m_pProperties->UnregisterPropertyObserver(*this);
}

// The base goes first so that it can handle its own properties. The name of the changed property
// is not checked, so a change to another observed one sets the same filter again, which does no
// more than repeat the current value.
void cSubStreamSelector::Notify(const base::ant::IProperty& oProperty)
{
    cDefaultSampleStream::Notify(oProperty);
    const vexo_util::cString& strSubStream = m_strSubStream;
    SetSubStreamFilter(strSubStream.GetPtr());
}

} // namespace stock_core_objects
} // namespace vexo
