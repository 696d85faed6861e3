/*
 * Connects the "forward_all_triggers" property to the sample stream's trigger forwarding. The
 * constructor registers the property, observes it and applies the starting value; after that
 * Notify carries each reported change over to the stream, until the destructor ends the
 * observation.
 */
#include <vexostockcoreobjects/default_sample_stream.h>

#include <vexostreaming3/graph_element_description.h>

#include <vexobase/properties_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

// Names the source in the errors that ObserveProperty throws.
constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/default_sample_stream";

constexpr const tChar* s_strDescription = "The Sample Stream is the implementation of the "
                                          "vexo::streaming::cSampleStream. See Sample Stream for "
                                          "details. \nYou can connect Runners of Filters at the "
                                          "bottom of the Sample Stream in order to execute "
                                          "them when a Data Trigger arrives.";

constexpr const tChar* s_strForwardAllTriggersDescription =
    "true (default): all triggers will be forwarded, i.e. all Trigger Pipe Items will be called "
    "whenever a "
    "trigger is received.\nfalse: triggers will only be forwared if a new item (Stream Type / "
    "Sample) has "
    "been written to the Sample Stream.";

constexpr const tChar* s_strHelpLink =
    "$(VEXO_DIR)/doc/vexo_html/page_stock_core_objects_plugin.html#section_default_sample_stream";

} // namespace

cDefaultSampleStream::cDefaultSampleStream(tBool bForwardAllTriggers)
    : m_bForwardAllTriggers(bForwardAllTriggers)
{
    streaming::giant::set_description(*this, s_strDescription);
    m_bForwardAllTriggers.SetDescription(s_strForwardAllTriggersDescription);
    RegisterPropertyVariable("forward_all_triggers", m_bForwardAllTriggers);
    ObserveProperty("forward_all_triggers", s_strFile, "cDefaultSampleStream");
    // Applies the starting value directly; later values arrive through Notify.
    SetForwardAllTriggers(bForwardAllTriggers);
    streaming::hollow::set_help_link(*this, s_strHelpLink);
}

// Undoes the registration that ObserveProperty made for this object.
cDefaultSampleStream::~cDefaultSampleStream()
{
    // The property set may outlive the stream (others may hold it): it must
    // not notify a gone observer.
    m_pProperties->UnregisterPropertyObserver(*this);
}

// Fetches the property set, then registers with it. Either failure is thrown, so when the
// constructor calls this the construction is abandoned and the destructor does not run.
tVoid cDefaultSampleStream::ObserveProperty(const tChar* strName, const tChar* strFile,
                                            const tChar* strFunction)
{
    dava::ant::object_ptr<base::ant::IProperties> pProperties;
    tResult oResult = GetProperties(pProperties);
    if (oResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(oResult, strFile, __LINE__, strFunction, "");
    }
    oResult = pProperties->RegisterPropertyObserver(strName, *this);
    if (oResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(oResult, strFile, __LINE__, strFunction, "");
    }
}

// The argument is not needed because the new value is read from the bound member variable, so a
// notification for another property would just apply the current value again.
void cDefaultSampleStream::Notify(const base::ant::IProperty&)
{
    SetForwardAllTriggers(m_bForwardAllTriggers);
}

} // namespace stock_core_objects
} // namespace vexo
