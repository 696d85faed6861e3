// Comparison of two DDL descriptions, of two entities of one kind taken from
// two descriptions or two DDL texts, and of the memory layouts of two
// structs. Every operation gives ERR_NOERROR when both sides are equal
// under the flags, else the first difference found, with its message as the
// result's description; the item and description comparisons also record it
// as the last DDL error (cDDLError), the layout comparison does not.
//
//     if (cDDLCompare::IsEqual(poExisting, poImported, cDDLCompare::ICMP_Alignment |
//                              cDDLCompare::ICMP_Positions | cDDLCompare::ICMP_Names |
//                              cDDLCompare::ICMP_Versions).IsFailed()) { ... }
//
// Structs that contain each other are refused: a struct pair met again
// while it is being compared, or nesting deeper than 100 structs, fails
// with ERR_FAILED "Unresolvable recursion in struct '%s'."; a unit pair met
// again counts as equal. A missing entity, type, unit, prefix or stream
// struct object on one side differs, on both sides it is equal.
// Stateless; takes no lock.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLCOMPARE_H
#define VEXO_DDL_DDLREPRESENTATION_DDLCOMPARE_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_ddl
{

class cDDLDescription;
class cDDLPrefix;
class cDDLRefUnit;
class cDDLElement;
class cDDLStream;
class cDDLStreamStruct;
class cDDLExtDeclaration;

class cDDLCompare
{
public:
    /// Flags of the comparison of single entities.
    enum eItemCompareFlags : unsigned int
    {
        /// Alignments of structs and elements.
        ICMP_Alignment = 0x1,
        /// Bit and byte positions and byte orders of elements, byte
        /// positions of stream structs.
        ICMP_Positions = 0x2,
        /// Names of the entities, array size specifiers, and with
        /// ICMP_NoRecursion the referenced type, unit and prefix names.
        ICMP_Names = 0x4,
        /// Struct versions and stream language versions.
        ICMP_Versions = 0x8,
        ICMP_Units = 0x10,
        ICMP_Comments = 0x20,
        /// Descriptions of data types, base units and streams.
        ICMP_Descriptions = 0x40,
        /// The second struct, stream or unit may have more elements, stream
        /// structs or reference units; all but the last of the first's are
        /// compared with the flags 0.
        ICMP_Subset = 0x80,
        /// Minimum and maximum of data types; default, scale, offset,
        /// minimum and maximum of elements.
        ICMP_ValueAttributes = 0x100,
        ICMP_NoEnumValues = 0x200,
        /// Referenced entities by name only; the stream's struct type is
        /// still compared.
        ICMP_NoRecursion = 0x400
    };

    /// Flags of the comparison of whole descriptions; 0 reads as 0xFFFF.
    enum eDescriptionCompareFlags : unsigned int
    {
        DCMP_DataTypes = 0x1,
        DCMP_Units = 0x2,
        DCMP_Enums = 0x4,
        DCMP_Structs = 0x8,
        DCMP_Streams = 0x10,
        DCMP_BaseUnits = 0x20,
        DCMP_Prefixes = 0x40,
        /// The second description may hold more of each kind.
        DCMP_Subset = 0x100,
        DCMP_Versions = 0x200,
        DCMP_Comments = 0x400,
        DCMP_Descriptions = 0x800,
        DCMP_Header = 0x1000,
        DCMP_ValueAttributes = 0x2000,
        DCMP_NoEnumValues = 0x10000,
        DCMP_NoRecursion = 0x20000
    };

    cDDLCompare() = delete;

    /// Whole descriptions; stream meta types are not compared.
    static tResult IsEqual(const cDDLDescription* poFirst, const cDDLDescription* poSecond,
                           unsigned int uiFlags);
    /// Two DDL texts, each imported on its own; an import failure is
    /// returned unchanged.
    static tResult IsEqual(const cString& strFirst, const cString& strSecond, unsigned int uiFlags);

    static tResult IsEqual(const cDDLPrefix* poFirst, const cDDLPrefix* poSecond, unsigned int uiFlags);
    /// Units or base units; ERR_UNEXPECTED for one of each.
    static tResult IsEqual(const IDDLUnit* poFirst, const IDDLUnit* poSecond, unsigned int uiFlags);
    /// Data types, enums or structs; ERR_UNEXPECTED for two kinds.
    static tResult IsEqual(const IDDLDataType* poFirst, const IDDLDataType* poSecond,
                           unsigned int uiFlags);
    static tResult IsEqual(const cDDLStream* poFirst, const cDDLStream* poSecond, unsigned int uiFlags);
    static tResult IsEqual(const cDDLExtDeclaration* poFirst, const cDDLExtDeclaration* poSecond,
                           unsigned int uiFlags);
    static tResult IsEqual(const cDDLRefUnit* poFirst, const cDDLRefUnit* poSecond, unsigned int uiFlags);
    static tResult IsEqual(const cDDLElement* poFirst, const cDDLElement* poSecond, unsigned int uiFlags);
    static tResult IsEqual(const cDDLStreamStruct* poFirst, const cDDLStreamStruct* poSecond,
                           unsigned int uiFlags);

    // One named entity of each of two DDL texts, both imported over one
    // default description of language version 4.0.
    static tResult IsEqualPrefix(const cString& strFirstName, const cString& strFirstDDL,
                                 const cString& strSecondName, const cString& strSecondDDL,
                                 unsigned int uiFlags);
    /// Fails before importing anything when the two names differ.
    static tResult IsEqualUnit(const cString& strFirstName, const cString& strFirstDDL,
                               const cString& strSecondName, const cString& strSecondDDL,
                               unsigned int uiFlags);
    /// A data type, struct or enum (a struct counts before an enum).
    static tResult IsEqualType(const cString& strFirstName, const cString& strFirstDDL,
                               const cString& strSecondName, const cString& strSecondDDL,
                               unsigned int uiFlags);
    static tResult IsEqualStream(const cString& strFirstName, const cString& strFirstDDL,
                                 const cString& strSecondName, const cString& strSecondDDL,
                                 unsigned int uiFlags);

    /**
     * Whether the two structs lay out their deserialized data alike: the
     * same leaf elements at the same bit offsets with the same sizes and
     * value types, the same dynamic parts. Names, serialized positions and
     * byte orders play no part. With @p bSubset the second may have more
     * static elements. Records no last DDL error.
     */
    static tResult IsBinaryEqual(const cString& strFirstStruct, const cDDLDescription* poFirst,
                                 const cString& strSecondStruct, const cDDLDescription* poSecond,
                                 tBool bSubset);
    /// The same over two DDL texts, imported over one default description.
    static tResult IsBinaryEqual(const cString& strFirstStruct, const cString& strFirstDDL,
                                 const cString& strSecondStruct, const cString& strSecondDDL,
                                 tBool bSubset);
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLCOMPARE_H
