// Component objects of the kernel with a reference counter, or none.
#ifndef VEXOKERNEL_SRC_MAKE_COUNTED_H
#define VEXOKERNEL_SRC_MAKE_COUNTED_H

#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

/**
 * make_object_ptr, empty also when the object was made but its counter was
 * not (no memory): such an object would be held uncounted and never end,
 * so it is deleted at once.
 */
template <typename T, typename... Args>
dava::ant::object_ptr<T> make_counted(Args&&... i_oArgs)
{
    dava::ant::object_ptr<T> pObject = dava::ant::make_object_ptr<T>(std::forward<Args>(i_oArgs)...);
    if (pObject && pObject.GetObjPtrRef() == nullptr)
    {
        T* const pUncounted = pObject.Get();
        pObject.Reset();
        delete pUncounted;
    }
    return pObject;
}

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOKERNEL_SRC_MAKE_COUNTED_H
