#include <vexostockcoreobjects/samplestream_merger.h>
#include <vexostockcoreobjects/stock_filter_reader.h>

#include <vexostreaming3/streamtype.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/samplestream_merger";

} // namespace

cSampleStreamMerger::cSampleStreamMerger()
{
    SetDescription("This filter merges multiple Sample Streams of the same type onto one output.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_samplestream_merger");
    m_pOutputWriter = CreateOutputPin<streaming::flash::cSampleWriter>("output");
    SetDescription("output", "Provides the merged Sample Stream");
}

cSampleStreamMerger::~cSampleStreamMerger()
{
    // No input runs any more, so lowering meets no processing step.
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cSampleStreamMerger::RequestDynamicInputPin(
    const tChar* strName, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    try
    {
        CreateInputPin<tStockFilterReader>(strName, cStreamTypeHelper(pType), true, true);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__,
                                                               "RequestDynamicInputPin");
    }
    return ERR_NOERROR;
}

tResult cSampleStreamMerger::AcceptType(
    ISampleReader* pReader, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    if (m_pLastType)
    {
        const tResult oResult = streaming::flash::is_compatible(pType, m_pLastType);
        if (oResult.IsFailed())
        {
            vexo_util::cString strPinName;
            pReader->GetName(base::ant::vexo_string<vexo_util::cString>(&strPinName));
            return dava::kiwi::detail::annotate_result(
                oResult, s_strFile, __LINE__, "AcceptType",
                vexo_util::cString::Format("Incompatible type on input pin '%s'",
                                           strPinName.GetPtr())
                    .GetPtr());
        }
    }
    m_pOutputWriter->ChangeType(pType);
    m_pLastType = pType;
    return ERR_NOERROR;
}

tResult cSampleStreamMerger::ProcessInput(
    ISampleReader*, const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    m_pOutputWriter->Write(pSample);
    return ERR_NOERROR;
}

} // namespace stock_core_objects
} // namespace vexo
