// The data type and enum steps of the importer.
#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ddl/ddlrepresentation/ddlalignment.h>
#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlheader.h>

#include "ddlimporter_lookup.h"

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>
#include <ku_util/strings/strings_numeric.h>

#include <string>

namespace ddl
{

using ku_util::strings::format;
using ku_util::xml::DOMElement;
using ku_util::xml::DOMElementList;

// Collects the data types in a container of their own first and hands them to the new description
// in one go, so nothing reaches the description when gatherObjects stops. A missing 'datatypes'
// group is an error here, while buildEnums and buildUnits let theirs be absent.
Result DDLImporter::buildDatatypes()
{
    DOMElement group;
    bool found = false;
    const Result ready = openGroup("//datatypes", group, found);
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    if (!found)
    {
        pushMessage("DDL does not contain the 'datatypes' element", error);
        return Result(ERR_NOT_FOUND);
    }
    DOMElementList elements;
    group.findNodes("datatype", elements);
    DDLContainer<DDLDataType> data_types(_sorted);
    Result failure;
    if (!gatherObjects(elements, &DDLImporter::buildSingleDatatype,
                       "The datatype '%s' is specified more than once.", data_types, failure))
    {
        return failure;
    }
    // With merge defaults a data type named like a predefined one gives way
    // to it.
    _new_description->refDatatypes(data_types);
    // May still hold a failing code although the data types were handed over: a problem noted
    // while the gathering went on has to reach the caller.
    return failure;
}

// Checks the attributes one after the other and builds the object at the end. The out pointer is
// set to null first, so a caller sees null after every early return.
Result DDLImporter::buildSingleDatatype(DDLDataType** out, const DOMElement& element)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;
    Result failure;

    const bool has_size = element.hasAttribute("size");
    // The pattern of all the steps: fail() reports the text, notes the code in failure and returns
    // true when the step has to stop. In full-check mode it returns false, so the code behind it
    // has to cope with the missing value.
    if (!has_size &&
        fail("Attribute 'size' is missing in 'datatype' tag.", Result(ERR_UNKNOWN_FORMAT), failure))
    {
        return failure;
    }

    // Up to "1.0+" a data type was named by "type".
    std::string name;
    // Above ddl_version_11 only 'name' counts. Up to it 'type' wins when both are there, and
    // 'name' is the fallback: type="tA" name="tB" gives "tA" in an old description and "tB" in a
    // newer one.
    if (descriptionVersion() > DDLVersion::ddl_version_11)
    {
        name = element.getAttribute("name");
        if (!element.hasAttribute("name") && fail("Attribute 'name' is missing in 'datatype' tag.",
                                                  Result(ERR_UNKNOWN_FORMAT), failure))
        {
            return failure;
        }
    }
    else if (element.hasAttribute("type"))
    {
        name = element.getAttribute("type");
    }
    else
    {
        name = element.getAttribute("name");
        if (!element.hasAttribute("name") && fail("Attribute 'type' is missing in 'datatype' tag.",
                                                  Result(ERR_UNKNOWN_FORMAT), failure))
        {
            return failure;
        }
    }

    const std::string description = element.getAttribute("description");
    // Without the attribute the data type is a single value, so the array size is 1 and not 0.
    const uint32_t array_size = element.hasAttribute("arraysize")
                                    ? ku_util::strings::toUInt32(element.getAttribute("arraysize"))
                                    : 1;

    // An absent alignment silently means e1. Only a text that is there and that fromString does
    // not know is reported.
    DDLAlignment::AlignmentType alignment = DDLAlignment::e1;
    if (element.hasAttribute("alignment"))
    {
        alignment = DDLAlignment::fromString(element.getAttribute("alignment"));
        if (alignment == DDLAlignment::e_invalid &&
            fail(format("Attribute 'alignment' is out of range in 'datatype' tag '%s'.",
                        name.c_str()),
                 Result(ERR_INVALID_ARG), failure))
        {
            return failure;
        }
    }

    const std::string size = element.getAttribute("size");
    // The size has to be a whole number above zero that fits an int32: "8" passes, while "0", "-8"
    // and "abc" are reported. The has_size test keeps a missing size, already reported above, from
    // being reported a second time.
    if (has_size && !(ku_util::strings::isInt32(size) && ku_util::strings::toInt32(size) > 0) &&
        fail(format("Attribute 'size' is out of range in 'datatype' tag '%s'.", name.c_str()),
             Result(ERR_UNKNOWN_FORMAT), failure))
    {
        return failure;
    }

    // Presence is kept apart from the text, since getAttribute alone would not tell an absent
    // limit from an empty one. The limits themselves stay text.
    const bool min_valid = element.hasAttribute("min");
    const bool max_valid = element.hasAttribute("max");

    IDDLUnit* unit = nullptr;
    if (element.hasAttribute("unit"))
    {
        const std::string unit_name = element.getAttribute("unit");
        // The lookup gets both descriptions, so a unit may come from the reference or from the
        // units built so far. The units step therefore has to run before this one. A data type
        // without the attribute keeps a null unit.
        detail::UnitLookup lookup(_reference_description, _new_description);
        unit = lookup.findUnit(*this, unit_name);
        if (unit == nullptr &&
            fail(format("No 'unit' or 'refUnit' found with name='%s' defined in datatype '%s'.",
                        unit_name.c_str(), name.c_str()),
                 Result(ERR_NO_CLASS), failure))
        {
            return failure;
        }
    }

    // In full-check mode the data type is built whatever was reported: the
    // messages carry the problems.
    DDLDataType* data_type =
        new DDLDataType(name, ku_util::strings::toUInt32(size), unit, description, alignment,
                        array_size, _creation_level, std::string(), min_valid,
                        element.getAttribute("min"), max_valid, element.getAttribute("max"));
    data_type->setDDLVersion(descriptionVersion());
    *out = data_type;
    return Result();
}

// Enums are optional: without the group the step succeeds, with a warning from ddl_version_20 on.
// It has to run after buildDatatypes, because each enum looks its type up among the data types
// already built.
Result DDLImporter::buildEnums()
{
    DOMElement group;
    bool found = false;
    const Result ready = openGroup("//enums", group, found);
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    if (!found)
    {
        if (descriptionVersion() >= DDLVersion::ddl_version_20)
        {
            pushMessage("DDL does not contain the 'enums' element.", warning);
        }
        return Result();
    }
    DOMElementList elements;
    if (!group.findNodes("enum", elements))
    {
        return Result();
    }
    DDLContainer<DDLEnum> enums(_sorted);
    Result failure;
    if (!gatherObjects(elements, &DDLImporter::buildSingleEnum, nullptr, enums, failure))
    {
        return failure;
    }
    _new_description->refEnums(enums);
    if (!_new_description->isMergeDefaults())
    {
        // The description took copies.
        enums.deleteAll();
    }
    return failure;
}

// Unlike buildSingleDatatype, this builds nothing once a problem was noted, in full-check mode
// too. That mode only collects more messages before the step gives up.
Result DDLImporter::buildSingleEnum(DDLEnum** out, const DOMElement& element)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;
    Result failure;
    const std::string name = element.getAttribute("name");
    if (!element.hasAttribute("name") &&
        fail("Attribute 'name' is missing in 'enum' tag.", Result(ERR_UNKNOWN_FORMAT), failure))
    {
        return failure;
    }
    if (!element.hasAttribute("type") &&
        fail(name.empty()
                 ? std::string("Attribute 'type' is missing in 'constant' tag.")
                 : format("Attribute 'type' is missing in 'constant' tag '%s'.", name.c_str()),
             Result(ERR_UNKNOWN_FORMAT), failure))
    {
        return failure;
    }
    // Reached with a failure in full-check mode only. A missing name and a missing type are thus
    // both reported before the step ends, but the elements of such an enum are not looked at.
    if (ku_util::result::isFailed(failure))
    {
        return failure;
    }

    EnumNameValueVec values;
    DOMElementList value_elements;
    element.findNodes("element", value_elements);
    for (const DOMElement& value_element : value_elements)
    {
        // Keeps an element that lacks its name or its value out of the list, while the loop goes
        // on to report the others.
        bool complete = true;
        const std::string element_name = value_element.getAttribute("name");
        if (!value_element.hasAttribute("name"))
        {
            complete = false;
            if (fail("Attribute 'name' is missing in 'enum/element' tag.",
                     Result(ERR_UNKNOWN_FORMAT), failure))
            {
                return failure;
            }
        }
        if (!value_element.hasAttribute("value"))
        {
            // The text names as much as is known: for element "Red" of enum "Color" it says
            // 'Color/Red', for an enum with an empty name just 'Red', and without an element name
            // it names neither.
            std::string message;
            if (!name.empty() && !element_name.empty())
            {
                message = format("No 'value' defined in 'enum/element' tag '%s/%s'.", name.c_str(),
                                 element_name.c_str());
            }
            else if (element_name.empty())
            {
                message = "No 'value' defined in 'enum/element' tag.";
            }
            else
            {
                message =
                    format("No 'value' defined in 'enum/element' tag '%s'.", element_name.c_str());
            }
            complete = false;
            if (fail(message, Result(ERR_UNKNOWN_FORMAT), failure))
            {
                return failure;
            }
        }
        if (complete)
        {
            values.emplace_back(element_name, value_element.getAttribute("value"));
        }
    }
    // One incomplete element is enough to drop the whole enum, so no enum with a shortened value
    // list gets into the description.
    if (ku_util::result::isFailed(failure))
    {
        return failure;
    }

    const std::string type_name = element.getAttribute("type");
    // Gives the reference below something to bind to when there is no new description. It has to
    // be declared outside the conditional expression so that it lives as long as data_types is
    // used.
    DDLContainer<DDLDataType> no_data_types(true);
    DDLContainer<DDLDataType> reference_data_types = _reference_description != nullptr
                                                         ? _reference_description->getDatatypes()
                                                         : DDLContainer<DDLDataType>();
    DDLContainer<DDLDataType>& data_types =
        _new_description != nullptr ? _new_description->getDatatypes() : no_data_types;
    DDLDataType* type = tryToFindBuilt(type_name, reference_data_types, data_types);
    // Does not go through fail(), so an unknown type ends the step in both modes: the enum is
    // built around the data type object and cannot do without it.
    if (type == nullptr)
    {
        pushMessage(format("Data type '%s' could not be resolved.", type_name.c_str()), error);
        return Result(ERR_UNKNOWN_FORMAT);
    }
    *out = new DDLEnum(type, name, values, nullptr, _creation_level);
    return Result();
}

} // namespace ddl
