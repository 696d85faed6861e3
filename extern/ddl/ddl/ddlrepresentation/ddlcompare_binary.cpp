// Binary compatibility of two structs: their computed layouts, element by
// element, in the deserialized representation.
#include <ddl/ddlrepresentation/ddlcompare.h>

#include <ddl/codec/struct_layout.h>
#include <ddl/ddlrepresentation/ddldescription.h>

#include "ddl_result.h"
#include "ddlcompare_items.h"

#include <ku_util/strings/strings.h>

#include <vector>

namespace ddl
{

using ku_util::strings::format;

namespace
{

// Passed by failure() as the source name, so every failure built in this namespace reports the
// same origin, together with the function name and line of the check that refused.
const char* const binary_source = "ddlrepresentation/ddlcompare";

/// The failure carries its message; the last DDL error is left alone.
Result failure(const Result& code, const std::string& message, int32_t line, const char* function)
{
    return detail::describeResult(code, message, line, binary_source, function);
}

// Pairs elements by index, not by name, and stops at the end of the shorter list without reporting
// the surplus. Callers therefore settle the counts first. With 3 elements against 5, indices 0 to
// 2 are compared and the last two of the second list are ignored, which is how isBinaryEqual gets
// its subset behaviour. Names go into the messages but never decide the outcome.
Result CompareStaticElements(const std::vector<StructLayoutElement>& first,
                             const std::vector<StructLayoutElement>& second)
{
    for (size_t index = 0; index < first.size() && index < second.size(); ++index)
    {
        const StructLayoutElement& first_element = first[index];
        const StructLayoutElement& second_element = second[index];
        const char* first_name = first_element.name.c_str();
        const char* second_name = second_element.name.c_str();
        // Position and size are both measured in bits of the deserialized form. An element at
        // offset 32 with 16 bits does not match one at offset 32 with 32 bits, even if everything
        // after them happened to line up.
        if (first_element.deserialized.bit_offset != second_element.deserialized.bit_offset ||
            first_element.deserialized.bit_size != second_element.deserialized.bit_size)
        {
            return failure(ERR_FAILED,
                           format("The elements '%s' and '%s' differ in size or address.",
                                  first_name, second_name),
                           __LINE__, "CompareStaticElements");
        }
        // Reached when both elements cover the same bits. Equal placement is not enough, because
        // the same bits can be read as different types.
        if (first_element.type != second_element.type)
        {
            return failure(ERR_FAILED,
                           format("The elements '%s' and '%s' have different types.", first_name,
                                  second_name),
                           __LINE__, "CompareStaticElements");
        }
    }
    return Result();
}

// Walks both lists in parallel and descends depth first: for each pair the alignment, then the
// static children, then the nested dynamic children. The first mismatch ends the walk. Like the
// static comparison, it leaves the length check to the caller.
Result CompareDynamicElements(const std::vector<DynamicStructLayoutElement>& first,
                              const std::vector<DynamicStructLayoutElement>& second)
{
    for (size_t index = 0; index < first.size() && index < second.size(); ++index)
    {
        const DynamicStructLayoutElement& first_element = first[index];
        const DynamicStructLayoutElement& second_element = second[index];
        const char* first_name = first_element.name.c_str();
        const char* second_name = second_element.name.c_str();
        if (first_element.alignment != second_element.alignment)
        {
            return failure(ERR_FAILED,
                           format("The elements '%s' and '%s' have different alignment.",
                                  first_name, second_name),
                           __LINE__, "CompareDynamicElements");
        }
        // The counts must match exactly here, even when the top-level comparison runs as a subset.
        // Without this check, 3 children against 4 would pass, since CompareStaticElements stops
        // after the third.
        if (first_element.static_elements.size() != second_element.static_elements.size())
        {
            return failure(ERR_FAILED,
                           format("The elements '%s' and '%s' have different amounts of child "
                                  "elements.",
                                  first_name, second_name),
                           __LINE__, "CompareDynamicElements");
        }
        const Result statics =
            CompareStaticElements(first_element.static_elements, second_element.static_elements);
        if (ku_util::result::isFailed(statics))
        {
            return statics;
        }
        // Same guard for the recursion below, which would otherwise skip the surplus elements of
        // the longer list.
        if (first_element.dynamic_elements.size() != second_element.dynamic_elements.size())
        {
            return failure(ERR_FAILED,
                           format("The elements '%s' and '%s' have different amounts of dynamic "
                                  "elements.",
                                  first_name, second_name),
                           __LINE__, "CompareDynamicElements");
        }
        // The layout bounds the nesting of dynamic elements.
        const Result dynamics = CompareDynamicElements(first_element.dynamic_elements,
                                                       second_element.dynamic_elements);
        if (ku_util::result::isFailed(dynamics))
        {
            // Handed up unchanged, so the message names the innermost pair that differs rather
            // than its parents.
            return dynamics;
        }
    }
    return Result();
}

} // namespace

// Resolves both structs, builds their layouts, then compares static elements before dynamic ones.
// A null description is treated like one that lacks the struct and gives ERR_NOT_FOUND. Problems
// with the first struct are reported before those of the second.
Result DDLCompare::isBinaryEqual(const std::string& struct1, const DDLDescription* ddl1,
                                 const std::string& struct2, const DDLDescription* ddl2,
                                 bool subset)
{
    const DDLComplex* first = ddl1 != nullptr ? ddl1->getStructByName(struct1) : nullptr;
    if (first == nullptr)
    {
        return failure(ERR_NOT_FOUND, "Unable to find definitions for struct " + struct1,
                       __LINE__, "isBinaryEqual");
    }
    const DDLComplex* second = ddl2 != nullptr ? ddl2->getStructByName(struct2) : nullptr;
    if (second == nullptr)
    {
        return failure(ERR_NOT_FOUND, "Unable to find definitions for struct " + struct2,
                       __LINE__, "isBinaryEqual");
    }
    // Built after both lookups have succeeded, so neither layout receives a null struct. The
    // element references taken below point into these locals and must not outlive them.
    const StructLayout first_layout(first);
    const StructLayout second_layout(second);
    // An invalid layout ends the comparison with the layout's own error, before any of its
    // elements are read.
    if (ku_util::result::isFailed(first_layout.isValid()))
    {
        return first_layout.isValid();
    }
    if (ku_util::result::isFailed(second_layout.isValid()))
    {
        return second_layout.isValid();
    }
    const char* first_name = struct1.c_str();
    const char* second_name = struct2.c_str();
    const std::vector<StructLayoutElement>& first_statics = first_layout.getStaticElements();
    const std::vector<StructLayoutElement>& second_statics = second_layout.getStaticElements();
    // With subset set, the first struct may be a leading part of the second: 3 static elements
    // against 5 go on to the comparison, 5 against 3 fail. Without it, the counts must be equal.
    if (subset)
    {
        if (second_statics.size() < first_statics.size())
        {
            return failure(ERR_FAILED,
                           format("The struct '%s' has more elements than '%s'.", first_name,
                                  second_name),
                           __LINE__, "isBinaryEqual");
        }
    }
    else if (first_statics.size() != second_statics.size())
    {
        return failure(ERR_FAILED,
                       format("The structs '%s' and '%s' have different amounts of elements.",
                              first_name, second_name),
                       __LINE__, "isBinaryEqual");
    }
    const Result statics = CompareStaticElements(first_statics, second_statics);
    if (ku_util::result::isFailed(statics))
    {
        return statics;
    }
    // The subset flag has no effect on dynamic elements; their number has to agree in either mode.
    if (first_layout.getDynamicElements().size() != second_layout.getDynamicElements().size())
    {
        return failure(ERR_FAILED,
                       format("The structs '%s' and '%s' have different amounts of dynamic "
                              "elements.",
                              first_name, second_name),
                       __LINE__, "isBinaryEqual");
    }
    // Asking the first layout is enough, because the counts were just found equal.
    if (first_layout.hasDynamicElements())
    {
        return CompareDynamicElements(first_layout.getDynamicElements(),
                                      second_layout.getDynamicElements());
    }
    return Result();
}

Result DDLCompare::isBinaryEqual(const std::string& struct1, const std::string& ddl1,
                                 const std::string& struct2, const std::string& ddl2,
                                 bool subset)
{
    // Holds the result of the import and supplies both descriptions. It stays alive until the
    // comparison below has returned, so the pointers taken from it remain usable throughout.
    const detail::ImportedPair imported(ddl1, ddl2, true, "isBinaryEqual");
    if (ku_util::result::isFailed(imported.result()))
    {
        return imported.result();
    }
    return isBinaryEqual(struct1, imported.first(), struct2, imported.second(), subset);
}

} // namespace ddl
