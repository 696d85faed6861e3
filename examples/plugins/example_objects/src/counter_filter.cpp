/*
 * Writes a rising count to one output, one sample for each trigger of its runner. The constructor
 * makes the pin and the runner, Start sets the count back, and Process raises it and writes it
 * with the trigger's time.
 */
#include <vexoexampleobjects/counter_filter.h>

#include <vexostreaming3/output_sample_data.h>
#include <vexostreaming3/streammetatypeplain.h>

#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace examples
{

cCounterFilter::cCounterFilter()
{
    SetDescription("An example filter that writes one rising 32-bit count per tick.");
    m_pOut = CreateOutputPin<streaming::flash::cSampleWriter>(
        "out",
        dava::ant::object_ptr<const IStreamType>(
            dava::ant::make_object_ptr<streaming::ant::stream_type_plain<tUInt32>>()));
    SetDescription("out", "One sample with the count per tick.");
    CreateRunner("tick", cTriggerHint(), true);
    SetDescription("tick", "Connect a timer runner: each trigger writes the next count.");
}

cCounterFilter::~cCounterFilter()
{
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cCounterFilter::Start()
{
    // Reset at each start, so a restarted filter writes 1 first instead of carrying on from its
    // last run.
    m_ui32Count = 0;
    return cFilter::Start();
}

tResult cCounterFilter::Process(tNanoSeconds tmTime, IRunner*)
{
    // Raised before the write: the first sample holds 1, and a write that fails has still used up
    // its number.
    ++m_ui32Count;
    streaming::flash::output_sample_data<tUInt32> oData(tmTime, m_ui32Count);
    return m_pOut->Write(oData.Release());
}

} // namespace examples
} // namespace vexo
