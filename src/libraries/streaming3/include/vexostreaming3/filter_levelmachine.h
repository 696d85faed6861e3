// The state machine of a filter. A filter derives from it, overrides the
// stage operations it needs (calling the base version) and passes its
// IFilter::SetState on to SetLevel, which walks one state at a time:
//
//     step    0→1               1→2                2→3                  3→4
//     call    Init(StageFirst)  Init(StageNormal)  Init(StageGraphReady)  Start
//
//     step    4→3   3→2                        2→1                    1→0
//     call    Stop  Shutdown(StageGraphReady)  Shutdown(StageNormal)  Shutdown(StageFirst)
//
// The first failing (or throwing) step ends the change; nothing is undone
// and the state stays at the last one reached. No lock: the owner
// serialises SetLevel; GetLevel may be read on any thread, also during a
// change.
#ifndef VEXOSTREAMING3_FILTER_LEVELMACHINE_H
#define VEXOSTREAMING3_FILTER_LEVELMACHINE_H

#include <vexostreaming3/filter_intf.h>

#include <vexo_dava/level_machine.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cFilterLevelmachine
    : public dava::ant::level_machine<cFilterLevelmachine, IFilter::tFilterState,
                                      IFilter::tFilterState::State_Shutdown>
{
public:
    enum tInitStage : tUInt8
    {
        StageFirst = 0,
        StageNormal = 1,
        StagePreConnect = 1,
        StageGraphReady = 2,
        StagePostConnect = 2
    };

    ~cFilterLevelmachine() override;

protected:
    cFilterLevelmachine() = default;
    // The level machine's state cannot be copied or moved.
    cFilterLevelmachine(const cFilterLevelmachine&) = delete;
    cFilterLevelmachine& operator=(const cFilterLevelmachine&) = delete;
    cFilterLevelmachine(cFilterLevelmachine&&) = delete;
    cFilterLevelmachine& operator=(cFilterLevelmachine&&) = delete;

    // The stage operations; each of this class does nothing and succeeds.
    virtual tResult Init(tInitStage eStage);
    virtual tResult Start();
    virtual tResult Stop();
    virtual tResult Shutdown(tInitStage eStage);

    /**
     * Steps to @p eTarget. ERR_INVALID_ARG "Invalid filter state %u" for a
     * state above State_Running, before any step. A failing step is
     * returned with DispatchMethod, ChangeLevel and SetLevel in its trace.
     */
    tResult SetLevel(IFilter::tFilterState eTarget);

    tResult InitStageFirst();
    tResult InitStageNormal();
    tResult InitStageReady();
    tResult ShutdownStageReady();
    tResult ShutdownStageNormal();
    tResult ShutdownStageFirst();
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTER_LEVELMACHINE_H
