// The header and units steps of the importer.
#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlextdeclaration.h>
#include <ddl/ddlrepresentation/ddlheader.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>

#include "ddlimporter_lookup.h"

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_numeric.h>

#include <initializer_list>
#include <string>

namespace ddl
{

using ku_util::strings::format;
using ku_util::xml::DOMElement;
using ku_util::xml::DOMElementList;

namespace
{

// The vectors hold plain pointers, so each early return has to free what was collected up to then.
// The vector is emptied as well, which lets the caller go on filling it and call this again later
// without freeing an object twice.
template <typename T>
void deleteAll(std::vector<T*>& objects)
{
    for (T* object : objects)
    {
        DDL::deleteChild(object);
    }
    objects.clear();
}

/// "Attribute '<attribute>' is missing in '<tag>' tag" with " '<name>'" when
/// the name is not empty, and a period.
std::string missingAttribute(const char* attribute, const char* tag, const std::string& name)
{
    return name.empty() ? format("Attribute '%s' is missing in '%s' tag.", attribute, tag)
                        : format("Attribute '%s' is missing in '%s' tag '%s'.", attribute, tag,
                                 name.c_str());
}

} // namespace

// Creates the new description around the header, so it has to run before the steps that add units,
// data types and enums to it. In full-check mode that happens even when header children are
// missing, because the later steps need a description to work on.
Result DDLImporter::buildHeader()
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    DOMElement header_element;
    if (!_dom.findNode("//header", header_element))
    {
        pushMessage("DDL does not contain a header.", error);
        return Result(ERR_OPEN_FAILED);
    }

    struct Child
    {
        const char* name;
        const char* message;
        std::string text;
    };
    // The order matters: makeHeader takes the texts by index, 0 for the version, 1 for the author,
    // 2 and 3 for the creation and change dates, 4 for the description. A new entry belongs at the
    // end, or the indexes have to follow.
    Child children[] = {
        {"language_version", "DDL does not contain a language_version in header", {}},
        {"author", "DDL does not contain an author in header.", {}},
        {"date_creation", "DDL does not contain a creation date in header.", {}},
        {"date_change", "DDL does not contain a change date in header.", {}},
        {"description", "DDL does not contain a description in header.", {}},
    };
    Result failure;
    for (Child& child : children)
    {
        const DOMElement child_element = header_element.getChild(child.name);
        if (child_element.isNull())
        {
            // In full-check mode the text of a missing child stays empty and the loop goes on, so
            // one run reports every child that is absent.
            if (fail(child.message, Result(ERR_NOT_FOUND), failure))
            {
                return failure;
            }
            continue;
        }
        child.text = child_element.getData();
    }
    // The version text may have blanks or line breaks around it in the document. They have to go
    // before fromString reads it.
    ku_util::strings::trim(children[0].text);
    const DDLVersion language_version = DDLVersion::fromString(children[0].text);
    // Shared by the two ways out below. It captures by reference and reads the children when it is
    // called, so it must be called after the loop has filled them.
    auto makeHeader = [&](DDLExtDeclarationVec ext_declarations)
    {
        return new DDLHeader(language_version, children[1].text,
                             DDLHeader::dateFromString(children[2].text),
                             DDLHeader::dateFromString(children[3].text), children[4].text,
                             std::move(ext_declarations));
    };
    // Reached in full-check mode only. The header is made from the texts that were found, and the
    // external declarations are left out.
    if (ku_util::result::isFailed(failure))
    {
        _new_description = makeDescription(makeHeader(DDLExtDeclarationVec()));
        return failure;
    }

    DDLExtDeclarationVec ext_declarations;
    DOMElementList declaration_elements;
    header_element.findNodes("ext_declaration", declaration_elements);
    for (const DOMElement& declaration : declaration_elements)
    {
        const bool has_key = declaration.hasAttribute("key");
        const bool has_value = declaration.hasAttribute("value");
        const std::string key = declaration.getAttribute("key");
        bool complete = true;
        // A declaration with a key but no value gets this message, which can name the key. In
        // full-check mode it then also gets the general one about the missing value further down.
        if (has_key && !has_value)
        {
            complete = false;
            if (fail(format("The external declaration with key '%s' has no value.", key.c_str()),
                     Result(ERR_UNKNOWN_FORMAT), failure))
            {
                deleteAll(ext_declarations);
                return failure;
            }
        }
        if (!has_key)
        {
            complete = false;
            if (fail("There is an external declaration without key in header.",
                     Result(ERR_UNKNOWN_FORMAT), failure))
            {
                deleteAll(ext_declarations);
                return failure;
            }
        }
        if (!has_value)
        {
            // Reached in full-check mode only: both tests above stop
            // otherwise.
            complete = false;
            fail("There is an external declaration without value in header.",
                 Result(ERR_UNKNOWN_FORMAT), failure);
        }
        if (complete)
        {
            ext_declarations.push_back(
                new DDLExtDeclaration(key, declaration.getAttribute("value")));
        }
    }
    // Incomplete declarations are left out, but the header is built with the complete ones and the
    // noted failure is returned beside it.
    _new_description = makeDescription(makeHeader(std::move(ext_declarations)));
    return failure;
}

namespace
{

/// Checks "name" (absent counts as missing, empty passes) and then the other
/// attributes in order, noting each missing one.
Result checkAttributes(DDLImporter& importer, bool full_check, const DOMElement& element,
                       const char* tag, std::initializer_list<const char*> attributes)
{
    Result failure;
    const std::string name = element.getAttribute("name");
    if (!element.hasAttribute("name"))
    {
        importer.pushMessage(missingAttribute("name", tag, std::string()), error);
        failure = Result(ERR_UNKNOWN_FORMAT);
        // The same rule as in the importer's fail(): outside full-check mode the first missing
        // attribute ends the test, otherwise all of them are reported and the code is returned at
        // the end.
        if (!full_check)
        {
            return failure;
        }
    }
    for (const char* attribute : attributes)
    {
        if (!element.hasAttribute(attribute))
        {
            importer.pushMessage(missingAttribute(attribute, tag, name), error);
            failure = Result(ERR_UNKNOWN_FORMAT);
            if (!full_check)
            {
                return failure;
            }
        }
    }
    return failure;
}

} // namespace

// A missing attribute means no object in either mode; full-check mode only adds the messages for
// the other missing ones. An attribute that is present but empty passes.
Result DDLImporter::buildSingleBaseunit(DDLBaseunit** out, const DOMElement& element)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;
    const Result result = checkAttributes(*this, _full_check_description_mode, element, "baseunit",
                                          {"symbol", "description"});
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    *out = new DDLBaseunit(element.getAttribute("name"), element.getAttribute("symbol"),
                           element.getAttribute("description"), _creation_level);
    return Result();
}

// Works like buildSingleBaseunit, except that the power is turned into a number: power="-3" is
// stored as -3.
Result DDLImporter::buildSinglePrefix(DDLPrefix** out, const DOMElement& element)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;
    const Result result = checkAttributes(*this, _full_check_description_mode, element, "prefix",
                                          {"symbol", "power"});
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    *out = new DDLPrefix(element.getAttribute("name"), element.getAttribute("symbol"),
                         ku_util::strings::toInt32(element.getAttribute("power")), _creation_level);
    return Result();
}

// Resolves the ref units to objects and returns either a new unit or the placeholder that earlier
// units already point to. Units may refer to units specified later, which is what _unknown_units
// is for. After a noted failure no unit is returned, in full-check mode either.
Result DDLImporter::buildSingleUnit(DDLUnit** out, const DOMElement& element)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;

    // The description's own units are the ones specified before this one.
    detail::UnitLookup lookup(_reference_description, _new_description);

    Result failure;
    const std::string name = element.getAttribute("name");
    // Tests for an empty name and not just for an absent one, so name="" is reported here, though
    // checkAttributes lets it pass for base units and prefixes.
    if (name.empty() &&
        fail(missingAttribute("name", "unit", std::string()), Result(ERR_UNKNOWN_FORMAT), failure))
    {
        return failure;
    }
    std::string texts[3];
    const char* const child_names[] = {"numerator", "denominator", "offset"};
    // The texts keep the order of child_names: numerator, denominator, offset. The constructor
    // calls below rely on these indexes.
    for (size_t index = 0; index < 3; ++index)
    {
        const DOMElement child = element.getChild(child_names[index]);
        if (child.isNull())
        {
            if (fail(missingAttribute(child_names[index], "unit", name), Result(ERR_UNKNOWN_FORMAT),
                     failure))
            {
                return failure;
            }
            continue;
        }
        texts[index] = child.getData();
    }

    DDLRefUnitVec ref_units;
    DOMElementList ref_elements;
    element.findNodes("refUnit", ref_elements);
    for (const DOMElement& ref_element : ref_elements)
    {
        const std::string ref_name = ref_element.getAttribute("name");
        const bool has_name = ref_element.hasAttribute("name");
        const bool has_power = ref_element.hasAttribute("power");
        const bool has_prefix = ref_element.hasAttribute("prefix");
        if (!has_name || !has_power || !has_prefix)
        {
            // The unit cannot be built any more, so the ref units collected so far are freed at
            // once. In full-check mode the loop goes on only to report further problems, and what
            // it collects after this is freed behind the loop.
            deleteAll(ref_units);
            if (!has_name && fail(missingAttribute("name", "refUnit", std::string()),
                                  Result(ERR_UNKNOWN_FORMAT), failure))
            {
                return failure;
            }
            if (!has_power && fail(missingAttribute("power", "refUnit", ref_name),
                                   Result(ERR_UNKNOWN_FORMAT), failure))
            {
                return failure;
            }
            if (!has_prefix && fail(missingAttribute("prefix", "refUnit", ref_name),
                                    Result(ERR_UNKNOWN_FORMAT), failure))
            {
                return failure;
            }
            continue;
        }

        const std::string prefix_name = ref_element.getAttribute("prefix");
        DDLPrefix* prefix = tryToFindBuilt(prefix_name, lookup.reference_prefixes, lookup.prefixes);
        if (prefix == nullptr)
        {
            // The text names the unit and the ref unit as far as they have names; the prefix is
            // named in each variant.
            std::string message;
            if (name.empty())
            {
                message = format("RefUnit in unit references to unknown prefix '%s'",
                                 prefix_name.c_str());
            }
            else if (ref_name.empty())
            {
                message = format("RefUnit in unit '%s' references to unknown prefix '%s'",
                                 name.c_str(), prefix_name.c_str());
            }
            else
            {
                message = format("RefUnit '%s' in unit '%s' references to unknown prefix '%s'",
                                 ref_name.c_str(), name.c_str(), prefix_name.c_str());
            }
            // In full-check mode the code falls through with a null prefix, so that the unit name
            // is still looked up. The failure noted here makes sure that the ref unit made from it
            // is freed behind the loop.
            deleteAll(ref_units);
            if (fail(message, Result(ERR_NO_CLASS), failure))
            {
                return failure;
            }
        }

        // Units already built come first. If there is none, an earlier unit may have asked for the
        // same name, and its placeholder is used again: when "A" and "C" both refer to "B" before
        // "B" is specified, both have to point to one object.
        IDDLUnit* unit = lookup.findUnit(*this, ref_name);
        if (unit == nullptr)
        {
            unit = tryToFindBuilt(ref_name, _unknown_units, lookup.units);
        }
        if (unit == nullptr)
        {
            // Specified later in the document, or never: the definition
            // fills this very object in.
            DDLUnit* placeholder = new DDLUnit(ref_name, "1", "1", 0.0, DDLRefUnitVec(), 1);
            _unknown_units.insert(placeholder, -1);
            unit = placeholder;
        }
        ref_units.push_back(new DDLRefUnit(
            unit, ku_util::strings::toInt32(ref_element.getAttribute("power")), prefix));
    }
    // From here on the unit can no longer fail, so the ref units have one owner to go to.
    if (ku_util::result::isFailed(failure))
    {
        deleteAll(ref_units);
        return failure;
    }

    const double offset = ku_util::strings::toDouble(texts[2]);
    DDLUnit* unit = nullptr;
    // An earlier unit may have referred to this name. Its placeholder is then filled in and
    // returned instead of a new object, so the ref units that hold its address see the real
    // definition.
    DDLUnit** placeholder = _unknown_units.findIt(name);
    if (placeholder != _unknown_units.end())
    {
        // The pointer is read before the erase, as the position is no longer to be used after it.
        // Taking the unit out of _unknown_units is also what marks it as specified: buildUnits
        // reports whatever is left there.
        unit = *placeholder;
        _unknown_units.erase(placeholder);
        unit->create(name, texts[0], texts[1], offset, DDLRefUnitVec(), _creation_level);
    }
    else
    {
        unit = new DDLUnit(name, texts[0], texts[1], offset, DDLRefUnitVec(), _creation_level);
    }
    // Both branches pass an empty vector, and the ref units are attached here once for the new
    // unit and the filled placeholder alike.
    unit->setRefUnits(ref_units);
    *out = unit;
    return Result();
}

// The order is needed: base units and prefixes go into the description first, because the ref
// units of each unit are looked up there. A missing 'units' group is only a warning, and the step
// succeeds.
Result DDLImporter::buildUnits()
{
    DOMElement units_element;
    bool found = false;
    const Result ready = openGroup("//units", units_element, found);
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    if (!found)
    {
        pushMessage("DDL does not contain the 'units' element.", warning);
        return Result();
    }

    Result failure;
    DOMElementList elements;
    if (units_element.findNodes("baseunit", elements))
    {
        DDLContainer<DDLBaseunit> baseunits(_sorted);
        if (!gatherObjects(elements, &DDLImporter::buildSingleBaseunit,
                           "The baseunit '%s' is specified more than once.", baseunits, failure))
        {
            return failure;
        }
        _new_description->refBaseunits(baseunits);
    }
    // Each single prefix is an element called 'prefixes', not a group around several of them.
    if (units_element.findNodes("prefixes", elements))
    {
        DDLContainer<DDLPrefix> prefixes(_sorted);
        if (!gatherObjects(elements, &DDLImporter::buildSinglePrefix,
                           "The prefix '%s' is specified more than once.", prefixes, failure))
        {
            return failure;
        }
        _new_description->refPrefixes(prefixes);
    }
    if (units_element.findNodes("unit", elements))
    {
        // The description gets an empty container first, because units are then added one at a
        // time and not as a gathered whole like the base units and prefixes.
        _new_description->cloneUnits(DDLContainer<DDLUnit>(_sorted));
        for (const DOMElement& element : elements)
        {
            DDLUnit* unit = nullptr;
            const Result result = buildSingleUnit(&unit, element);
            if (ku_util::result::isFailed(result))
            {
                failure = result;
                if (!_full_check_description_mode)
                {
                    return failure;
                }
                continue;
            }
            // Duplicates are looked for only with _basic_check. Outside full-check mode the unit
            // is deleted, since the description does not hold it yet; in full-check mode it is
            // reported and still added.
            if (_basic_check && detail::findBuilt(_new_description->getUnits(), unit->getName()) != nullptr &&
                fail(format("The unit '%s' is specified more than once.", unit->getName().c_str()),
                     Result(ERR_RESOURCE_IN_USE), failure))
            {
                DDL::deleteChild(unit);
                return failure;
            }
            // Added at once, so that the units after it find it.
            _new_description->addUnit(unit, -1);
        }
    }

    // A placeholder still here was referred to, but no unit of that name was built. That includes
    // a unit whose own definition failed in full-check mode, so one broken unit can lead to a
    // second message here.
    for (const DDLUnit* placeholder : _unknown_units)
    {
        if (fail(format("The unit '%s' was referenced but not specified.",
                        placeholder->getName().c_str()),
                 Result(ERR_UNKNOWN), failure))
        {
            return failure;
        }
    }
    // Only full-check mode gets this far with names left, as the loop above returns at the first
    // one otherwise. The summary comes on top of the single messages.
    if (!_unknown_units.empty())
    {
        std::string message = "The following units are unknown in this description: ";
        for (const DDLUnit* placeholder : _unknown_units)
        {
            message += " " + placeholder->getName() + ",";
        }
        // Each name was added with a comma behind it, so the last one becomes the period: " a, b,"
        // ends as " a, b.".
        message.back() = '.';
        fail(message, Result(ERR_UNKNOWN), failure);
    }
    return failure;
}

} // namespace ddl
