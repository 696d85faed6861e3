// Conversion of a pointer to one interface of an object into a pointer to
// another interface of the same object. Where the language can convert
// statically the object is not called; everywhere else it is asked through
// GetInterface and a miss gives null.
#ifndef VEXO_DAVA_DAVA_CAST_H
#define VEXO_DAVA_DAVA_CAST_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

#include <type_traits>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

/// True where @p QueriedInterfaceType is @p ObjectType or one of its bases,
/// an ambiguous base included.
template <typename QueriedInterfaceType, typename ObjectType>
struct is_static_dava_cast
    : std::integral_constant<bool, std::is_same<std::remove_cv_t<QueriedInterfaceType>,
                                                std::remove_cv_t<ObjectType>>::value ||
                                       std::is_base_of<std::remove_cv_t<QueriedInterfaceType>,
                                                       std::remove_cv_t<ObjectType>>::value>
{
};

/// Both pointer types, and no const dropped on the way.
template <typename InterfacePointerType, typename ObjectPointerType>
struct is_dava_cast_offered
    : std::integral_constant<
          bool, std::is_pointer<InterfacePointerType>::value &&
                    std::is_pointer<ObjectPointerType>::value &&
                    (!std::is_const<std::remove_pointer_t<ObjectPointerType>>::value ||
                     std::is_const<std::remove_pointer_t<InterfacePointerType>>::value)>
{
};

template <typename QueriedInterfaceType, bool StaticCast>
struct dava_cast_to_implicit_cast;

template <typename QueriedInterfaceType>
struct dava_cast_to_implicit_cast<QueriedInterfaceType, true>
{
    template <typename ObjectType>
    static QueriedInterfaceType* perform_cast(ObjectType* i_pObject) noexcept
    {
        if constexpr (has_hierarchy_type<ObjectType>::value)
        {
            return dava_resolve<QueriedInterfaceType, ObjectType>(i_pObject);
        }
        else
        {
            return i_pObject;
        }
    }
};

template <typename QueriedInterfaceType>
struct dava_cast_to_implicit_cast<QueriedInterfaceType, false>
{
    // Not noexcept: what GetInterface throws passes through.
    template <typename ObjectType>
    static QueriedInterfaceType* perform_cast(ObjectType* i_pObject)
    {
        if (i_pObject == nullptr)
        {
            return nullptr;
        }
        constexpr bool bConst = std::is_const<QueriedInterfaceType>::value;
        typedef std::conditional_t<bConst, const tVoid, tVoid> tVoidType;
        typedef std::conditional_t<bConst, const IObject, IObject> tObjectType;

        tVoidType* pInterface = nullptr;
        const tChar* strIID = get_iid<QueriedInterfaceType*>();
        tObjectType* pObject =
            dava_cast_to_implicit_cast<tObjectType, true>::perform_cast(i_pObject);
        if (pObject->GetInterface(strIID, pInterface).IsOk())
        {
            // GetInterface hands out the sub-object itself: no adjustment.
            return static_cast<QueriedInterfaceType*>(pInterface);
        }
        return nullptr;
    }
};

} // namespace detail

/**
 * Pointer to the interface @p InterfacePointerType of the object behind
 * @p i_pObject, null where the object does not have it. A const object
 * gives only const interfaces.
 */
template <typename InterfacePointerType, typename ObjectPointerType>
std::enable_if_t<detail::is_dava_cast_offered<InterfacePointerType, ObjectPointerType>::value,
                 InterfacePointerType>
dava_cast(ObjectPointerType i_pObject)
{
    typedef std::remove_pointer_t<InterfacePointerType> tQueried;
    typedef std::remove_pointer_t<ObjectPointerType> tObject;
    return detail::dava_cast_to_implicit_cast<
        tQueried, detail::is_static_dava_cast<tQueried, tObject>::value>::
        template perform_cast<tObject>(i_pObject);
}

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_DAVA_CAST_H
