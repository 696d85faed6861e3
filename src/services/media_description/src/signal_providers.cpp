#include <vexomediadescriptionservice/signal_providers.h>

namespace vexo
{
namespace services
{
namespace ant
{

tResult cSignalProviders::Create(std::shared_ptr<const sAllowBlockList>)
{
    return tResult(ERR_NOT_SUPPORTED, "The media description service cannot provide signals.", __LINE__, __FILE__,
                   "Create");
}

tVoid cSignalProviders::Destroy() {}

} // namespace ant
} // namespace services
} // namespace vexo
