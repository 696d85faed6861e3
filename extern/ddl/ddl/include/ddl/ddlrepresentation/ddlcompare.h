// Comparison of DDL items and descriptions that come from two different
// descriptions (or two DDL texts): whether two prefixes, units, data types,
// enums, structs, elements, streams or whole descriptions are equal under a
// set of flags, and whether two structs lay out memory alike.
//
// A difference fails with the code of the first difference found; the
// result carries its message as description (labelled with the code's name)
// and the message is also recorded as the last DDL error of the thread.
// Failures of nested comparisons and of imports pass up unchanged.
//
// Structs that hold themselves (directly or through others) fail with a
// recursion message, nesting deeper than 100 levels with a depth message; a
// unit pair met again while it is being compared counts as equal.
// Stateless; no locks.
#ifndef DDL_DDLREPRESENTATION_DDLCOMPARE_H
#define DDL_DDLREPRESENTATION_DDLCOMPARE_H

#include <ddl/ddl_codes.h>

#include <string>

namespace ddl
{

class DDLPrefix;
class IDDLUnit;
class DDLRefUnit;
class IDDLDataType;
class DDLElement;
class DDLStream;
class DDLStreamStruct;
class DDLExtDeclaration;
class DDLDescription;

class DDLCompare
{
public:
    /// Flags of the item comparisons; all but item_subset,
    /// item_no_enum_values and item_shallow switch checks on.
    enum ItemFlag : unsigned int
    {
        /// Alignments of structs and elements.
        item_alignment = 0x1,
        /// Bit and byte positions and byte orders of elements, byte
        /// positions of stream structs.
        item_bit_positions = 0x2,
        /// Names of the items (and in shallow mode the names of referenced
        /// types, units and prefixes).
        item_names = 0x4,
        /// Struct versions and DDL versions of streams.
        item_versions = 0x8,
        /// Units of elements.
        item_units = 0x10,
        /// Comments of structs.
        item_comments = 0x20,
        /// Descriptions of data types, base units and streams.
        item_descriptions = 0x40,
        /// The first struct, stream or unit may have fewer elements, stream
        /// structs or reference units than the second.
        item_subset = 0x80,
        /// Default, scale, offset, minimum and maximum values.
        item_values = 0x100,
        /// The value lists of enums are not compared.
        item_no_enum_values = 0x200,
        /// Referenced items only by name; elements, stream structs and
        /// reference units not at all.
        item_shallow = 0x400
    };

    /// Flags of the comparison of whole descriptions.
    enum DescriptionFlag : unsigned int
    {
        desc_datatypes = 0x1,
        /// Also switches item_units on.
        desc_units = 0x2,
        desc_enums = 0x4,
        desc_structs = 0x8,
        desc_streams = 0x10,
        /// Also switches item_units on.
        desc_baseunits = 0x20,
        desc_prefixes = 0x40,
        /// The first description may hold fewer items of a compared kind and
        /// fewer external declarations; units compare with item_subset.
        desc_subset = 0x100,
        /// Language versions of the headers; item_versions.
        desc_versions = 0x200,
        /// item_comments.
        desc_comments = 0x400,
        /// Descriptions of the headers; item_descriptions.
        desc_descriptions = 0x800,
        desc_header = 0x1000,
        /// item_values.
        desc_values = 0x2000,
        /// item_no_enum_values.
        desc_no_enum_values = 0x10000,
        /// item_shallow.
        desc_shallow = 0x20000,
        /// Change and creation dates of the headers are not compared.
        desc_no_header_dates = 0x40000
    };

    DDLCompare() = delete;

    // Item comparisons. A null item fails with ERR_POINTER, as does a
    // missing unit, prefix or type object that a comparison has to follow.
    static Result isEqual(const DDLPrefix* first, const DDLPrefix* second, unsigned int flags);
    /// Two base units or two units; ERR_UNEXPECTED for one of each.
    static Result isEqual(const IDDLUnit* first, const IDDLUnit* second, unsigned int flags);
    static Result isEqual(const DDLRefUnit* first, const DDLRefUnit* second, unsigned int flags);
    /// Two data types, enums or structs; ERR_UNEXPECTED for two kinds.
    static Result isEqual(const IDDLDataType* first, const IDDLDataType* second,
                          unsigned int flags);
    static Result isEqual(const DDLElement* first, const DDLElement* second, unsigned int flags);
    static Result isEqual(const DDLStream* first, const DDLStream* second, unsigned int flags);
    static Result isEqual(const DDLStreamStruct* first, const DDLStreamStruct* second,
                          unsigned int flags);
    static Result isEqual(const DDLExtDeclaration* first, const DDLExtDeclaration* second,
                          unsigned int flags);

    // One named item of each of two DDL texts, each imported over a default
    // description; a failed import is returned as it is.
    static Result isEqualPrefix(const std::string& name1, const std::string& ddl1,
                                const std::string& name2, const std::string& ddl2,
                                unsigned int flags);
    /// Fails at once, importing nothing, when the names differ.
    static Result isEqualUnit(const std::string& name1, const std::string& ddl1,
                              const std::string& name2, const std::string& ddl2,
                              unsigned int flags);
    /// Data types, structs and enums; the first kind found in both texts, in
    /// that order, is compared. Stream types are compatible when this
    /// succeeds with item_alignment (deserialized samples) or
    /// item_bit_positions (serialized samples).
    static Result isEqualType(const std::string& name1, const std::string& ddl1,
                              const std::string& name2, const std::string& ddl2,
                              unsigned int flags);
    static Result isEqualStream(const std::string& name1, const std::string& ddl1,
                                const std::string& name2, const std::string& ddl2,
                                unsigned int flags);

    /// Whether two structs lay out their deserialized data alike (offsets,
    /// sizes, value types, alignments of dynamic parts); in subset mode the
    /// first struct's static part need only lead the second's. The result
    /// carries its message; nothing is recorded as the last DDL error.
    static Result isBinaryEqual(const std::string& struct1, const DDLDescription* ddl1,
                                const std::string& struct2, const DDLDescription* ddl2,
                                bool subset);
    /// The same over two DDL texts, each imported over a default description.
    static Result isBinaryEqual(const std::string& struct1, const std::string& ddl1,
                                const std::string& struct2, const std::string& ddl2,
                                bool subset);

    /// Whole descriptions under description flags: the header and the kinds
    /// selected, items matched by name. Stream meta types are never compared.
    static Result isEqual(const DDLDescription* first, const DDLDescription* second,
                          unsigned int flags);
    /// The same over two whole DDL texts, imported without defaults.
    static Result isEqual(const std::string& ddl1, const std::string& ddl2, unsigned int flags);
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLCOMPARE_H
