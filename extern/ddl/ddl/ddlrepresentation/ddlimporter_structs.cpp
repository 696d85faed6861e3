// The struct step of the importer. Structs may name structs defined later:
// such a name gets a placeholder in the unknown structs, and the definition
// takes that very object over, so every element typed by it ends up typed by
// the definition.
#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ddl/ddlrepresentation/ddlalignment.h>
#include <ddl/ddlrepresentation/ddlbyteorder.h>
#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlheader.h>

#include "ddlimporter_lookup.h"

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>
#include <ku_util/strings/strings_numeric.h>

#include <memory>
#include <set>
#include <string>

namespace ddl
{

using ku_util::strings::format;
using ku_util::xml::DOMAttributes;
using ku_util::xml::DOMElement;
using ku_util::xml::DOMElementList;

namespace
{

/// The attribute converted by toUInt32 (0 for no unsigned number); false,
/// value untouched, when it is absent.
bool CheckAttrib(const DOMAttributes& attributes, const std::string& key, uint32_t& value)
{
    const DOMAttributes::const_iterator found = attributes.find(key);
    if (found == attributes.end())
    {
        return false;
    }
    value = ku_util::strings::toUInt32(found->second);
    return true;
}

/// The attribute's text; false, value untouched, when it is absent.
bool CheckAttrib(const DOMAttributes& attributes, const std::string& key, std::string& value)
{
    const DOMAttributes::const_iterator found = attributes.find(key);
    if (found == attributes.end())
    {
        return false;
    }
    value = found->second;
    return true;
}

// Clears both together, so that the names are those of the elements still held. The struct loop
// may go on using them after a faulty element.
void deleteElements(DDLElementVec& elements, std::set<std::string>& names)
{
    for (DDLElement* element : elements)
    {
        delete element;
    }
    elements.clear();
    names.clear();
}

/// An attribute whose presence and text may come from a child element.
struct Item
{
    // Tells an absent attribute from an empty one: bytepos="" counts as present and passes the
    // check for required attributes.
    bool present = false;
    std::string text;
};

/// The positions of one element: its own attributes, replaced or completed
/// by its first "serialized" and "deserialized" children.
struct Positions
{
    Item byte_pos;
    Item byte_order;
    Item alignment;
    // The two bit values are optional, so 0 stands for absent and no presence flag is kept.
    uint32_t bit_pos = 0;
    uint32_t num_bits = 0;

    // The element's own attributes are read first, then the children override them, so the order
    // of the reads decides which value wins.
    explicit Positions(const DOMElement& element)
    {
        const DOMAttributes own = element.getAttributes();
        read(own);
        CheckAttrib(own, "bitpos", bit_pos);
        CheckAttrib(own, "numbits", num_bits);
        const DOMElement deserialized = element.getChild("deserialized");
        if (!deserialized.isNull())
        {
            // Replaces the element's own alignment even if the child has none; the alignment then
            // counts as missing.
            alignment = item(deserialized.getAttributes(), "alignment");
        }
        const DOMElement serialized = element.getChild("serialized");
        if (!serialized.isNull())
        {
            const DOMAttributes attributes = serialized.getAttributes();
            // The item is replaced as a whole. An element with bytepos="4" and a serialized child
            // without bytepos ends up with no byte position, and buildSingleStruct reports it as
            // missing.
            byte_pos = item(attributes, "bytepos");
            byte_order = item(attributes, "byteorder");
            // Unlike the items above, the bit values are only completed: CheckAttrib leaves the
            // element's own value alone when the child lacks the attribute.
            CheckAttrib(attributes, "bitpos", bit_pos);
            CheckAttrib(attributes, "numbits", num_bits);
        }
    }

private:
    void read(const DOMAttributes& attributes)
    {
        byte_pos = item(attributes, "bytepos");
        byte_order = item(attributes, "byteorder");
        alignment = item(attributes, "alignment");
    }
    static Item item(const DOMAttributes& attributes, const char* key)
    {
        Item result;
        result.present = CheckAttrib(attributes, key, result.text);
        return result;
    }
};

/// "Attribute '<attribute>' is missing in 'struct' tag" with " '<name>'" when
/// the element name is not empty.
std::string missingInStruct(const char* attribute, const std::string& element_name)
{
    return element_name.empty()
               ? format("Attribute '%s' is missing in 'struct' tag.", attribute)
               : format("Attribute '%s' is missing in 'struct' tag '%s'.", attribute,
                        element_name.c_str());
}

/// One of the five optional values of an element typed by a data type.
struct Optional
{
    // Set from the presence of the attribute, since the text alone could not tell min="" from no
    // min at all.
    bool valid = false;
    std::string text;
};

} // namespace

// Builds the structs in document order and adds each to the description at once, as later ones
// resolve their types there. Unlike the streams step, a missing group is a failure here.
Result DDLImporter::buildStructs()
{
    DOMElement group;
    bool found = false;
    const Result ready = openGroup("//structs", group, found);
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    if (!found)
    {
        pushMessage("DDL does not contain the 'structs' element", error);
        return Result(ERR_NOT_FOUND);
    }
    DOMElementList elements;
    if (!group.findNodes("struct", elements))
    {
        return Result();
    }
    // Starts from an empty container with the wanted sorting. This has to happen before the loop,
    // because buildSingleStruct and the duplicate check both search the description's structs.
    _new_description->cloneStructs(DDLContainer<DDLComplex>(_sorted));

    Result failure;
    for (const DOMElement& element : elements)
    {
        DDLComplex* ddl_struct = nullptr;
        const Result result = buildSingleStruct(&ddl_struct, element);
        if (ku_util::result::isFailed(result))
        {
            // A failed build leaves no struct to add. In full-check mode the others are still
            // checked, and the last failure is the one returned.
            failure = result;
            if (!_full_check_description_mode)
            {
                return failure;
            }
            continue;
        }
        // Looks only at the new description, so a struct may bear the same name as one in the
        // reference. The check has to come before addStruct, or the struct would find itself.
        if (_basic_check && detail::findBuilt(_new_description->getStructs(), ddl_struct->getName()) != nullptr &&
            fail(format("The struct '%s' is specified more than once.",
                        ddl_struct->getName().c_str()),
                 Result(ERR_RESOURCE_IN_USE), failure))
        {
            // The struct is not in the description yet, so nothing else would release it.
            delete ddl_struct;
            return failure;
        }
        // Added at once, so that the structs after it find it by name.
        _new_description->addStruct(ddl_struct, -1);
    }

    // Only now is it certain that a name has no definition, since any later struct could have
    // supplied it. Each open name gets its own message, followed by one common failure.
    for (const DDLComplex* placeholder : _unknown_structs)
    {
        pushMessage(format("The struct '%s' was referenced but not defined.",
                           placeholder->getName().c_str()),
                    error);
    }
    if (!_unknown_structs.empty() &&
        fail("There are undefined types/structs in this description.", Result(ERR_UNKNOWN),
             failure))
    {
        return failure;
    }
    return failure;
}

// Reads the head of the struct, then builds its elements in a local vector, and creates or takes
// over the struct object only when no failure is left. Data types, enums and units must already be
// in the description: a type name found nowhere is taken for a struct defined later.
Result DDLImporter::buildSingleStruct(DDLComplex** out, const DOMElement& element)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;

    // Copies of the reference's containers (a const reference is never
    // re-sorted); the description's own ones hold what was built so far.
    DDLContainer<DDLDataType> reference_data_types =
        _reference_description != nullptr ? _reference_description->getDatatypes()
                                          : DDLContainer<DDLDataType>();
    DDLContainer<DDLComplex> reference_structs = _reference_description != nullptr
                                                     ? _reference_description->getStructs()
                                                     : DDLContainer<DDLComplex>();
    DDLContainer<DDLEnum> reference_enums = _reference_description != nullptr
                                                ? _reference_description->getEnums()
                                                : DDLContainer<DDLEnum>();
    // The description's own containers, not copies, so this sees the structs buildStructs has
    // added so far.
    DDLContainer<DDLDataType>& data_types = _new_description->getDatatypes();
    DDLContainer<DDLComplex>& structs = _new_description->getStructs();
    DDLContainer<DDLEnum>& enums = _new_description->getEnums();

    Result failure;
    std::string name;
    if (element.hasAttribute("name"))
    {
        name = element.getAttribute("name");
    }
    else if (element.hasAttribute("type"))
    {
        // As with streams, the type serves as the name when there is none, but here it is not
        // written back to the element.
        name = element.getAttribute("type");
    }
    else if (fail("Attribute 'name' is missing in 'struct' tag.", Result(ERR_UNKNOWN_FORMAT),
                  failure))
    {
        return failure;
    }
    const std::string version = element.getAttribute("version");
    const std::string comment = element.getAttribute("comment");

    // A struct without the attribute gets e1; only a text that cannot be converted is an error.
    DDLAlignment::AlignmentType alignment = DDLAlignment::e1;
    if (element.hasAttribute("alignment"))
    {
        const std::string text = element.getAttribute("alignment");
        alignment = DDLAlignment::fromString(text);
        if (alignment == DDLAlignment::e_invalid &&
            fail(format("The struct '%s' has an invalid alignment of '%s'", name.c_str(),
                        text.c_str()),
                 Result(ERR_INVALID_ARG), failure))
        {
            return failure;
        }
    }

    // Made for the first element with a unit and shared by the later ones. It copies several
    // containers, a cost that structs without units do not pay.
    std::unique_ptr<detail::UnitLookup> unit_lookup;
    DDLElementVec built;
    std::set<std::string> built_names;
    DOMElementList element_nodes;
    element.findNodes("element", element_nodes);
    for (const DOMElement& node : element_nodes)
    {
        // Lets the remaining checks of a faulty element run in full-check mode, so that one pass
        // reports as much as possible.
        Result element_failure;
        const std::string element_name = node.getAttribute("name");
        // Runs before the element is built, so the name can only clash with elements already in
        // the vector.
        if (_basic_check && built_names.count(element_name) != 0 &&
            fail(format("The struct element name '%s.%s' is already used", name.c_str(),
                        element_name.c_str()),
                 Result(ERR_RESOURCE_IN_USE), failure))
        {
            deleteElements(built, built_names);
            return failure;
        }

        const Positions positions(node);
        const bool has_name = node.hasAttribute("name");
        const bool has_type = node.hasAttribute("type");
        const bool has_array_size = node.hasAttribute("arraysize");
        // Name, type and arraysize must be on the element itself, while the other three may come
        // from its children: an alignment given only in a deserialized child is enough.
        if (!has_name || !has_type || !positions.byte_pos.present || !has_array_size ||
            !positions.byte_order.present || !positions.alignment.present)
        {
            deleteElements(built, built_names);
            if (!has_name)
            {
                pushMessage("Attribute 'name' is missing in 'struct' tag.", error);
            }
            // Pairs each presence flag with its attribute name, so that an element lacking both
            // type and arraysize gets a message for each.
            const struct
            {
                bool present;
                const char* attribute;
            } required[] = {{has_type, "type"},
                            {positions.byte_pos.present, "bytepos"},
                            {has_array_size, "arraysize"},
                            {positions.byte_order.present, "byteorder"},
                            {positions.alignment.present, "alignment"}};
            for (const auto& item : required)
            {
                if (!item.present)
                {
                    pushMessage(missingInStruct(item.attribute, element_name), error);
                }
            }
            element_failure = Result(ERR_UNKNOWN_FORMAT);
            if (!_full_check_description_mode)
            {
                return element_failure;
            }
        }

        const std::string type_name = node.getAttribute("type");
        // Has to be caught by name, because the struct is not in the description while it is being
        // built. Its own name would get a placeholder, which this same struct would take over at
        // the end and so contain itself.
        if (type_name == name)
        {
            deleteElements(built, built_names);
            pushMessage(format("Unresolvable recursion in struct '%s'.", name.c_str()), error);
            element_failure = Result(ERR_UNKNOWN_FORMAT);
            if (!_full_check_description_mode)
            {
                return element_failure;
            }
        }

        // The order of the lookups decides which kind wins when a name is used twice: data type,
        // then struct, then placeholder, then enum. The data type and enum pointers are kept
        // beside the general one because they later decide which extra values the element may
        // have.
        DDLDataType* data_type = tryToFindBuilt(type_name, reference_data_types, data_types);
        DDLEnum* ddl_enum = nullptr;
        IDDLDataType* type = data_type;
        if (type == nullptr)
        {
            type = tryToFindBuilt(type_name, reference_structs, structs);
        }
        if (type == nullptr)
        {
            // A second mention of a struct not yet defined must get the placeholder of the first,
            // as only one object per name is taken over.
            type = tryToFindBuilt(type_name, _unknown_structs, structs);
        }
        if (type == nullptr)
        {
            ddl_enum = tryToFindBuilt(type_name, reference_enums, enums);
            type = ddl_enum;
        }
        if (type == nullptr)
        {
            // Only the name matters here. The other values are replaced when the definition
            // arrives. A misspelt data type also ends up here and is later reported as a struct
            // that was referenced but not defined.
            DDLComplex* placeholder =
                new DDLComplex(type_name, 1, std::string(), DDLAlignment::e1, DDLElementVec(), 1,
                               DDLVersion::ddl_version_41);
            _unknown_structs.insert(placeholder, -1);
            type = placeholder;
        }

        const std::string array_size_text = node.getAttribute("arraysize");
        // Bit fields are refused only for real arrays: numbits="4" with arraysize="1" passes, with
        // arraysize="8" it does not. This error ends the struct in both modes.
        if (_basic_check && has_array_size && positions.num_bits != 0 &&
            ku_util::strings::toInt32(array_size_text) >= 2)
        {
            deleteElements(built, built_names);
            pushMessage("Attribute 'numbits' is not allowed in array elements.", error);
            return Result(ERR_INVALID_ARG);
        }

        const std::string description = node.getAttribute("description");
        const std::string element_comment = node.getAttribute("comment");
        const std::string constant_value = node.getAttribute("value");
        Optional optionals[5];
        // The order is tied to the constructor call below, which takes the values by index: 0 is
        // min, 1 max, 2 default, 3 scale and 4 offset.
        const char* const optional_names[5] = {"min", "max", "default", "scale", "offset"};
        for (size_t index = 0; index < 5; ++index)
        {
            optionals[index].valid = node.hasAttribute(optional_names[index]);
            optionals[index].text = node.getAttribute(optional_names[index]);
        }

        IDDLUnit* unit = nullptr;
        if (node.hasAttribute("unit"))
        {
            const std::string unit_name = node.getAttribute("unit");
            if (!unit_lookup)
            {
                unit_lookup.reset(new detail::UnitLookup(_reference_description, _new_description));
            }
            // Units are asked before base units, the reverse of UnitLookup::findUnit, so a name
            // found in both gives the unit here.
            unit = tryToFindBuilt(unit_name, unit_lookup->reference_units, unit_lookup->units);
            if (unit == nullptr)
            {
                unit = tryToFindBuilt(unit_name, unit_lookup->reference_baseunits,
                                 unit_lookup->baseunits);
            }
            if (unit == nullptr)
            {
                deleteElements(built, built_names);
                pushMessage(format("Missing class '%s' for unit in element '%s' in struct '%s'.",
                                   unit_name.c_str(), element_name.c_str(), name.c_str()),
                            error);
                element_failure = Result(ERR_NO_CLASS);
                if (!_full_check_description_mode)
                {
                    return element_failure;
                }
            }
        }

        // All checks that only set element_failure lie above this point; a faulty element is
        // skipped and the next one examined.
        if (ku_util::result::isFailed(element_failure))
        {
            failure = element_failure;
            continue;
        }

        const DDLAlignment::AlignmentType element_alignment =
            DDLAlignment::fromString(positions.alignment.text);
        if (element_alignment == DDLAlignment::e_invalid &&
            fail(format("The struct element '%s.%s' has an invalid alignment of '%s'",
                        name.c_str(), element_name.c_str(), positions.alignment.text.c_str()),
                 Result(ERR_INVALID_ARG), failure))
        {
            deleteElements(built, built_names);
            return failure;
        }

        uint32_t array_size = 0;
        std::string array_size_source;
        // A plain number such as "16" gives size 16 and an empty source. Any other text, such as
        // "count", gives size 0 and is kept as the source.
        if (ku_util::strings::isUInt32(array_size_text))
        {
            array_size = ku_util::strings::toUInt32(array_size_text);
        }
        else
        {
            array_size_source = array_size_text;
        }
        // Limits, default, scale and offset belong to data types only, a
        // constant value to enums only.
        if (data_type == nullptr)
        {
            for (Optional& optional : optionals)
            {
                optional = Optional();
            }
        }
        // A byte position that is no unsigned number becomes 0. The vector holds the element until
        // setElements, so every way out before that has to call deleteElements.
        built.push_back(new DDLElement(
            type, element_name, ku_util::strings::toUInt32(positions.byte_pos.text), array_size,
            DDLByteorder::fromString(positions.byte_order.text), element_alignment, unit,
            positions.bit_pos, positions.num_bits, description, element_comment, array_size_source,
            ddl_enum != nullptr ? constant_value : std::string(), optionals[0].valid,
            optionals[0].text, optionals[1].valid, optionals[1].text, optionals[2].valid,
            optionals[2].text, optionals[3].valid, optionals[3].text, optionals[4].valid,
            optionals[4].text));
        built_names.insert(element_name);
    }

    // Leaves before any placeholder is touched. If an earlier struct refers to this one, its name
    // therefore stays among the unknown structs and is reported there as well.
    if (ku_util::result::isFailed(failure))
    {
        deleteElements(built, built_names);
        return failure;
    }

    const uint32_t struct_version = ku_util::strings::toUInt32(version);
    DDLComplex* ddl_struct = nullptr;
    // If an earlier struct had an element of this type, the placeholder already exists and that
    // element points to it. Filling the same object in place keeps the pointer valid, where a new
    // object would leave it on an empty struct.
    DDLComplex** placeholder = _unknown_structs.findIt(name);
    // A placeholder of an empty name cannot be re-created: it stays.
    if (placeholder != _unknown_structs.end() &&
        ku_util::result::isOk((*placeholder)->create(name, struct_version, comment, alignment,
                                                     DDLElementVec(), _creation_level)))
    {
        ddl_struct = *placeholder;
        // The object now goes to the caller, and buildStructs adds it to the description. Left
        // here, it would be reported as undefined.
        _unknown_structs.erase(placeholder);
    }
    else
    {
        ddl_struct = new DDLComplex(name, struct_version, comment, alignment, DDLElementVec(),
                                    _creation_level, DDLVersion::getDefaultVersion());
    }
    // Sets the version for both cases, replacing the one from the constructor or the placeholder:
    // the struct's own ddlversion if given, else that of the description.
    ddl_struct->setDDLVersion(element.hasAttribute("ddlversion")
                                  ? DDLVersion::fromString(element.getAttribute("ddlversion"))
                                  : descriptionVersion());
    // Both ways above create the struct without elements; here it receives them, and they are no
    // longer released by this method.
    ddl_struct->setElements(built);
    *out = ddl_struct;
    return Result();
}

} // namespace ddl
