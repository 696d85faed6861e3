// The direct run of the library's own stream and runner by a sub-item list
// whose only entry they are: into the implementation, without a call
// through the object's table. An owner befriends direct_run<itself>; its
// implementation runs the owner's Run of either time kind as RunOwn.
#ifndef VEXOSTREAMING3_PRIVATE_DIRECT_RUN_H
#define VEXOSTREAMING3_PRIVATE_DIRECT_RUN_H

#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/runnable_intf.h>

#include <typeinfo>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

template <typename OWNER>
struct direct_run
{
    /// The implementation of @p pItem when it is exactly OWNER (never a
    /// class derived from it), else null.
    static tVoid* Target(ant::ITriggerPipeItem* pItem)
    {
        if (pItem == nullptr || typeid(*pItem) != typeid(OWNER))
        {
            return nullptr;
        }
        OWNER* pOwner = dynamic_cast<OWNER*>(pItem);
        return pOwner != nullptr ? pOwner->m_pImplementation.get() : nullptr;
    }

    /// OWNER's Run on what Target gave; a failure or an exception stays
    /// inside, as in a list's call of the Run.
    template <typename TIME>
    static tVoid Run(tVoid* pTarget, TIME tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                     const tVoid* pvUserData, tSize nUserDataSize) noexcept
    {
        try
        {
            static_cast<typename OWNER::cImplementation*>(pTarget)->RunOwn(tmTime, ui32ActivationType, pvUserData,
                                                                          nUserDataSize);
        }
        catch (...)
        {
        }
    }
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PRIVATE_DIRECT_RUN_H
