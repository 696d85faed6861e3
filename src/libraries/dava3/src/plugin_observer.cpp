/*
 * Writes a log entry with the CID and label of the class passed to Notify, then reports success.
 */
#include <vexo_dava/plugin_observer.h>

#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace dava
{
namespace ant
{

tResult cPluginObserver::Notify(const iobject_ptr<IObject>&, const IClassInfo& class_info)
{
    const tChar* strCid = class_info.GetCID();
    const tChar* strLabel = class_info.GetCLabel();
    // The formatted string is a temporary that lives until the whole call ends, so its pointer
    // stays valid inside add_entry. A null CID is logged as "<CID: >".
    vexo_util::log::add_entry(
        30,
        vexo_util::cString::Format("Inspected plugin can create objects with <CID: %s> <CLabel: %s>",
                                   strCid != nullptr ? strCid : "", strLabel != nullptr ? strLabel : "")
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
    return ERR_NOERROR;
}

} // namespace ant
} // namespace dava
} // namespace vexo
