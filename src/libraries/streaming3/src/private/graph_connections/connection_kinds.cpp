#include "connection_kinds.h"

#include <vexobase/vexo_string.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace detail
{

std::string get_name_of(const ant::INamedGraphObject* pObject)
{
    std::string strName;
    if (pObject != nullptr)
    {
        // The name alone is what the messages need; its result changes nothing.
        pObject->GetName(base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

} // namespace detail
} // namespace private_implementations
} // namespace streaming
} // namespace vexo
