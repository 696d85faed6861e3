// The example filter "pass_through": every sample and stream type at "in"
// goes on to "out" unchanged, and every trigger of "in" triggers "out".
// Chains of it measure what a graph costs.
#ifndef VEXOEXAMPLEOBJECTS_PASS_THROUGH_FILTER_H
#define VEXOEXAMPLEOBJECTS_PASS_THROUGH_FILTER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace examples
{

class cPassThroughFilter : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cPassThroughFilter, "pass_through.filter.example.vexo.cid",
                         "VEXO Example Pass-Through Filter");

    /// Throws the annotated failure of making the pins.
    cPassThroughFilter();
    ~cPassThroughFilter() override;

protected:
    /// The type goes on to "out"; always accepted.
    tResult AcceptType(ISampleReader* pReader,
                       const dava::ant::iobject_ptr<const IStreamType>& pType) override;
    /// The sample goes on to "out"; the writer's result.
    tResult ProcessInput(ISampleReader* pReader,
                         const dava::ant::iobject_ptr<const ISample>& pSample) override;
    using cFilter::ProcessInput;

private:
    streaming::flash::cSampleWriter* m_pOut = nullptr;
};

} // namespace examples
} // namespace vexo

#endif // VEXOEXAMPLEOBJECTS_PASS_THROUGH_FILTER_H
