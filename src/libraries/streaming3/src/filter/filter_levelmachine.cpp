/*
 * Moves a filter between its states by running one operation per step. SetLevel has the target
 * checked and leaves the walk to ChangeLevel, which picks operations from the handler list. Init,
 * Start, Stop and Shutdown do nothing here and succeed, so a stage without work can be passed.
 */
#include <vexostreaming3/filter_levelmachine.h>

#include "../private/checked_level_change.h"

namespace vexo
{
namespace streaming
{
namespace ant
{

typedef IFilter::tFilterState tFilterState;

cFilterLevelmachine::~cFilterLevelmachine() = default;

tResult cFilterLevelmachine::Init(tInitStage)
{
    return ERR_NOERROR;
}

tResult cFilterLevelmachine::Start()
{
    return ERR_NOERROR;
}

tResult cFilterLevelmachine::Stop()
{
    return ERR_NOERROR;
}

tResult cFilterLevelmachine::Shutdown(tInitStage)
{
    return ERR_NOERROR;
}

// A handler names a method without arguments, so each stage gets its own wrapper that supplies the
// stage to Init or Shutdown.
tResult cFilterLevelmachine::InitStageFirst()
{
    return Init(StageFirst);
}

tResult cFilterLevelmachine::InitStageNormal()
{
    return Init(StageNormal);
}

tResult cFilterLevelmachine::InitStageReady()
{
    return Init(StageGraphReady);
}

tResult cFilterLevelmachine::ShutdownStageReady()
{
    return Shutdown(StageGraphReady);
}

tResult cFilterLevelmachine::ShutdownStageNormal()
{
    return Shutdown(StageNormal);
}

tResult cFilterLevelmachine::ShutdownStageFirst()
{
    return Shutdown(StageFirst);
}

tResult cFilterLevelmachine::SetLevel(tFilterState eTarget)
{
    // Beyond the last state the steps up would find no operation and
    // "reach" a state that no filter has.
    return detail::checked_level_change(
        eTarget, tFilterState::State_Running, "filter",
        [&]
        {
            // Each handler names the state a step arrives at, the direction, and the operation
            // that runs on the way. From State_Running down to State_Initialized that means Stop,
            // then ShutdownStageReady; from State_Constructed up to State_Ready it means
            // InitStageNormal, then InitStageReady. The way down thus passes the stages in reverse
            // order.
            return ChangeLevel<
                handler<tFilterState::State_Constructed, Inc, &cFilterLevelmachine::InitStageFirst>,
                handler<tFilterState::State_Initialized, Inc, &cFilterLevelmachine::InitStageNormal>,
                handler<tFilterState::State_Ready, Inc, &cFilterLevelmachine::InitStageReady>,
                handler<tFilterState::State_Running, Inc, &cFilterLevelmachine::Start>,
                handler<tFilterState::State_Ready, Dec, &cFilterLevelmachine::Stop>,
                handler<tFilterState::State_Initialized, Dec, &cFilterLevelmachine::ShutdownStageReady>,
                handler<tFilterState::State_Constructed, Dec, &cFilterLevelmachine::ShutdownStageNormal>,
                handler<tFilterState::State_Shutdown, Dec, &cFilterLevelmachine::ShutdownStageFirst>>(
                eTarget);
        });
}

} // namespace ant
} // namespace streaming
} // namespace vexo
