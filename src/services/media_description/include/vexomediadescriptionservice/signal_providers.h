// The signal providers of the media description service: one per sample
// stream of the session's streaming graph that the lists let pass. This
// build carries no provider: Create refuses, Destroy finds nothing.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_PROVIDERS_H
#define VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_PROVIDERS_H

#include <vexomediadescriptionservice/stream_filter_list.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace services
{
namespace ant
{

class cSignalProviders
{
public:
    /// ERR_NOT_SUPPORTED: no signal provider can be made.
    tResult Create(std::shared_ptr<const sAllowBlockList> pLists);
    /// Removes the providers; none is an error.
    tVoid Destroy();
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_PROVIDERS_H
