/*
 * Logs the first four bytes of each sample as an unsigned number, under the filter's full name and
 * without asking for the stream type. A sample without that many bytes gives a warning instead;
 * both ways return success.
 */
#include <vexoexampleobjects/printer_filter.h>

#include <vexostockcoreobjects/stock_filter_reader.h>

#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <cstring>

namespace vexo
{
namespace examples
{

namespace
{

constexpr const tChar* s_strLogSource = "printer_filter.cpp";

} // namespace

cPrinterFilter::cPrinterFilter()
{
    SetDescription("An example filter that logs the 32-bit count of every sample it receives.");
    CreateInputPin<stock_core_objects::tStockFilterReader>("in", true, false);
    SetDescription("in", "The samples to log.");
}

cPrinterFilter::~cPrinterFilter()
{
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cPrinterFilter::ProcessInput(ISampleReader*, tNanoSeconds, const tVoid* pData, tSize nSize)
{
    const std::string strName = GetFullName();
    // Four bytes are the least: a sample of 2 is warned about, one of 8 is logged by its first
    // four. Null data is reported as 0 bytes, whatever nSize says.
    if (pData == nullptr || nSize < sizeof(tUInt32))
    {
        vexo_util::log::add_entry(
            vexo_util::log::Warning,
            vexo_util::cString::Format("%s: sample of %u bytes, no 32-bit count", strName.c_str(),
                                       static_cast<tUInt32>(pData == nullptr ? 0 : nSize))
                .GetPtr(),
            s_strLogSource);
        return ERR_NOERROR;
    }
    tUInt32 ui32Count = 0;
    // Copied, not cast, since the buffer need not be aligned for a tUInt32.
    std::memcpy(&ui32Count, pData, sizeof(ui32Count));
    vexo_util::log::add_entry(
        vexo_util::log::Info,
        vexo_util::cString::Format("%s: sample %u", strName.c_str(), ui32Count).GetPtr(),
        s_strLogSource);
    return ERR_NOERROR;
}

} // namespace examples
} // namespace vexo
