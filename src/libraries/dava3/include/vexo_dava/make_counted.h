// Component objects with a reference counter, or none: make_object_ptr
// for callers that must not keep an object it could not count.
#ifndef VEXO_DAVA_MAKE_COUNTED_H
#define VEXO_DAVA_MAKE_COUNTED_H

#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <utility>

namespace vexo
{
namespace dava
{
namespace ant
{

/**
 * make_object_ptr, empty also when the object was made but its counter was
 * not (no memory): such an object would be held uncounted and never end,
 * so it is deleted at once.
 */
template <typename T, typename... Args>
object_ptr<T> make_counted(Args&&... i_oArgs)
{
    object_ptr<T> pObject = make_object_ptr<T>(std::forward<Args>(i_oArgs)...);
    if (pObject && pObject.GetObjPtrRef() == nullptr)
    {
        T* const pUncounted = pObject.Get();
        pObject.Reset();
        delete pUncounted;
    }
    return pObject;
}

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_MAKE_COUNTED_H
