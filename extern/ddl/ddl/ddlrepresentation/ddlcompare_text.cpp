// The item comparisons over two DDL texts: each text is imported over one
// default description, the named items are looked up and compared.
#include <ddl/ddlrepresentation/ddlcompare.h>

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlerror.h>

#include "ddl_result.h"
#include "ddlcompare_items.h"

#include <ku_util/strings/strings.h>


namespace ddl
{

using ku_util::strings::format;

namespace
{

// Passed as the source file with each failure raised here, so errors carry this fixed relative
// path instead of whatever __FILE__ expands to in a given build.
const char* const compare_text_source = "ddlrepresentation/ddlcompare_text.cpp";

// Callers hand in their own __LINE__ and function name, because __LINE__ expanded inside this
// helper would point at the helper instead of the check that failed.
Result failure(const Result& code, const std::string& message, int32_t line, const char* function)
{
    return detail::compareFailure(code, message, line, compare_text_source, function);
}

/// The item of that name in each description, or the failure naming the one
/// not found.
template <typename T, typename Lookup>
Result lookUp(const detail::ImportedPair& imported, const std::string& name1, const std::string& name2,
              Lookup lookup, const char* kind, const T*& first, const T*& second,
              const char* function)
{
    // Both descriptions are dereferenced without a check, so the caller must have seen
    // imported.result() succeed first. The pointers written to first and second lead into those
    // descriptions and may be used only while imported is alive.
    first = lookup(*imported.first(), name1);
    if (first == nullptr)
    {
        return failure(ERR_NOT_FOUND,
                       format("The %s '%s' is not definied within the first DDL.", kind,
                              name1.c_str()),
                       __LINE__, function);
    }
    // Reached only when the first name was found, so if both are absent the error names the first
    // one. On this failure first is already set, which is why callers must test the result and not
    // the pointers.
    second = lookup(*imported.second(), name2);
    if (second == nullptr)
    {
        return failure(ERR_NOT_FOUND,
                       format("The %s '%s' is not definied within the second DDL.", kind,
                              name2.c_str()),
                       __LINE__, function);
    }
    return Result();
}

/// A data type, struct or enum found by name in one description.
struct FoundType
{
    // Runs all three lookups whatever the earlier ones return, so more than one member can be set
    // if a name is known in several categories. The description must not be null.
    FoundType(const DDLDescription* description, const std::string& name)
        : data_type(description->getDataTypeByName(name)),
          ddl_struct(description->getStructByName(name)), ddl_enum(description->getEnumByName(name))
    {
    }

    bool any() const { return data_type != nullptr || ddl_struct != nullptr || ddl_enum != nullptr; }
    // Gives the word for the mismatch message in isEqualType. A struct wins over an enum, and the
    // basic data type is the fallback, so the answer means something only after any() returned
    // true.
    const char* kind() const
    {
        return ddl_struct != nullptr ? "struct" : ddl_enum != nullptr ? "enum" : "basic data type";
    }

    const DDLDataType* data_type;
    const DDLComplex* ddl_struct;
    const DDLEnum* ddl_enum;
};

} // namespace

namespace detail
{

namespace
{

/// A failed import with the importer's message, which the wrapper recorded.
Result describedImport(const Result& result, const char* function)
{
    // A success, or a failure that already carries its own text, passes through unchanged; only a
    // failure with an empty description needs one added.
    if (ku_util::result::isOk(result) || *result.getDescription() != '\0')
    {
        return result;
    }
    // The last DDL error is shared state that a later failure can replace, so this has to run
    // directly after the import it describes. The code of the result is kept and only the text is
    // added.
    return describeResult(result, DDLError::getLastDDLErrorDescription(), __LINE__,
                          compare_text_source, function);
}

} // namespace

// Does all the work up front and leaves the outcome in _result. Callers must check result() before
// they use first() or second(), since either can be null after a failure.
ImportedPair::ImportedPair(const std::string& ddl1, const std::string& ddl2, bool with_defaults,
                           const char* function)
{
    if (with_defaults)
    {
        _defaults.reset(DDLDescription::createDefault(1, true));
        if (!_defaults)
        {
            _result = failure(ERR_FAILED, "The default description could not be created.",
                              __LINE__, function);
            // Without the defaults neither text is imported, so both sides stay unset and _result
            // tells why.
            return;
        }
    }
    // Both imports receive the same default object, or null when with_defaults is false. The
    // second text is imported only if the first succeeded, so _result reports the first text that
    // failed.
    _result = describedImport(_first.create(ddl1, _defaults.get()), function);
    if (ku_util::result::isOk(_result))
    {
        _result = describedImport(_second.create(ddl2, _defaults.get()), function);
    }
    // Covers an import that reports success but yields no description. With this check, a
    // successful result() guarantees that both pointers can be dereferenced.
    if (ku_util::result::isOk(_result) && (first() == nullptr || second() == nullptr))
    {
        _result = failure(ERR_FAILED, "The DDL texts could not be imported.", __LINE__, function);
    }
}

} // namespace detail

// Imports both texts, finds one prefix in each and passes the pair to the isEqual overload for
// prefixes. The names may differ here; whether that counts as a difference is left to isEqual and
// flags. An unknown name gives ERR_NOT_FOUND.
Result DDLCompare::isEqualPrefix(const std::string& name1, const std::string& ddl1,
                                 const std::string& name2, const std::string& ddl2,
                                 unsigned int flags)
{
    const detail::ImportedPair imported(ddl1, ddl2, true, "isEqualPrefix");
    if (ku_util::result::isFailed(imported.result()))
    {
        return imported.result();
    }
    const DDLPrefix* first = nullptr;
    const DDLPrefix* second = nullptr;
    const Result found =
        lookUp(imported, name1, name2,
               [](const DDLDescription& description, const std::string& name)
               { return description.getPrefixByName(name); },
               "prefix", first, second, "isEqualPrefix");
    // The comparison finishes before imported goes out of scope, which matters because first and
    // second point into its descriptions. On a failed lookup isEqual is not called.
    return ku_util::result::isFailed(found) ? found : isEqual(first, second, flags);
}

// Takes the same path as isEqualPrefix, with getStreamByName as the lookup and the stream overload
// of isEqual at the end.
Result DDLCompare::isEqualStream(const std::string& name1, const std::string& ddl1,
                                 const std::string& name2, const std::string& ddl2,
                                 unsigned int flags)
{
    const detail::ImportedPair imported(ddl1, ddl2, true, "isEqualStream");
    if (ku_util::result::isFailed(imported.result()))
    {
        return imported.result();
    }
    const DDLStream* first = nullptr;
    const DDLStream* second = nullptr;
    const Result found =
        lookUp(imported, name1, name2,
               [](const DDLDescription& description, const std::string& name)
               { return description.getStreamByName(name); },
               "stream", first, second, "isEqualStream");
    return ku_util::result::isFailed(found) ? found : isEqual(first, second, flags);
}

// A unit name can stand for a base unit or a derived unit, so both lookups run on each side and
// only items of the same category are compared. Unknown names give ERR_UNEXPECTED here, unlike the
// ERR_NOT_FOUND for prefixes and streams.
Result DDLCompare::isEqualUnit(const std::string& name1, const std::string& ddl1,
                               const std::string& name2, const std::string& ddl2,
                               unsigned int flags)
{
    // Checked before the import, so differing names fail without parsing either text, and they
    // fail whatever flags says.
    if (name1 != name2)
    {
        return failure(ERR_FAILED,
                       format("The units '%s' and '%s' do not match.", name1.c_str(),
                              name2.c_str()),
                       __LINE__, "isEqualUnit");
    }
    const detail::ImportedPair imported(ddl1, ddl2, true, "isEqualUnit");
    if (ku_util::result::isFailed(imported.result()))
    {
        return imported.result();
    }
    const DDLBaseunit* first_base = imported.first()->getBaseunitByName(name1);
    const DDLUnit* first_unit = imported.first()->getUnitByName(name1);
    if (first_base == nullptr && first_unit == nullptr)
    {
        return failure(ERR_UNEXPECTED,
                       format("The units '%s' is not defined in the first description.",
                              name1.c_str()),
                       __LINE__, "isEqualUnit");
    }
    const DDLBaseunit* second_base = imported.second()->getBaseunitByName(name2);
    const DDLUnit* second_unit = imported.second()->getUnitByName(name2);
    if (second_base == nullptr && second_unit == nullptr)
    {
        return failure(ERR_UNEXPECTED,
                       format("The units '%s' is not defined in the second description.",
                              name2.c_str()),
                       __LINE__, "isEqualUnit");
    }
    if (first_base != nullptr && second_base != nullptr)
    {
        return CompareBaseUnits(first_base, second_base, flags);
    }
    if (first_unit != nullptr && second_unit != nullptr)
    {
        return CompareUnits(first_unit, second_unit, flags);
    }
    // Here each side has at least one match but the two share no category. If first_base is set,
    // second_base must be null, so the second side is a unit and the first is not one as well.
    // Testing first_base alone therefore picks the right message.
    return failure(ERR_UNEXPECTED,
                   format(first_base != nullptr
                              ? "The units '%s' is a base unit in the first description and the "
                                "unit '%s' is a unit in the second."
                              : "The units '%s' is a unit in the first description and the unit "
                                "'%s' is a base unit in the second.",
                          name1.c_str(), name2.c_str()),
                   __LINE__, "isEqualUnit");
}

// Like isEqualUnit, but over three categories and without requiring equal names. The result comes
// from the first category that both sides have in common.
Result DDLCompare::isEqualType(const std::string& name1, const std::string& ddl1,
                               const std::string& name2, const std::string& ddl2,
                               unsigned int flags)
{
    const detail::ImportedPair imported(ddl1, ddl2, true, "isEqualType");
    if (ku_util::result::isFailed(imported.result()))
    {
        return imported.result();
    }
    const FoundType first(imported.first(), name1);
    if (!first.any())
    {
        return failure(ERR_UNEXPECTED,
                       format("The type '%s' is not defined in the first description.",
                              name1.c_str()),
                       __LINE__, "isEqualType");
    }
    const FoundType second(imported.second(), name2);
    if (!second.any())
    {
        return failure(ERR_UNEXPECTED,
                       format("The type '%s' is not defined in the second description.",
                              name2.c_str()),
                       __LINE__, "isEqualType");
    }
    // The order matters only if a name is found in several categories on both sides: data types
    // are tried first, then structs, then enums.
    if (first.data_type != nullptr && second.data_type != nullptr)
    {
        return CompareDataTypes(first.data_type, second.data_type, flags);
    }
    if (first.ddl_struct != nullptr && second.ddl_struct != nullptr)
    {
        return CompareStructs(first.ddl_struct, second.ddl_struct, flags);
    }
    if (first.ddl_enum != nullptr && second.ddl_enum != nullptr)
    {
        return CompareEnums(first.ddl_enum, second.ddl_enum, flags);
    }
    // No category is shared. For example, if the first name is found only as a struct and the
    // second only as an enum, the first two tests and the enum test all fail, and the message
    // reports a struct against an enum.
    return failure(ERR_UNEXPECTED,
                   format("The first type '%s' is a %s and the second '%s' is a %s.",
                          name1.c_str(), first.kind(), name2.c_str(), second.kind()),
                   __LINE__, "isEqualType");
}

} // namespace ddl
