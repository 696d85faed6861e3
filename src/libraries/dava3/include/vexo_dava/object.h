// Implementation templates of component objects. A class derives publicly
// from object<...> over the interfaces it exposes (and any mix-in classes),
// implements the operations of those interfaces and gets GetInterface,
// Destroy and a virtual destructor:
//
//     class cMyObject : public vexo::dava::catwo::object<IMyInterface, IOther>
//
// The list becomes a chain of links; each link asks its own element first
// and then the link holding the rest. The object tries its own interfaces in
// list order, then IObject, then the interfaces listed ahead of one that
// derives from them, last listed first. Objects are made with new and ended
// through IObject::Destroy only.
#ifndef VEXO_DAVA_OBJECT_H
#define VEXO_DAVA_OBJECT_H

#include <vexo_dava/detail/object_dispatch.h>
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

template <typename... Bases>
class object;

namespace detail
{

template <typename... Bases>
class object_without_iobject;

/// The end of a chain without a final IObject layer.
template <>
class object_without_iobject<>
{
};

/**
 * A link over two bases: Base first, the rest of the list second. Its
 * members override IObject's slots wherever the link carries an IObject;
 * they are declared without virtual so that a link without one (over
 * interfaces that do not derive from IObject) stays without them.
 */
template <typename Base, typename NextBase>
class derive_from_without_hierarchy : public base_dispatcher<Base>, public base_dispatcher<NextBase>
{
public:
    VEXO_DAVA_DETAIL_GET_INTERFACE_IMPLEMENTATION;

    derive_from_without_hierarchy() = default;
    virtual ~derive_from_without_hierarchy() = default;

protected:
    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface)
    {
        if (base_dispatcher<Base>::GetInterfaceStatic(i_strIID, o_pInterface).IsOk())
        {
            return ERR_NOERROR;
        }
        return base_dispatcher<NextBase>::GetInterfaceStatic(i_strIID, o_pInterface);
    }

    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const
    {
        if (base_dispatcher<Base>::GetInterfaceStatic(i_strIID, o_pInterface).IsOk())
        {
            return ERR_NOERROR;
        }
        return base_dispatcher<NextBase>::GetInterfaceStatic(i_strIID, o_pInterface);
    }

    tVoid Destroy() const { delete this; }
};

/// A link whose first element derives from IObject: it names that element
/// as the intermediate through which the class reaches IObject.
template <typename Base, typename NextBase>
class derive_from_with_hierarchy : public derive_from_without_hierarchy<Base, NextBase>
{
public:
    typedef Base hierarchy_type;

    derive_from_with_hierarchy() = default;
    virtual ~derive_from_with_hierarchy() = default;
};

/// The link of derive_from; the first case that applies.
template <typename Base, typename NextBase>
using derive_from_link_t = std::conditional_t<
    // An element that a later one derives from gets no sub-object.
    std::is_base_of<Base, NextBase>::value, expose_additional_interfaces<NextBase, Base>,
    std::conditional_t<std::is_same<NextBase, object_without_iobject<>>::value,
                       expose_additional_interfaces<Base>,
                       std::conditional_t<std::is_base_of<ant::IObject, Base>::value,
                                          derive_from_with_hierarchy<Base, NextBase>,
                                          derive_from_without_hierarchy<Base, NextBase>>>>;

template <typename Base, typename NextBase>
class derive_from : public derive_from_link_t<Base, NextBase>
{
public:
    derive_from() = default;
    virtual ~derive_from() = default;
};

/// The rest of a list behind an implementation class: that class answers
/// IObject, so no final IObject layer is added.
template <typename First, typename... Rest>
class object_without_iobject<First, Rest...>
    : public derive_from<First, object_without_iobject<Rest...>>
{
public:
    object_without_iobject() = default;
    virtual ~object_without_iobject() = default;
};

} // namespace detail

/// The terminal of a chain: its own IObject sub-object answers the
/// identifier of IObject, whichever interface the query was made on.
template <>
class object<> : public ant::IObject
{
public:
    VEXO_DAVA_DETAIL_GET_INTERFACE_IMPLEMENTATION;

    object() = default;

    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override
    {
        return ant::interface_expose<ant::IObject>::Get(this, i_strIID, o_pInterface);
    }

    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override
    {
        return ant::interface_expose<ant::IObject>::Get(this, i_strIID, o_pInterface);
    }

    tVoid Destroy() const override { delete this; }

protected:
    virtual ~object() = default;
};

template <typename First, typename... Rest>
class object<First, Rest...>
    : public detail::derive_from<
          First, std::conditional_t<detail::has_get_interface<First>::value != 0,
                                    detail::object_without_iobject<Rest...>, object<Rest...>>>
{
public:
    object() = default;
    virtual ~object() = default;
};

} // namespace catwo
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_OBJECT_H
