/*
 * Drives a streaming service from one state to another through a table of single steps. SetLevel
 * hands its target to checked_level_change, and the lambda passed along runs ChangeLevel over that
 * table. The step methods defined here do no work and report success, so on their own they let a
 * change of level go through.
 */
#include <vexostreaming3/streaming_source.h>

#include "../private/checked_level_change.h"

namespace vexo
{
namespace streaming
{
namespace ant
{

streaming_level_machine::~streaming_level_machine() = default;

tResult streaming_level_machine::Construct()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::Destruct()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::Init()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::Shutdown()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::StartStreaming()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::StopStreaming()
{
    return ERR_NOERROR;
}

tResult streaming_level_machine::SetLevel(tStreamingState eTarget)
{
    // Beyond the last state the steps up would find no operation and
    // "reach" a state that no service has.
    return detail::checked_level_change(
        eTarget, IStreamingService::State_Running, "streaming",
        [&]
        {
            // Inc entries serve the way up and Dec entries the way down, and each names the state
            // that its operation leads to. Going from State_Running to State_Constructed thus
            // takes StopStreaming, then Shutdown.
            return ChangeLevel<
                handler<IStreamingService::State_Constructed, Inc, &streaming_level_machine::Construct>,
                handler<IStreamingService::State_Initialized, Inc, &streaming_level_machine::Init>,
                handler<IStreamingService::State_Running, Inc, &streaming_level_machine::StartStreaming>,
                handler<IStreamingService::State_Initialized, Dec, &streaming_level_machine::StopStreaming>,
                handler<IStreamingService::State_Constructed, Dec, &streaming_level_machine::Shutdown>,
                handler<IStreamingService::State_Shutdown, Dec, &streaming_level_machine::Destruct>>(
                eTarget);
        });
}

} // namespace ant
} // namespace streaming
} // namespace vexo
