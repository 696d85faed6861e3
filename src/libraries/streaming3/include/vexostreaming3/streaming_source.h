// The level machine of a streaming service. A source or sink derives from
// it, overrides the level operations it needs and passes its SetState on
// to SetLevel, which walks one state at a time:
//
//     class cMySource : public ..., public streaming_level_machine
//     {
//         tResult SetState(tStreamingState eState) override { return SetLevel(eState); }
//         tResult StartStreaming() override;   // the step from 2 to 3
//     };
//
//     step    0→1        1→2   2→3             3→2            2→1       1→0
//     call    Construct  Init  StartStreaming  StopStreaming  Shutdown  Destruct
//
// The first failing (or throwing) step ends the change; nothing is undone
// and the state stays at the last one reached. No lock: the owner
// serialises SetLevel; GetLevel may be read on any thread.
#ifndef VEXOSTREAMING3_STREAMING_SOURCE_H
#define VEXOSTREAMING3_STREAMING_SOURCE_H

#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/level_machine.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class streaming_level_machine
    : public dava::ant::level_machine<streaming_level_machine, IStreamingService::tStreamingState,
                                      IStreamingService::State_Shutdown>
{
public:
    typedef IStreamingService::tStreamingState tStreamingState;

    streaming_level_machine() = default;
    ~streaming_level_machine() override;

    // The level operations; each of this class does nothing and succeeds.
    virtual tResult Construct();
    virtual tResult Destruct();
    virtual tResult Init();
    virtual tResult Shutdown();
    virtual tResult StartStreaming();
    virtual tResult StopStreaming();

    /**
     * Steps to @p eTarget. ERR_INVALID_ARG "Invalid streaming state %u" for
     * a state above State_Running, before any step. A failing step is
     * returned with DispatchMethod, ChangeLevel and SetLevel in its trace.
     */
    tResult SetLevel(tStreamingState eTarget);
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_SOURCE_H
