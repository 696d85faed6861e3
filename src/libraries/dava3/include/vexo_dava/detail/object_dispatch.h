// The single steps of an object's interface search: one step per base of
// a link of the implementation templates, and the final layer that answers
// interfaces the base carries but does not answer itself. Include
// <vexo_dava/object.h> instead of this header.
#ifndef VEXO_DAVA_DETAIL_OBJECT_DISPATCH_H
#define VEXO_DAVA_DETAIL_OBJECT_DISPATCH_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <type_traits>

namespace vexo
{
namespace dava
{
namespace catwo
{
namespace detail
{

/// Every layer of the implementation templates that runs a search declares
/// this member type; an inner one is hidden by the one further out.
#define VEXO_DAVA_DETAIL_GET_INTERFACE_IMPLEMENTATION typedef tVoid get_interface_implementation_tag

/// value is 1 where T implements GetInterface itself (a class built on the
/// implementation templates, or derived from one), 0 for interfaces and
/// plain classes.
template <typename T, typename = void>
struct has_get_interface
{
    enum
    {
        value = 0
    };
};

template <typename T>
struct has_get_interface<T, std::void_t<typename T::get_interface_implementation_tag>>
{
    enum
    {
        value = 1
    };
};

/// True where T declares an identifier of its own; one inherited from a
/// base does not count.
template <typename T, typename = void>
struct has_own_iid : std::false_type
{
};

template <typename T>
struct has_own_iid<T, std::void_t<typename T::interface_type>>
    : std::is_same<typename T::interface_type, T>
{
};

/// Opaque variant: a plain class or an interface without an identifier of
/// its own is part of the object but is never found by identifier.
template <typename BaseClass, typename Enable = void>
struct base_dispatcher : public BaseClass
{
    base_dispatcher() = default;
    virtual ~base_dispatcher() = default;

    tResult GetInterfaceStatic(const tChar*, tVoid*&) noexcept { return ERR_NO_INTERFACE; }

    tResult GetInterfaceStatic(const tChar*, const tVoid*&) const noexcept
    {
        return ERR_NO_INTERFACE;
    }
};

/// Forwarding variant: the base runs its own search, called non-virtually
/// so that the search of the complete object does not start again.
template <typename BaseClass>
struct base_dispatcher<BaseClass, std::enable_if_t<has_get_interface<BaseClass>::value != 0>>
    : public BaseClass
{
    base_dispatcher() = default;
    virtual ~base_dispatcher() = default;

    tResult GetInterfaceStatic(const tChar* i_strIID, tVoid*& o_pInterface)
    {
        return BaseClass::GetInterface(i_strIID, o_pInterface);
    }

    tResult GetInterfaceStatic(const tChar* i_strIID, const tVoid*& o_pInterface) const
    {
        return BaseClass::GetInterface(i_strIID, o_pInterface);
    }
};

/// Identifier variant: the interface answers its own identifier only, never
/// those of the interfaces it derives from. A miss leaves the out-pointer.
template <typename BaseClass>
struct base_dispatcher<BaseClass, std::enable_if_t<has_get_interface<BaseClass>::value == 0 &&
                                                   has_own_iid<BaseClass>::value>>
    : public BaseClass
{
    base_dispatcher() = default;
    virtual ~base_dispatcher() = default;

    tResult GetInterfaceStatic(const tChar* i_strIID, tVoid*& o_pInterface) noexcept
    {
        if (ant::detail::is_equal_iid(ant::get_iid<BaseClass>(), i_strIID))
        {
            o_pInterface = static_cast<BaseClass*>(this);
            return ERR_NOERROR;
        }
        return ERR_NO_INTERFACE;
    }

    tResult GetInterfaceStatic(const tChar* i_strIID, const tVoid*& o_pInterface) const noexcept
    {
        if (ant::detail::is_equal_iid(ant::get_iid<BaseClass>(), i_strIID))
        {
            o_pInterface = static_cast<const BaseClass*>(this);
            return ERR_NOERROR;
        }
        return ERR_NO_INTERFACE;
    }
};

/**
 * The final layer over a composed base: the base searches first, then the
 * additional interfaces, which the base already inherits, in their order.
 * Where the base has an IObject these members are its final overriders in
 * every IObject sub-object; elsewhere they are ordinary members. They are
 * declared without virtual on purpose so that they are virtual exactly in
 * the first case.
 */
template <typename Base, typename... Interfaces>
class expose_additional_interfaces : public base_dispatcher<Base>
{
public:
    VEXO_DAVA_DETAIL_GET_INTERFACE_IMPLEMENTATION;

    expose_additional_interfaces() = default;
    virtual ~expose_additional_interfaces() = default;

    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface)
    {
        if (base_dispatcher<Base>::GetInterfaceStatic(i_strIID, o_pInterface).IsOk())
        {
            return ERR_NOERROR;
        }
        return ant::interface_expose<Interfaces...>::Get(this, i_strIID, o_pInterface);
    }

    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const
    {
        if (base_dispatcher<Base>::GetInterfaceStatic(i_strIID, o_pInterface).IsOk())
        {
            return ERR_NOERROR;
        }
        return ant::interface_expose<Interfaces...>::Get(this, i_strIID, o_pInterface);
    }

    /// Deletes the complete object through its virtual destructor.
    tVoid Destroy() const { delete this; }
};

} // namespace detail
} // namespace catwo
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_DETAIL_OBJECT_DISPATCH_H
