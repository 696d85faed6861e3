// The conversion of live component objects into plug-in description
// elements: property descriptions (one per property of the configuration
// tree, reserved "#__" keys as their metadata), pin sets (pins, binding
// objects, runners, dynamic flags, item descriptions), the steps every
// component kind shares and the kind steps.
#include <vexoplugindescription/plugin_description_converter.h>

#include <vexoxmlbinding.h>

#include <vexofiltersdk/trigger_configuration_intf.h>
#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/graph_element_description.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>
#include <vexostreaming3/streaming_source_intf.h>
#include <vexostreaming3/streamtype_intf.h>
#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexobase/anonymous_property.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/properties_helper.h>
#include <vexobase/property_variable.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace vexo
{
namespace plugindescription
{
namespace devil
{
namespace
{

using base::ant::IConfiguration;
using base::ant::IProperties;
using base::ant::IProperty;
using base::ant::IPropertyValue;
using base::ant::vexo_string;
using dava::ant::dava_cast;
using dava::ant::IClassInfo;
using dava::ant::IObject;
using dava::ant::IService;
using dava::ant::object_enum;
using dava::ant::object_ptr;
using dava::kiwi::detail::current_exception_to_result;
using model::ant::IEventObjectList;
using streaming::ant::IActiveRunner;
using streaming::ant::IBindingClient;
using streaming::ant::IBindingObject;
using streaming::ant::IBindingProxy;
using streaming::ant::IBindingServer;
using streaming::ant::IBindingType;
using streaming::ant::IDataBinding;
using streaming::ant::IDynamicDataBinding;
using streaming::ant::IDynamicInterfaceBinding;
using streaming::ant::IFilter;
using streaming::ant::IInPin;
using streaming::ant::IInterfaceBinding;
using streaming::ant::INamedGraphObject;
using streaming::ant::IOutPin;
using streaming::ant::IPin;
using streaming::ant::IRunner;
using streaming::ant::IRuntimeBehaviour;
using streaming::ant::ISampleStream;
using streaming::ant::IStreamingService;
using streaming::ant::IStreamingSink;
using streaming::ant::IStreamingSource;
using streaming::ant::IStreamType;
using vexo_util::cString;

// Turns a live component object into a description element by asking with dava_cast which
// interfaces it exposes. Convert picks the list and the kind step, and convert_into appends the
// element and runs the step on it. The kind steps begin with convert_graph_element; filters and
// streaming services go on to convert_pin_set. There pins, binding objects and runners must be in
// their lists before item descriptions are matched to them by name. Failures inside one pin,
// binding object or runner are dropped, while a list that cannot create an element ends the
// conversion.
typedef base::ant::IRunnable::tActivationType tActivationType;

namespace property_keys = base::giant::reserved_keys;
namespace element_keys = streaming::description_keys;

// Keys with this prefix get no description of their own. A property "speed" with a child
// "#__range_min" gives one description, "speed", with its minimum set.
constexpr const tChar* s_strReservedPrefix = "#__";
/// Range limits of a property, copied as text whatever its type.
constexpr const tChar* s_strRangeMin = "#__range_min";
constexpr const tChar* s_strRangeMax = "#__range_max";
// A property whose value has this type gets no description, but the properties below it are still
// visited.
constexpr const tChar* s_strAttachedConfig = "attached_config";
// The name handed to the dynamic probes in convert_pin_set, which look only at whether the answer
// is ERR_NOT_SUPPORTED.
constexpr const tChar* s_strCheckNotSupported = "Check Not Supported";

/// The property @p strName of @p pConfiguration taken over into T; the
/// default when there is no configuration, no property set or no such
/// property.
template <typename T>
T get_config_property(const IConfiguration* pConfiguration, const tChar* strName, T oDefault)
{
    // Null is a normal input: convert_runner passes on the trigger configurations unchecked, so an
    // absent trigger reads as inactive through the default.
    if (pConfiguration == nullptr)
    {
        return oDefault;
    }
    object_ptr<const IProperties> pProperties;
    // A failed call and an empty pointer count alike, and only after both tests may the set be
    // dereferenced below.
    if (pConfiguration->GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return oDefault;
    }
    return base::ant::get_property<T>(*pProperties, strName, oDefault);
}

/**
 * Receives one stored property and keeps the text of its value, in the
 * value's own type: the take-over into a cString property knows no text of
 * the 8- and 16-bit integers, so a value list of tUInt8 values read that way
 * would be empty.
 */
class cValueText : public base::ant::property<tBool>
{
public:
    // The tBool of the base class plays no part in this override, which asks the stored value
    // itself for its text.
    tResult Set(const IProperty& oProperty) override
    {
        const IPropertyValue* pValue = oProperty.GetValue();
        if (pValue == nullptr)
        {
            // A property without a value leaves the text empty, so text_property answers an empty
            // string for it.
            return ERR_POINTER;
        }
        return pValue->ToString(vexo_string<cString>(&m_strText));
    }

    cString m_strText;
};

/// The text of the value of the property @p strName; empty when there is
/// none or its value has no text.
std::string text_property(const IProperties& oProperties, const tChar* strName)
{
    // Failures and exceptions alike end as an empty string, so the result cannot tell a missing
    // property from an empty one. Callers that must leave a model field untouched when the key is
    // absent ask Exists first.
    try
    {
        if (!oProperties.Exists(strName))
        {
            return std::string();
        }
        cValueText oText;
        if (oProperties.GetProperty(strName, oText).IsFailed())
        {
            return std::string();
        }
        // The text is copied into the returned std::string before oText, which owns the
        // characters, goes out of scope.
        return oText.m_strText.GetPtr();
    }
    catch (...)
    {
        return std::string();
    }
}

/**
 * A count of list entries, each of whose keys lives in @p oProperties, can be
 * no larger than the number of properties there; a larger one is cut to it
 * with a warning, so that a count written as -1 does not append billions of
 * entries.
 */
tUInt32 bounded_list_count(const IProperties& oProperties, const tChar* strCountKey,
                           const std::string& strOwner)
{
    // A missing count reads as 0, which callers take as no list at all.
    const tUInt32 nCount = base::ant::get_property<tUInt32>(oProperties, strCountKey, 0);
    const size_t szProperties = oProperties.GetSize();
    // The bound is an upper limit, not the exact number of entries, since the set also holds the
    // count key and other metadata. With a count of 4294967295 and five properties (the count, two
    // names, two values), five entries are read and the last three have empty texts.
    if (static_cast<size_t>(nCount) <= szProperties)
    {
        return nCount;
    }
    // The narrowing loses nothing: this point is reached only when szProperties is smaller than
    // nCount, which itself fits into 32 bits.
    const tUInt32 nBound = static_cast<tUInt32>(szProperties);
    vexo_util::log::add_entry(
        vexo_util::log::Warning,
        cString::Format("%s of '%s' is %u, but only %u properties hold its entries; %u are read.",
                        strCountKey, strOwner.c_str(), nCount, nBound, nBound)
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
    return nBound;
}

/// The new element of @p pList, or a failure when the list cannot make one.
template <typename I>
tResult create_element(const std::shared_ptr<IEventObjectList<I>>& pList,
                       std::shared_ptr<I>& pElement)
{
    // Cleared first, so that a failure cannot leave an element of an earlier call in the caller's
    // pointer.
    pElement.reset();
    if (pList)
    {
        // A missing list, a missing creation result and a missing object all end in the one
        // ERR_POINTER below. After ERR_NOERROR callers may therefore use pElement without a test.
        const auto pCreated = pList->Create();
        if (pCreated)
        {
            pElement = pCreated->GetCreateObject();
        }
    }
    if (!pElement)
    {
        return tResult(ERR_POINTER, "The description list cannot create a new element", __LINE__,
                       __FILE__, __func__);
    }
    return ERR_NOERROR;
}

// Looks only at the start of the name: "#__range_min" matches, "range_min" and "a/#__range_min" do
// not.
tBool starts_with_reserved_prefix(const cString& strName)
{
    return strName.StartsWith(cString(s_strReservedPrefix));
}

// A failure gives an empty name, which looks the same as an object really named so. Pass pResult
// to tell them apart: convert_pin does and leaves the name unset, while convert_runner does not
// and writes the empty name.
std::string name_of(const INamedGraphObject& oObject, tResult* pResult = nullptr)
{
    cString strName;
    // vexo_string wraps the address of the local string, and the callee writes its text through
    // it. The other text getters in these steps are called the same way.
    const tResult oResult = oObject.GetName(vexo_string<cString>(&strName));
    if (pResult != nullptr)
    {
        *pResult = oResult;
    }
    return oResult.IsOk() ? strName.GetPtr() : std::string();
}

// --- property descriptions ---------------------------------------------------

/// Describes every property of one level handed to it, and the levels below
/// through visitors of its own.
class cPropertyDescriptionGeneratorHelper : public base::ant::cPropertiesHelper
{
public:
    typedef IEventObjectList<model::IPropertyDescriptionModel> tTargetList;

    // A null prefix is replaced by the empty text, because SetProperty builds a std::string from
    // the pointer.
    cPropertyDescriptionGeneratorHelper(const std::shared_ptr<tTargetList>& pTargetList,
                                        const tChar* strPrefix)
        : m_pTargetList(pTargetList), m_strPrefix(strPrefix != nullptr ? strPrefix : "")
    {
    }
    ~cPropertyDescriptionGeneratorHelper() override = default;

    tResult SetProperty(const IProperty& oProperty) override;

private:
    tResult ParseReservedProperties(model::IPropertyDescriptionModel& oDescription,
                                    const IProperties& oProperties) const;

    // Shared with the visitors of the levels below, so a property tree becomes one flat list whose
    // names carry the path.
    std::shared_ptr<tTargetList> m_pTargetList;
    // Borrowed, not copied: the text must outlive the visitor. It is either a literal or the local
    // prefix string in SetProperty.
    const tChar* m_strPrefix;
};

// Handles one property of the current level: first its own description, then the levels below it.
// A parent therefore precedes its children in the list: "camera" with a child "fps" gives "camera"
// and then "camera/fps".
tResult cPropertyDescriptionGeneratorHelper::SetProperty(const IProperty& oProperty)
{
    cString strName;
    VEXO_DAVA_RETURN_IF_FAILED(oProperty.GetName(vexo_string<cString>(&strName)));
    // The test must see the bare name. Once the prefix is joined on, "camera/#__range_min" would
    // no longer start with the reserved prefix and would be described as an ordinary property.
    if (starts_with_reserved_prefix(strName))
    {
        return ERR_NOERROR;
    }
    const std::string strFullName = std::string(m_strPrefix) + strName.GetPtr();

    object_ptr<const IProperties> pSubProperties;
    // The terms stop at the first false one, so the sub-properties are fetched only when the
    // property claims to have some, and the flag also guarantees a pointer that can be
    // dereferenced below.
    const tBool bHasSubProperties = oProperty.HasProperties() &&
                                    oProperty.GetProperties(pSubProperties).IsOk() &&
                                    pSubProperties;

    const IPropertyValue* pValue = oProperty.GetValue();
    // A property without a value is a mere group: it gets no description, but its children still
    // do, with its name in their path.
    if (pValue != nullptr)
    {
        cString strType;
        VEXO_DAVA_RETURN_IF_FAILED(pValue->GetType(vexo_string<cString>(&strType)));
        if (strType != s_strAttachedConfig)
        {
            cString strText;
            // A value that cannot be written as text does not end the visit. The property is still
            // described with name and type, and clearing strText discards whatever the failed call
            // may have left there.
            if (pValue->ToString(vexo_string<cString>(&strText)).IsFailed())
            {
                strText = cString();
            }
            std::shared_ptr<model::IPropertyDescriptionModel> pDescription;
            VEXO_DAVA_RETURN_IF_FAILED(create_element(m_pTargetList, pDescription));
            pDescription->SetName(strFullName);
            pDescription->SetType(strType.GetPtr());
            pDescription->SetValue(strText.GetPtr());
            if (bHasSubProperties)
            {
                // Runs after SetName, because the warning about a list count that is too large
                // takes the property's name from the description.
                VEXO_DAVA_RETURN_IF_FAILED(ParseReservedProperties(*pDescription, *pSubProperties));
            }
        }
    }

    // The nested visitor walks the same set that ParseReservedProperties has just read. Nothing is
    // described twice, since the visitor skips the reserved keys and the parser reads only those.
    if (bHasSubProperties)
    {
        // Must be a named variable that lives past the Get call, since the nested visitor keeps
        // only the pointer. With the prefix "a/" and the name "b" it is "a/b/", so a child "c" is
        // described as "a/b/c".
        const std::string strNestedPrefix = strFullName + "/";
        cPropertyDescriptionGeneratorHelper oNested(m_pTargetList, strNestedPrefix.c_str());
        // A failure below ends only the rest of that level.
        static_cast<tVoid>(pSubProperties->Get(oNested));
    }
    return ERR_NOERROR;
}

// Moves the metadata stored below a property into its description. Apart from the value list, each
// field is set only when its key exists, so a field without a key keeps what the model gave it.
tResult cPropertyDescriptionGeneratorHelper::ParseReservedProperties(
    model::IPropertyDescriptionModel& oDescription, const IProperties& oProperties) const
{
    const tUInt32 nCount =
        bounded_list_count(oProperties, property_keys::value_list_count, oDescription.GetName());
    if (nCount > 0)
    {
        const auto pList = oDescription.GetList();
        for (tUInt32 nIndex = 0; nIndex < nCount; ++nIndex)
        {
            // The key is a pattern filled with the index. The formatted temporary lives until the
            // end of the statement, so its pointer stays valid during the call.
            const std::string strName = text_property(
                oProperties, cString::Format(property_keys::value_list_name, nIndex).GetPtr());
            const std::string strValue = text_property(
                oProperties, cString::Format(property_keys::value_list_value, nIndex).GetPtr());
            std::shared_ptr<model::IPropertyListEnumerationModel> pEntry;
            // An entry is added even when its name and value are both empty, which keeps the
            // position in the list equal to the index in the keys.
            VEXO_DAVA_RETURN_IF_FAILED(create_element(pList, pEntry));
            pEntry->SetName(strName);
            pEntry->SetValue(strValue);
        }
    }
    if (oProperties.Exists(property_keys::value_list_restricted))
    {
        // The meaning is inverted: the key says restricted, the model says extendable. A stored
        // true gives SetListExtendable(false), and a value that cannot be read falls back to false
        // and gives true.
        oDescription.SetListExtendable(!base::ant::get_property<tBool>(
            oProperties, property_keys::value_list_restricted, false));
    }
    if (oProperties.Exists(property_keys::display_name))
    {
        oDescription.SetDisplayName(text_property(oProperties, property_keys::display_name));
    }
    if (oProperties.Exists(property_keys::description))
    {
        oDescription.SetDescriptionText(text_property(oProperties, property_keys::description));
    }
    if (oProperties.Exists(s_strRangeMin))
    {
        oDescription.SetMinimumValue(text_property(oProperties, s_strRangeMin));
    }
    if (oProperties.Exists(s_strRangeMax))
    {
        oDescription.SetMaximumValue(text_property(oProperties, s_strRangeMax));
    }
    const tBool bFilter = oProperties.Exists(property_keys::filename_extension_filter);
    const tBool bWrite = oProperties.Exists(property_keys::filename_open_for_writing);
    // The filename part is asked for only when one of its two keys exists, and each key sets its
    // own field without touching the other.
    if (bFilter || bWrite)
    {
        const auto pFilename = oDescription.GetFilenameDescription();
        if (pFilename && bFilter)
        {
            pFilename->SetExtensionFilter(
                text_property(oProperties, property_keys::filename_extension_filter));
        }
        if (pFilename && bWrite)
        {
            pFilename->SetWrite(base::ant::get_property<tBool>(
                oProperties, property_keys::filename_open_for_writing, false));
        }
    }
    return ERR_NOERROR;
}

// A missing target is an error, but a configuration that cannot deliver a property set counts as
// having nothing to describe and succeeds.
tResult convert_properties(const IConfiguration& oConfiguration,
                           const std::shared_ptr<model::IPropertySetDescriptionModel>& pPropertySet)
{
    if (!pPropertySet)
    {
        return tResult(ERR_POINTER, "No property set description", __LINE__, __FILE__, __func__);
    }
    cPropertyDescriptionGeneratorHelper oVisitor(pPropertySet->GetPropertyDescriptions(), "");
    object_ptr<const IProperties> pProperties;
    if (oConfiguration.GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return ERR_NOERROR;
    }
    // A failure on this top level goes up and ends convert_graph_element, unlike one on a nested
    // level, which SetProperty drops.
    VEXO_DAVA_RETURN_IF_FAILED(pProperties->Get(oVisitor));
    return ERR_NOERROR;
}

// --- pins, binding objects, runners ---------------------------------------------

tResult convert_pin(const IPin& oPin,
                    const std::shared_ptr<model::IPinDescriptionModel>& pDescription)
{
    // Taken separately from the name so that a failed GetName leaves the description's name alone
    // instead of overwriting it with an empty text.
    tResult oNameResult;
    const std::string strName = name_of(oPin, &oNameResult);
    if (oNameResult.IsOk())
    {
        pDescription->SetName(strName);
    }

    object_ptr<const IStreamType> pType;
    // Name, stream type and direction are independent: a pin that has no type still gets its
    // direction below.
    if (oPin.GetType(pType).IsOk() && pType)
    {
        const auto pStreamType = pDescription->GetStreamtypeDescription();
        if (pStreamType)
        {
            cString strMetaType;
            // A type without a readable meta type name is written with an empty one, and its
            // properties are still described.
            if (pType->GetMetaTypeName(vexo_string<cString>(&strMetaType)).IsFailed())
            {
                strMetaType = cString();
            }
            pStreamType->SetMetatypeName(strMetaType.GetPtr());

            object_ptr<const IProperties> pConfig;
            if (pType->GetConfig(pConfig).IsOk() && pConfig)
            {
                // The properties of the stream type go through the same visitor as those of a
                // component, so nested ones get path names and reserved keys become metadata here
                // too.
                cPropertyDescriptionGeneratorHelper oVisitor(pStreamType->GetPropertyDescriptions(),
                                                             "");
                VEXO_DAVA_RETURN_IF_FAILED(pConfig->Get(oVisitor));
            }
        }
    }

    // 1 stands for an input pin, 2 for an output pin and 0 for a pin that is neither. The input is
    // tested first, so an object exposing both interfaces is written as 1.
    tInt32 nDirection = 0;
    if (dava_cast<const IInPin*>(&oPin) != nullptr)
    {
        nDirection = 1;
    }
    else if (dava_cast<const IOutPin*>(&oPin) != nullptr)
    {
        nDirection = 2;
    }
    pDescription->SetDirection(nDirection);
    return ERR_NOERROR;
}

tResult convert_pins(const IDataBinding& oBinding,
                     const std::shared_ptr<model::IPinSetDescriptionModel>& pPinSet)
{
    object_enum<IPin> lstPins;
    // The result is dropped on purpose: whatever pins were delivered are described, and an empty
    // list simply adds nothing.
    static_cast<tVoid>(oBinding.GetPins(lstPins));
    const auto pList = pPinSet->GetPinDescriptions();
    for (const auto& pPin : lstPins)
    {
        std::shared_ptr<model::IPinDescriptionModel> pDescription;
        // Created before the pin is tested, so an empty pointer in the list still takes up an
        // element, which then stays unfilled.
        VEXO_DAVA_RETURN_IF_FAILED(create_element(pList, pDescription));
        if (pPin)
        {
            // A pin that fails does not stop the ones after it; its element stays with what was
            // written until then.
            static_cast<tVoid>(convert_pin(*pPin, pDescription));
        }
    }
    return ERR_NOERROR;
}

// Reads everything it needs before the first setter runs. When a getter fails or the type is
// missing, the element therefore stays wholly unfilled instead of holding, say, a name without an
// interface.
tResult convert_binding(const object_ptr<const IBindingObject>& pBinding,
                        const std::shared_ptr<model::IBindingObjectDescriptionModel>& pDescription)
{
    if (!pBinding)
    {
        return tResult(ERR_POINTER, "No binding object", __LINE__, __FILE__, __func__);
    }
    cString strName;
    VEXO_DAVA_RETURN_IF_FAILED(pBinding->GetName(vexo_string<cString>(&strName)));
    object_ptr<const IBindingType> pType;
    VEXO_DAVA_RETURN_IF_FAILED(pBinding->GetBindingType(pType));
    if (!pType)
    {
        return tResult(ERR_POINTER, "The binding object has no binding type", __LINE__, __FILE__,
                       __func__);
    }
    cString strProxyCid;
    VEXO_DAVA_RETURN_IF_FAILED(pType->GetInterfaceProxyCID(vexo_string<cString>(&strProxyCid)));
    cString strIid;
    VEXO_DAVA_RETURN_IF_FAILED(pType->GetInterfaceID(vexo_string<cString>(&strIid)));

    // The client gives 2 and the server 1, with the client tested first, so an object that is both
    // is written as 2. An object that is neither keeps 0.
    tInt32 nDirection = 0;
    if (dava_cast<const IBindingClient*>(pBinding.Get()) != nullptr)
    {
        nDirection = 2;
    }
    else if (dava_cast<const IBindingServer*>(pBinding.Get()) != nullptr)
    {
        nDirection = 1;
    }
    pDescription->SetName(strName.GetPtr());
    pDescription->SetIid(strIid.GetPtr());
    pDescription->SetProxyOid(strProxyCid.GetPtr());
    pDescription->SetDirection(nDirection);
    return ERR_NOERROR;
}

tResult convert_bindings(const IInterfaceBinding& oBinding,
                         const std::shared_ptr<model::IPinSetDescriptionModel>& pPinSet)
{
    object_enum<const IBindingObject> lstObjects;
    static_cast<tVoid>(oBinding.GetBindingObjects(lstObjects));
    const auto pList = pPinSet->GetBindingObjectDescriptions();
    for (const auto& pObject : lstObjects)
    {
        std::shared_ptr<model::IBindingObjectDescriptionModel> pDescription;
        VEXO_DAVA_RETURN_IF_FAILED(create_element(pList, pDescription));
        // An empty pointer needs no test here: convert_binding answers it with ERR_POINTER, which
        // is dropped, and the loop goes on with the next object.
        static_cast<tVoid>(convert_binding(pObject, pDescription));
    }
    return ERR_NOERROR;
}

/// The period of a timer trigger as the description's 32-bit interval; one
/// beyond that range is cut to its bound with a warning instead of being
/// wrapped into a wrong number.
tInt32 bounded_timer_interval(tInt64 nPeriodUs, const std::string& strRunner)
{
    // Both bounds are held in 64 bits, so the comparisons happen before anything is narrowed.
    constexpr tInt64 nMax = std::numeric_limits<tInt32>::max();
    constexpr tInt64 nMin = std::numeric_limits<tInt32>::min();
    if (nPeriodUs >= nMin && nPeriodUs <= nMax)
    {
        return static_cast<tInt32>(nPeriodUs);
    }
    // A period of 5000 us has already been returned unchanged above. One of 3000000000 us is cut
    // to 2147483647, and one of -3000000000 us to -2147483648.
    const tInt32 nBound = static_cast<tInt32>(nPeriodUs > nMax ? nMax : nMin);
    vexo_util::log::add_entry(
        vexo_util::log::Warning,
        cString::Format("The timer period of runner '%s' is %lld us, beyond the range of the "
                        "timer interval; it is written as %d.",
                        strRunner.c_str(), static_cast<long long>(nPeriodUs), nBound)
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
    return nBound;
}

tResult convert_runner(const IRunner& oRunner,
                       const std::shared_ptr<model::IRunnerDescriptionModel>& pDescription)
{
    const std::string strName = name_of(oRunner);
    pDescription->SetName(strName);

    // The runner's own activation type is only the starting value. Each active trigger below
    // overwrites it in the order data, thread, timer, so the last active one wins, while the hints
    // of the earlier ones stay set. A runner with active data and timer triggers is written as
    // RUN_TIMER with both hints.
    tActivationType eActivation = oRunner.GetActivationType();
    const auto* pTriggers = dava_cast<const filter::ant::ITriggerConfiguration*>(&oRunner);
    if (pTriggers != nullptr)
    {
        typedef filter::ant::ITriggerConfiguration tTriggers;
        const IConfiguration* pDataIn = pTriggers->GetConfiguration(tTriggers::DataIn);
        // A missing trigger configuration, a missing property set and a missing "is_active" all
        // read as false, so such a trigger changes neither the activation type nor the hint.
        if (get_config_property<tBool>(pDataIn, "is_active", false))
        {
            eActivation = base::ant::IRunnable::RUN_PUSH;
            const auto pHint = pDescription->GetTriggerHint();
            if (pHint)
            {
                pHint->SetDataTriggered(true);
                // The returned cString is a temporary that lives until the end of the statement,
                // so the pointer from GetPtr is valid while SetDataInput runs.
                pHint->SetDataInput(
                    get_config_property<cString>(pDataIn, "data_in_triggered", cString()).GetPtr());
            }
        }
        const IConfiguration* pThread = pTriggers->GetConfiguration(tTriggers::Thread);
        if (get_config_property<tBool>(pThread, "is_active", false))
        {
            eActivation = base::ant::IRunnable::RUN_THREAD;
            const auto pHint = pDescription->GetTriggerHint();
            if (pHint)
            {
                pHint->SetThreadTriggered(true);
                pHint->SetThreadCyclic(
                    get_config_property<tBool>(pThread, "thread_is_cyclic", false));
            }
        }
        const IConfiguration* pTimer = pTriggers->GetConfiguration(tTriggers::Timer);
        if (get_config_property<tBool>(pTimer, "is_active", false))
        {
            eActivation = base::ant::IRunnable::RUN_TIMER;
            const auto pHint = pDescription->GetTriggerHint();
            if (pHint)
            {
                pHint->SetTimerTriggered(true);
                // Read as 64 bits and only then bounded; reading it directly as 32 bits would
                // leave nothing for the range check to see. A missing period becomes 0.
                pHint->SetTimerInterval(bounded_timer_interval(
                    get_config_property<tInt64>(pTimer, "timer_period_micro_sec", 0), strName));
            }
        }
    }
    // Written once after the three trigger blocks, because only then is it settled which
    // activation type holds.
    pDescription->SetActivationType(static_cast<tInt32>(eActivation));
    return ERR_NOERROR;
}

tResult convert_runners(const IRuntimeBehaviour& oBehaviour,
                        const std::shared_ptr<model::IPinSetDescriptionModel>& pPinSet)
{
    object_enum<IRunner> lstRunners;
    // Works like convert_pins: the result of the query is dropped, an empty runner pointer leaves
    // an unfilled element, and one failing runner does not stop the rest.
    static_cast<tVoid>(oBehaviour.GetRunners(lstRunners));
    const auto pList = pPinSet->GetRunnerDescriptions();
    for (const auto& pRunner : lstRunners)
    {
        std::shared_ptr<model::IRunnerDescriptionModel> pDescription;
        VEXO_DAVA_RETURN_IF_FAILED(create_element(pList, pDescription));
        if (pRunner)
        {
            static_cast<tVoid>(convert_runner(*pRunner, pDescription));
        }
    }
    return ERR_NOERROR;
}

// --- item descriptions --------------------------------------------------------

/// The first element of @p pList named @p strName, or empty.
template <typename I>
std::shared_ptr<I> find_description(const std::shared_ptr<IEventObjectList<I>>& pList,
                                    const std::string& strName)
{
    // Stays empty when the list is missing or holds no such name; set_description then tries its
    // next list.
    std::shared_ptr<I> pFound;
    if (!pList)
    {
        return pFound;
    }
    static_cast<tVoid>(pList->ForEach(
        [&](std::shared_ptr<I>& pElement) -> tResult
        {
            if (pElement && pElement->GetName() == strName)
            {
                pFound = pElement;
                // Returned to end the walk at the first match, not to report an error. The result
                // of ForEach is therefore dropped, and pFound alone tells whether something was
                // found.
                return ERR_CANCELED;
            }
            return ERR_NOERROR;
        }));
    return pFound;
}

// Items are looked up by name among pins, then binding objects, then runners, and the first hit
// takes the text. If a pin and a runner are both named "in", only the pin is described.
tResult set_description(const std::string& strItem, const std::string& strText,
                        model::IPinSetDescriptionModel& oPinSet)
{
    if (const auto pPin = find_description(oPinSet.GetPinDescriptions(), strItem))
    {
        pPin->SetDescription(strText);
        return ERR_NOERROR;
    }
    if (const auto pBinding = find_description(oPinSet.GetBindingObjectDescriptions(), strItem))
    {
        pBinding->SetDescription(strText);
        return ERR_NOERROR;
    }
    if (const auto pRunner = find_description(oPinSet.GetRunnerDescriptions(), strItem))
    {
        pRunner->SetDescription(strText);
        return ERR_NOERROR;
    }
    vexo_util::log::add_entry(
        vexo_util::log::Warning,
        cString::Format("Cannot set description for '%s'. No such item available.", strItem.c_str())
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
    // An unknown item is only logged. Returning a failure here would make the visitor's
    // SetProperty fail and could cost the items after it their descriptions.
    return ERR_NOERROR;
}

/// Visits the children of "#__item_descriptions": one per described item.
class cItemPropertyVisitor : public base::ant::cPropertiesHelper
{
public:
    explicit cItemPropertyVisitor(const std::shared_ptr<model::IPinSetDescriptionModel>& pPinSet)
        : m_pPinSet(pPinSet)
    {
    }
    ~cItemPropertyVisitor() override = default;

    // The name of the property is the name of the item, and the text is held by the description
    // key below it. An item without sub-properties or without that key is passed over as a
    // success.
    tResult SetProperty(const IProperty& oItem) override
    {
        cString strName;
        VEXO_DAVA_RETURN_IF_FAILED(oItem.GetName(vexo_string<cString>(&strName)));
        object_ptr<const IProperties> pProperties;
        if (oItem.GetProperties(pProperties).IsFailed() || !pProperties)
        {
            return ERR_NOERROR;
        }
        if (pProperties->Exists(element_keys::description))
        {
            VEXO_DAVA_RETURN_IF_FAILED(set_description(
                strName.GetPtr(), text_property(*pProperties, element_keys::description),
                *m_pPinSet));
        }
        return ERR_NOERROR;
    }

private:
    std::shared_ptr<model::IPinSetDescriptionModel> m_pPinSet;
};

// Must run after the three lists of the pin set are filled, since the texts are attached to
// elements found there by name. An object without a configuration, without properties or without
// described items is a success with nothing done.
tResult convert_pin_set_descriptions(const IObject& oObject,
                                     const std::shared_ptr<model::IPinSetDescriptionModel>& pPinSet)
{
    const auto* pConfiguration = dava_cast<const IConfiguration*>(&oObject);
    if (pConfiguration == nullptr)
    {
        return ERR_NOERROR;
    }
    object_ptr<const IProperties> pProperties;
    // Only a failing call is an error here; a call that succeeds with an empty pointer means there
    // are no descriptions.
    VEXO_DAVA_RETURN_IF_FAILED(pConfiguration->GetProperties(pProperties));
    if (!pProperties)
    {
        return ERR_NOERROR;
    }
    const cString strEmpty;
    // An empty holder that the path lookup fills with the property it finds.
    base::ant::cAnonymousProperty oItems(strEmpty, strEmpty, strEmpty);
    if (base::hollow::get_property_object_by_path(*pProperties, element_keys::item_descriptions,
                                                  oItems)
            .IsFailed())
    {
        return ERR_NOERROR;
    }
    object_ptr<const IProperties> pItems;
    // The cast to a const reference selects the const GetProperties, which matches the pointer to
    // const properties above.
    if (static_cast<const IProperty&>(oItems).GetProperties(pItems).IsFailed() || !pItems)
    {
        return ERR_NOERROR;
    }
    cItemPropertyVisitor oVisitor(pPinSet);
    VEXO_DAVA_RETURN_IF_FAILED(pItems->Get(oVisitor));
    return ERR_NOERROR;
}

// Fills the pin set from whichever binding and runner interfaces the object exposes; each is asked
// for on its own, and a missing one leaves its list empty. The object is not const because the
// dynamic probes call requests on it that may change it.
tResult convert_pin_set(IObject& oObject,
                        const std::shared_ptr<model::IPinSetDescriptionModel>& pPinSet)
{
    if (!pPinSet)
    {
        return tResult(ERR_POINTER, "No pin set description", __LINE__, __FILE__, __func__);
    }
    // The queries that only read go through this const view, while the probes below need the
    // object itself.
    const IObject& oConstObject = oObject;
    if (const auto* pBinding = dava_cast<const IDataBinding*>(&oConstObject))
    {
        VEXO_DAVA_RETURN_IF_FAILED(convert_pins(*pBinding, pPinSet));
    }
    if (const auto* pBinding = dava_cast<const IInterfaceBinding*>(&oConstObject))
    {
        VEXO_DAVA_RETURN_IF_FAILED(convert_bindings(*pBinding, pPinSet));
    }
    if (const auto* pBehaviour = dava_cast<const IRuntimeBehaviour*>(&oConstObject))
    {
        VEXO_DAVA_RETURN_IF_FAILED(convert_runners(*pBehaviour, pPinSet));
    }

    tBool bDynamicInput = false;
    tBool bDynamicOutput = false;
    // The probes come after the pins, binding objects and runners have been listed, so that
    // anything a probe makes the object create does not appear in the description as a regular
    // item.
    if (auto* pDynamic = dava_cast<IDynamicDataBinding*>(&oObject))
    {
        object_ptr<IOutPin> pOutPin;
        // Only ERR_NOT_SUPPORTED means that the object has no dynamic output pins. Success and
        // every other failure, such as a complaint about the empty stream type, count as support.
        bDynamicOutput =
            pDynamic->RequestPin(s_strCheckNotSupported, object_ptr<const IStreamType>(),
                                 pOutPin) != ERR_NOT_SUPPORTED;
        object_ptr<IInPin> pInPin;
        bDynamicInput =
            pDynamic->RequestPin(s_strCheckNotSupported, object_ptr<const IStreamType>(), pInPin) !=
            ERR_NOT_SUPPORTED;
    }
    // Written in any case, so an object without the dynamic interface gets an explicit false for
    // both directions.
    pPinSet->SetDynamicInputPins(bDynamicInput);
    pPinSet->SetDynamicOutputPins(bDynamicOutput);

    tBool bDynamicServer = false;
    tBool bDynamicClient = false;
    if (auto* pDynamic = dava_cast<IDynamicInterfaceBinding*>(&oObject))
    {
        object_ptr<IBindingServer> pServer;
        // The same rule as for the pins: any answer but ERR_NOT_SUPPORTED sets the flag. Server
        // and client are probed separately, because an object may support only one of them.
        bDynamicServer =
            pDynamic->RequestBindingObject(s_strCheckNotSupported, object_ptr<const IBindingType>(),
                                           pServer) != ERR_NOT_SUPPORTED;
        object_ptr<IBindingClient> pClient;
        bDynamicClient =
            pDynamic->RequestBindingObject(s_strCheckNotSupported, object_ptr<const IBindingType>(),
                                           pClient) != ERR_NOT_SUPPORTED;
    }
    // The client flag goes to the input setter and the server flag to the output setter.
    pPinSet->SetDynamicInputBindingPins(bDynamicClient);
    pPinSet->SetDynamicOutputBindingPins(bDynamicServer);

    return convert_pin_set_descriptions(oObject, pPinSet);
}

// --- versions -------------------------------------------------------------------

tResult convert_version(const dava::ant::tNamedVersion& sVersion,
                        const std::shared_ptr<model::IVersionModel>& pModel)
{
    // A null name becomes an empty text, since a std::string must not be built from a null
    // pointer.
    pModel->SetName(sVersion.m_strName != nullptr ? sVersion.m_strName : "");
    pModel->SetMajor(sVersion.m_sVersion.m_ui32MajorVersion);
    pModel->SetMinor(sVersion.m_sVersion.m_ui32MinorVersion);
    pModel->SetPatch(sVersion.m_sVersion.m_ui32PatchVersion);
    return ERR_NOERROR;
}

tResult convert_versions(const dava::ant::IPluginInfo& oPluginInfo,
                         const std::shared_ptr<IEventObjectList<model::IVersionModel>>& pList)
{
    // The versions come from the plug-in object itself, not from the information about it, so
    // without that object the conversion fails before anything is appended.
    const dava::ant::IPlugin* pPlugin = oPluginInfo.GetPlugin();
    if (pPlugin == nullptr)
    {
        return tResult(ERR_POINTER, "The plug-in information holds no plug-in", __LINE__, __FILE__,
                       __func__);
    }
    for (const dava::ant::tNamedVersion& sVersion : pPlugin->GetVersions())
    {
        std::shared_ptr<model::IVersionModel> pModel;
        // When the list cannot make a further element the loop ends with the failure, and the
        // versions appended so far stay.
        VEXO_DAVA_RETURN_IF_FAILED(create_element(pList, pModel));
        static_cast<tVoid>(convert_version(sVersion, pModel));
    }
    return ERR_NOERROR;
}

// --- steps of every component kind ------------------------------------------------

template <typename M>
tResult convert_reserved_properties(const IConfiguration& oConfiguration, M& oDescription)
{
    object_ptr<const IProperties> pProperties;
    // Turns an exception thrown while the properties are fetched into a result right here; one
    // thrown further down is caught by convert_graph_element.
    try
    {
        VEXO_DAVA_RETURN_IF_FAILED(oConfiguration.GetProperties(pProperties));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    // Stricter than convert_properties, which accepts a configuration without a property set. Here
    // it is a failure, and the interfaces and all later steps of the element are not reached.
    if (!pProperties)
    {
        return tResult(ERR_POINTER, "The configuration has no property set", __LINE__, __FILE__,
                       __func__);
    }

    // The count is bounded by the size of the set, as for value lists. The element's name, set
    // earlier by convert_graph_element, appears in the warning.
    const tUInt32 nCount =
        bounded_list_count(*pProperties, element_keys::editor_list_count, oDescription.GetName());
    if (nCount > 0)
    {
        const auto pEditors = oDescription.GetEditorDescriptions();
        for (tUInt32 nIndex = 0; nIndex < nCount; ++nIndex)
        {
            std::shared_ptr<model::IEditorDescriptionModel> pEditor;
            // One editor per index, even when its name or address text is missing; the missing
            // text is then empty.
            VEXO_DAVA_RETURN_IF_FAILED(create_element(pEditors, pEditor));
            pEditor->SetName(text_property(
                *pProperties, cString::Format(element_keys::editor_list_name, nIndex).GetPtr()));
            pEditor->SetUrl(text_property(
                *pProperties, cString::Format(element_keys::editor_list_url, nIndex).GetPtr()));
        }
    }
    if (pProperties->Exists(element_keys::description))
    {
        // Existence is tested first because text_property answers an empty text for a missing key,
        // which would overwrite what the model holds.
        oDescription.SetDescription(text_property(*pProperties, element_keys::description));
    }
    if (pProperties->Exists(element_keys::help_link))
    {
        oDescription.SetHelpLink(text_property(*pProperties, element_keys::help_link));
    }
    return ERR_NOERROR;
}

typedef std::shared_ptr<IEventObjectList<model::IInterfaceDescriptionModel>> tInterfaceList;

// Sorts the class's dependencies into three lists by their kind, keeping their order within each
// list. Repeated entries are not merged: an interface named twice is written twice.
tResult convert_interfaces(const IClassInfo& oClassInfo, const tInterfaceList& pProvided,
                           const tInterfaceList& pRequired, const tInterfaceList& pRequiredOptional)
{
    typedef dava::ant::tDependencyDescription tDependency;
    for (const tDependency& sDependency : oClassInfo.GetCDependencies())
    {
        // Points at one of the three list parameters and stays null when no case matches. The
        // switch has no default, so a new kind of dependency is skipped until it gets a case.
        const tInterfaceList* pList = nullptr;
        switch (sDependency.m_nType)
        {
        case tDependency::DT_REQUIRE:
            pList = &pRequired;
            break;
        case tDependency::DT_PROVIDE:
            pList = &pProvided;
            break;
        case tDependency::DT_REQUIRE_OPTIONAL:
            pList = &pRequiredOptional;
            break;
        }
        if (pList == nullptr)
        {
            // No list for a kind of dependency that does not exist.
            continue;
        }
        std::shared_ptr<model::IInterfaceDescriptionModel> pInterface;
        VEXO_DAVA_RETURN_IF_FAILED(create_element(*pList, pInterface));
        pInterface->SetIid(sDependency.m_strIid != nullptr ? sDependency.m_strIid : "");
    }
    return ERR_NOERROR;
}

// The part common to all component kinds: name, label, properties, metadata and interfaces. It
// works with any description model that has these setters and lists, which is why M is a template
// parameter.
template <typename T, typename M>
tResult convert_graph_element(const T& oElement, const IClassInfo& oClassInfo,
                              const std::shared_ptr<M>& pDescription)
{
    const tChar* strCid = oClassInfo.GetCID();
    const tChar* strLabel = oClassInfo.GetCLabel();
    // The class ID serves as the element's name. It is set before the other steps, so a partly
    // filled element can still be identified and warnings can name it.
    pDescription->SetName(strCid != nullptr ? strCid : "");
    pDescription->SetLabel(strLabel != nullptr ? strLabel : "");
    try
    {
        // A component without a configuration is not an error: it merely has no properties or
        // metadata, and its interfaces are still written from the class information.
        if (const auto* pConfiguration = dava_cast<const IConfiguration*>(&oElement))
        {
            VEXO_DAVA_RETURN_IF_FAILED(
                convert_properties(*pConfiguration, pDescription->GetPropertySetDescription()));
            VEXO_DAVA_RETURN_IF_FAILED(convert_reserved_properties(*pConfiguration, *pDescription));
        }
        VEXO_DAVA_RETURN_IF_FAILED(convert_interfaces(
            oClassInfo, pDescription->GetProvidedInterfaces(),
            pDescription->GetRequiredInterfaces(), pDescription->GetRequiredOptionalInterfaces()));
    }
    catch (...)
    {
        // Exceptions become results here, so the kind steps see one sort of failure and stop
        // through their usual check.
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

// --- kind steps ----------------------------------------------------------------------

const std::map<tInt32, std::string>& runlevel_names()
{
    // Built on the first call and shared afterwards. The keys run from 0 to 5; any other number is
    // unknown to convert_service_reserved_properties.
    static const std::map<tInt32, std::string> oRunlevelNames = {
        {0, "shutdown"},       {1, "system"},      {2, "session"},
        {3, "streaminggraph"}, {4, "filtergraph"}, {5, "running"}};
    return oRunlevelNames;
}

/// A filter or streaming service: the element's items, category 1 and its pins.
template <typename T>
tResult convert_pinned_element(T& oElement, const IClassInfo& oClassInfo,
                               const std::shared_ptr<model::IGraphObjectDescriptionModel>& pDescription)
{
    // Comes first, and its failure ends the step, leaving category and pin set unwritten.
    VEXO_DAVA_RETURN_IF_FAILED(convert_graph_element(oElement, oClassInfo, pDescription));
    pDescription->SetCategory(1);
    // Goes back to IObject, because convert_pin_set has to ask the object for interfaces that T
    // does not offer.
    VEXO_DAVA_RETURN_IF_FAILED(
        convert_pin_set(*dava_cast<IObject*>(&oElement), pDescription->GetPinSetDescription()));
    return ERR_NOERROR;
}

tResult convert_filter(IFilter& oFilter, const IClassInfo& oClassInfo,
                       const std::shared_ptr<model::IGraphObjectDescriptionModel>& pDescription)
{
    return convert_pinned_element(oFilter, oClassInfo, pDescription);
}

tResult
convert_streamingservice(IStreamingService& oService, const IClassInfo& oClassInfo,
                         const std::shared_ptr<model::IGraphObjectDescriptionModel>& pDescription)
{
    // The same steps as for a filter. Source and sink differ only in the list that Convert has
    // chosen before.
    return convert_pinned_element(oService, oClassInfo, pDescription);
}

tResult
convert_activerunner(const IActiveRunner& oRunner, const IClassInfo& oClassInfo,
                     const std::shared_ptr<model::IActiverunnerDescriptionModel>& pDescription)
{
    VEXO_DAVA_RETURN_IF_FAILED(convert_graph_element(oRunner, oClassInfo, pDescription));
    const auto* pRunnable = dava_cast<const services::ant::IKernel::IKernelRunnable*>(&oRunner);
    // The category of an active runner is the number of its activation type, or 0 when it is no
    // kernel runnable, unlike the fixed 1 of filters and streaming services.
    pDescription->SetCategory(
        pRunnable != nullptr ? static_cast<tInt32>(pRunnable->GetActivationType()) : 0);
    return ERR_NOERROR;
}

tResult
convert_samplestream(const ISampleStream& oStream, const IClassInfo& oClassInfo,
                     const std::shared_ptr<model::ISamplestreamDescriptionModel>& pDescription)
{
    // Sample streams, like the binding proxies below, have nothing beyond the common part.
    VEXO_DAVA_RETURN_IF_FAILED(convert_graph_element(oStream, oClassInfo, pDescription));
    return ERR_NOERROR;
}

tResult
convert_binding_proxy(const IBindingProxy& oProxy, const IClassInfo& oClassInfo,
                      const std::shared_ptr<model::IBindingproxyDescriptionModel>& pDescription)
{
    VEXO_DAVA_RETURN_IF_FAILED(convert_graph_element(oProxy, oClassInfo, pDescription));
    return ERR_NOERROR;
}

tResult convert_service_reserved_properties(const IConfiguration& oConfiguration,
                                            model::IServiceDescriptionModel& oDescription)
{
    // A service that names no runlevel gets 1, which is written as "system". A stored 3 becomes
    // "streaminggraph", and a stored 7 ends in ERR_INVALID_ARG with the text "Unknown runlevel 7".
    const tInt32 nRunlevel = get_config_property<tInt32>(
        &oConfiguration, system::ant::service_keys::default_runlevel, 1);
    const auto& oNames = runlevel_names();
    const auto itName = oNames.find(nRunlevel);
    if (itName == oNames.end())
    {
        return tResult(ERR_INVALID_ARG, cString::Format("Unknown runlevel %d", nRunlevel).GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    oDescription.SetRunlevel(itName->second);
    return ERR_NOERROR;
}

tResult convert_service(const IService& oService, const IClassInfo& oClassInfo,
                        const std::shared_ptr<model::IServiceDescriptionModel>& pDescription)
{
    VEXO_DAVA_RETURN_IF_FAILED(convert_graph_element(oService, oClassInfo, pDescription));
    // The default of 1 applies only to services with a configuration; without one the runlevel of
    // the model is not touched.
    if (const auto* pConfiguration = dava_cast<const IConfiguration*>(&oService))
    {
        VEXO_DAVA_RETURN_IF_FAILED(
            convert_service_reserved_properties(*pConfiguration, *pDescription));
    }
    return ERR_NOERROR;
}

/// Appends a new element to @p pList and runs @p fnStep on it.
template <typename I, typename F>
tResult convert_into(const std::shared_ptr<IEventObjectList<I>>& pList, F&& fnStep)
{
    // The step runs only on an element that was really created, so the kind steps use their
    // pointer without a test. A failing step does not take the element out of the list again.
    std::shared_ptr<I> pElement;
    VEXO_DAVA_RETURN_IF_FAILED(create_element(pList, pElement));
    VEXO_DAVA_RETURN_IF_FAILED(fnStep(pElement));
    return ERR_NOERROR;
}

} // namespace

// Tries the kinds in a fixed order and returns from the first that matches, so an object exposing
// both IFilter and IService is written once, as a filter. Changing the order of the tests changes
// the list in which such objects end up.
tResult cPluginDescriptionConverter::Convert(
    const dava::ant::iobject_ptr<IObject>& pObject, const IClassInfo& oClassInfo,
    const std::shared_ptr<model::IPlugindescriptionModel>& pDescription) const
{
    if (pObject.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    if (!pDescription)
    {
        return tResult(ERR_POINTER, "No plug-in description to write into", __LINE__, __FILE__,
                       __func__);
    }
    // No reference is taken: the caller's pObject keeps the object alive during the call. The
    // steps below capture locals by reference, which holds because convert_into runs them before
    // it returns.
    IObject* pRaw = pObject.Get();
    try
    {
        if (auto* pFilter = dava_cast<IFilter*>(pRaw))
        {
            return convert_into(pDescription->GetFilterDescriptions(), [&](const auto& pElement)
                                { return convert_filter(*pFilter, oClassInfo, pElement); });
        }
        if (auto* pRunner = dava_cast<IActiveRunner*>(pRaw))
        {
            return convert_into(pDescription->GetActiverunnerDescriptions(),
                                [&](const auto& pElement)
                                { return convert_activerunner(*pRunner, oClassInfo, pElement); });
        }
        if (auto* pStream = dava_cast<ISampleStream*>(pRaw))
        {
            return convert_into(pDescription->GetSamplestreamDescriptions(),
                                [&](const auto& pElement)
                                { return convert_samplestream(*pStream, oClassInfo, pElement); });
        }
        if (auto* pProxy = dava_cast<IBindingProxy*>(pRaw))
        {
            return convert_into(pDescription->GetBindingproxyDescriptions(),
                                [&](const auto& pElement)
                                { return convert_binding_proxy(*pProxy, oClassInfo, pElement); });
        }
        // Asked before IService, so that a streaming service which also exposes IService is not
        // filed as a plain service.
        if (auto* pService = dava_cast<IStreamingService*>(pRaw))
        {
            std::shared_ptr<IEventObjectList<model::IGraphObjectDescriptionModel>> pList;
            // The list is settled before convert_into runs, so a service that is neither source
            // nor sink is refused without leaving an element. One that is both goes to the
            // sources.
            if (dava_cast<IStreamingSource*>(pRaw) != nullptr)
            {
                pList = pDescription->GetStreamingSourceDescriptions();
            }
            else if (dava_cast<IStreamingSink*>(pRaw) != nullptr)
            {
                pList = pDescription->GetStreamingSinkDescriptions();
            }
            else
            {
                return tResult(ERR_NOT_SUPPORTED,
                               "Found IStreamingService but not inherit IStreamingSource or "
                               "IStreamingSink",
                               __LINE__, __FILE__, __func__);
            }
            return convert_into(
                pList, [&](const auto& pElement)
                { return convert_streamingservice(*pService, oClassInfo, pElement); });
        }
        if (auto* pService = dava_cast<IService*>(pRaw))
        {
            return convert_into(pDescription->GetServiceDescriptions(), [&](const auto& pElement)
                                { return convert_service(*pService, oClassInfo, pElement); });
        }
    }
    catch (...)
    {
        // Keeps exceptions inside the method, including those thrown by the component's own code;
        // an element appended before the throw stays in its list.
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    // Reached when no kind matched: the object is passed over as a success, and no list has
    // changed.
    return ERR_NOERROR;
}

// Appends to the list without clearing or comparing, so a second call for the same description
// writes each version again. It is therefore called once per description.
tResult cPluginDescriptionConverter::ConvertVersion(
    const dava::ant::IPluginInfo& oPluginInfo,
    const std::shared_ptr<model::IPlugindescriptionModel>& pDescription) const
{
    if (!pDescription)
    {
        return tResult(ERR_POINTER, "No plug-in description to write into", __LINE__, __FILE__,
                       __func__);
    }
    try
    {
        VEXO_DAVA_RETURN_IF_FAILED(convert_versions(oPluginInfo, pDescription->GetVersions()));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

} // namespace devil
} // namespace plugindescription
} // namespace vexo
