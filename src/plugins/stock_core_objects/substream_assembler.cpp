#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/substream_assembler.h>

#include <vexofiltersdk/stream_type_helper.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/substream_assembler";

} // namespace

cSubStreamAssembler::cSubStreamAssembler()
{
    SetDescription("This filter assembles multiple inputs into Substreams on one output.");
    m_pOutputWriter = CreateOutputPin<streaming::flash::cSampleWriter>(
        "substreams", cStreamTypeHelper(streaming::hollow::stream_meta_type_substreams()));
    SetDescription("substreams", "Provides the collection of merged streams");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_substream_assembler");
}

cSubStreamAssembler::~cSubStreamAssembler()
{
    // No input runs any more, so lowering meets no processing step.
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cSubStreamAssembler::RequestDynamicInputPin(
    const tChar* strName, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    try
    {
        ISampleReader* const pReader =
            CreateInputPin<tStockFilterReader>(strName, cStreamTypeHelper(pType), true, true);
        m_oSubStreams[pReader] = tSubStream{m_ui32NextSubStreamId, pType};
        m_vecInputOrder.push_back(pReader);
        ++m_ui32NextSubStreamId;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__,
                                                               "RequestDynamicInputPin");
    }
    return ERR_NOERROR;
}

tResult cSubStreamAssembler::AcceptType(
    ISampleReader* pReader, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    try
    {
        m_oSubStreams.at(pReader).pStreamType = pType;
        filter::hollow::cSubStreamTypes oBuilder;
        for (ISampleReader* const pInput : m_vecInputOrder)
        {
            const tSubStream& sSubStream = m_oSubStreams.at(pInput);
            if (!sSubStream.pStreamType)
            {
                // Joins once it has a type.
                continue;
            }
            vexo_util::cString strPinName;
            pInput->GetName(base::ant::vexo_string<vexo_util::cString>(&strPinName));
            oBuilder.SetSubStream(strPinName.GetPtr(), sSubStream.ui32SubStreamId,
                                  cStreamTypeHelper(sSubStream.pStreamType));
        }
        m_pOutputWriter->ChangeType(oBuilder.GetStreamType());
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__, "AcceptType");
    }
    return ERR_NOERROR;
}

tResult cSubStreamAssembler::ProcessInput(
    ISampleReader* pReader, const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    dava::ant::object_ptr<streaming::hollow::ISample> pNewSample;
    const tResult oResult = streaming::flash::alloc_sample(pNewSample);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "ProcessInput",
                                                   "");
    }
    pNewSample->Set(*pSample.Get());
    pNewSample->SetSubStreamId(m_oSubStreams.at(pReader).ui32SubStreamId);
    m_pOutputWriter->Write(dava::ant::object_ptr<const streaming::ant::ISample>(pNewSample));
    return ERR_NOERROR;
}

} // namespace stock_core_objects
} // namespace vexo
