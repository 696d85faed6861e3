// The item comparisons behind DDLCompare that the comparison of whole
// descriptions uses too, and the way every comparison reports a difference.
#ifndef DDL_DDLREPRESENTATION_DDLCOMPARE_ITEMS_H
#define DDL_DDLREPRESENTATION_DDLCOMPARE_ITEMS_H

#include <ddl/ddl_codes.h>

#include <ddl/ddlrepresentation/ddlimporterwrapper.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ddl
{

class DDLBaseunit;
class DDLUnit;
class DDLDataType;
class DDLEnum;
class DDLComplex;

namespace detail
{

/// A failed result of code described by message, which is also recorded as
/// the last DDL error.
Result compareFailure(const Result& code, const std::string& message, int32_t line,
                      const char* file, const char* function);

/// ERR_POINTER for a missing item of the given kind ("prefix") on the first
/// or second side.
Result missingItem(const char* kind, bool first, int32_t line, const char* file,
                   const char* function);

/// Two DDL texts imported for one comparison, over a default description
/// (which outlives them) or each by itself. A failed import is kept with the
/// importer's message as its description.
class ImportedPair
{
public:
    ImportedPair(const std::string& ddl1, const std::string& ddl2, bool with_defaults,
                 const char* function);

    const Result& result() const { return _result; }
    const DDLDescription* first() const { return _first.getDDL(); }
    const DDLDescription* second() const { return _second.getDDL(); }

private:
    // Declared first, destroyed last: the imports may point into it.
    std::unique_ptr<DDLDescription> _defaults;
    DDLImporterWrapper _first;
    DDLImporterWrapper _second;
    Result _result;
};

} // namespace detail

Result CompareBaseUnits(const DDLBaseunit* first, const DDLBaseunit* second, unsigned int flags);
Result CompareUnits(const DDLUnit* first, const DDLUnit* second, unsigned int flags);
Result CompareDataTypes(const DDLDataType* first, const DDLDataType* second, unsigned int flags);
Result CompareEnums(const DDLEnum* first, const DDLEnum* second, unsigned int flags);
Result CompareStructs(const DDLComplex* first, const DDLComplex* second, unsigned int flags);

/// The sizes of two containers: with subset_bit in flags the second may not
/// be smaller, else they must be equal. The messages name the word.
template <typename C>
Result CompareSizes(const C& first, const C& second, unsigned int flags, const std::string& word,
                    unsigned int subset_bit)
{
    if ((flags & subset_bit) != 0)
    {
        if (second.size() < first.size())
        {
            return detail::compareFailure(ERR_FAILED,
                                          "The first description has more " + word +
                                              " then the second.",
                                          __LINE__, "ddlrepresentation/ddlcompare_items.h",
                                          "CompareSizes");
        }
    }
    else if (first.size() != second.size())
    {
        return detail::compareFailure(ERR_FAILED,
                                      "The descriptions have different amounts of " + word + ".",
                                      __LINE__, "ddlrepresentation/ddlcompare_items.h",
                                      "CompareSizes");
    }
    return Result();
}

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLCOMPARE_ITEMS_H
