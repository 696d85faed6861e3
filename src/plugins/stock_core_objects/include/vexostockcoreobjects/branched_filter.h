// The filter base of the stock thread filters with processing branches:
// branch i is the output "output_i" over a sample writer and the runner
// "processor_i" with a cyclic thread trigger hint and a callback of the
// filter's making over that writer. Branches are made once: a second rise
// makes only those not made yet.
#ifndef VEXOSTOCKCOREOBJECTS_BRANCHED_FILTER_H
#define VEXOSTOCKCOREOBJECTS_BRANCHED_FILTER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/samplewriter_flash.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace stock_core_objects
{

class cBranchedFilter : public filter::hollow::cFilter
{
protected:
    /// The runner callback of a new branch over its writer.
    typedef std::function<tTimeCallback(const std::shared_ptr<streaming::flash::cSampleWriter>&)>
        tBranchFactory;

    /// Makes the branches below @p nCount not made yet; the number made
    /// so far. Failures are thrown.
    tUInt32 MakeBranches(tUInt32 nCount, const tBranchFactory& fnMakeCallback);

private:
    tUInt32 m_nBranches = 0;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_BRANCHED_FILTER_H
