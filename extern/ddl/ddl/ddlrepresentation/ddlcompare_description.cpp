// Comparison of two whole descriptions: the header and the kinds of items
// the description flags select, items matched by name.
#include <ddl/ddlrepresentation/ddlcompare.h>

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlextdeclaration.h>

#include "ddlcompare_items.h"

#include <ku_util/strings/strings.h>

#include <algorithm>

namespace ddl
{

using ku_util::strings::format;

namespace
{

const char* const description_source = "ddlrepresentation/ddlcompare_description.cpp";

// The function name is fixed to "isEqual", so failures raised in the helpers below are reported
// under the public entry point. The line number tells the individual checks apart.
Result failure(const Result& code, const std::string& message, int32_t line)
{
    return detail::compareFailure(code, message, line, description_source, "isEqual");
}

// True as soon as one bit is shared. For a mask of several bits, this does not mean that all of
// them are set.
bool has(unsigned int flags, unsigned int flag)
{
    return (flags & flag) != 0;
}

// Translates the flags for whole descriptions into the separate flag set that the item comparisons
// understand. Alignment, bit positions and names are switched on regardless of the input. For
// example, desc_versions | desc_units yields those three plus item_versions and item_units.
unsigned int itemFlags(unsigned int flags)
{
    unsigned int item_flags =
        DDLCompare::item_alignment | DDLCompare::item_bit_positions | DDLCompare::item_names;
    // Both desc_units and desc_baseunits lead to item_units, so either one switches it on and
    // setting both changes nothing further. desc_subset has no entry here; isEqual adds its item
    // counterpart for units alone.
    const struct
    {
        unsigned int description_flag;
        unsigned int item_flag;
    } switches[] = {
        {DDLCompare::desc_versions, DDLCompare::item_versions},
        {DDLCompare::desc_descriptions, DDLCompare::item_descriptions},
        {DDLCompare::desc_comments, DDLCompare::item_comments},
        {DDLCompare::desc_values, DDLCompare::item_values},
        {DDLCompare::desc_no_enum_values, DDLCompare::item_no_enum_values},
        {DDLCompare::desc_shallow, DDLCompare::item_shallow},
        {DDLCompare::desc_units, DDLCompare::item_units},
        {DDLCompare::desc_baseunits, DDLCompare::item_units},
    };
    for (const auto& flag_switch : switches)
    {
        if (has(flags, flag_switch.description_flag))
        {
            item_flags |= flag_switch.item_flag;
        }
    }
    return item_flags;
}

// Compares year, month and day and looks at no other part of the dates.
bool sameDay(const ku_util::datetime::Date& first, const ku_util::datetime::Date& second)
{
    return first.getYear() == second.getYear() && first.getMonth() == second.getMonth() &&
           first.getDay() == second.getDay();
}

// Checks the header fields first, then the external declarations, matched by name. Declaration
// order therefore does not matter.
Result compareHeaders(const DDLHeader* first, const DDLHeader* second, unsigned int flags,
                      unsigned int item_flags)
{
    // If both headers are missing, the message names the first.
    if (first == nullptr || second == nullptr)
    {
        return failure(ERR_POINTER,
                       format("The %s description has no header.",
                              first == nullptr ? "first" : "second"),
                       __LINE__);
    }
    // The author is compared whenever headers are. Description and language version take part when
    // their flag is set, whereas the dates work the other way round: they count unless
    // desc_no_header_dates is set.
    if (first->getAuthor() != second->getAuthor() ||
        (has(flags, DDLCompare::desc_descriptions) &&
         first->getDescription() != second->getDescription()) ||
        (has(flags, DDLCompare::desc_versions) &&
         first->getLanguageVersion() != second->getLanguageVersion()) ||
        (!has(flags, DDLCompare::desc_no_header_dates) &&
         (!sameDay(first->getDateChange(), second->getDateChange()) ||
          !sameDay(first->getDateCreation(), second->getDateCreation()))))
    {
        return failure(ERR_FAILED, "The headers are different.", __LINE__);
    }
    const DDLExtDeclarationVec& first_declarations = first->getExtDeclarations();
    const DDLExtDeclarationVec& second_declarations = second->getExtDeclarations();
    const Result sizes = CompareSizes(first_declarations, second_declarations, flags,
                                      "external declarations", DDLCompare::desc_subset);
    if (ku_util::result::isFailed(sizes))
    {
        return sizes;
    }
    // The search runs from the first description to the second. A declaration found only in the
    // second is not noticed by this loop, so the size comparison above is the one place where it
    // can show up.
    for (const DDLExtDeclaration* declaration : first_declarations)
    {
        // Null entries are skipped here and do not count as a mismatch.
        if (declaration == nullptr)
        {
            continue;
        }
        const DDLExtDeclarationVec::const_iterator match =
            std::find_if(second_declarations.begin(), second_declarations.end(),
                         DDLCompareFunctor<DDLExtDeclaration>(declaration->getName()));
        // Has to come before the comparison, which dereferences the iterator.
        if (match == second_declarations.end())
        {
            return failure(ERR_NOT_FOUND,
                           format("The external declaration '%s' is not available in the second "
                                  "description.",
                                  declaration->getName().c_str()),
                           __LINE__);
        }
        // Takes the translated item flags, not the description flags, since the two sets are
        // distinct.
        const Result compared = DDLCompare::isEqual(declaration, *match, item_flags);
        if (ku_util::result::isFailed(compared))
        {
            return compared;
        }
    }
    return Result();
}

/// One kind: the sizes, then each item of the first looked up in the second
/// and compared.
template <typename T, typename Lookup, typename Compare>
Result compareKind(const DDLContainer<T>& first, const DDLContainer<T>& second,
                   const DDLDescription& second_description, unsigned int flags, const char* word,
                   const char* missing_message, Lookup lookup, Compare compare)
{
    // The second container is used for this size check alone; the items themselves are fetched
    // through the lookup on the second description. Failing here avoids any lookups.
    const Result sizes = CompareSizes(first, second, flags, word, DDLCompare::desc_subset);
    if (ku_util::result::isFailed(sizes))
    {
        return sizes;
    }
    for (const T* item : first)
    {
        if (item == nullptr)
        {
            continue;
        }
        // Matching by name makes the order of items irrelevant. Two items of the first with the
        // same name are each looked up separately under that name.
        const T* match = lookup(second_description, item->getName());
        if (match == nullptr)
        {
            // The message is a format string that must contain exactly one %s, filled with the
            // item's name. As this line is shared by all kinds, the wording is what tells the
            // reader which kind was affected.
            return failure(ERR_NOT_FOUND, format(missing_message, item->getName().c_str()),
                           __LINE__);
        }
        const Result compared = compare(item, match);
        if (ku_util::result::isFailed(compared))
        {
            return compared;
        }
    }
    return Result();
}

} // namespace

// Runs through the selected parts in a fixed order: header, data types, enums, base units, units,
// prefixes, structs, streams. The first failure is returned at once, so later differences stay
// unreported. If no part is selected, two non-null descriptions compare as equal.
Result DDLCompare::isEqual(const DDLDescription* first, const DDLDescription* second,
                           unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return failure(ERR_POINTER,
                       format("The %s description to compare is missing.",
                              first == nullptr ? "first" : "second"),
                       __LINE__);
    }
    const unsigned int item_flags = itemFlags(flags);
    if (has(flags, desc_header))
    {
        const Result headers =
            compareHeaders(first->getHeader(), second->getHeader(), flags, item_flags);
        if (ku_util::result::isFailed(headers))
        {
            return headers;
        }
    }
    // Shared by data types, enums and structs, whose pointers all convert to IDDLDataType. The
    // flags are captured by value.
    const auto types = [item_flags](const IDDLDataType* one, const IDDLDataType* other)
    { return isEqual(one, other, item_flags); };
    // Starts as success and keeps that value if none of the kinds below is selected.
    Result result;
    if (has(flags, desc_datatypes))
    {
        result = compareKind(
            first->getDatatypes(), second->getDatatypes(), *second, flags, "datatypes",
            "The data type '%s' is not available in the second description.",
            [](const DDLDescription& description, const std::string& name)
            { return description.getDataTypeByName(name); },
            types);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    if (has(flags, desc_enums))
    {
        result = compareKind(
            first->getEnums(), second->getEnums(), *second, flags, "enums",
            "The enum '%s' is not available in the second description.",
            [](const DDLDescription& description, const std::string& name)
            { return description.getEnumByName(name); },
            types);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    // Selecting base units has also put item_units into item_flags, which affects the data type,
    // enum and struct comparisons as well.
    if (has(flags, desc_baseunits))
    {
        result = compareKind(
            first->getBaseunits(), second->getBaseunits(), *second, flags, "baseunits",
            "The baseunit '%s' is not available in the second description.",
            [](const DDLDescription& description, const std::string& name)
            { return description.getBaseunitByName(name); },
            [item_flags](const DDLBaseunit* one, const DDLBaseunit* other)
            { return CompareBaseUnits(one, other, item_flags); });
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    if (has(flags, desc_units))
    {
        // Units are the one kind whose item comparison is told about the subset. With desc_subset
        // set, item_subset is added to a separate copy, so prefixes, structs and streams compared
        // afterwards still get the plain item_flags.
        const unsigned int unit_flags = has(flags, desc_subset) ? item_flags | item_subset
                                                                : item_flags;
        result = compareKind(
            first->getUnits(), second->getUnits(), *second, flags, "units",
            "The unit '%s' is not available in the second description.",
            [](const DDLDescription& description, const std::string& name)
            { return description.getUnitByName(name); },
            [unit_flags](const IDDLUnit* one, const IDDLUnit* other)
            { return isEqual(one, other, unit_flags); });
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    if (has(flags, desc_prefixes))
    {
        result = compareKind(
            first->getPrefixes(), second->getPrefixes(), *second, flags, "prefixes",
            "The prefix '%s' is not available in the second description.",
            [](const DDLDescription& description, const std::string& name)
            { return description.getPrefixByName(name); },
            [item_flags](const DDLPrefix* one, const DDLPrefix* other)
            { return isEqual(one, other, item_flags); });
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    if (has(flags, desc_structs))
    {
        result = compareKind(
            first->getStructs(), second->getStructs(), *second, flags, "structs",
            "The struct '%s' is not available in the second description.",
            [](const DDLDescription& description, const std::string& name)
            { return description.getStructByName(name); },
            types);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    if (has(flags, desc_streams))
    {
        // The last kind needs no check of its own, because its result is returned directly below,
        // whether it failed or not.
        result = compareKind(
            first->getStreams(), second->getStreams(), *second, flags, "streams",
            "The stream '%s' is not available in the second description.",
            [](const DDLDescription& description, const std::string& name)
            { return description.getStreamByName(name); },
            [item_flags](const DDLStream* one, const DDLStream* other)
            { return isEqual(one, other, item_flags); });
    }
    return result;
}

Result DDLCompare::isEqual(const std::string& ddl1, const std::string& ddl2, unsigned int flags)
{
    // Must stay in scope until the comparison has finished, since both descriptions are obtained
    // through it. A failed import is returned as it is and nothing is compared.
    const detail::ImportedPair imported(ddl1, ddl2, false, "isEqual");
    if (ku_util::result::isFailed(imported.result()))
    {
        return imported.result();
    }
    return isEqual(imported.first(), imported.second(), flags);
}

} // namespace ddl
