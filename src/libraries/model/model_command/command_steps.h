// Steps the command manager and its transactions share: a guarded call, a
// timed call, and the preparation steps.
#ifndef VEXOMODEL_MODEL_COMMAND_COMMAND_STEPS_H
#define VEXOMODEL_MODEL_COMMAND_COMMAND_STEPS_H

#include <vexomodel/model_command/command.h>

#include "../model_essentials/model_log.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace vexo
{
namespace model
{
namespace command
{
namespace detail
{

using model::detail::Guarded;

/// Runs @p fnStep guarded and stores its duration, measured with the system
/// clock and cut to whole milliseconds, as microseconds.
template <typename FN>
tResult Timed(tInt64& i64Microseconds, FN&& fnStep)
{
    const std::chrono::system_clock::time_point oStart = std::chrono::system_clock::now();
    const tResult oResult = Guarded(fnStep);
    const std::chrono::system_clock::duration oTaken = std::chrono::system_clock::now() - oStart;
    i64Microseconds = std::chrono::duration_cast<std::chrono::milliseconds>(oTaken).count() * 1000;
    return oResult;
}

/// Every step in order; their results and exceptions are dropped.
inline tVoid Prepare(const std::vector<std::function<tResult(std::shared_ptr<ICommand>&)>>& vecSteps,
                     std::shared_ptr<ICommand>& pCommand)
{
    for (std::size_t n = 0; n < vecSteps.size(); ++n)
    {
        const std::function<tResult(std::shared_ptr<ICommand>&)> fnStep = vecSteps[n];
        Guarded([&]() { return fnStep(pCommand); });
    }
}

} // namespace detail
} // namespace command
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_COMMAND_COMMAND_STEPS_H
