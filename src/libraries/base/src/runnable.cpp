/*
 * Gives a runnable neutral defaults: a run ignores its arguments and succeeds, and the activation
 * type is RUN_UNSPECIFIED.
 */
#include <vexobase/runnable.h>

namespace vexo
{
namespace base
{
namespace ant
{

tResult cRunnable::Run(tTimeStamp, tActivationType, const tVoid*, tSize)
{
    return ERR_NOERROR;
}

IRunnable::tActivationType cRunnable::GetActivationType() const
{
    return RUN_UNSPECIFIED;
}

cRunnable::~cRunnable() = default;

} // namespace ant
} // namespace base
} // namespace vexo
