// The example filter "sample_size_logger": every sample at its input "in",
// of whatever stream type, is logged at info level as "<full name>: sample
// of <size> bytes", its content left alone. Docked to a streaming graph's
// streams it shows what the streaming sources deliver.
#ifndef VEXOEXAMPLEOBJECTS_SAMPLE_SIZE_LOGGER_FILTER_H
#define VEXOEXAMPLEOBJECTS_SAMPLE_SIZE_LOGGER_FILTER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace examples
{

class cSampleSizeLoggerFilter : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cSampleSizeLoggerFilter, "sample_size_logger.filter.example.vexo.cid",
                         "VEXO Example Sample Size Logger Filter");

    /// Throws the annotated failure of making the pin.
    cSampleSizeLoggerFilter();
    ~cSampleSizeLoggerFilter() override;

protected:
    /// Logs the sample's size; success.
    tResult ProcessInput(ISampleReader* pReader, tNanoSeconds tmTime, const tVoid* pData,
                         tSize nSize) override;
    using cFilter::ProcessInput;
};

} // namespace examples
} // namespace vexo

#endif // VEXOEXAMPLEOBJECTS_SAMPLE_SIZE_LOGGER_FILTER_H
