// The example filter "printer": every sample at its input "in" is logged at
// info level as "<full name>: sample <n>", n being the sample's first four
// bytes read as an unsigned 32-bit number. A shorter sample is logged as a
// warning, "<full name>: sample of <size> bytes, no 32-bit count", and
// skipped.
#ifndef VEXOEXAMPLEOBJECTS_PRINTER_FILTER_H
#define VEXOEXAMPLEOBJECTS_PRINTER_FILTER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace examples
{

class cPrinterFilter : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cPrinterFilter, "printer.filter.example.vexo.cid",
                         "VEXO Example Printer Filter");

    /// Throws the annotated failure of making the pin.
    cPrinterFilter();
    ~cPrinterFilter() override;

protected:
    /// Logs the sample; success.
    tResult ProcessInput(ISampleReader* pReader, tNanoSeconds tmTime, const tVoid* pData,
                         tSize nSize) override;
    using cFilter::ProcessInput;
};

} // namespace examples
} // namespace vexo

#endif // VEXOEXAMPLEOBJECTS_PRINTER_FILTER_H
