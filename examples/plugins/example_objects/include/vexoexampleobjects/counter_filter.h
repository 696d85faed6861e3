// The example filter "counter": every trigger of its runner "tick" writes one
// sample to "out" that holds a 32-bit count (1 at the first tick after a
// start, one more at every tick), stamped with the trigger's time, and
// triggers "out". The stream type is the plain type of tUInt32.
#ifndef VEXOEXAMPLEOBJECTS_COUNTER_FILTER_H
#define VEXOEXAMPLEOBJECTS_COUNTER_FILTER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace examples
{

class cCounterFilter : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cCounterFilter, "counter.filter.example.vexo.cid",
                         "VEXO Example Counter Filter");

    /// Throws the annotated failure of making the pin or the runner.
    cCounterFilter();
    ~cCounterFilter() override;

protected:
    /// Counts from 1 again.
    tResult Start() override;
    /// One sample with the next count; the base flushes and triggers "out".
    tResult Process(tNanoSeconds tmTime, IRunner* pRunner) override;

private:
    streaming::flash::cSampleWriter* m_pOut = nullptr;
    tUInt32 m_ui32Count = 0;
};

} // namespace examples
} // namespace vexo

#endif // VEXOEXAMPLEOBJECTS_COUNTER_FILTER_H
