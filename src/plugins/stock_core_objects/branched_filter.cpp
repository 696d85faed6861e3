/*
 * Adds numbered branches to a filter, building the writer first because the pin and the runner
 * callback both use it.
 */
#include <vexostockcoreobjects/branched_filter.h>

#include <string>

namespace vexo
{
namespace stock_core_objects
{

tUInt32 cBranchedFilter::MakeBranches(tUInt32 nCount, const tBranchFactory& fnMakeCallback)
{
    // With 2 branches made, a count of 5 adds 2, 3 and 4; a count of 1 adds none and returns 2.
    for (; m_nBranches < nCount; ++m_nBranches)
    {
        const std::string strIndex = std::to_string(m_nBranches);
        auto pWriter = CreateWriter<streaming::flash::cSampleWriter>(
            ("output_" + strIndex).c_str(), filter::flash::cStreamTypeHelper(nullptr));
        CreateOutputPin(std::shared_ptr<ISampleWriter>(pWriter));
        CreateRunner(("processor_" + strIndex).c_str(), fnMakeCallback(pWriter),
                     cThreadTriggerHint(true), false);
    }
    return m_nBranches;
}

} // namespace stock_core_objects
} // namespace vexo
