// Interface identifiers and the compile-time helpers that answer them.
//
// Every interface declares its identifier in its public section with
//     VEXO_DAVA_IID(IMyInterface, "my_interface.ant.mylib.vexo.iid");
// and, where it reaches IObject through more than one base, names the base
// that stands for it:
//     typedef IMyFirstBase hierarchy_type;
// Identifiers cross deliverable borders as plain text, so they are always
// compared by content, never by address.
#ifndef VEXO_DAVA_VEXO_IID_H
#define VEXO_DAVA_VEXO_IID_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

#include <type_traits>

/**
 * Declares the identifier of an interface: the member type interface_type
 * and the nested template interface_info<> whose IID() returns the text.
 * The text is kept in one inline constant, so every call within a
 * deliverable yields the same address.
 */
#define VEXO_DAVA_IID(s_interface, s_iid)                                                          \
    typedef s_interface interface_type;                                                            \
    template <interface_type* = nullptr>                                                           \
    struct interface_info                                                                          \
    {                                                                                              \
        static constexpr tChar s_strIID[] = s_iid;                                                 \
        static constexpr const tChar* IID() noexcept { return s_strIID; }                          \
    }

namespace vexo
{
namespace dava
{
namespace ant
{

class IObject;

/// The identifier of @p Interface; const and one level of pointer are ignored.
template <typename Interface>
constexpr const tChar* get_iid() noexcept
{
    typedef std::remove_const_t<std::remove_pointer_t<Interface>> tInterface;
    return tInterface::template interface_info<>::IID();
}

namespace detail
{

/// Whole-string, case-sensitive comparison of two identifiers. A null
/// identifier reads as the empty text and so matches no interface.
inline tBool is_equal_iid(const tChar* i_strDeclared, const tChar* i_strRequested)
{
    return vexo_util::cStringUtil::IsEqual(i_strDeclared, i_strRequested,
                                           vexo_util::cStringUtil::InvalidPos);
}

template <typename T, typename = void>
struct has_hierarchy_type : std::false_type
{
};

template <typename T>
struct has_hierarchy_type<T, std::void_t<typename T::hierarchy_type>> : std::true_type
{
};

/**
 * Whether @p InterfaceType is reached through the intermediate that
 * @p Hierarchy designates. Only IObject is: a type may carry several IObject
 * bases, every other target is an unambiguous base.
 */
template <typename InterfaceType, typename Hierarchy>
struct find_intermediate
    : std::integral_constant<bool, std::is_same<std::remove_const_t<InterfaceType>, IObject>::value>
{
    typedef Hierarchy intermediate_type;
};

template <typename InterfaceType, typename ObjectType, typename = void>
struct uses_intermediate : std::false_type
{
};

template <typename InterfaceType, typename ObjectType>
struct uses_intermediate<InterfaceType, ObjectType,
                         std::enable_if_t<has_hierarchy_type<ObjectType>::value>>
    : find_intermediate<InterfaceType, typename ObjectType::hierarchy_type>
{
};

/// Pointer to @p InterfaceType, const where @p ObjectType is.
template <typename InterfaceType, typename ObjectType>
using resolved_pointer_t =
    std::conditional_t<std::is_const<ObjectType>::value, const InterfaceType*, InterfaceType*>;

template <typename InterfaceType, bool Cond>
struct dava_resolve_helper;

/// Static upcast along the declared hierarchy; null stays null.
template <typename InterfaceType, typename ObjectType>
std::enable_if_t<uses_intermediate<InterfaceType, ObjectType>::value,
                 resolved_pointer_t<InterfaceType, ObjectType>>
dava_resolve(ObjectType* i_pObject) noexcept
{
    typedef std::remove_const_t<typename ObjectType::hierarchy_type> tIntermediate;
    typedef std::conditional_t<std::is_const<ObjectType>::value, const tIntermediate, tIntermediate>
        tIntermediateCV;
    tIntermediateCV* pIntermediate = i_pObject;
    return dava_resolve_helper<InterfaceType, has_hierarchy_type<tIntermediate>::value>::get(
        pIntermediate);
}

/// Plain implicit conversion for every target without an intermediate.
template <typename InterfaceType, typename ObjectType>
std::enable_if_t<!uses_intermediate<InterfaceType, ObjectType>::value,
                 resolved_pointer_t<InterfaceType, ObjectType>>
dava_resolve(ObjectType* i_pObject) noexcept
{
    return i_pObject;
}

template <typename InterfaceType>
struct dava_resolve_helper<InterfaceType, true>
{
    // The intermediate has a hierarchy of its own: follow it.
    template <typename IntermediateType>
    static resolved_pointer_t<InterfaceType, IntermediateType>
    get(IntermediateType* i_pObject) noexcept
    {
        return dava_resolve<InterfaceType, IntermediateType>(i_pObject);
    }
};

template <typename InterfaceType>
struct dava_resolve_helper<InterfaceType, false>
{
    template <typename IntermediateType>
    static resolved_pointer_t<InterfaceType, IntermediateType>
    get(IntermediateType* i_pObject) noexcept
    {
        return i_pObject;
    }
};

} // namespace detail

/**
 * Answers GetInterface over a flat list of interfaces, in list order. The
 * whole object is converted, so an interface that the object carries only
 * inside another one is handed out too. A miss writes null.
 */
template <typename... Interfaces>
class interface_expose
{
public:
    interface_expose() = delete;

    template <typename... InterfacesInner>
    struct iid_dispatch
    {
        // The end of the list: nothing matched.
        template <typename Provider, typename VoidType>
        static tResult dispatch(Provider*, const tChar*, VoidType*& o_pInterface) noexcept
        {
            o_pInterface = nullptr;
            return ERR_NO_INTERFACE;
        }
    };

    template <typename Head, typename... Tail>
    struct iid_dispatch<Head, Tail...>
    {
        template <typename Provider, typename VoidType>
        static tResult dispatch(Provider* i_pObject, const tChar* i_strIID,
                                VoidType*& o_pInterface) noexcept
        {
            if (detail::is_equal_iid(get_iid<Head>(), i_strIID))
            {
                resolve(i_pObject, o_pInterface);
                return ERR_NOERROR;
            }
            return iid_dispatch<Tail...>::dispatch(i_pObject, i_strIID, o_pInterface);
        }

        template <typename ObjectType, typename VoidType>
        static tVoid resolve(ObjectType* i_pObject, VoidType*& o_pInterface) noexcept
        {
            o_pInterface = detail::dava_resolve<Head, ObjectType>(i_pObject);
        }
    };

    template <typename Provider, typename VoidType>
    static tResult Get(Provider* i_pObject, const tChar* i_strIID, VoidType*& o_pInterface) noexcept
    {
        return iid_dispatch<Interfaces...>::dispatch(i_pObject, i_strIID, o_pInterface);
    }
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_VEXO_IID_H
