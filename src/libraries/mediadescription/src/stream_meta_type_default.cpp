/*
 * Decides whether one stream type can stand in for another by comparing the DDL descriptions held
 * in their configurations. Both descriptions are read first, then the data representation is
 * compared, then the text, and the DDL comparison runs last, when the text differs. The property
 * names used for reading are the same ones that SetProperties creates with defaults.
 */
#include <vexomediadescription/stream_meta_type_default.h>

#include <ddl/ddlrepresentation/ddlcompare.h>

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/string.h>

#include <string>

namespace vexo
{
namespace mediadescription
{
namespace ant
{

using base::ant::IProperties;
using base::ant::property;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using vexo_util::cString;

namespace
{

struct tDescription
{
    std::string strStruct;
    std::string strDefinitions;
    tBool bSerialized = false;
};

// Fills oDescription from the properties of the type. A property that cannot be found falls back
// to the default passed here, so a missing entry is no error; a missing configuration is. Errors
// carry the name IsCompatible because that is the function callers know.
tResult read_description(const streaming::ant::IStreamType& oType, tDescription& oDescription)
{
    object_ptr<const IProperties> pConfig;
    const tResult oResult = oType.GetConfig(pConfig);
    if (oResult.IsFailed())
    {
        return annotate_result(oResult, __FILE__, __LINE__, "IsCompatible", "");
    }
    // A successful GetConfig is not taken as proof that a configuration exists, as the pointer is
    // dereferenced below.
    if (!pConfig)
    {
        return annotate_result(ERR_POINTER, __FILE__, __LINE__, "IsCompatible", "no configuration");
    }
    oDescription.strDefinitions = base::ant::get_property<std::string>(
        *pConfig, stream_meta_type_default::strMDDefinitionsProperty, std::string());
    oDescription.strStruct =
        base::ant::get_property<std::string>(*pConfig, stream_meta_type_default::strMDStructProperty, std::string());
    oDescription.bSerialized =
        base::ant::get_property<tBool>(*pConfig, stream_meta_type_default::strMDDataSerialized, false);
    return ERR_NOERROR;
}

} // namespace

// A null pointer is accepted and leaves nothing changed. Otherwise the three properties are set to
// their defaults, which replaces values set earlier under these names.
tVoid stream_meta_type_default::SetProperties(const dava::ant::iobject_ptr<IProperties>& pProperties)
{
    if (pProperties.Get() == nullptr)
    {
        return;
    }
    pProperties->SetProperty(property<cString>(strMDDefinitionsProperty, cString()));
    pProperties->SetProperty(property<cString>(strMDStructProperty, cString()));
    pProperties->SetProperty(property<tBool>(strMDDataSerialized, false));
}

// Returns ERR_NOERROR when compatible and ERR_INVALID_TYPE when the types differ; failures to read
// either configuration are passed on as they are. oChecked is read first, so its error wins if
// both fail.
tResult stream_meta_type_default::IsCompatible(const streaming::ant::IStreamType& oChecked,
                                               const streaming::ant::IStreamType& oExpected)
{
    tDescription oCheckedDescription;
    tResult oResult = read_description(oChecked, oCheckedDescription);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    tDescription oExpectedDescription;
    oResult = read_description(oExpected, oExpectedDescription);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    if (oCheckedDescription.bSerialized != oExpectedDescription.bSerialized)
    {
        return tResult(ERR_INVALID_TYPE, "The types have an incompatible data representation", __LINE__, __FILE__,
                       "IsCompatible");
    }
    // Identical text is accepted without being parsed, so success here says that the descriptions
    // match, not that they are well-formed DDL.
    if (oCheckedDescription.strStruct == oExpectedDescription.strStruct &&
        oCheckedDescription.strDefinitions == oExpectedDescription.strDefinitions)
    {
        return ERR_NOERROR;
    }
    // Serialized data is laid out by bit positions and deserialized data by alignment, so just the
    // property that matters for the layout is compared. Both flags are equal at this point, hence
    // either description could supply the choice.
    const unsigned int nFlags = oExpectedDescription.bSerialized ? ddl::DDLCompare::item_bit_positions
                                                                 : ddl::DDLCompare::item_alignment;
    const ku_util::result::Result oCompared =
        ddl::DDLCompare::isEqualType(oCheckedDescription.strStruct, oCheckedDescription.strDefinitions,
                                     oExpectedDescription.strStruct, oExpectedDescription.strDefinitions, nFlags);
    if (ku_util::result::isFailed(oCompared))
    {
        // The description goes through "%s" so that a percent sign inside it is not read as a
        // format, and a null description is replaced first.
        return tResult(ERR_INVALID_TYPE, cString::Format("%s", oCompared.getDescription() != nullptr ? oCompared.getDescription() : "").GetPtr(), __LINE__,
                       __FILE__, "IsCompatible");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace mediadescription
} // namespace vexo
