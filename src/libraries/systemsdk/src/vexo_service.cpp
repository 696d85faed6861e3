/*
 * Writes a service's description, help link and default run level into its properties under the
 * service_keys names. The setters go through write_entry, which throws an annotated tResult when a
 * write fails. m_pProperties must be set before any of them is called.
 */
#include <vexosystemsdk/vexo_service.h>

#include <vexobase/property_path.h>
#include <vexobase/property_types.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace system
{
namespace ant
{
namespace
{

template <typename T>
tVoid write_entry(base::ant::IProperties& io_oProperties, const tChar* i_strName, T i_oValue,
                  const tChar* i_strFunction)
{
    // T fixes the type the property is stored with; i_strFunction puts the setter's name into the
    // error.
    const tResult oResult = base::ant::set_property<T>(io_oProperties, i_strName, i_oValue);
    if (oResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, i_strFunction, "");
    }
}

} // namespace

tVoid cVEXOService::SetDescription(const tChar* i_strDescription)
{
    // Null is stored as an empty text, so it overwrites an earlier description.
    write_entry<vexo_util::cString>(
        *m_pProperties, service_keys::description,
        vexo_util::cString(i_strDescription != nullptr ? i_strDescription : ""), "SetDescription");
}

tVoid cVEXOService::SetHelpLink(const tChar* i_strHelpLink)
{
    write_entry<vexo_util::cString>(
        *m_pProperties, service_keys::help_link,
        vexo_util::cString(i_strHelpLink != nullptr ? i_strHelpLink : ""), "SetHelpLink");
}

tVoid cVEXOService::SetDefaultRunlevel(tInt8 i_nRunLevel)
{
    // Widened to tInt32 for storage, which keeps negative levels as they are.
    write_entry<tInt32>(*m_pProperties, service_keys::default_runlevel,
                        static_cast<tInt32>(i_nRunLevel), "SetDefaultRunlevel");
}

} // namespace ant
} // namespace system
} // namespace vexo
