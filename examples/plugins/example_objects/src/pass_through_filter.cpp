/*
 * Hands what arrives at "in" on to "out": AcceptType passes a new stream type, ProcessInput the
 * sample. Whatever the output pin returns is returned to the input's caller, so a refused type or
 * a failed write is reported there.
 */
#include <vexoexampleobjects/pass_through_filter.h>

#include <vexostockcoreobjects/stock_filter_reader.h>

namespace vexo
{
namespace examples
{

cPassThroughFilter::cPassThroughFilter()
{
    SetDescription("An example filter that passes every sample on unchanged.");
    CreateInputPin<stock_core_objects::tStockFilterReader>("in", true, true);
    SetDescription("in", "The samples to pass on.");
    m_pOut = CreateOutputPin<streaming::flash::cSampleWriter>("out");
    SetDescription("out", "The samples of \"in\", unchanged.");
}

cPassThroughFilter::~cPassThroughFilter()
{
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cPassThroughFilter::AcceptType(ISampleReader*,
                                       const dava::ant::iobject_ptr<const IStreamType>& pType)
{
    return m_pOut->ChangeType(pType);
}

tResult cPassThroughFilter::ProcessInput(ISampleReader*,
                                         const dava::ant::iobject_ptr<const ISample>& pSample)
{
    // The pointer received is the one written: no new sample is made, so time and content stay as
    // they came.
    return m_pOut->Write(pSample);
}

} // namespace examples
} // namespace vexo
