#include <vexosystemsdk/kernel_lookup.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace system
{
namespace detail
{

tResult find_kernel(dava::ant::object_ptr<services::devil::IKernel>& pKernel)
{
    if (_runtime == nullptr)
    {
        return tResult(ERR_NOT_FOUND, "No object with the requested interface found: no runtime",
                       __LINE__, __FILE__, "find_kernel");
    }
    return _runtime->GetObject(pKernel);
}

} // namespace detail
} // namespace system
} // namespace vexo
