/*
 * Writes one info line for each sample that arrives at its single input and returns success. The
 * line is built from the full name and the size; the data pointer is compared with null but its
 * bytes are not read.
 */
#include <vexoexampleobjects/sample_size_logger_filter.h>

#include <vexostockcoreobjects/stock_filter_reader.h>

#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace examples
{

namespace
{

constexpr const tChar* s_strLogSource = "sample_size_logger_filter.cpp";

} // namespace

cSampleSizeLoggerFilter::cSampleSizeLoggerFilter()
{
    SetDescription("An example filter that logs the size of every sample it receives.");
    CreateInputPin<stock_core_objects::tStockFilterReader>("in", true, false);
    SetDescription("in", "The samples whose sizes to log, of any stream type.");
}

cSampleSizeLoggerFilter::~cSampleSizeLoggerFilter()
{
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cSampleSizeLoggerFilter::ProcessInput(ISampleReader*, tNanoSeconds, const tVoid* pData,
                                              tSize nSize)
{
    const std::string strName = GetFullName();
    // The cast makes the argument fit "%llu" whatever the width of tSize, so a size above 32 bits
    // is printed whole. Null data counts as 0 bytes.
    vexo_util::log::add_entry(
        vexo_util::log::Info,
        vexo_util::cString::Format("%s: sample of %llu bytes", strName.c_str(),
                                   static_cast<unsigned long long>(pData == nullptr ? 0 : nSize))
            .GetPtr(),
        s_strLogSource);
    return ERR_NOERROR;
}

} // namespace examples
} // namespace vexo
