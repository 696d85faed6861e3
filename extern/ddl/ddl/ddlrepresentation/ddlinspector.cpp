// The walk of the inspector over a description and the checks of the
// header, units, prefixes, data types, enums and streams.
#include <ddl/ddlrepresentation/ddlinspector.h>

#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlheader.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>
#include <ddl/ddlrepresentation/ddlunit.h>

#include <ku_util/datetime/datetime.h>
#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>
#include <ku_util/strings/strings_numeric.h>

#include <cstdint>
#include <limits>

namespace ddl
{

using ku_util::strings::format;

DDLInspector::DDLInspector(bool auto_correct) : _auto_correct(auto_correct)
{
    InitNewCheck();
}

// Leaves the version invalid until visit(DDLHeader*) has read it. The header therefore has to be
// visited before data types and streams, whose tests compare versions.
void DDLInspector::InitNewCheck()
{
    _struct_names.clear();
    _data_type_names.clear();
    _enum_names.clear();
    _baseunit_names.clear();
    _stream_names.clear();
    _prefix_names.clear();
    _version = DDLVersion::ddl_version_invalid;
    _struct_has_dynamic_array = false;
    _suggestions.clear();
    _checked.clear();
    _nesting.clear();
}

// At the silent level this succeeds before it looks at its arguments, so even an empty text passes
// there. Otherwise the text must not be empty and the severity has to lie between info and error.
Result DDLInspector::addSuggestion(const std::string& text, ImporterMsgSeverity severity)
{
    if (_warning_level == silent)
    {
        return Result();
    }
    if (text.empty())
    {
        return ERR_EMPTY;
    }
    if (severity < info || severity > error)
    {
        return ERR_INVALID_ARG;
    }
    _suggestions.push_back(ImporterMsg{text, severity});
    return Result();
}

// Returns the code it was given, so a check can report and leave in one statement. The code comes
// back at the silent level too, where no text is kept: the result of a check does not depend on
// the warning level.
Result DDLInspector::fail(const std::string& text, const Result& code)
{
    addSuggestion(text, error);
    return code;
}

void DDLInspector::warn(const std::string& text)
{
    addSuggestion(text, warning);
}

void DDLInspector::inform(const std::string& text)
{
    addSuggestion(text, info);
}

// Searches from the end and passes over warnings and infos: after error A, error B and warning C
// it returns B. The text is empty when no error was kept, which is also so after a failed check at
// the silent level.
std::string DDLInspector::getLastErrorDesc() const
{
    for (ImporterMsgList::const_reverse_iterator message = _suggestions.rbegin();
         message != _suggestions.rend(); ++message)
    {
        if (message->severity == error)
        {
            return message->text;
        }
    }
    return std::string();
}

namespace
{

/// Walks the objects of a container copy; a failure replaces result.
template <typename T>
void walk(const DDLContainer<T>& objects, IDDLChangeVisitor* visitor, Result& result)
{
    for (T* object : objects)
    {
        // The walk goes on after a failure, and a success does not reset the result: success,
        // ERR_INVALID_ARG, success leaves ERR_INVALID_ARG. A null entry counts as a failure.
        const Result visited = object != nullptr ? object->accept(visitor) : Result(ERR_POINTER);
        if (ku_util::result::isFailed(visited))
        {
            result = visited;
        }
    }
}

} // namespace

// The order follows the references: the header gives the version, units need the base units and
// prefixes, data types need the units, and enums need the data types. The walk does not stop at a
// failure, so the suggestions collect the problems of the whole description, while the returned
// code is just the last one noted.
Result DDLInspector::visitDDL(DDLDescription* description)
{
    InitNewCheck();
    if (description == nullptr)
    {
        return ERR_POINTER;
    }
    _description = description;
    _in_walk = true;
    Result result = visit(description->getHeader());
    _dynamic_arrays_found = false;

    walk(description->getBaseunits(), this, result);
    walk(description->getPrefixes(), this, result);
    walk(DDLContainer<DDLUnit>(description->getUnits()), this, result);
    walk(DDLContainer<DDLDataType>(description->getDatatypes()), this, result);
    walk(DDLContainer<DDLEnum>(description->getEnums()), this, result);

    _struct_names.clear();
    const DDLContainer<DDLComplex> structs = description->getStructs();
    for (DDLComplex* ddl_struct : structs)
    {
        // The flag tells about the struct visited in the round before. It is collected and reset
        // here, before the next struct is visited, so the last struct needs the same step once
        // more behind the loop.
        if (_struct_has_dynamic_array)
        {
            _dynamic_arrays_found = true;
        }
        _struct_has_dynamic_array = false;
        if (ddl_struct == nullptr)
        {
            result = ERR_POINTER;
            continue;
        }
        // A second struct of the same name is reported and makes the walk fail, but it is still
        // visited, so problems inside it are found as well.
        if (!_struct_names.insert(ddl_struct->getName()).second)
        {
            addSuggestion(format("The Name '%s' is duplicate", ddl_struct->getName().c_str()),
                          error);
            result = ERR_INVALID_ARG;
        }
        const Result visited = ddl_struct->accept(this);
        if (ku_util::result::isFailed(visited))
        {
            result = visited;
        }
    }
    // Picks up the flag of the last struct, for which no further round of the loop came.
    if (_struct_has_dynamic_array)
    {
        _dynamic_arrays_found = true;
    }
    _struct_has_dynamic_array = false;

    // The walk writes to the description here: the header's change date becomes the current date,
    // whatever the checks have found.
    if (description->getHeader() != nullptr)
    {
        description->getHeader()->setDateChange(ku_util::datetime::getCurrentLocalDate());
    }
    walk(DDLContainer<DDLStream>(description->getStreams()), this, result);
    // The text is only a warning, yet the walk ends with ERR_INVALID_ARG, and that replaces a code
    // noted earlier. A caller that gets this code will not find its reason through
    // getLastErrorDesc, which looks at errors only.
    if (_dynamic_arrays_found)
    {
        warn("Dynamic Arrays detected. (Performance is not good).");
        result = ERR_INVALID_ARG;
    }
    _in_walk = false;
    _checked.clear();
    _nesting.clear();
    return ku_util::result::isFailed(result) ? result : Result();
}

// The version is stored before it is tested, so the later checks compare against it even when it
// is invalid. A missing header gets a message, whereas the other visits answer a null object with
// the bare code.
Result DDLInspector::visit(DDLHeader* header)
{
    if (header == nullptr)
    {
        return fail("DDL does not contain a header.", ERR_POINTER);
    }
    _version = header->getLanguageVersion();
    if (!_version.isValidVersion())
    {
        return fail(format("The version %s is an invalid DDL version.",
                           _version.toString().c_str()),
                    ERR_INVALID_ARG);
    }
    return Result();
}

Result DDLInspector::visit(DDLBaseunit* baseunit)
{
    if (baseunit == nullptr)
    {
        return ERR_POINTER;
    }
    // The insert is test and entry in one: second is false when the name was there already. The
    // names entered here are what ref units and data types are checked against later.
    if (!_baseunit_names.insert(baseunit->getName()).second)
    {
        return fail(format("Duplicate identifier (Baseunit Type) '%s'.",
                           baseunit->getName().c_str()),
                    ERR_INVALID_ARG);
    }
    return Result();
}

Result DDLInspector::visit(DDLPrefix* prefix)
{
    if (prefix == nullptr)
    {
        return ERR_POINTER;
    }
    if (!_prefix_names.insert(prefix->getName()).second)
    {
        return fail(format("Duplicate identifier (Prefix Type) '%s'.", prefix->getName().c_str()),
                    ERR_INVALID_ARG);
    }
    return Result();
}

// Visits the ref units itself and stops at the first one that fails. Those are looked up among the
// names entered so far, so a unit should come after the units it refers to.
Result DDLInspector::visit(DDLUnit* unit)
{
    if (unit == nullptr)
    {
        return ERR_POINTER;
    }
    // The denominator is a text and is compared as one. A "0" only gives a warning, and the unit
    // can still pass.
    if (unit->getDenominator() == "0")
    {
        warn(format("Unit '%s' with denominator '0' is not defined.", unit->getName().c_str()));
    }
    const DDLRefUnitVec ref_units = unit->getRefUnits();
    for (DDLRefUnit* ref_unit : ref_units)
    {
        const Result visited = ref_unit != nullptr ? ref_unit->accept(this) : Result(ERR_POINTER);
        if (ku_util::result::isFailed(visited))
        {
            return visited;
        }
    }
    // Entered only after all ref units were resolved. A unit that failed is not entered by this
    // visit, so later units and data types that name it may be reported too.
    _unit_names.insert(unit->getName());
    return Result();
}

Result DDLInspector::visit(DDLRefUnit* ref_unit)
{
    if (ref_unit == nullptr)
    {
        return ERR_POINTER;
    }
    const std::string& name = ref_unit->getName();
    // Base units and units count alike as targets of a ref unit. The prefix is looked up by its
    // name in any case, so the prefixes must have been visited before.
    if (_baseunit_names.count(name) == 0 && _unit_names.count(name) == 0)
    {
        return fail(format("(Base-)Unit '%s' not found.", name.c_str()), ERR_INVALID_HANDLE);
    }
    if (_prefix_names.count(ref_unit->getPrefix()) == 0)
    {
        return fail(format("Prefix '%s' not found.", ref_unit->getPrefix().c_str()),
                    ERR_INVALID_HANDLE);
    }
    return Result();
}

// Structs, enums and data types share one set of names, so a name taken by any of them is refused,
// and the first match decides the text. The name is entered at the very end: a data type that
// fails any test stays unknown, and an enum based on it then fails with "not found".
Result DDLInspector::visit(DDLDataType* data_type)
{
    if (data_type == nullptr)
    {
        return ERR_POINTER;
    }
    const char* name = data_type->getName().c_str();
    if (data_type->isDynamic() && _version < DDLVersion::ddl_version_12)
    {
        return fail(format("Datatype '%s' is a dynamic array and therefore not supported.", name),
                    ERR_INVALID_ARG);
    }
    if (_struct_names.count(data_type->getName()) != 0)
    {
        return fail(format("Duplicate identifier (Complex_Datatype) '%s'.", name),
                    ERR_INVALID_ARG);
    }
    if (_enum_names.count(data_type->getName()) != 0)
    {
        return fail(format("Duplicate identifier (Enum Type) '%s'.", name), ERR_INVALID_ARG);
    }
    if (_data_type_names.count(data_type->getName()) != 0)
    {
        return fail(format("Duplicate identifier (Data Type) '%s'.", name), ERR_INVALID_ARG);
    }
    const std::string& unit = data_type->getUnit();
    // A data type without a unit is fine. A unit that is named has to be a known base unit or
    // unit.
    if (!unit.empty() && _baseunit_names.count(unit) == 0 && _unit_names.count(unit) == 0)
    {
        return fail(format("(Base-)Unit '%s' not found.", unit.c_str()), ERR_INVALID_HANDLE);
    }
    _data_type_names.insert(data_type->getName());
    return Result();
}

namespace
{

/// Whether an enum value text lies outside the range of the type named.
bool outOfRange(const std::string& value, const std::string& type)
{
    namespace strings = ku_util::strings;
    // A text that is no number counts as out of range for every type, including those the table
    // below does not list.
    if (value.empty() || (!strings::isInt64(value) && !strings::isFloat(value)))
    {
        return true;
    }
    // The sign is taken from the text, because an unsigned number cannot show it. For "tUInt8",
    // "-1" is outside by its sign, "256" because it is above 255, and "255" is inside.
    const bool negative = value[0] == '-';
    struct Bounds
    {
        const char* type;
        bool is_unsigned;
        int64_t min;
        uint64_t max;
    };
    // The maximum is unsigned so that the largest tUInt64 value fits. The minimum is used for the
    // signed types only.
    static const Bounds bounds[] = {
        {"tUInt8", true, 0, 255},
        {"tInt8", false, -128, 127},
        {"tChar", false, -128, 127},
        {"tInt16", false, -32768, 32767},
        {"tUInt16", true, 0, 65535},
        {"tInt32", false, std::numeric_limits<int32_t>::min(), 2147483647},
        {"tUInt32", true, 0, 4294967295u},
        {"tUInt64", true, 0, std::numeric_limits<uint64_t>::max()},
    };
    // Compared as text, so just the exact texts "0" and "1" pass; "01" or "true" do not.
    if (type == "tBool")
    {
        return value != "0" && value != "1";
    }
    for (const Bounds& bound : bounds)
    {
        if (type != bound.type)
        {
            continue;
        }
        if (bound.is_unsigned)
        {
            return negative || strings::toUInt64(value) > bound.max;
        }
        // The cast of the maximum back to int64 loses nothing, as the signed types in the table go
        // up to 2147483647 at most. For "tInt8", "-129" is below -128 and so outside.
        const int64_t signed_value = strings::toInt64(value);
        return signed_value < bound.min || signed_value > static_cast<int64_t>(bound.max);
    }
    // A type that is not in the table sets no limits: every number is accepted for it.
    return false;
}

} // namespace

// Repeated element names or values only give warnings, and so does an enum without elements. A
// name already in use, an unknown type or a value outside the type's range makes the check fail.
Result DDLInspector::visit(DDLEnum* ddl_enum)
{
    if (ddl_enum == nullptr)
    {
        return ERR_POINTER;
    }
    const char* name = ddl_enum->getName().c_str();
    const EnumNameValueVec& values = ddl_enum->getValues();
    std::set<std::string> element_names;
    std::set<std::string> element_values;
    for (const std::pair<std::string, std::string>& value : values)
    {
        if (!element_names.insert(value.first).second)
        {
            warn(format("Duplicate identifier (Enum Element Type) '%s'.", value.first.c_str()));
        }
        if (!element_values.insert(value.second).second)
        {
            warn(format("Duplicate Element value (Enum Element Value) '%s' '%s'.",
                        value.first.c_str(), value.second.c_str()));
        }
    }
    if (_data_type_names.count(ddl_enum->getName()) != 0)
    {
        return fail(format("Duplicate identifier (Data Type) '%s'.", name), ERR_INVALID_ARG);
    }
    if (_struct_names.count(ddl_enum->getName()) != 0)
    {
        return fail(format("Duplicate identifier (Complex_Datatype) '%s'.", name),
                    ERR_INVALID_ARG);
    }
    // The name is entered before type and values are tested, so an enum that fails those tests
    // still occupies its name. Data types are entered only after their last test.
    if (!_enum_names.insert(ddl_enum->getName()).second)
    {
        return fail(format("Duplicate identifier (Enum Type) '%s'.", name), ERR_INVALID_ARG);
    }
    if (values.empty())
    {
        warn(format("No elements defined in enum '%s'.", name));
    }
    const std::string type = ddl_enum->getType();
    // Only data types that passed their own check are in this set, so an enum can also fail here
    // because its data type did.
    if (_data_type_names.count(type) == 0)
    {
        return fail(format("Type '%s' not found.", type.c_str()), ERR_INVALID_HANDLE);
    }
    // The first value outside the range ends the check; the ones after it are not reported.
    for (const std::pair<std::string, std::string>& value : values)
    {
        if (outOfRange(value.second, type))
        {
            return fail(format("The element '%s' in the enumeration '%s' has a value of '%s' "
                               "which is outside the range of the enumeration type '%s'.",
                               value.first.c_str(), name, value.second.c_str(), type.c_str()),
                        ERR_INVALID_HANDLE);
        }
    }
    return Result();
}

// Named stream structs need ddl_version_12 and types in streams need ddl_version_10; using them in
// an older description fails the check. A stream without structs only gets a warning.
Result DDLInspector::visit(DDLStream* stream)
{
    if (stream == nullptr)
    {
        return ERR_POINTER;
    }
    const DDLStreamStructVec structs = stream->getStructs();
    if (structs.empty())
    {
        warn(format("No complex datatypes defined in stream '%s'.", stream->getName().c_str()));
    }
    const std::string version = _version.toString();
    std::set<std::string> names;
    for (const DDLStreamStruct* stream_struct : structs)
    {
        // A null entry is passed over here, while a null ref unit makes the check of its unit
        // fail.
        if (stream_struct == nullptr)
        {
            continue;
        }
        // The own name: an unnamed stream struct is no named one, though it
        // answers its type's name.
        const std::string& name = stream_struct->getOwnName();
        if (!name.empty() && _version < DDLVersion::ddl_version_12)
        {
            return fail(format("Name in Streams is not supported '%s' in this Version v%s. ",
                               name.c_str(), version.c_str()),
                        ERR_INVALID_ARG);
        }
        if (!stream_struct->getType().empty() && _version < DDLVersion::ddl_version_10)
        {
            return fail(format("Types in Streams is not supported '%s' in this Version v%s. ",
                               name.c_str(), version.c_str()),
                        ERR_INVALID_ARG);
        }
        // A duplicate leaves an error among the suggestions, but the visit still succeeds. The
        // same goes for the stream's own name below, so the returned code alone does not show
        // either of them.
        if (!names.insert(name).second)
        {
            addSuggestion(format("Duplicate identifier (Stream Element) '%s'.", name.c_str()),
                          error);
        }
    }
    if (!_stream_names.insert(stream->getName()).second)
    {
        addSuggestion(format("Duplicate identifier (Stream Type) '%s'.", stream->getName().c_str()),
                      error);
    }
    return Result();
}

// This kind of object and the four below have no check of their own here, and visiting one
// directly gives a failing code. Ref units and stream structs are reached from their owners:
// visit(DDLUnit*) passes ref units on, while visit(DDLStream*) tests its stream structs itself
// without calling their visit.
Result DDLInspector::visit(DDLExtDeclaration*)
{
    return ERR_NOT_IMPL;
}

Result DDLInspector::visit(DDLElement*)
{
    return ERR_NOT_IMPL;
}

Result DDLInspector::visit(DDLStreamStruct*)
{
    return ERR_NOT_IMPL;
}

Result DDLInspector::visit(DDLStreamMetaType*)
{
    return ERR_NOT_IMPL;
}

Result DDLInspector::visit(DDLProperty*)
{
    return ERR_NOT_IMPL;
}

} // namespace ddl
