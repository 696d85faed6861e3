// Helpers of filter and graph object bases: the input pin of a newer
// reader, and inner trigger pipes, chains of the object's own pins and
// runners, each linked as the sub-item of the one before it, so that a
// trigger of the first runs the others:
//
//     create_inner_pipe(*this, cStringList("video;process_video"));  // data in
//     create_inner_pipe(*this, cStringList("process_video;out"));    // data out
//
// Every pipe is named "generated_pipe" and kept by the object's runtime
// behaviour (RegisterInnerPipe) until it releases its trigger pipes. The
// object's class needs GetPins, FindPin, FindRunner and RegisterInnerPipe.
//
// A name is looked up exactly first, as a pin, then as a runner; only when
// neither has that very name is it taken as a pin pattern (the whole name
// matched), so a pin wins over a runner of the same name and a name such
// as "in." or "a(" finds its own object.
#ifndef VEXOSTREAMING3_FILTERBASE_H
#define VEXOSTREAMING3_FILTERBASE_H

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/filter_levelmachine.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/triggerpipe.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/types.h>

#include <cstring>
#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// The name of every pipe that create_inner_pipe makes.
constexpr const tChar* g_strInnerPipeName = "generated_pipe";

namespace detail
{

/// Where the annotations of create_inner_pipe say they come from.
constexpr const tChar* g_strFilterBaseSource =
    "src/libraries/streaming3/include/vexostreaming3/filterbase";

/// The first of @p lstObjects whose name equals @p strName; empty without
/// one. An object whose name cannot be read is passed over.
template <typename ENUMERATION>
typename ENUMERATION::value_type find_named_exactly(ENUMERATION& lstObjects, const tChar* strName)
{
    for (const auto& pObject : lstObjects)
    {
        std::string strObjectName;
        if (pObject &&
            pObject->GetName(base::ant::vexo_string<std::string>(&strObjectName)).IsOk() &&
            std::strcmp(strObjectName.c_str(), strName) == 0)
        {
            return pObject;
        }
    }
    return typename ENUMERATION::value_type();
}

/// The pin named exactly @p strName, or else none.
template <typename T>
dava::ant::object_ptr<IPin> find_pin_exactly(const T& oObject, const tChar* strName)
{
    dava::ant::object_enum<IPin> lstPins;
    oObject.GetPins(lstPins);
    return find_named_exactly(lstPins, strName);
}

} // namespace detail

/**
 * The pin of @p oObject named exactly @p strName into @p pPin, else the
 * object's FindPin (the name as a pattern) with its result. @p pPin may be
 * a typed pointer: a found pin without its interface fails its Reset.
 */
template <typename T>
tResult find_pin(const T& oObject, const tChar* strName,
                 dava::ant::iobject_ptr<dava::ant::IObject>& pPin)
{
    if (strName == nullptr)
    {
        return oObject.FindPin(strName, pPin);
    }
    const dava::ant::object_ptr<IPin> pExact = detail::find_pin_exactly(oObject, strName);
    if (pExact)
    {
        // IPin reaches IObject twice; the conversion takes its item side.
        return pPin.Reset(dava::ant::object_ptr<dava::ant::IObject>(pExact));
    }
    return oObject.FindPin(strName, pPin);
}

/**
 * A pipe named "generated_pipe" over @p lstItems, registered with
 * @p oObject and opened; the result of the opening. A failure to make or
 * register the pipe comes annotated; a failing Open leaves the pipe
 * registered with the links made before.
 */
template <typename T>
tResult create_inner_pipe(T& oObject, const dava::ant::object_enum<ITriggerPipeItem>& lstItems)
{
    try
    {
        dava::ant::object_ptr<ITriggerPipe> pPipe;
        tResult oResult = create_trigger_pipe(g_strInnerPipeName, pPipe, lstItems);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, detail::g_strFilterBaseSource,
                                                       __LINE__, "create_inner_pipe", "");
        }
        oResult = oObject.RegisterInnerPipe(pPipe);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, detail::g_strFilterBaseSource,
                                                       __LINE__, "create_inner_pipe", "");
        }
        return pPipe->Open();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(detail::g_strFilterBaseSource,
                                                               __LINE__, "create_inner_pipe");
    }
}

/**
 * The pipe over the pins and runners of @p oObject named in @p lstNames, in
 * that order (see the lookup above). A name that is neither gives a bare
 * ERR_NOT_FOUND, and nothing is made or registered.
 */
template <typename T>
tResult create_inner_pipe(T& oObject, vexo_util::cStringList lstNames)
{
    try
    {
        dava::ant::object_enum<ITriggerPipeItem> lstItems;
        for (const vexo_util::cString& strName : lstNames)
        {
            dava::ant::object_ptr<ITriggerPipeItem> pItem =
                detail::find_pin_exactly(oObject, strName.GetPtr());
            if (!pItem && oObject.FindRunner(strName.GetPtr(), pItem).IsFailed())
            {
                pItem.Reset();
                if (oObject.FindPin(strName.GetPtr(), pItem).IsFailed())
                {
                    pItem.Reset();
                }
            }
            if (!pItem)
            {
                return ERR_NOT_FOUND;
            }
            lstItems.PushObject(pItem);
        }
        return create_inner_pipe(oObject, lstItems);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(detail::g_strFilterBaseSource,
                                                               __LINE__, "create_inner_pipe");
    }
}

} // namespace ant

namespace flash
{

/**
 * A new input pin named like @p oReader, which registers itself on it, then
 * registered with @p oObject (RegisterPin) and handed out as @p pPin. A
 * refused registration comes annotated; the reader keeps the unregistered
 * pin then.
 */
template <typename T, typename READER, typename PIN>
tResult create_pin(T& oObject, READER& oReader, dava::ant::iobject_ptr<PIN>& pPin)
{
    try
    {
        std::string strName;
        oReader.GetName(base::ant::vexo_string<std::string>(&strName));
        const dava::ant::object_ptr<cInPin> pNewPin =
            dava::ant::make_object_ptr<cInPin>(strName.c_str());
        if (!pNewPin)
        {
            return tResult(ERR_MEMORY, "unable to create the input pin", __LINE__,
                           ant::detail::g_strFilterBaseSource, "create_pin");
        }
        oReader.SetStreamerPin(dava::ant::object_ptr<IStreamerPin>(pNewPin));
        const tResult oResult = oObject.RegisterPin(dava::ant::object_ptr<ant::IPin>(pNewPin));
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, ant::detail::g_strFilterBaseSource,
                                                       __LINE__, "create_pin", "");
        }
        return pPin.Reset(dava::ant::object_ptr<PIN>(pNewPin));
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(ant::detail::g_strFilterBaseSource,
                                                               __LINE__, "create_pin");
    }
}

} // namespace flash
} // namespace streaming
} // namespace vexo

namespace vexo
{
namespace streaming
{
namespace ant
{

/**
 * The filter of the first interface version: state machine, name and
 * parent, pins, binding objects, runners and inner pipes, and a sample-log
 * creator "<full name>_filter_sl" that writes the last sample received on
 * every input pin into the log of each sample it sends:
 *
 *     class cMyFilter : public cFilterBase
 *     {
 *         cMyFilter() { RegisterPin(object_ptr<IInPin>(make_object_ptr<cMyInPin>("in"))); }
 *         tResult Init(tInitStage eStage) override { ...; return cFilterBase::Init(eStage); }
 *     };
 *
 * SetState holds a recursive state lock for a whole change; GetState reads
 * without it. Registrations take no lock: they happen while the filter is
 * built or changes state. Input pins registered from State_Ready on get no
 * receive slot.
 */
class cFilterBase
    : public cFilterLevelmachine,
      public dava::catwo::object<
          dava::ant::cClassInfo,
          runtime_behaviour<interface_binding<data_binding<named_graph_object<IFilter>>>>>
{
public:
    typedef IFilter::tFilterState tFilterState;

    cFilterBase();
    /// Lowered to State_Shutdown with this class's own stage operations.
    ~cFilterBase() override;

    cFilterBase(const cFilterBase&) = delete;
    cFilterBase& operator=(const cFilterBase&) = delete;

    tFilterState GetState() const override;
    tResult SetState(tFilterState eState) override;

    /// Parent set, registered, and a pin's sample-log creator wired to the
    /// filter; only the registry's refusal is reported.
    tResult RegisterPin(const dava::ant::iobject_ptr<IPin>& pPin) override;
    tResult UnregisterPin(const dava::ant::iobject_ptr<IPin>& pPin) override;
    tResult RegisterBindingObject(const dava::ant::iobject_ptr<IBindingObject>& pObject) override;
    tResult RegisterRunner(const dava::ant::iobject_ptr<IRunner>& pRunner) override;

    using cDataBinding::RegisterPin;
    using cInterfaceBinding::RegisterBindingObject;
    using cRuntimeBehaviour::RegisterRunner;

protected:
    tResult Init(tInitStage eStage) override;
    tResult Start() override;
    tResult Stop() override;
    tResult Shutdown(tInitStage eStage) override;

    /// The reference clock found at Init(StageFirst); may be empty.
    dava::ant::object_ptr<services::ant::IReferenceClock> m_pClock;

private:
    class cFilterBasePrivate;
    vexo_util::d_ptr<cFilterBase, cFilterBasePrivate> _d;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTERBASE_H
