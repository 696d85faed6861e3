/*
 * Stores media descriptions in stream types, reads them back and builds codec factories from them.
 * A description is three properties of the stream type's configuration: the DDL text, the
 * structure name and a serialized flag. The text comes from the caller, from a service found
 * through the runtime, or from a described structure printed as DDL. Most of the work sits in the
 * functions that return a tResult and turn exceptions into results, while the stream type helpers
 * taking or returning objects directly throw the failed tResult. Another part copies stream meta
 * types, parents first, into a DDL description.
 */
#include <vexomediadescription/ddl_printer.h>
#include <vexomediadescription/media_description_type.h>

#include <vexosystemsdk/media_description_service_intf.h>

#include <vexostreaming3/streamtype.h>

#include <vexobase/property.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_ddl/ddlrepresentation/ddlstreammetatype.h>
#include <vexo_util/core/version.h>

#include <new>
#include <sstream>

namespace vexo
{
namespace mediadescription
{

using base::ant::IProperties;
using base::ant::property;
using dava::ant::iobject_ptr;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using streaming::ant::IStreamMetaType;
using streaming::ant::IStreamType;
using vexo_util::cString;

// Returns the failure of @p expression annotated with the calling function.
#define VEXO_MD_RETURN_IF_FAILED(expression)                                                        \
    do                                                                                             \
    {                                                                                              \
        const tResult oCheckedResult = (expression);                                               \
        if (oCheckedResult.IsFailed())                                                             \
        {                                                                                          \
            return annotate_result(oCheckedResult, __FILE__, __LINE__, __func__, "");              \
        }                                                                                          \
    } while (false)

// Throws the failure of @p expression annotated with the calling function.
#define VEXO_MD_THROW_IF_FAILED(expression)                                                         \
    do                                                                                             \
    {                                                                                              \
        const tResult oCheckedResult = (expression);                                               \
        if (oCheckedResult.IsFailed())                                                             \
        {                                                                                          \
            throw annotate_result(oCheckedResult, __FILE__, __LINE__, __func__, "");               \
        }                                                                                          \
    } while (false)

namespace
{

// The printer checks the layout while it is constructed, so a structure that DDL cannot express
// throws a tResult from here.
std::string print(const flash::cStructureType& oStructure)
{
    std::ostringstream oText;
    oText << flash::cDDLPrinter(oStructure);
    return oText.str();
}

// Fetches the DDL text for a structure name from the media description service; a null name is
// passed on as an empty one. The text arrives in strDescription through the string wrapper.
tResult get_service_description(const tChar* strStructName, cString& strDescription)
{
    // Checked first because the lookup below goes through this pointer, so a process without a
    // runtime gets ERR_NOT_FOUND instead of a null access.
    if (_runtime == nullptr)
    {
        return tResult(ERR_NOT_FOUND, "No runtime to find the media description service in", __LINE__, __FILE__,
                       "set_stream_type_media_description_from_service");
    }
    object_ptr<services::ant::IMediaDescriptionService> pService;
    VEXO_MD_RETURN_IF_FAILED(_runtime->GetObject(pService));
    // A lookup that reports success but delivers no object is treated as not found, since the
    // pointer is used right below.
    if (!pService)
    {
        return ERR_NOT_FOUND;
    }
    VEXO_MD_RETURN_IF_FAILED(pService->GetStructMediaDescription(
        strStructName != nullptr ? strStructName : "", base::ant::vexo_string<cString>(&strDescription)));
    return ERR_NOERROR;
}

tResult new_default_stream_type(object_ptr<IStreamType>& pNewType)
{
    pNewType = make_object_ptr<streaming::ant::cStreamType>(ant::stream_meta_type_default());
    if (!pNewType)
    {
        return tResult(ERR_MEMORY, "Unable to allocate a stream type", __LINE__, __FILE__, "create_vexo_default_stream_type");
    }
    // The type makes its meta type and property set without throwing.
    object_ptr<const IStreamMetaType> pMetaType;
    object_ptr<IProperties> pProperties;
    // Since construction does not report a failed allocation, asking for both parts here is what
    // reveals it. A type that lacks either one is not handed out.
    if (pNewType->GetMetaType(pMetaType).IsFailed() || !pMetaType || pNewType->GetConfig(pProperties).IsFailed() ||
        !pProperties)
    {
        // Drops the incomplete type so that the caller does not receive it along with the error.
        pNewType.Reset();
        return tResult(ERR_MEMORY, "Unable to allocate a stream type", __LINE__, __FILE__,
                       "create_vexo_default_stream_type");
    }
    return ERR_NOERROR;
}

// A new "vexo/default" type described by @p fnDescribe into @p pType, which
// is left alone on failure.
template <typename DESCRIBE>
tResult create_described(iobject_ptr<IStreamType>& pType, DESCRIBE fnDescribe)
{
    // Exceptions from making the type or from fnDescribe become results here, so callers deal with
    // one kind of failure.
    try
    {
        // The new type is built in a local pointer and reaches pType only after the description
        // has succeeded. Describing pType directly would lose the caller's old type on failure.
        object_ptr<IStreamType> pNewType;
        VEXO_MD_RETURN_IF_FAILED(new_default_stream_type(pNewType));
        VEXO_MD_RETURN_IF_FAILED(fnDescribe(*pNewType));
        pType.Reset(pNewType);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "create_vexo_default_stream_type");
    }
}

// The recursion of add_stream_meta_type; @p nDepth counts the parents.
tResult add_stream_meta_type_at(const IStreamMetaType& oMetaType, vexo_ddl::cDDLDescription& oDescription,
                                tSize nDepth)
{
    cString strName;
    VEXO_MD_RETURN_IF_FAILED(oMetaType.GetMetaTypeName(base::ant::vexo_string<cString>(&strName)));
    // Names identify the entries, so a second type of the same name is refused before anything is
    // allocated or any parent is added.
    if (oDescription.GetStreamMetaTypeByName(strName) != nullptr)
    {
        return tResult(ERR_RESOURCE_IN_USE,
                       cString::Format("The stream meta type '%s' exists already", strName.GetPtr()).GetPtr(),
                       __LINE__, __FILE__, "add_stream_meta_type");
    }
    const vexo_ddl::cDDLStreamMetaType* poParent = nullptr;
    object_ptr<const IStreamMetaType> pParent;
    // A failing GetParent is treated like a missing parent, and the type is then added as a root.
    if (oMetaType.GetParent(pParent).IsOk() && pParent)
    {
        // Bounds the recursion for very long or circular parent chains. With a limit of 2, a type,
        // its parent and its grandparent pass, but a grandparent that has a parent itself (nDepth
        // 2) is refused, even if that parent is already in the description.
        if (nDepth >= streaming::ant::detail::s_nMaxMetaTypeDepth)
        {
            return tResult(ERR_UNEXPECTED,
                           cString::Format("The parents of the stream meta type '%s' are nested deeper than %u levels",
                                           strName.GetPtr(),
                                           static_cast<unsigned int>(streaming::ant::detail::s_nMaxMetaTypeDepth))
                               .GetPtr(),
                           __LINE__, __FILE__, "add_stream_meta_type");
        }
        cString strParentName;
        VEXO_MD_RETURN_IF_FAILED(pParent->GetMetaTypeName(base::ant::vexo_string<cString>(&strParentName)));
        // A parent found by name is used as it is, and its own parents are not visited again.
        poParent = oDescription.GetStreamMetaTypeByName(strParentName);
        if (poParent == nullptr)
        {
            // The parent must be in the description first because the new entry is constructed
            // with a pointer to it. The recursion returns only a result, hence the second lookup.
            // Parents added this way stay in the description if a later step for the child fails.
            VEXO_MD_RETURN_IF_FAILED(add_stream_meta_type_at(*pParent, oDescription, nDepth + 1));
            poParent = oDescription.GetStreamMetaTypeByName(strParentName);
            if (poParent == nullptr)
            {
                return tResult(ERR_UNEXPECTED,
                               cString::Format("The parent stream meta type '%s' could not be added",
                                               strParentName.GetPtr())
                                   .GetPtr(),
                               __LINE__, __FILE__, "add_stream_meta_type");
            }
        }
    }
    std::vector<vexo_ddl::cDDLProperty*> vecProperties;
    // The result is kept instead of being returned by the macro, because an early return would
    // skip the deletion of the properties collected so far.
    tResult oConverted = ERR_NOERROR;
    {
        // The converter holds a reference to vecProperties and appends to it while the default
        // properties are copied into it. Since convert_properties turns exceptions into results,
        // the cleanup below is also reached after one.
        ant::cDDLPropertyConverter oConverter(vecProperties);
        oConverted = ant::convert_properties(oMetaType, oConverter);
    }
    if (oConverted.IsFailed())
    {
        // No meta type has taken these raw pointers yet, so a partly filled list is deleted here.
        for (vexo_ddl::cDDLProperty* poProperty : vecProperties)
        {
            delete poProperty;
        }
        return annotate_result(oConverted, __FILE__, __LINE__, "add_stream_meta_type", "");
    }
    const cString strVersion = vexo_util::cVersion(oMetaType.GetVersion()).ToString();
    // With nothrow a failed allocation gives null rather than an exception, which leaves the
    // chance to delete the properties first. After success they are left to the new meta type and
    // not deleted here.
    auto* poNew = new (std::nothrow) vexo_ddl::cDDLStreamMetaType(strName, strVersion, vecProperties, poParent);
    if (poNew == nullptr)
    {
        for (vexo_ddl::cDDLProperty* poProperty : vecProperties)
        {
            delete poProperty;
        }
        return tResult(ERR_MEMORY, "Unable to allocate a stream meta type", __LINE__, __FILE__,
                       "add_stream_meta_type");
    }
    // Comes last, when the entry is complete with its properties and parent. The pointer is handed
    // over and not deleted here.
    oDescription.AddStreamMetaType(poNew, -1);
    return ERR_NOERROR;
}

} // namespace

namespace ant
{

// Keeps a reference to the caller's vector, which must therefore outlive the converter. The
// properties put into it are for the caller to delete.
cDDLPropertyConverter::cDDLPropertyConverter(std::vector<vexo_ddl::cDDLProperty*>& vecProperties)
    : m_vecProperties(vecProperties)
{
}

// Records the name and type of a property but not its value, since the DDL entry is constructed
// from these two alone.
tResult cDDLPropertyConverter::SetProperty(const base::ant::IProperty& oProperty)
{
    cString strName;
    VEXO_MD_RETURN_IF_FAILED(oProperty.GetName(base::ant::vexo_string<cString>(&strName)));
    cString strType;
    const base::ant::IPropertyValue* pValue = oProperty.GetValue();
    // A property without a value is still recorded, with an empty type.
    if (pValue != nullptr)
    {
        VEXO_MD_RETURN_IF_FAILED(pValue->GetType(base::ant::vexo_string<cString>(&strType)));
    }
    auto* poProperty = new (std::nothrow) vexo_ddl::cDDLProperty(strName, strType);
    if (poProperty == nullptr)
    {
        return tResult(ERR_MEMORY, "Unable to allocate a property", __LINE__, __FILE__, "SetProperty");
    }
    m_vecProperties.push_back(poProperty);
    return ERR_NOERROR;
}

// Writes the description into the configuration of an existing type. The properties are set one
// after another, so after a failure some of them may already hold new values.
tResult set_stream_type_media_description(IStreamType& oType,
                                          const tChar* strStructName,
                                          const tChar* strDDL,
                                          vexo_ddl::tDataRepresentation eRepresentation)
{
    try
    {
        object_ptr<IProperties> pProperties;
        VEXO_MD_RETURN_IF_FAILED(oType.GetConfig(pProperties));
        if (!pProperties)
        {
            return tResult(ERR_POINTER, "The stream type has no properties", __LINE__, __FILE__, __func__);
        }
        VEXO_MD_RETURN_IF_FAILED(flash::set_media_description_properties(*pProperties, strStructName, strDDL,
                                                                         eRepresentation));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult create_vexo_default_stream_type(const tChar* strStructName,
                                        const tChar* strDDL,
                                        iobject_ptr<IStreamType>& pType,
                                        vexo_ddl::tDataRepresentation eRepresentation)
{
    // The lambda copies the pointers and not the texts. That is enough because create_described
    // calls it before returning, while the caller's strings still exist.
    return create_described(pType, [=](IStreamType& oNewType)
                            { return set_stream_type_media_description(oNewType, strStructName, strDDL, eRepresentation); });
}

tResult create_vexo_default_stream_type(const tChar* strStructName,
                                        const tChar* strDDL,
                                        iobject_ptr<IStreamType>& pType,
                                        cSampleCodecFactory& oFactory,
                                        vexo_ddl::tDataRepresentation eRepresentation)
{
    // The stream type is made first, so if the factory then fails, the error is returned although
    // pType already holds the new type.
    VEXO_MD_RETURN_IF_FAILED(create_vexo_default_stream_type(strStructName, strDDL, pType, eRepresentation));
    return create_sample_codec_factory(strStructName, strDDL, eRepresentation, oFactory);
}

tResult set_stream_type_media_description_from_service(IStreamType& oType,
                                                       const tChar* strStructName,
                                                       vexo_ddl::tDataRepresentation eRepresentation)
{
    try
    {
        cString strDescription;
        // The description is fetched before the type is touched, so a missing service or a failed
        // query leaves oType unchanged.
        VEXO_MD_RETURN_IF_FAILED(get_service_description(strStructName, strDescription));
        return set_stream_type_media_description(oType, strStructName, strDescription.GetPtr(), eRepresentation);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult create_vexo_default_stream_type_from_service(const tChar* strStructName,
                                                     iobject_ptr<IStreamType>& pType,
                                                     vexo_ddl::tDataRepresentation eRepresentation)
{
    // The service is asked while the new type is still local to create_described, so a failed
    // query also leaves pType as it was.
    return create_described(pType, [=](IStreamType& oNewType)
                            { return set_stream_type_media_description_from_service(oNewType, strStructName, eRepresentation); });
}

tResult create_vexo_default_stream_type_from_service(const tChar* strStructName,
                                                     iobject_ptr<IStreamType>& pType,
                                                     cSampleCodecFactory& oFactory,
                                                     vexo_ddl::tDataRepresentation eRepresentation)
{
    VEXO_MD_RETURN_IF_FAILED(create_vexo_default_stream_type_from_service(strStructName, pType, eRepresentation));
    if (pType.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No stream type made", __LINE__, __FILE__, __func__);
    }
    // Reads the description back from the new type instead of asking the service a second time, so
    // factory and type are built from the same text. The read refuses an empty text or structure
    // name, which the overload without a factory does not check here.
    return get_codec_factory_from_stream_type(*pType.Get(), oFactory);
}

tResult create_sample_codec_factory(const tChar* strStructName,
                                    const tChar* strDDL,
                                    vexo_ddl::tDataRepresentation eRepresentation,
                                    cSampleCodecFactory& oFactory)
{
    try
    {
        // A null name or text becomes an empty string. The factory is replaced before it is
        // validated, so a failed result from IsValid leaves the new, invalid factory in oFactory;
        // an exception from the constructor leaves the old one.
        oFactory = cSampleCodecFactory(strStructName != nullptr ? strStructName : "", strDDL != nullptr ? strDDL : "",
                                       eRepresentation);
        return oFactory.IsValid();
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult get_codec_factory_from_stream_type(const IStreamType& oType, cSampleCodecFactory& oFactory)
{
    try
    {
        // The reading function throws for a missing or empty description, and the handler below
        // turns that into a result. The tuple owns the strings, so the pointers taken from it
        // remain valid for the whole call.
        const auto oDescription = hollow::get_media_description_from_stream_type(oType);
        return create_sample_codec_factory(std::get<0>(oDescription).c_str(), std::get<1>(oDescription).c_str(),
                                           std::get<2>(oDescription), oFactory);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Asks the default properties to copy themselves into oTarget. The target may be a plain property
// set or a cDDLPropertyConverter, which builds DDL properties instead of storing them.
tResult convert_properties(const IStreamMetaType& oMetaType, IProperties& oTarget)
{
    try
    {
        object_ptr<const IProperties> pDefaults;
        VEXO_MD_RETURN_IF_FAILED(oMetaType.GetDefaultConfig(pDefaults));
        if (!pDefaults)
        {
            return tResult(ERR_POINTER, "The stream meta type has no default properties", __LINE__, __FILE__, __func__);
        }
        VEXO_MD_RETURN_IF_FAILED(pDefaults->Get(oTarget));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Starts the recursion with no parents counted and turns anything thrown on the way into a result.
tResult add_stream_meta_type(const IStreamMetaType& oMetaType, vexo_ddl::cDDLDescription& oDescription)
{
    try
    {
        return add_stream_meta_type_at(oMetaType, oDescription, 0);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult get_stream_description_xml(const tChar*, const IStreamType&, base::ant::IString&&)
{
    return ERR_NOT_IMPL;
}

tResult get_stream_description_xml(const std::vector<std::pair<cString, const IStreamType*>>&, base::ant::IString&&)
{
    return ERR_NOT_IMPL;
}

tResult create_stream_type_from_xml(const tChar*, base::ant::IString&&, iobject_ptr<IStreamType>&)
{
    return ERR_NOT_IMPL;
}

} // namespace ant

namespace flash
{

// The three properties belong together and are set in a fixed order, stopping at the first
// failure; those set before it keep their new values. Null strings are stored as empty ones, which
// get_media_description_from_stream_type later refuses with ERR_INVALID_TYPE.
tResult set_media_description_properties(IProperties& oProperties,
                                         const tChar* strStructName,
                                         const tChar* strDDL,
                                         vexo_ddl::tDataRepresentation eRepresentation)
{
    VEXO_MD_RETURN_IF_FAILED(oProperties.SetProperty(property<cString>(
        ant::stream_meta_type_default::strMDDefinitionsProperty, cString(strDDL != nullptr ? strDDL : ""))));
    VEXO_MD_RETURN_IF_FAILED(oProperties.SetProperty(property<cString>(
        ant::stream_meta_type_default::strMDStructProperty, cString(strStructName != nullptr ? strStructName : ""))));
    // Only vexo_ddl::serialized stores true; any other representation stores false.
    return oProperties.SetProperty(property<tBool>(ant::stream_meta_type_default::strMDDataSerialized,
                                                   eRepresentation == vexo_ddl::serialized));
}

// Although it returns a result, this overload can also throw, because printing the structure
// reports a bad layout with an exception that is not caught here.
tResult set_media_description_properties(IProperties& oProperties,
                                         const cStructureType& oStructure,
                                         vexo_ddl::tDataRepresentation eRepresentation)
{
    const std::string strDDL = print(oStructure);
    return set_media_description_properties(oProperties, oStructure.GetName().c_str(), strDDL.c_str(),
                                            eRepresentation);
}

// Throwing counterpart of the function in ant, fixed to the deserialized representation.
object_ptr<IStreamType> create_vexo_default_stream_type(const tChar* strStructName, const tChar* strDDL)
{
    object_ptr<IStreamType> pType;
    VEXO_MD_THROW_IF_FAILED(
        ant::create_vexo_default_stream_type(strStructName, strDDL, pType, vexo_ddl::deserialized));
    return pType;
}

object_ptr<IStreamType> create_vexo_default_stream_type(const cStructureType& oStructure)
{
    // The structure is printed before a type is made, so a layout error is thrown before any
    // stream type exists.
    const std::string strDDL = print(oStructure);
    return create_vexo_default_stream_type(oStructure.GetName().c_str(), strDDL.c_str());
}

// Also fixed to the deserialized representation. Printing comes first, so a bad layout throws
// before oType is changed.
tVoid set_stream_type_media_description(IStreamType& oType, const cStructureType& oStructure)
{
    const std::string strDDL = print(oStructure);
    VEXO_MD_THROW_IF_FAILED(ant::set_stream_type_media_description(oType, oStructure.GetName().c_str(),
                                                                   strDDL.c_str(), vexo_ddl::deserialized));
}

} // namespace flash

namespace hollow
{

// Returns structure name, DDL text and representation in this order and throws a tResult when the
// name or text cannot be read or is empty. The text is checked first, so a type lacking both
// reports the definitions.
std::tuple<std::string, std::string, vexo_ddl::tDataRepresentation>
get_media_description_from_stream_type(const IStreamType& oType)
{
    object_ptr<const IProperties> pConfig;
    VEXO_MD_THROW_IF_FAILED(oType.GetConfig(pConfig));
    if (!pConfig)
    {
        throw tResult(ERR_POINTER, "The stream type has no properties", __LINE__, __FILE__, __func__);
    }
    property<cString> oDefinitions;
    VEXO_MD_THROW_IF_FAILED(pConfig->GetProperty(ant::stream_meta_type_default::strMDDefinitionsProperty, oDefinitions));
    if (oDefinitions.GetValueT().IsEmpty())
    {
        throw tResult(ERR_INVALID_TYPE, "md definitions is empty", __LINE__, __FILE__, __func__);
    }
    property<cString> oStruct;
    VEXO_MD_THROW_IF_FAILED(pConfig->GetProperty(ant::stream_meta_type_default::strMDStructProperty, oStruct));
    if (oStruct.GetValueT().IsEmpty())
    {
        throw tResult(ERR_INVALID_TYPE, "struct name is empty", __LINE__, __FILE__, __func__);
    }
    // The flag is optional: a type without it counts as deserialized, while a flag that exists but
    // cannot be read throws.
    vexo_ddl::tDataRepresentation eRepresentation = vexo_ddl::deserialized;
    if (pConfig->Exists(ant::stream_meta_type_default::strMDDataSerialized))
    {
        property<tBool> oSerialized;
        VEXO_MD_THROW_IF_FAILED(pConfig->GetProperty(ant::stream_meta_type_default::strMDDataSerialized, oSerialized));
        eRepresentation = oSerialized.GetValueT() ? vexo_ddl::serialized : vexo_ddl::deserialized;
    }
    // The texts are copied into std::string because the property objects holding them end with
    // this function.
    return std::make_tuple(std::string(oStruct.GetValueT().GetPtr()), std::string(oDefinitions.GetValueT().GetPtr()),
                           eRepresentation);
}

// Throws the annotated failure instead of returning it, so a caller that gets a pointer back knows
// that the service delivered a description.
object_ptr<IStreamType> stream_type_from_service(const tChar* strStructName,
                                                 vexo_ddl::tDataRepresentation eRepresentation)
{
    object_ptr<IStreamType> pType;
    VEXO_MD_THROW_IF_FAILED(ant::create_vexo_default_stream_type_from_service(strStructName, pType, eRepresentation));
    return pType;
}

} // namespace hollow
} // namespace mediadescription
} // namespace vexo
