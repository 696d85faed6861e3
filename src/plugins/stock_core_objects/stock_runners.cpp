#include <vexostockcoreobjects/stock_runners.h>

#include <vexostreaming3/graph_element_description.h>

namespace
{

constexpr const tChar* s_strThreadDescription =
    "Active Runner which creates a thread that triggers all connected runners, by default, "
    "repeatedly without any delay";
constexpr const tChar* s_strThreadHelpLink = "$(VEXO_DIR)/doc/vexo_html/"
                                             "page_stock_core_objects_plugin.html#section_default_"
                                             "thread_runner";
constexpr const tChar* s_strTimerDescription =
    "Active Runner which creates a thread that triggers all connected runners in a periodic "
    "manner at a specified interval";
constexpr const tChar* s_strTimerHelpLink = "$(VEXO_DIR)/doc/vexo_html/"
                                            "page_stock_core_objects_plugin.html#section_default_"
                                            "timer_runner";

} // namespace

cThreadRunner::cThreadRunner()
{
    vexo::streaming::giant::set_description(*this, s_strThreadDescription);
    vexo::streaming::hollow::set_help_link(*this, s_strThreadHelpLink);
}

cThreadRunner::~cThreadRunner() = default;

cTimerRunner::cTimerRunner()
{
    vexo::streaming::giant::set_description(*this, s_strTimerDescription);
    vexo::streaming::hollow::set_help_link(*this, s_strTimerHelpLink);
}

cTimerRunner::~cTimerRunner() = default;
