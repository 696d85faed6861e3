/*
 * Writes one named unit, data type, struct or stream of a description as an XML document, together
 * with the types, units and prefixes it refers to. visitDDL starts a fresh document with a header
 * and empty sections, looks up the target and sends this visitor to it; each visit appends its
 * element and follows the references to further visits. The visits share the section handles, the
 * names already written and a stack of parent elements for nested parts. The target name must be
 * set before visitDDL, and getResolvedXML returns the text afterwards. A failure stops the walk
 * but leaves what was written in the document.
 */
#include <ddl/ddlrepresentation/ddlresolver.h>

#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlextdeclaration.h>
#include <ddl/ddlrepresentation/ddlheader.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>
#include <ddl/ddlrepresentation/ddlunit.h>

#include "ddl_result.h"

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>

namespace ddl
{

using ku_util::strings::format;
using ku_util::strings::toString;
using ku_util::xml::DOMElement;

namespace
{

const char* const resolver_source = "ddlrepresentation/ddlresolver.cpp";

/// As the struct layout: deeper nesting is refused.
const size_t max_nesting = 100;

// Holds nothing but the root element; createBase adds the header and the sections below it.
const char* const base_document =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n"
    "                           <vexo:ddl xmlns:vexo=\"vexo\"> \n"
    "                           </vexo:ddl>";

// The caller passes its own line and function, because a line taken in here would be the same for
// each failure.
Result failure(const Result& code, const std::string& text, int32_t line, const char* function)
{
    return detail::describeResult(code, text, line, resolver_source, function);
}

/// Whether section has a child of that tag whose "name" is exactly name: a
/// name is compared as a whole text, whatever characters it holds.
bool hasNamedChild(const DOMElement& section, const char* tag, const std::string& name)
{
    for (const DOMElement& child : section.getChildren())
    {
        if (child.getName() == tag && child.hasAttribute("name") &&
            child.getAttribute("name") == name)
        {
            return true;
        }
    }
    return false;
}

// The code relies on a DOMElement being a handle: data set on the returned child, or children
// added to it later, end up in the document.
DOMElement appendWithData(DOMElement& parent, const char* name, const std::string& data)
{
    DOMElement child = parent.createChild(name);
    child.setData(data);
    return child;
}

// Day, month and four-digit year, so 5 March 2024 becomes 05.03.2024.
std::string formatDate(const ku_util::datetime::Date& date)
{
    return date.format("%d.%m.%Y");
}

} // namespace

DDLResolver::DDLResolver() = default;

DDLResolver::DDLResolver(const std::string& target_name) : DDLResolver()
{
    _target_name = target_name;
}

DDLResolver::~DDLResolver() = default;

void DDLResolver::setTargetName(const std::string& target_name)
{
    _target_name = target_name;
}

// The first match wins in the order unit, data type, struct, stream: if a unit and a struct share
// the target name, the unit is written. Base units, prefixes and enums cannot be the target; they
// appear when something written refers to them.
Result DDLResolver::visitDDL(const DDLDescription* description)
{
    if (description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    // Checked before createBase, so a call without a target name leaves the previous document as
    // it was.
    if (_target_name.empty())
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    const Result base = createBase(description);
    if (ku_util::result::isFailed(base))
    {
        return base;
    }
    if (const DDLUnit* unit = description->getUnitByName(_target_name))
    {
        return unit->accept(this);
    }
    if (const DDLDataType* data_type = description->getDataTypeByName(_target_name))
    {
        return data_type->accept(this);
    }
    if (const DDLComplex* ddl_struct = description->getStructByName(_target_name))
    {
        return ddl_struct->accept(this);
    }
    if (const DDLStream* stream = description->getStreamByName(_target_name))
    {
        return stream->accept(this);
    }
    return failure(ERR_NOT_FOUND,
                   format("There is no unit, data type, struct or stream '%s' to write.",
                          _target_name.c_str()),
                   __LINE__, "visitDDL");
}

// Resets the state of an earlier run and lays out the document, so one resolver can write several
// targets in turn.
Result DDLResolver::createBase(const DDLDescription* description)
{
    if (description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    // Names left from the last run would make the visits skip types that the new document still
    // needs.
    _written_names.clear();
    // withParent restores the stack and the depths whenever its body returns; the reset here also
    // covers a run that an exception cut short.
    _parents = std::stack<DOMElement>();
    _struct_depth = 0;
    _unit_depth = 0;
    // Null handles mark sections that do not exist yet. _enums stays null below 2.0, which is how
    // the enum visit knows that it has nothing to write.
    _units = _data_types = _enums = _structs = _streams = DOMElement();
    _dom.fromString(base_document);

    // The header has to come first: its visit stores the language version that decides below
    // whether an enums section is created. A null header goes straight to visit, which answers
    // ERR_POINTER.
    const DDLHeader* header = description->getHeader();
    const Result result = header != nullptr ? header->accept(this) : visit(header);
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    DOMElement root = _dom.getRoot();
    // The sections are created up front, so their order in the document does not depend on the
    // order in which the references are reached. A stream, for example, reaches its struct before
    // the data types of that struct.
    _units = root.createChild("units");
    _data_types = root.createChild("datatypes");
    if (_language_version >= DDLVersion::ddl_version_20)
    {
        _enums = root.createChild("enums");
    }
    _structs = root.createChild("structs");
    _streams = root.createChild("streams");
    return Result();
}

Result DDLResolver::visit(const DDLHeader* header)
{
    if (header == nullptr)
    {
        return Result(ERR_POINTER);
    }
    DOMElement root = _dom.getRoot();
    DOMElement element = root.createChild("header");
    // Later visits compare against this version to choose attribute names and to leave out
    // attributes.
    _language_version = header->getLanguageVersion();
    appendWithData(element, "language_version", _language_version.toString());
    appendWithData(element, "author", header->getAuthor());
    appendWithData(element, "date_creation", formatDate(header->getDateCreation()));
    appendWithData(element, "date_change", formatDate(header->getDateChange()));
    appendWithData(element, "description", header->getDescription());
    for (const DDLExtDeclaration* declaration : header->getExtDeclarations())
    {
        // accept cannot be called on a null pointer, so a null entry goes directly to visit, which
        // turns it into ERR_POINTER. The other loops over children do the same.
        const Result result = declaration != nullptr ? declaration->accept(this) : visit(declaration);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    return Result();
}

Result DDLResolver::visit(const DDLExtDeclaration* ext_declaration)
{
    if (ext_declaration == nullptr)
    {
        return Result(ERR_POINTER);
    }
    // Finds the header through the root, so it works only once the header visit has created that
    // element.
    DOMElement header = _dom.getRoot().getChild("header");
    if (header.isNull())
    {
        return Result(ERR_NOT_FOUND);
    }
    DOMElement element = header.createChild("ext_declaration");
    element.setAttribute("key", ext_declaration->getKey());
    element.setAttribute("value", ext_declaration->getValue());
    return Result();
}

Result DDLResolver::visit(const DDLBaseunit* baseunit)
{
    if (baseunit == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_units.isNull())
    {
        return Result(ERR_NOT_FOUND);
    }
    // Several units may refer to the same base unit, so one that is already in the section is
    // skipped. The check looks at this tag alone; a base unit may share its name with a unit or a
    // struct.
    if (!hasNamedChild(_units, "baseunit", baseunit->getName()))
    {
        DOMElement element = _units.createChild("baseunit");
        element.setAttribute("name", baseunit->getName());
        element.setAttribute("symbol", baseunit->getSymbol());
        element.setAttribute("description", baseunit->getDescription());
    }
    return Result();
}

Result DDLResolver::visit(const DDLPrefix* prefix)
{
    if (prefix == nullptr)
    {
        return Result(ERR_POINTER);
    }
    DOMElement units = _dom.getRoot().getChild("units");
    if (units.isNull())
    {
        return Result(ERR_NOT_FOUND);
    }
    // Reached once for each reference unit that uses the prefix, but written the first time only.
    if (!hasNamedChild(units, "prefixes", prefix->getName()))
    {
        DOMElement element = units.createChild("prefixes");
        element.setAttribute("name", prefix->getName());
        element.setAttribute("symbol", prefix->getSymbol());
        element.setAttribute("power", toString(static_cast<int32_t>(prefix->getPower())));
    }
    return Result();
}

Result DDLResolver::visit(const DDLUnit* unit)
{
    if (unit == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_units.isNull())
    {
        return Result(ERR_NOT_FOUND);
    }
    // Also ends circular references. If A refers to B and B back to A, the second visit to A finds
    // the element created by the first and returns.
    if (hasNamedChild(_units, "unit", unit->getName()))
    {
        return Result();
    }
    // Created and named before the reference units are followed; otherwise the check above could
    // not recognise a unit that is still being written.
    DOMElement element = _units.createChild("unit");
    element.setAttribute("name", unit->getName());
    appendWithData(element, "numerator", unit->getNumerator());
    appendWithData(element, "denominator", unit->getDenominator());
    appendWithData(element, "offset", toString(unit->getOffset()));
    return withParent(element, _unit_depth, "unit", unit->getName(),
                      [this, unit]
                      {
                          for (const DDLRefUnit* ref_unit : unit->getRefUnits())
                          {
                              const Result result =
                                  ref_unit != nullptr ? ref_unit->accept(this) : visit(ref_unit);
                              if (ku_util::result::isFailed(result))
                              {
                                  return result;
                              }
                          }
                          return Result();
                      });
}

// Writes the reference into the unit on top of the stack, while the unit and the prefix it names
// go to the units section. A referenced unit that has reference units of its own leads back here
// with itself as the parent.
Result DDLResolver::visit(const DDLRefUnit* ref_unit)
{
    if (ref_unit == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_parents.empty())
    {
        return failure(ERR_UNEXPECTED, "A reference unit is written only inside its unit.",
                       __LINE__, "visit");
    }
    // Both objects are dereferenced below, so an incomplete reference is refused before an element
    // is created for it.
    if (ref_unit->getUnitObject() == nullptr || ref_unit->getPrefixObject() == nullptr)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    // The handle is kept in a local because the visit to the referenced unit may push and pop
    // other parents before the remaining attributes are set.
    DOMElement element = _parents.top().createChild("refUnit");
    element.setAttribute("name", ref_unit->getName());
    const Result result = ref_unit->getUnitObject()->accept(this);
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    element.setAttribute("power", toString(static_cast<int32_t>(ref_unit->getPower())));
    element.setAttribute("prefix", ref_unit->getPrefix());
    return ref_unit->getPrefixObject()->accept(this);
}

Result DDLResolver::visit(const DDLDataType* data_type)
{
    if (data_type == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_data_types.isNull())
    {
        return Result(ERR_NOT_FOUND);
    }
    // insert reports false for a name already in the set, so a type used by many elements is
    // written once.
    if (!_written_names.insert(data_type->getName()).second)
    {
        return Result();
    }
    DOMElement element = _data_types.createChild("datatype");
    // Below 1.1 the name goes into the "type" attribute. hasNamedChild looks for "name" and would
    // miss such entries, whereas the set of written names works for each version.
    element.setAttribute(_language_version < DDLVersion::ddl_version_11 ? "type" : "name",
                         data_type->getName());
    element.setAttribute("size", toString(data_type->getNumBits()));
    if (!data_type->getDescription().empty())
    {
        element.setAttribute("description", data_type->getDescription());
    }
    // An array size of 4 is written as 4; sizes 1 and 0 leave the attribute out.
    if (data_type->getArraysize() > 1)
    {
        element.setAttribute("arraysize", toString(data_type->getArraysize()));
    }
    if (!data_type->getUnit().empty())
    {
        element.setAttribute("unit", data_type->getUnit());
        // Without a unit object the name still stands in the attribute, but no matching unit is
        // added to the units section.
        if (const IDDLUnit* unit = data_type->getUnitObject())
        {
            const Result result = unit->accept(this);
            if (ku_util::result::isFailed(result))
            {
                return result;
            }
        }
    }
    // Limits are written from 3.0 on, and each one only if the data type reports it as valid.
    if (_language_version >= DDLVersion::ddl_version_30)
    {
        if (data_type->isMinValid())
        {
            element.setAttribute("min", data_type->getMinValue());
        }
        if (data_type->isMaxValid())
        {
            element.setAttribute("max", data_type->getMaxValue());
        }
    }
    return Result();
}

Result DDLResolver::visit(const DDLComplex* ddl_struct)
{
    if (ddl_struct == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_structs.isNull())
    {
        return Result(ERR_NOT_FOUND);
    }
    // Data types and structs share the names: a struct named like a written
    // data type is not written, and the reverse.
    if (!_written_names.insert(ddl_struct->getName()).second)
    {
        return Result();
    }
    // Structs become siblings in the order they are reached: if A has an element of type B, A's
    // entry is created first and B's follows it, not inside it. A's name is already recorded, so a
    // struct that contains itself, directly or through others, does not recurse without end.
    DOMElement element = _structs.createChild("struct");
    element.setAttribute("name", ddl_struct->getName());
    element.setAttribute("version", toString(ddl_struct->getVersion()));
    if (!ddl_struct->getComment().empty())
    {
        element.setAttribute("comment", ddl_struct->getComment());
    }
    if (_language_version >= DDLVersion::ddl_version_11)
    {
        element.setAttribute("alignment", DDLAlignment::toString(ddl_struct->getAlignment()));
    }
    // The elements look to the top of the stack for their struct. Each struct type reached through
    // an element adds one level to _struct_depth.
    return withParent(element, _struct_depth, "struct", ddl_struct->getName(),
                      [this, ddl_struct]
                      {
                          for (const DDLElement* ddl_element : ddl_struct->getElements())
                          {
                              const Result result = ddl_element != nullptr
                                                        ? ddl_element->accept(this)
                                                        : visit(ddl_element);
                              if (ku_util::result::isFailed(result))
                              {
                                  return result;
                              }
                          }
                          return Result();
                      });
}

// Appends the element to the struct on top of the stack and makes sure that its type and unit are
// written too. The type is visited before the remaining attributes are set, so a type that cannot
// be written ends the element early.
Result DDLResolver::visit(const DDLElement* ddl_element)
{
    if (ddl_element == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_parents.empty())
    {
        return failure(ERR_UNEXPECTED, "An element is written only inside its struct.", __LINE__,
                       "visit");
    }
    // Kept for the error messages below, which name the element as struct.element.
    const std::string struct_name = _parents.top().getAttribute("name");
    DOMElement element = _parents.top().createChild("element");
    element.setAttribute("type", ddl_element->getType());
    const IDDLDataType* type = ddl_element->getTypeObject();
    if (type == nullptr)
    {
        return Result(ERR_NOT_FOUND);
    }
    // May lead to a data type, a struct or an enum. Below 2.0 an enum succeeds without output, and
    // just its name remains in the type attribute.
    Result result = type->accept(this);
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    element.setAttribute("name", ddl_element->getName());
    element.setAttribute("bytepos", toString(ddl_element->getBytepos()));
    // Bit positions start at 1 below 1.1 and at 0 from 1.1 on, and the starting value is left out.
    // Position 0 is therefore omitted in 2.0 but written below 1.1, where position 1 is the one
    // omitted.
    const uint32_t default_bit_pos = _language_version < DDLVersion::ddl_version_11 ? 1 : 0;
    if (ddl_element->getBitpos() != default_bit_pos)
    {
        element.setAttribute("bitpos", toString(ddl_element->getBitpos()));
    }
    // A count of 0 writes nothing. A count of 12 with array size 4 is refused instead of being
    // dropped silently.
    if (ddl_element->getNumBits() != 0)
    {
        if (ddl_element->getArraysize() != 1)
        {
            return failure(ERR_INVALID_ARG,
                           format("The element '%s.%s' cannot be written: a bit count is only "
                                  "written for an element of array size 1.",
                                  struct_name.c_str(), ddl_element->getName().c_str()),
                           __LINE__, "visit");
        }
        // A count must equal that of the data type: 5 on an 8-bit type is refused, 8 is written.
        // For a struct or an enum the cast gives null and no count is written.
        if (const DDLDataType* data_type = dynamic_cast<const DDLDataType*>(type))
        {
            if (ddl_element->getNumBits() != data_type->getNumBits())
            {
                return failure(
                    ERR_INVALID_ARG,
                    format("The element '%s.%s' cannot be written: its bit count %u differs "
                           "from the %u bits of its data type '%s'.",
                           struct_name.c_str(), ddl_element->getName().c_str(),
                           ddl_element->getNumBits(), data_type->getNumBits(),
                           data_type->getName().c_str()),
                    __LINE__, "visit");
            }
            element.setAttribute("numbits", toString(ddl_element->getNumBits()));
        }
    }
    if (!ddl_element->getDescription().empty())
    {
        element.setAttribute("description", ddl_element->getDescription());
    }
    // The source text of the size takes precedence over the number. With the text "count" the
    // attribute is count; with no text and size 4 it is 4. Size 0 writes the text even when that
    // is empty, so the number 0 does not appear.
    if (ddl_element->getArraysize() == 0 || !ddl_element->getArraySizeSource().empty())
    {
        element.setAttribute("arraysize", ddl_element->getArraySizeSource());
    }
    else
    {
        element.setAttribute("arraysize", toString(ddl_element->getArraysize()));
    }
    if (!ddl_element->getUnit().empty())
    {
        element.setAttribute("unit", ddl_element->getUnit());
        // The unit name is written whether or not the unit object is known; only a known one is
        // followed into the units section.
        if (const IDDLUnit* unit = ddl_element->getUnitObject())
        {
            result = unit->accept(this);
            if (ku_util::result::isFailed(result))
            {
                return result;
            }
        }
    }
    element.setAttribute("byteorder", DDLByteorder::toString(ddl_element->getByteorder()));
    element.setAttribute("alignment", DDLAlignment::toString(ddl_element->getAlignment()));
    if (!ddl_element->getComment().empty())
    {
        element.setAttribute("comment", ddl_element->getComment());
    }
    if (!ddl_element->getConstantValue().empty())
    {
        element.setAttribute("value", ddl_element->getConstantValue());
    }
    // These attributes appear from 3.0 on; in an older language version they are left out without
    // an error.
    if (_language_version >= DDLVersion::ddl_version_30)
    {
        if (ddl_element->isMinValid())
        {
            element.setAttribute("min", ddl_element->getMinValue());
        }
        if (ddl_element->isMaxValid())
        {
            element.setAttribute("max", ddl_element->getMaxValue());
        }
        if (ddl_element->isDefaultValid())
        {
            element.setAttribute("default", ddl_element->getDefaultValue());
        }
        if (ddl_element->isScaleValid())
        {
            element.setAttribute("scale", ddl_element->getScaleValue());
        }
        if (ddl_element->isOffsetValid())
        {
            element.setAttribute("offset", ddl_element->getOffsetValue());
        }
    }
    return Result();
}

// A missing section is a success here, where the other visits report ERR_NOT_FOUND: an element may
// use an enum in any version, and failing would stop its whole struct.
Result DDLResolver::visit(const DDLEnum* ddl_enum)
{
    if (ddl_enum == nullptr)
    {
        return Result(ERR_POINTER);
    }
    // Below 2.0 there is no enums section and nothing to write.
    if (_enums.isNull() || hasNamedChild(_enums, "enum", ddl_enum->getName()))
    {
        return Result();
    }
    DOMElement element = _enums.createChild("enum");
    element.setAttribute("name", ddl_enum->getName());
    // Just the name of the underlying type is written; no data type is visited from here.
    element.setAttribute("type", ddl_enum->getType());
    for (const std::pair<std::string, std::string>& value : ddl_enum->getValues())
    {
        DOMElement value_element = element.createChild("element");
        value_element.setAttribute("name", value.first);
        value_element.setAttribute("value", value.second);
    }
    return Result();
}

// Writes the stream and the struct it is based on, then its stream structs. There is no check for
// a stream already written, so a second visit would append a second one.
Result DDLResolver::visit(const DDLStream* stream)
{
    if (stream == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_streams.isNull())
    {
        return Result(ERR_NOT_FOUND);
    }
    DOMElement element = _streams.createChild("stream");
    if (!stream->getName().empty())
    {
        element.setAttribute("name", stream->getName());
    }
    element.setAttribute("type", stream->getType());
    if (stream->getTypeObject() == nullptr)
    {
        return Result(ERR_NOT_FOUND);
    }
    // Puts the struct into the structs section. This happens before the stream becomes a parent,
    // and the struct's elements attach to the struct in any case.
    const Result result = stream->getTypeObject()->accept(this);
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    if (!stream->getDescription().empty())
    {
        element.setAttribute("description", stream->getDescription());
    }
    // A local counter is enough because streams do not nest: it starts at 0 for each stream, so
    // the nesting limit is not reached here. Structs below it count in _struct_depth.
    size_t stream_depth = 0;
    return withParent(element, stream_depth, "stream", stream->getName(),
                      [this, stream]
                      {
                          for (const DDLStreamStruct* stream_struct : stream->getStructs())
                          {
                              const Result struct_result = stream_struct != nullptr
                                                               ? stream_struct->accept(this)
                                                               : visit(stream_struct);
                              if (ku_util::result::isFailed(struct_result))
                              {
                                  return struct_result;
                              }
                          }
                          return Result();
                      });
}

// Adds an entry to the stream on top of the stack that gives the type and byte position. The
// definition of that struct goes to the structs section, once, however many entries use it.
Result DDLResolver::visit(const DDLStreamStruct* stream_struct)
{
    if (stream_struct == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (_parents.empty())
    {
        return failure(ERR_UNEXPECTED, "A stream struct is written only inside its stream.",
                       __LINE__, "visit");
    }
    DOMElement element = _parents.top().createChild("struct");
    element.setAttribute("type", stream_struct->getType());
    if (stream_struct->getTypeObject() == nullptr)
    {
        return Result(ERR_NOT_FOUND);
    }
    const Result result = stream_struct->getTypeObject()->accept(this);
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    if (!stream_struct->getName().empty())
    {
        element.setAttribute("name", stream_struct->getName());
    }
    element.setAttribute("bytepos", toString(stream_struct->getBytepos()));
    return Result();
}

Result DDLResolver::visit(const DDLStreamMetaType*)
{
    return Result(ERR_NOT_IMPL);
}

Result DDLResolver::visit(const DDLProperty*)
{
    return Result(ERR_NOT_IMPL);
}

// Gives an empty string when nothing has been built, recognised by a root without a name or by the
// bare text compared below. After a failed visitDDL the text can be a partial document.
std::string DDLResolver::getResolvedXML() const
{
    if (_dom.getRoot().getName().empty())
    {
        return std::string();
    }
    const std::string text = _dom.toString();
    return text == "<xml />" ? std::string() : text;
}

// Runs body with element as the parent that nested visits append to. depth is the caller's own
// counter, so nested units and nested structs are limited separately.
template <typename Body>
Result DDLResolver::withParent(const DOMElement& element, size_t& depth, const char* kind,
                               const std::string& name, Body body)
{
    // Depths 0 to 99 pass, which allows 100 levels; the next one is refused before the stack or
    // the counter changes.
    if (depth >= max_nesting)
    {
        return failure(ERR_INVALID_ARG,
                       format("The %s '%s' is nested deeper than %u levels.", kind, name.c_str(),
                              static_cast<unsigned>(max_nesting)),
                       __LINE__, "visit");
    }
    ++depth;
    _parents.push(element);
    // The result is held until the stack and the counter are restored, so a failing body leaves
    // them balanced as well.
    const Result result = body();
    _parents.pop();
    --depth;
    return result;
}

} // namespace ddl
