/*
 * Compares two descriptions, or parts of them, and stops at the first difference, which is
 * returned as a described result and also stored as the last DDL error. The flags choose which
 * attributes count and whether referenced objects are followed. Public entry points for items that
 * can nest create a Scope and pass it down through the recursive compare functions, which use it
 * to detect cycles, limit the depth and skip pairs already found equal. The two sides are not
 * interchangeable: in subset mode the first may be the smaller one.
 */
#include <ddl/ddlrepresentation/ddlcompare.h>

#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlerror.h>
#include <ddl/ddlrepresentation/ddlextdeclaration.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>
#include <ddl/ddlrepresentation/ddlunit.h>

#include "ddl_result.h"
#include "ddlcompare_items.h"

#include <ku_util/strings/strings.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace ddl
{

using ku_util::strings::format;

namespace detail
{

// Stores the failure as the last DDL error as well as returning it, so both ways of asking give
// the same code and message.
Result compareFailure(const Result& code, const std::string& message, int32_t line,
                      const char* file, const char* function)
{
    const Result result = describeResult(code, message, line, file, function);
    DDLError::setLastDDLError(result, message);
    return result;
}

// The flag first tells which side is named in the message; the code is ERR_POINTER for either
// side.
Result missingItem(const char* kind, bool first, int32_t line, const char* file,
                   const char* function)
{
    return compareFailure(ERR_POINTER,
                          format("The %s %s to compare is missing.", first ? "first" : "second",
                                 kind),
                          line, file, function);
}

} // namespace detail

namespace
{

// The fixed file name put into the results built here, in place of the path that __FILE__ would
// give.
const char* const compare_source = "ddlrepresentation/ddlcompare.cpp";

/// As the struct layout and the writer: deeper nesting is refused, also of
/// units, so that no chain can exhaust the stack.
const unsigned int max_nesting = 100;

// The callers pass __LINE__ and a function name themselves, since taking them here would give the
// position of this helper for every failure.
Result failure(const Result& code, const std::string& message, int32_t line, const char* function)
{
    return detail::compareFailure(code, message, line, compare_source, function);
}

// Only whether first is null matters. When both sides are null the message names the first.
Result missing(const char* kind, const void* first, int32_t line, const char* function)
{
    return detail::missingItem(kind, first == nullptr, line, compare_source, function);
}

// Meant for messages about a pair in which at least one object is null: a first object that is
// present means the second is the absent one.
const char* side(const void* first_object)
{
    return first_object == nullptr ? "first" : "second";
}

// With flags of 0 this is false for every flag, so only the checks that do not ask for a flag
// remain.
bool has(unsigned int flags, unsigned int flag)
{
    return (flags & flag) != 0;
}

/// Valid in one and not in the other, or valid in both with other texts.
bool optionalDiffers(bool first_valid, const std::string& first_value, bool second_valid,
                     const std::string& second_value)
{
    // The texts are looked at only when both are valid, so leftover text in two invalid values
    // makes no difference. They are compared as text: "1" and "1.0" differ.
    return first_valid != second_valid || (first_valid && first_value != second_value);
}

// The order within a pair matters: A compared with B is another entry than B compared with A.
template <typename T>
using PairPath = std::vector<std::pair<const T*, const T*>>;

/// What one comparison has met: the struct and unit pairs on the path to the
/// pair under comparison, and the pairs already found equal under some flags
/// (so that types shared by many elements are compared once).
class Scope
{
public:
    // The flags belong to the key because subset mode compares under 0 as well as under the flags
    // given. A pair found equal under 0 may still differ in names or alignment.
    bool knownEqual(const void* first, const void* second, unsigned int flags) const
    {
        return _equal.count(Key(first, second, flags)) != 0;
    }
    // To be called only after everything below the pair has been compared. A unit inside a cycle
    // can be entered while an outer pair is still open; that does no harm, because a failure of
    // the outer pair ends the whole comparison and the entry is not used again.
    void setEqual(const void* first, const void* second, unsigned int flags)
    {
        _equal.insert(Key(first, second, flags));
    }

    // One path for each kind, so structs and units are limited in depth separately. Their entries
    // come and go with PathEntry.
    PairPath<DDLComplex> structs;
    PairPath<DDLUnit> units;

private:
    typedef std::tuple<const void*, const void*, unsigned int> Key;
    // Objects are known by address, so the set is valid only while the compared objects stay alive
    // and unchanged. Each entry point therefore starts with a new Scope.
    std::set<Key> _equal;
};

// A linear search is enough, as the nesting limit keeps a path at 100 pairs or fewer.
template <typename T>
bool onPath(const PairPath<T>& path, const T* first, const T* second)
{
    return std::find(path.begin(), path.end(), std::make_pair(first, second)) != path.end();
}

/// Keeps a pair on the path while it is compared.
template <typename T>
class PathEntry
{
public:
    // Adds the pair at the end, so the last entry is always the pair under comparison.
    PathEntry(PairPath<T>& path, const T* first, const T* second) : _path(path)
    {
        _path.emplace_back(first, second);
    }
    // Runs on every return of the comparing function, including the early failures. It removes the
    // last entry without looking at it, so entries must be destroyed in the reverse order of their
    // creation, as local variables are.
    ~PathEntry() { _path.pop_back(); }
    // A copy would remove a second pair from the path when destroyed.
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;

private:
    PairPath<T>& _path;
};

// Declared ahead because the unit functions call each other in a circle: compareUnit() leads to
// compareUnits(), that to compareRefUnit(), and that back to compareUnit().
Result compareUnit(Scope& scope, const IDDLUnit* first, const IDDLUnit* second,
                   unsigned int flags);
// Declared ahead for the circle of types: a struct compares its elements, and an element compares
// its type, which may be a struct again.
Result compareType(Scope& scope, const IDDLDataType* first, const IDDLDataType* second,
                   unsigned int flags);

// Power and symbol count whatever the flags, the name only with item_names. A prefix refers to
// nothing else, so no Scope is needed.
Result comparePrefixes(const DDLPrefix* first, const DDLPrefix* second, unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("prefix", first, __LINE__, "isEqual");
    }
    const char* first_name = first->getName().c_str();
    const char* second_name = second->getName().c_str();
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The prefix '%s' has a different name than '%s'.", first_name,
                              second_name),
                       __LINE__, "isEqual");
    }
    if (first->getPower() != second->getPower() || first->getSymbol() != second->getSymbol())
    {
        return failure(ERR_FAILED,
                       format("The prefixes '%s' and '%s' do not match.", first_name,
                              second_name),
                       __LINE__, "isEqual");
    }
    return Result();
}

Result compareUnits(Scope& scope, const DDLUnit* first, const DDLUnit* second,
                    unsigned int flags);

// Compares name and power first. A deep comparison then follows the unit and prefix objects, while
// a shallow one looks at no object and at most compares the prefix names.
Result compareRefUnit(Scope& scope, const DDLRefUnit* first, const DDLRefUnit* second,
                      unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("reference unit", first, __LINE__, "isEqual");
    }
    const char* first_name = first->getName().c_str();
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The ref unit '%s' has a different name than '%s'.", first_name,
                              second->getName().c_str()),
                       __LINE__, "isEqual");
    }
    // The power counts under all flags, since the same unit with another power is a different
    // quantity.
    if (first->getPower() != second->getPower())
    {
        return failure(ERR_FAILED,
                       format("The reference unit '%s' is different in the second description.",
                              first_name),
                       __LINE__, "isEqual");
    }
    if (!has(flags, DDLCompare::item_shallow))
    {
        // A deep comparison needs the resolved objects on both sides. A missing one is an error
        // even if both sides lack it, and the message then names the first.
        if (first->getUnitObject() == nullptr || second->getUnitObject() == nullptr)
        {
            return failure(ERR_POINTER,
                           format("The reference unit '%s' has no unit in the %s description.",
                                  first_name, side(first->getUnitObject())),
                           __LINE__, "isEqual");
        }
        // This may come back to a unit already on the path; compareUnits() ends such a cycle.
        const Result units = compareUnit(scope, first->getUnitObject(), second->getUnitObject(),
                                         flags);
        if (ku_util::result::isFailed(units))
        {
            return units;
        }
        if (first->getPrefixObject() == nullptr || second->getPrefixObject() == nullptr)
        {
            return failure(ERR_POINTER,
                           format("The reference unit '%s' has no prefix in the %s description.",
                                  first_name, side(first->getPrefixObject())),
                           __LINE__, "isEqual");
        }
        // The last check of the deep branch, so its result is the result of the whole reference.
        // The prefix name text below is for shallow comparisons only.
        return comparePrefixes(first->getPrefixObject(), second->getPrefixObject(), flags);
    }
    // Without item_names a shallow comparison ignores the prefix, and two references of equal
    // power are then equal.
    if (has(flags, DDLCompare::item_names) && first->getPrefix() != second->getPrefix())
    {
        return failure(ERR_FAILED,
                       format("The prefix of the reference unit '%s' is different in the second "
                              "description.",
                              first_name),
                       __LINE__, "isEqual");
    }
    return Result();
}

// Checks the unit's own values first, then finds a partner for each of its reference units by name
// and compares the two. The Scope is consulted in between, so a repeated pair still has its own
// values checked but is not descended into again.
Result compareUnits(Scope& scope, const DDLUnit* first, const DDLUnit* second, unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("unit", first, __LINE__, "CompareUnits");
    }
    const char* first_name = first->getName().c_str();
    const char* second_name = second->getName().c_str();
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The unit '%s' has a different name than '%s'.", first_name,
                              second_name),
                       __LINE__, "CompareUnits");
    }
    // The conversion values count whatever the flags, and are compared exactly, without a
    // tolerance.
    if (first->getDenominator() != second->getDenominator() ||
        first->getNumerator() != second->getNumerator() ||
        first->getOffset() != second->getOffset())
    {
        return failure(ERR_FAILED,
                       format("The units '%s' and '%s' do not match.", first_name, second_name),
                       __LINE__, "CompareUnits");
    }
    if (has(flags, DDLCompare::item_shallow))
    {
        return Result();
    }
    // A unit that names itself, or a cycle of units: the pair met again
    // counts as equal.
    if (onPath(scope.units, first, second) || scope.knownEqual(first, second, flags))
    {
        return Result();
    }
    // The path holds the pairs above this one, so 100 nested units are compared and the next level
    // is refused. The front entry is the outermost unit, which is the one a user can look up; the
    // path is not empty here, so front() is valid.
    if (scope.units.size() >= max_nesting)
    {
        return failure(ERR_FAILED,
                       format("The depth of the hierarchy of the unit '%s' is higher than %u.",
                              scope.units.front().first->getName().c_str(), max_nesting),
                       __LINE__, "CompareUnits");
    }
    // Entered only after the checks for cycles and depth, as the pair would otherwise find itself
    // on the path and count as equal at once.
    const PathEntry<DDLUnit> entry(scope.units, first, second);
    const DDLRefUnitVec& first_refs = first->getRefUnits();
    const DDLRefUnitVec& second_refs = second->getRefUnits();
    const Result sizes =
        CompareSizes(first_refs, second_refs, flags, "refunits", DDLCompare::item_subset);
    if (ku_util::result::isFailed(sizes))
    {
        return sizes;
    }
    // Partners are looked up by name and not by position, so the order of the reference units does
    // not count, while their names do even without item_names.
    for (const DDLRefUnit* ref_unit : first_refs)
    {
        if (ref_unit == nullptr)
        {
            return missing("reference unit", ref_unit, __LINE__, "CompareUnits");
        }
        const DDLRefUnitVec::const_iterator match =
            std::find_if(second_refs.begin(), second_refs.end(),
                         DDLCompareFunctor<DDLRefUnit>(ref_unit->getName()));
        // ERR_NOT_FOUND sets a missing partner apart from one that exists but differs.
        if (match == second_refs.end())
        {
            return failure(ERR_NOT_FOUND,
                           format("The reference unit '%s' of unit '%s' is not available in the "
                                  "second description.",
                                  ref_unit->getName().c_str(), first_name),
                           __LINE__, "CompareUnits");
        }
        const Result compared = compareRefUnit(scope, ref_unit, *match, flags);
        if (ku_util::result::isFailed(compared))
        {
            return compared;
        }
    }
    // Reached only when all reference units matched, so later elements with the same pair of units
    // return early.
    scope.setEqual(first, second, flags);
    return Result();
}

// Finds out by dynamic_cast which kind of unit the interface pointers hold. Two base units end the
// recursion, as they refer to no other unit; two derived units go on with the same Scope.
Result compareUnit(Scope& scope, const IDDLUnit* first, const IDDLUnit* second,
                   unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("unit", first, __LINE__, "isEqual");
    }
    const DDLBaseunit* first_base = dynamic_cast<const DDLBaseunit*>(first);
    const DDLBaseunit* second_base = dynamic_cast<const DDLBaseunit*>(second);
    if (first_base != nullptr && second_base != nullptr)
    {
        return CompareBaseUnits(first_base, second_base, flags);
    }
    const DDLUnit* first_unit = dynamic_cast<const DDLUnit*>(first);
    const DDLUnit* second_unit = dynamic_cast<const DDLUnit*>(second);
    if (first_unit != nullptr && second_unit != nullptr)
    {
        return compareUnits(scope, first_unit, second_unit, flags);
    }
    // Reached when the sides are of different kinds. The code is ERR_UNEXPECTED and not
    // ERR_FAILED, since such units cannot be compared at all.
    return failure(ERR_UNEXPECTED,
                   format(first_base != nullptr
                              ? "The first unit '%s' is a base unit and the second '%s' is a unit"
                              : "The first unit  '%s' is a unit and the second '%s' is a base unit",
                          first->getName().c_str(), second->getName().c_str()),
                   __LINE__, "isEqual");
}

/// The index of the element before index that holds the array size of the
/// element at index; -1 when there is none.
int64_t sizeElementIndex(const DDLElementVec& elements, size_t index)
{
    // The range ends before index, so an element cannot give its own size, and the element at 0
    // always gets -1. compareStructs() has refused null elements up to and including index by the
    // time it calls this, so the search meets none.
    const DDLElementVec::const_iterator end = elements.begin() + static_cast<std::ptrdiff_t>(index);
    const DDLElementVec::const_iterator found = std::find_if(
        elements.begin(), end, DDLCompareFunctor<DDLElement>(elements[index]->getArraySizeSource()));
    return found != end ? found - elements.begin() : -1;
}

// Needed by compareStructs(), which calls it for each pair of elements before its definition.
Result compareElement(Scope& scope, const DDLElement* first, const DDLElement* second,
                      unsigned int flags);

// Compares the struct's own attributes, each under its flag, and then the elements pair by pair at
// the same index. With flags of 0 only the elements are compared, so two structs with other names
// but the same content are equal.
Result compareStructs(Scope& scope, const DDLComplex* first, const DDLComplex* second,
                      unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("struct", first, __LINE__, "CompareStructs");
    }
    const char* first_name = first->getName().c_str();
    const char* second_name = second->getName().c_str();
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The struct '%s' has a different name than '%s'.", first_name,
                              second_name),
                       __LINE__, "CompareStructs");
    }
    if (has(flags, DDLCompare::item_versions) && first->getVersion() != second->getVersion())
    {
        return failure(ERR_FAILED,
                       format("The versions of '%s' and '%s' do not match.", first_name,
                              second_name),
                       __LINE__, "CompareStructs");
    }
    if (has(flags, DDLCompare::item_comments) && first->getComment() != second->getComment())
    {
        return failure(ERR_FAILED,
                       format("The comments of '%s' and '%s' do not match.", first_name,
                              second_name),
                       __LINE__, "CompareStructs");
    }
    if (has(flags, DDLCompare::item_alignment) && first->getAlignment() != second->getAlignment())
    {
        return failure(ERR_FAILED,
                       format("The alignments of '%s' and '%s' do not match.", first_name,
                              second_name),
                       __LINE__, "CompareStructs");
    }
    // A known pair is skipped only after its own attributes were checked. The shallow return is
    // not recorded, because the elements have not been looked at.
    if (has(flags, DDLCompare::item_shallow) || scope.knownEqual(first, second, flags))
    {
        return Result();
    }
    // Structs that hold themselves would be compared without end.
    if (onPath(scope.structs, first, second))
    {
        // Unlike a unit, a struct met again on its own path is a failure: a struct that contains
        // itself would have no finite size.
        return failure(ERR_FAILED, format("The struct '%s' is defined recursively.", first_name),
                       __LINE__, "CompareStructs");
    }
    // As for units, 100 nested structs are compared and the next level is refused, with the
    // outermost struct named in the message.
    if (scope.structs.size() >= max_nesting)
    {
        return failure(ERR_FAILED,
                       format("The depth of the hierarchy of the complex data type '%s' is "
                              "higher than %u.",
                              scope.structs.front().first->getName().c_str(), max_nesting),
                       __LINE__, "CompareStructs");
    }
    // Must come after the search of the path, or every struct would be reported as recursive.
    const PathEntry<DDLComplex> entry(scope.structs, first, second);

    const DDLElementVec& first_elements = first->getElements();
    const DDLElementVec& second_elements = second->getElements();
    const bool subset = has(flags, DDLCompare::item_subset);
    if (subset)
    {
        // The second struct may have more elements, but only behind those of the first. With two
        // elements against three, indexes 0 and 1 are compared and the third is ignored. This
        // check also keeps second_elements[index] in range below.
        if (second_elements.size() < first_elements.size())
        {
            return failure(ERR_FAILED,
                           format("The there are more elements in '%s' than in '%s'.", first_name,
                                  second_name),
                           __LINE__, "CompareStructs");
        }
    }
    else if (first_elements.size() != second_elements.size())
    {
        // Without item_subset the sizes must be equal, which the loop relies on when it uses one
        // index for both lists.
        return failure(ERR_FAILED,
                       format("The amount of elements in '%s' and '%s' is not equal.", first_name,
                              second_name),
                       __LINE__, "CompareStructs");
    }
    for (size_t index = 0; index < first_elements.size(); ++index)
    {
        const DDLElement* first_element = first_elements[index];
        const DDLElement* second_element = second_elements[index];
        // Checked before anything is read from the elements, and before sizeElementIndex()
        // searches the ones in front of a later index.
        if (first_element == nullptr || second_element == nullptr)
        {
            return missing("element", first_element, __LINE__, "CompareStructs");
        }
        // Must hold before the size elements are looked up: the branch below asks only the first
        // element whether it is dynamic and takes the second to be the same.
        if (first_element->isDynamic() != second_element->isDynamic())
        {
            return failure(ERR_FAILED,
                           format("One of the elements '%s.%s' and '%s.%s' is dynamic the other "
                                  "not.",
                                  first_name, first_element->getName().c_str(), second_name,
                                  second_element->getName().c_str()),
                           __LINE__, "CompareStructs");
        }
        if (first_element->isDynamic())
        {
            // The size elements are compared by position and not by name, so that structs with
            // renamed elements can still be equal. If "count" at index 0 sizes the first array and
            // "n" at index 0 the second, both give 0 and match.
            const int64_t first_size = sizeElementIndex(first_elements, index);
            if (first_size < 0)
            {
                // ERR_INVALID_ARG marks a faulty description and not a difference: the named size
                // element is absent or stands behind the array that needs it.
                return failure(ERR_INVALID_ARG,
                               format("The array size element specified in '%s.%s' could not be "
                                      "found",
                                      first_name, first_element->getName().c_str()),
                               __LINE__, "CompareStructs");
            }
            const int64_t second_size = sizeElementIndex(second_elements, index);
            if (second_size < 0)
            {
                return failure(ERR_INVALID_ARG,
                               format("The array size element specified in '%s.%s' could not be "
                                      "found",
                                      second_name, second_element->getName().c_str()),
                               __LINE__, "CompareStructs");
            }
            // Arrays sized by different members have different layouts, even when the elements
            // themselves look the same.
            if (first_size != second_size)
            {
                return failure(ERR_FAILED,
                               format("The referenced dynamic array size element of the elements "
                                      "'%s.%s' and '%s.%s' do not match.",
                                      first_name, first_element->getName().c_str(), second_name,
                                      second_element->getName().c_str()),
                               __LINE__, "CompareStructs");
            }
        }
        // In subset mode only the last element of the first struct counts
        // with the flags given.
        const unsigned int element_flags =
            !subset || index + 1 == first_elements.size() ? flags : 0;
        // With three elements in the first struct, indexes 0 and 1 are compared under 0 and index
        // 2 under the given flags. Under 0 names and alignments are ignored, but item_shallow and
        // item_subset are off too, so types are followed and nested structs must have equal
        // numbers of elements.
        const Result compared = compareElement(scope, first_element, second_element,
                                               element_flags);
        if (ku_util::result::isFailed(compared))
        {
            return compared;
        }
    }
    // Stored under the flags of this call, not under those used for single elements.
    scope.setEqual(first, second, flags);
    return Result();
}

// Returns success when all five optional values agree, and otherwise the failure for the first
// that differs, in the order of the table.
Result valuesDiffer(const DDLElement* first, const DDLElement* second)
{
    // Pairs the getter that tells whether a value is set with the getter of its text. The message
    // is a format string that must take exactly the two element names.
    struct Value
    {
        bool (DDLElement::*valid)() const;
        const std::string& (DDLElement::*value)() const;
        const char* message;
    };
    static const Value values[] = {
        {&DDLElement::isDefaultValid, &DDLElement::getDefaultValue,
         "The default values of the elements '%s' and '%s' do not match."},
        {&DDLElement::isScaleValid, &DDLElement::getScaleValue,
         "The scale values of the elements '%s' and '%s' do not match."},
        {&DDLElement::isOffsetValid, &DDLElement::getOffsetValue,
         "The offset values of the elements '%s' and '%s' do not match."},
        {&DDLElement::isMinValid, &DDLElement::getMinValue,
         "The min values of the elements '%s' and '%s' do not match."},
        {&DDLElement::isMaxValid, &DDLElement::getMaxValue,
         "The max values of the elements '%s' and '%s' do not match."},
    };
    for (const Value& value : values)
    {
        // A value set on one side only is a difference too, for example a minimum that exists just
        // in the first element.
        if (optionalDiffers((first->*value.valid)(), (first->*value.value)(),
                            (second->*value.valid)(), (second->*value.value)()))
        {
            return failure(ERR_FAILED,
                           format(value.message, first->getName().c_str(),
                                  second->getName().c_str()),
                           __LINE__, "isEqual");
        }
    }
    return Result();
}

// Compares the element's own attributes first and the unit and type last, so that a simple
// difference is reported before the recursion starts. A deep comparison follows the unit and type
// objects, a shallow one compares at most their names.
Result compareElement(Scope& scope, const DDLElement* first, const DDLElement* second,
                      unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("element", first, __LINE__, "isEqual");
    }
    const char* first_name = first->getName().c_str();
    const char* second_name = second->getName().c_str();
    if (has(flags, DDLCompare::item_alignment) && first->getAlignment() != second->getAlignment())
    {
        return failure(ERR_FAILED,
                       format("The alignments of the elements '%s' and '%s' do not match.",
                              first_name, second_name),
                       __LINE__, "isEqual");
    }
    // Array size and constant value do not depend on the flags, so they also count for the leading
    // elements that subset mode compares under 0.
    if (first->getArraysize() != second->getArraysize())
    {
        return failure(ERR_FAILED,
                       format("The arraysizes of the elements '%s' and '%s' do not match.",
                              first_name, second_name),
                       __LINE__, "isEqual");
    }
    if (first->getConstantValue() != second->getConstantValue())
    {
        return failure(ERR_FAILED,
                       format("The constant values of the elements '%s' and '%s' do not match.",
                              first_name, second_name),
                       __LINE__, "isEqual");
    }
    // Covers default, scale, offset, minimum and maximum. The constant value above is not part of
    // this flag.
    if (has(flags, DDLCompare::item_values))
    {
        const Result values = valuesDiffer(first, second);
        if (ku_util::result::isFailed(values))
        {
            return values;
        }
    }
    // compareStructs() has checked this for its own elements, but elements can also be compared
    // directly through DDLCompare::isEqual().
    if (first->isDynamic() != second->isDynamic())
    {
        return failure(ERR_FAILED,
                       format("One of the elements '%s' and '%s' is dynamic the other not.",
                              first_name, second_name),
                       __LINE__, "isEqual");
    }
    // The name of the size element counts only with item_names. Its position in the struct is
    // checked by compareStructs(), since an element alone does not know its neighbours.
    if (first->isDynamic() && has(flags, DDLCompare::item_names) &&
        first->getArraySizeSource() != second->getArraySizeSource())
    {
        return failure(ERR_FAILED,
                       format("The element '%s' has a different arraysize specifier than '%s'.",
                              first_name, second_name),
                       __LINE__, "isEqual");
    }
    // The byte order belongs to the position, because the same bit position selects other bits of
    // the data under another byte order.
    if (has(flags, DDLCompare::item_bit_positions) &&
        (first->getBitpos() != second->getBitpos() ||
         first->getBytepos() != second->getBytepos() ||
         first->getByteorder() != second->getByteorder()))
    {
        return failure(ERR_FAILED,
                       format("The bitpos of the elements '%s' and '%s' does not match.",
                              first_name, second_name),
                       __LINE__, "isEqual");
    }
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The element '%s' has a different name than '%s'.", first_name,
                              second_name),
                       __LINE__, "isEqual");
    }
    if (!has(flags, DDLCompare::item_shallow))
    {
        if (has(flags, DDLCompare::item_units))
        {
            const IDDLUnit* first_unit = first->getUnitObject();
            const IDDLUnit* second_unit = second->getUnitObject();
            // True when exactly one side has a unit. Two elements without one are equal in this
            // respect, and once this has passed, testing the first pointer is enough for both.
            if ((first_unit == nullptr) != (second_unit == nullptr))
            {
                return failure(ERR_FAILED,
                               format("The units of the elements '%s' and '%s' do not match.",
                                      first_name, second_name),
                               __LINE__, "isEqual");
            }
            if (first_unit != nullptr)
            {
                // Uses the Scope of the whole comparison, so a unit shared by many elements is
                // followed only once for the same flags.
                const Result units = compareUnit(scope, first_unit, second_unit, flags);
                if (ku_util::result::isFailed(units))
                {
                    return units;
                }
            }
        }
        const IDDLDataType* first_type = first->getTypeObject();
        const IDDLDataType* second_type = second->getTypeObject();
        // Unlike the unit, the type is required: an element whose type was not resolved fails with
        // ERR_POINTER even if the other side lacks it too.
        if (first_type == nullptr || second_type == nullptr)
        {
            return failure(ERR_POINTER,
                           format("The element '%s' has no type in the %s description.",
                                  first_type == nullptr ? first_name : second_name,
                                  side(first_type)),
                           __LINE__, "isEqual");
        }
        // CompareDataTypes() would refuse these as well, but could name only the types. Checking
        // here puts the elements into the message. Structs and enums are left out, as their names
        // count only with item_names.
        if (dynamic_cast<const DDLDataType*>(first_type) != nullptr &&
            dynamic_cast<const DDLDataType*>(second_type) != nullptr &&
            first_type->getName() != second_type->getName())
        {
            return failure(ERR_FAILED,
                           format("The data types of the elements '%s(%s)' and '%s(%s)' do not "
                                  "match.",
                                  first_name, first_type->getName().c_str(), second_name,
                                  second_type->getName().c_str()),
                           __LINE__, "isEqual");
        }
        // Ends the deep branch, so the comparison of type and unit names below is reached only
        // with item_shallow.
        return compareType(scope, first_type, second_type, flags);
    }
    // Without item_names a shallow comparison does not look at the type at all, so an element of
    // another type can count as equal.
    if (has(flags, DDLCompare::item_names))
    {
        if (first->getType() != second->getType())
        {
            return failure(ERR_FAILED,
                           format("The data types of the elements '%s(%s)' and '%s(%s)' do not "
                                  "match.",
                                  first_name, first->getType().c_str(), second_name,
                                  second->getType().c_str()),
                           __LINE__, "isEqual");
        }
        // Needs both flags here, since only the unit's name is compared. In a deep comparison
        // item_units alone is enough.
        if (has(flags, DDLCompare::item_units) && first->getUnit() != second->getUnit())
        {
            return failure(ERR_FAILED,
                           format("The units of the elements '%s(%s)' and '%s(%s)' do not "
                                  "match.",
                                  first_name, first->getUnit().c_str(), second_name,
                                  second->getUnit().c_str()),
                           __LINE__, "isEqual");
        }
    }
    return Result();
}

// Serves only the message about different kinds; whatever is neither a struct nor an enum is
// called a basic data type.
const char* kindOf(const IDDLDataType* type)
{
    if (dynamic_cast<const DDLComplex*>(type) != nullptr)
    {
        return "struct";
    }
    if (dynamic_cast<const DDLEnum*>(type) != nullptr)
    {
        return "enum";
    }
    return "basic data type";
}

// Picks the comparison by the kind both sides share. Only structs can nest, so only they receive
// the Scope.
Result compareType(Scope& scope, const IDDLDataType* first, const IDDLDataType* second,
                   unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("type", first, __LINE__, "isEqual");
    }
    const DDLDataType* first_data_type = dynamic_cast<const DDLDataType*>(first);
    const DDLDataType* second_data_type = dynamic_cast<const DDLDataType*>(second);
    if (first_data_type != nullptr && second_data_type != nullptr)
    {
        return CompareDataTypes(first_data_type, second_data_type, flags);
    }
    const DDLComplex* first_struct = dynamic_cast<const DDLComplex*>(first);
    const DDLComplex* second_struct = dynamic_cast<const DDLComplex*>(second);
    if (first_struct != nullptr && second_struct != nullptr)
    {
        return compareStructs(scope, first_struct, second_struct, flags);
    }
    const DDLEnum* first_enum = dynamic_cast<const DDLEnum*>(first);
    const DDLEnum* second_enum = dynamic_cast<const DDLEnum*>(second);
    if (first_enum != nullptr && second_enum != nullptr)
    {
        return CompareEnums(first_enum, second_enum, flags);
    }
    // Reached when no cast fitted both sides, for example a struct against an enum. No attribute
    // has been compared by then.
    return failure(ERR_UNEXPECTED,
                   format("The first type '%s' is a %s and the second '%s' is a %s.",
                          first->getName().c_str(), kindOf(first), second->getName().c_str(),
                          kindOf(second)),
                   __LINE__, "isEqual");
}

// Has no checks that are independent of the flags except that both sides exist and, in a deep
// comparison, have a type that matches.
Result compareStreamStruct(Scope& scope, const DDLStreamStruct* first,
                           const DDLStreamStruct* second, unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("stream struct", first, __LINE__, "isEqual");
    }
    const char* first_name = first->getName().c_str();
    const char* second_name = second->getName().c_str();
    // Position and name each count under their own flag but share one message, which therefore
    // does not tell which of them differs.
    if ((has(flags, DDLCompare::item_bit_positions) &&
         first->getBytepos() != second->getBytepos()) ||
        (has(flags, DDLCompare::item_names) && first->getName() != second->getName()))
    {
        return failure(ERR_FAILED,
                       format("The stream structs '%s' and '%s' are not equal", first_name,
                              second_name),
                       __LINE__, "isEqual");
    }
    if (!has(flags, DDLCompare::item_shallow))
    {
        const DDLComplex* first_type = first->getTypeObject();
        const DDLComplex* second_type = second->getTypeObject();
        if (first_type == nullptr || second_type == nullptr)
        {
            return failure(ERR_POINTER,
                           format("The stream struct '%s' has no type in the %s description.",
                                  first_type == nullptr ? first_name : second_name,
                                  side(first_type)),
                           __LINE__, "isEqual");
        }
        // The type is a struct, so this ends up in compareStructs(), with the path and the known
        // pairs of the running comparison.
        return compareType(scope, first_type, second_type, flags);
    }
    // In a shallow comparison the type is judged by its name alone, and only with item_names.
    if (has(flags, DDLCompare::item_names) && first->getType() != second->getType())
    {
        return failure(ERR_FAILED,
                       format("The types of the stream structs '%s(%s)' and '%s(%s)' do not "
                              "match.",
                              first_name, first->getType().c_str(), second_name,
                              second->getType().c_str()),
                       __LINE__, "isEqual");
    }
    return Result();
}

// Compares the stream's attributes, then its type, then its structs by position. All parts share
// one Scope, so a struct type used in several places is compared in depth once for the same flags.
Result compareStream(Scope& scope, const DDLStream* first, const DDLStream* second,
                     unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("stream", first, __LINE__, "isEqual");
    }
    const char* first_name = first->getName().c_str();
    const char* second_name = second->getName().c_str();
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The stream '%s' has a different name than '%s'.", first_name,
                              second_name),
                       __LINE__, "isEqual");
    }
    if ((has(flags, DDLCompare::item_versions) &&
         first->getDDLVersion() != second->getDDLVersion()) ||
        (has(flags, DDLCompare::item_descriptions) &&
         first->getDescription() != second->getDescription()))
    {
        return failure(ERR_FAILED,
                       format("The stream '%s' is different in the second description",
                              first_name),
                       __LINE__, "isEqual");
    }
    const DDLComplex* first_type = first->getTypeObject();
    const DDLComplex* second_type = second->getTypeObject();
    // Checked even with item_shallow, as the type objects are used in either case.
    if (first_type == nullptr || second_type == nullptr)
    {
        return failure(ERR_POINTER,
                       format("The stream '%s' has no type in the %s description.",
                              first_type == nullptr ? first_name : second_name, side(first_type)),
                       __LINE__, "isEqual");
    }
    // A shallow comparison still gets here, but compareStructs() then looks only at the attributes
    // of the type that its flags select and not at the elements.
    const Result types = compareType(scope, first_type, second_type, flags);
    // One return serves both cases: a failure is passed on, and a shallow comparison ends with the
    // success of the type.
    if (ku_util::result::isFailed(types) || has(flags, DDLCompare::item_shallow))
    {
        return types;
    }
    const DDLStreamStructVec& first_structs = first->getStructs();
    const DDLStreamStructVec& second_structs = second->getStructs();
    const bool subset = has(flags, DDLCompare::item_subset);
    if (subset)
    {
        // Same rule as for struct elements: extra structs may stand only at the end of the second
        // stream, and the check keeps the index valid for both lists.
        if (second_structs.size() < first_structs.size())
        {
            return failure(ERR_FAILED,
                           format("The there are more structs in '%s' in the second description",
                                  first_name),
                           __LINE__, "isEqual");
        }
    }
    else if (first_structs.size() != second_structs.size())
    {
        return failure(ERR_FAILED,
                       format("The stream '%s' has a different amount of structs in the second "
                              "description.",
                              first_name),
                       __LINE__, "isEqual");
    }
    for (size_t index = 0; index < first_structs.size(); ++index)
    {
        // As with elements, with two structs in the first stream and item_subset given, index 0 is
        // compared under 0 and index 1 under the given flags.
        const unsigned int struct_flags = !subset || index + 1 == first_structs.size() ? flags : 0;
        // Null entries need no check in this loop, because compareStreamStruct() reports them as
        // missing.
        const Result compared =
            compareStreamStruct(scope, first_structs[index], second_structs[index], struct_flags);
        if (ku_util::result::isFailed(compared))
        {
            return compared;
        }
    }
    return Result();
}

} // namespace

// The symbol counts whatever the flags, name and description only with theirs. Base units refer to
// nothing else, so item_shallow has no effect.
Result CompareBaseUnits(const DDLBaseunit* first, const DDLBaseunit* second, unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("base unit", first, __LINE__, "CompareBaseUnits");
    }
    const char* first_name = first->getName().c_str();
    const char* second_name = second->getName().c_str();
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The base unit '%s' has a different name than '%s'.", first_name,
                              second_name),
                       __LINE__, "CompareBaseUnits");
    }
    if ((has(flags, DDLCompare::item_descriptions) &&
         first->getDescription() != second->getDescription()) ||
        first->getSymbol() != second->getSymbol())
    {
        return failure(ERR_FAILED,
                       format("The baseunits '%s' and '%s' do not match.", first_name,
                              second_name),
                       __LINE__, "CompareBaseUnits");
    }
    return Result();
}

// The Scope lasts for one call, so cycle detection and known pairs never carry over to other
// objects that might later have the same addresses.
Result CompareUnits(const DDLUnit* first, const DDLUnit* second, unsigned int flags)
{
    Scope scope;
    return compareUnits(scope, first, second, flags);
}

// A basic data type is compared as a whole: most attributes count even with flags of 0, and only
// the description and the min and max values can be left out.
Result CompareDataTypes(const DDLDataType* first, const DDLDataType* second, unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("data type", first, __LINE__, "CompareDataTypes");
    }
    const char* first_name = first->getName().c_str();
    // Data types count with their names whatever the flags.
    if (first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The datatypes '%s' and '%s' do not match.", first_name,
                              second->getName().c_str()),
                       __LINE__, "CompareDataTypes");
    }
    // Alignment counts here without item_alignment, unlike for structs and elements. The unit is
    // compared by its name, also without item_units.
    if ((has(flags, DDLCompare::item_descriptions) &&
         first->getDescription() != second->getDescription()) ||
        first->getArraysize() != second->getArraysize() ||
        first->getUnit() != second->getUnit() || first->getAlignment() != second->getAlignment() ||
        first->getNumBits() != second->getNumBits() ||
        first->getArraySizeSource() != second->getArraySizeSource())
    {
        return failure(ERR_NOT_FOUND,
                       format("The datatype '%s' is different in the second description.",
                              first_name),
                       __LINE__, "CompareDataTypes");
    }
    // Minimum and maximum go through optionalDiffers(), so a limit set on one side only is a
    // difference.
    if (has(flags, DDLCompare::item_values) &&
        (optionalDiffers(first->isMinValid(), first->getMinValue(), second->isMinValid(),
                         second->getMinValue()) ||
         optionalDiffers(first->isMaxValid(), first->getMaxValue(), second->isMaxValid(),
                         second->getMaxValue())))
    {
        return failure(ERR_NOT_FOUND,
                       format("The datatype min/max attributes of '%s' are different in the "
                              "second description.",
                              first_name),
                       __LINE__, "CompareDataTypes");
    }
    return Result();
}

// Compares name, underlying type and values in that order; the type is compared by name and counts
// whatever the flags.
Result CompareEnums(const DDLEnum* first, const DDLEnum* second, unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("enum", first, __LINE__, "CompareEnums");
    }
    const char* first_name = first->getName().c_str();
    if (has(flags, DDLCompare::item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The enum '%s' has a different name than '%s'.", first_name,
                              second->getName().c_str()),
                       __LINE__, "CompareEnums");
    }
    if (first->getType() != second->getType())
    {
        return failure(ERR_FAILED,
                       format("The enum '%s' has a different type in the second description.",
                              first_name),
                       __LINE__, "CompareEnums");
    }
    // The same values in another order differ.
    if (!has(flags, DDLCompare::item_no_enum_values) && first->getValues() != second->getValues())
    {
        return failure(ERR_FAILED,
                       format("The values of enum '%s' are different in the second description.",
                              first_name),
                       __LINE__, "CompareEnums");
    }
    return Result();
}

// Starts a new recursion with empty paths. Code that is already inside a comparison has to call
// compareStructs() with its own Scope, or recursion would go unnoticed.
Result CompareStructs(const DDLComplex* first, const DDLComplex* second, unsigned int flags)
{
    Scope scope;
    return compareStructs(scope, first, second, flags);
}

// Works without a Scope, as prefixes do not nest.
Result DDLCompare::isEqual(const DDLPrefix* first, const DDLPrefix* second, unsigned int flags)
{
    return comparePrefixes(first, second, flags);
}

// Accepts base and derived units alike; the kind is found out in compareUnit().
Result DDLCompare::isEqual(const IDDLUnit* first, const IDDLUnit* second, unsigned int flags)
{
    Scope scope;
    return compareUnit(scope, first, second, flags);
}

Result DDLCompare::isEqual(const DDLRefUnit* first, const DDLRefUnit* second, unsigned int flags)
{
    Scope scope;
    return compareRefUnit(scope, first, second, flags);
}

// Takes any kind of type through the interface; two sides of different kinds fail with
// ERR_UNEXPECTED.
Result DDLCompare::isEqual(const IDDLDataType* first, const IDDLDataType* second,
                           unsigned int flags)
{
    Scope scope;
    return compareType(scope, first, second, flags);
}

// Compares the elements outside their structs, so the position of a dynamic array's size element
// is not checked here.
Result DDLCompare::isEqual(const DDLElement* first, const DDLElement* second, unsigned int flags)
{
    Scope scope;
    return compareElement(scope, first, second, flags);
}

Result DDLCompare::isEqual(const DDLStream* first, const DDLStream* second, unsigned int flags)
{
    Scope scope;
    return compareStream(scope, first, second, flags);
}

Result DDLCompare::isEqual(const DDLStreamStruct* first, const DDLStreamStruct* second,
                           unsigned int flags)
{
    Scope scope;
    return compareStreamStruct(scope, first, second, flags);
}

// Compares directly, since a declaration refers to no other object. The value counts whatever the
// flags, the name only with item_names.
Result DDLCompare::isEqual(const DDLExtDeclaration* first, const DDLExtDeclaration* second,
                           unsigned int flags)
{
    if (first == nullptr || second == nullptr)
    {
        return missing("external declaration", first, __LINE__, "isEqual");
    }
    if (has(flags, item_names) && first->getName() != second->getName())
    {
        return failure(ERR_FAILED,
                       format("The ext declaration '%s' has a different name than '%s'.",
                              first->getName().c_str(), second->getName().c_str()),
                       __LINE__, "isEqual");
    }
    if (first->getValue() != second->getValue())
    {
        // Another value gives ERR_NOT_FOUND, while another name gives ERR_FAILED, so callers can
        // tell the two apart by the code.
        return failure(ERR_NOT_FOUND,
                       format("The external declaration '%s' is different in the second "
                              "description.",
                              first->getName().c_str()),
                       __LINE__, "isEqual");
    }
    return Result();
}

} // namespace ddl
