// The steps the pairs' own code is made of: throwing a failure with the
// pair's place, refusing an end of the wrong kind, and looking a connector
// name up on a filter, a streaming service or a streaming source or sink.
//
// A connector is always looked up with an empty pointer of the wanted kind
// as out-argument, which refuses an element of another kind:
//
//     object_ptr<IInPin> pPin;
//     if (find_connector(pFilter, "video", pPin, __LINE__, "GetCategoryImpl").IsOk())
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_MEDIATOR_STEPS_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_MEDIATOR_STEPS_H

#include "connection_kinds.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <string>
#include <type_traits>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace detail
{

/// Throws @p nResult with this unit's place when it failed.
tVoid throw_if_failed(const tResult& nResult, tInt32 nLine, const tChar* strFunction);

/// ERR_POINTER "The <end> does not expose the interface '<iid>'".
tResult make_missing_end(const tChar* strEnd, const tChar* strIID, tInt32 nLine,
                         const tChar* strFunction);

/// Called directly, a mediator may get an object that is not of its kind:
/// the typed pointer is empty then, and nothing may be called on it.
template <typename T>
tVoid throw_if_empty(const dava::ant::iobject_ptr<T>& pObject, const tChar* strEnd, tInt32 nLine,
                     const tChar* strFunction)
{
    if (!pObject.Get())
    {
        throw make_missing_end(strEnd, dava::ant::get_iid<T>(), nLine, strFunction);
    }
}

/// The binding interface that holds the connectors of a kind.
template <typename Element>
struct connector_binding;

template <>
struct connector_binding<ant::IPin>
{
    typedef const ant::IDataBinding type;
};

template <>
struct connector_binding<ant::IInPin> : connector_binding<ant::IPin>
{
};

template <>
struct connector_binding<ant::IOutPin> : connector_binding<ant::IPin>
{
};

template <>
struct connector_binding<ant::IRunner>
{
    typedef const ant::IRuntimeBehaviour type;
};

template <>
struct connector_binding<ant::IBindingObject>
{
    typedef ant::IInterfaceBinding type;
};

template <>
struct connector_binding<ant::IBindingClient> : connector_binding<ant::IBindingObject>
{
};

template <>
struct connector_binding<ant::IBindingServer> : connector_binding<ant::IBindingObject>
{
};

inline tResult find_in(const ant::IDataBinding& oBinding, const tChar* strName,
                       dava::ant::iobject_ptr<dava::ant::IObject>& pElement)
{
    return oBinding.FindPin(strName, pElement);
}

inline tResult find_in(const ant::IRuntimeBehaviour& oBinding, const tChar* strName,
                       dava::ant::iobject_ptr<dava::ant::IObject>& pElement)
{
    return oBinding.FindRunner(strName, pElement);
}

inline tResult find_in(ant::IInterfaceBinding& oBinding, const tChar* strName,
                       dava::ant::iobject_ptr<dava::ant::IObject>& pElement)
{
    return oBinding.FindBindingObject(strName, pElement);
}

/// ERR_NO_INTERFACE "<name> dosn't provide the interface IInterfaceBinding
/// which is necessary for interface binding".
[[noreturn]] tVoid throw_no_interface_binding(const std::string& strService, tInt32 nLine,
                                              const tChar* strFunction);

/// A filter carries all three bindings, a streaming source or sink its data
/// binding; a streaming service is asked for its interface binding.
template <typename Element, typename End>
typename connector_binding<Element>::type& binding_of(const dava::ant::iobject_ptr<End>& pEnd,
                                                      tInt32 nLine, const tChar* strFunction)
{
    typedef std::remove_const_t<typename connector_binding<Element>::type> tBinding;
    throw_if_empty(pEnd, "connector's owner", nLine, strFunction);
    if constexpr (std::is_base_of<tBinding, End>::value)
    {
        return *pEnd.Get();
    }
    else
    {
        tBinding* pBinding = dava::ant::dava_cast<tBinding*>(pEnd.Get());
        if (pBinding == nullptr)
        {
            throw_no_interface_binding(get_name(pEnd), nLine, strFunction);
        }
        return *pBinding;
    }
}

/// Looks @p strName up among @p pEnd's connectors of @p pElement's kind; the
/// lookup's result. Where @p pEnd cannot hold such connectors at all, the
/// refusal is thrown with the place given.
template <typename Element, typename End>
tResult find_connector(const dava::ant::iobject_ptr<End>& pEnd, const tChar* strName,
                       dava::ant::object_ptr<Element>& pElement, tInt32 nLine,
                       const tChar* strFunction)
{
    return find_in(binding_of<Element>(pEnd, nLine, strFunction), strName, pElement);
}

/// The connector @p strName of @p pEnd; a failed lookup is thrown.
template <typename Element, typename End>
dava::ant::object_ptr<Element> get_connector(const dava::ant::iobject_ptr<End>& pEnd,
                                             const tChar* strName, tInt32 nLine,
                                             const tChar* strFunction)
{
    dava::ant::object_ptr<Element> pElement;
    throw_if_failed(find_connector(pEnd, strName, pElement, nLine, strFunction), nLine,
                    strFunction);
    return pElement;
}

/// Before a category is given: nothing to check for most kinds.
template <typename End>
tVoid check_category_end(const dava::ant::iobject_ptr<End>& /*pEnd*/)
{
}

/// A streaming service without interface binding has no category:
/// ERR_NOT_SUPPORTED "Streaming service does not support Interface Binding".
tVoid check_category_end(const dava::ant::iobject_ptr<ant::IStreamingService>& pService);

} // namespace detail
} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_MEDIATOR_STEPS_H
