#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/runtime_behaviour.h>

#include <vexo_dava/exceptions.h>

#include <mutex>
#include <utility>

namespace vexo
{
namespace filter
{
namespace detail
{

namespace
{

constexpr const tChar* g_strSource = "src/libraries/filtersdk/src/filter_impl";

} // namespace

template <typename GRAPH_OBJECT>
class graph_object_filter<GRAPH_OBJECT>::cImplementation
{
public:
    /// Held for a whole state change; recursive, so that a step may call
    /// back into the filter.
    std::recursive_mutex m_oStateLock;
};

template <typename GRAPH_OBJECT>
graph_object_filter<GRAPH_OBJECT>::graph_object_filter() : m_pImplementation(new cImplementation())
{
}

template <typename GRAPH_OBJECT>
graph_object_filter<GRAPH_OBJECT>::~graph_object_filter()
{
    graph_object_filter::SetState(tFilterState::State_Shutdown);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::SetName(const tChar* strName)
{
    return streaming::flash::cNamedGraphObject::SetName(strName);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetName(base::ant::IString&& strName) const
{
    return streaming::flash::cNamedGraphObject::GetName(std::move(strName));
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::SetParent(const dava::ant::IObject* pParent)
{
    return streaming::flash::cNamedGraphObject::SetParent(pParent);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetParent(const dava::ant::IObject*& pParent) const
{
    return streaming::flash::cNamedGraphObject::GetParent(pParent);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetPins(
    dava::ant::iobject_enum<streaming::ant::IPin>& lstPins) const
{
    return streaming::ant::cDataBinding::GetPins(lstPins);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::FindPin(
    const tChar* strName, dava::ant::iobject_ptr<dava::ant::IObject>& pPin) const
{
    return streaming::ant::cDataBinding::FindPin(strName, pPin);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetBindingObjects(
    dava::ant::iobject_enum<streaming::ant::IBindingObject>& lstObjects)
{
    return streaming::ant::cInterfaceBinding::GetBindingObjects(lstObjects);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetBindingObjects(
    dava::ant::iobject_enum<const streaming::ant::IBindingObject>& lstObjects) const
{
    return streaming::ant::cInterfaceBinding::GetBindingObjects(lstObjects);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::FindBindingObject(
    const tChar* strName, dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const
{
    return streaming::ant::cInterfaceBinding::FindBindingObject(strName, pObject);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::FindBindingObject(
    const tChar* strName, dava::ant::iobject_ptr<dava::ant::IObject>& pObject)
{
    return streaming::ant::cInterfaceBinding::FindBindingObject(strName, pObject);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetRunners(
    dava::ant::iobject_enum<streaming::ant::IRunner>& lstRunners) const
{
    return streaming::ant::cRuntimeBehaviour::GetRunners(lstRunners);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::FindRunner(
    const tChar* strName, dava::ant::iobject_ptr<dava::ant::IObject>& pRunner) const
{
    return streaming::ant::cRuntimeBehaviour::FindRunner(strName, pRunner);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetInnerPipes(
    dava::ant::iobject_enum<streaming::ant::ITriggerPipe>& lstPipes) const
{
    return streaming::ant::cRuntimeBehaviour::GetInnerPipes(lstPipes);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::RequestPin(
    const tChar* strName, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
    dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin)
{
    return flash::cGraphObject::RequestPin(strName, pType, pPin);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::RequestPin(
    const tChar* strName, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
    dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin)
{
    return flash::cGraphObject::RequestPin(strName, pType, pPin);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::RequestBindingObject(
    const tChar* strName, const dava::ant::iobject_ptr<const IBindingType>& pType,
    dava::ant::iobject_ptr<streaming::ant::IBindingClient>& pObject)
{
    return flash::cGraphObject::RequestBindingObject(strName, pType, pObject);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::RequestBindingObject(
    const tChar* strName, const dava::ant::iobject_ptr<const IBindingType>& pType,
    dava::ant::iobject_ptr<streaming::ant::IBindingServer>& pObject)
{
    return flash::cGraphObject::RequestBindingObject(strName, pType, pObject);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::SetState(tFilterState eState)
{
    try
    {
        std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oStateLock);
        return SetLevel(eState);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(g_strSource, __LINE__, "SetState");
    }
}

template <typename GRAPH_OBJECT>
typename graph_object_filter<GRAPH_OBJECT>::tFilterState
graph_object_filter<GRAPH_OBJECT>::GetState() const
{
    return GetLevel();
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetProperties(
    dava::ant::iobject_ptr<const base::ant::IProperties>& pProperties) const
{
    return base::flash::cConfiguration::GetProperties(pProperties);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::GetProperties(
    dava::ant::iobject_ptr<base::ant::IProperties>& pProperties)
{
    return base::flash::cConfiguration::GetProperties(pProperties);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::AttachConfiguration(
    const tChar* strName, base::ant::IConfiguration& oConfiguration)
{
    return base::flash::cConfiguration::AttachConfiguration(strName, oConfiguration);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::DetachConfiguration(const tChar* strName)
{
    return base::flash::cConfiguration::DetachConfiguration(strName);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Init(tInitStage eStage)
{
    return streaming::ant::cFilterLevelmachine::Init(eStage);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Start()
{
    // The virtual ActivatePins: a derived filter's override takes part.
    const tResult oResult = this->ActivatePins();
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, g_strSource, __LINE__, "Start", "");
    }
    return ERR_NOERROR;
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Stop()
{
    this->DeactivatePins();
    return ERR_NOERROR;
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Shutdown(tInitStage eStage)
{
    if (eStage == tInitStage::StageGraphReady)
    {
        streaming::ant::cDataBinding::Disconnect();
        streaming::ant::cInterfaceBinding::Unbind();
    }
    return streaming::ant::cFilterLevelmachine::Shutdown(eStage);
}

template class graph_object_filter<flash::cGraphObject>;
template class graph_object_filter<hollow::cGraphObject>;

} // namespace detail

namespace flash
{

cFilter::cFilter() = default;
cFilter::~cFilter() = default;

} // namespace flash

namespace hollow
{

cFilter::cFilter() = default;
cFilter::~cFilter() = default;

} // namespace hollow
} // namespace filter
} // namespace vexo
