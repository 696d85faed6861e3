// The consistency check of a description: duplicate names, references to
// units, prefixes and types that do not exist, features the language
// version lacks, enum values outside their data type, dynamic arrays,
// recursive structs and the byte layout of structs. Every finding becomes a
// message with a severity; the check as a whole gives a result.
//
//     cDDLInspector oInspector(false);
//     if (oInspector.VisitDDL(poDescription).IsFailed())
//     {
//         log(oInspector.GetLastErrorDesc());
//     }
//
// The inspector's layout model is simple: the elements of a struct follow
// each other without gaps from byte 0, each taking the byte size of its type
// times its array size. With automatic correction it moves element byte
// positions onto that model.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLINSPECTOR_H
#define VEXO_DDL_DDLREPRESENTATION_DDLINSPECTOR_H

#include <vexo_ddl/ddlrepresentation/ddlimportermsg.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <vexo_util/core/string_list.h>

#include <map>
#include <vector>

namespace vexo_ddl
{

using vexo_util::cStringList;

class cDDLInspector : public IDDLVisitor
{
public:
    /// The outcome of one struct's check.
    struct tStructInfo
    {
        /// The expected position after the last element, in bytes.
        tUInt32 nSize;
        /// Byte position of the last element walked (after correction) plus its size.
        tUInt32 nLastBytePosReal;
        /// Equal to nSize.
        tUInt32 nLastBytePosCorrected;
        /// The struct's last check ran to its end.
        tBool bValid;
    };

    /// Nesting deeper than this counts as recursion.
    static constexpr tUInt32 s_nMaxNestingDepth = 100;

    explicit cDDLInspector(tBool bAutoCorrect = false);
    ~cDDLInspector() override;

    tVoid SetAutoCorrect(tBool bAutoCorrect) { m_bAutoCorrect = bAutoCorrect; }

    /**
     * The whole check: header, base units, prefixes, units, data types,
     * enums, structs, streams. Every object is checked; the result is the
     * last failure met. Sets the header's change date to today.
     * @retval ERR_POINTER     null description, without a message
     * @retval ERR_INVALID_ARG also when the description has dynamic arrays
     */
    tResult VisitDDL(cDDLDescription* poDescription) override;
    /// A null header gives an error message and ERR_POINTER.
    tResult Visit(cDDLHeader* poHeader) override;
    tResult Visit(cDDLDataType* poDataType) override;
    /// The struct check; its outcome goes into the struct's tStructInfo.
    tResult Visit(cDDLComplex* poStruct) override;
    tResult Visit(cDDLStream* poStream) override;
    tResult Visit(cDDLUnit* poUnit) override;
    tResult Visit(cDDLBaseunit* poBaseunit) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLExtDeclaration* poExtDeclaration) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLElement* poElement) override;
    tResult Visit(cDDLPrefix* poPrefix) override;
    tResult Visit(cDDLRefUnit* poRefUnit) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLStreamStruct* poStreamStruct) override;
    tResult Visit(cDDLEnum* poEnum) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLStreamMetaType* poStreamMetaType) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLProperty* poProperty) override;

    /**
     * Whether @p nSize bytes fit at @p nOffset: always at a multiple of 4;
     * never across a 4-byte boundary; else at a multiple of the size.
     */
    virtual tBool IsAlignable(unsigned long nOffset, unsigned long nSize);

    /// A copy of the messages, oldest first.
    tImporterMsgList GetSuggestions() const { return m_lstSuggestions; }
    /// The newest message of severity error; empty when there is none.
    cString GetLastErrorDesc() const;
    /// Empties the name lists and the messages, forgets the version and
    /// the dynamic-array flag. The struct infos stay.
    tVoid InitNewCheck();
    /**
     * @retval ERR_EMPTY       empty text, nothing added
     * @retval ERR_INVALID_ARG severity other than info, warning or error
     */
    tResult AddSuggestion(const cString& strMessage, eImporterMsgSeverity eSeverity);

    /// One error message per struct of the description that fails the
    /// recursion test, its text the path of the test.
    static tImporterMsgList CheckValidyOfNestedStructs(const cDDLDescription* poDescription);
    /**
     * The recursion test of @p strCurrent within the struct @p strRoot.
     * @p strPath holds the chain of struct names, separated by commas; on
     * failure it ends with the repeated name or holds the reason.
     */
    static tBool CheckValidyOfNestedStructs(const cDDLDescription* poDescription,
                                            const cString& strRoot,
                                            const cString& strCurrent,
                                            cString& strPath,
                                            int nDepth);
    /// Whether @p strFirst is less than @p strSecond as values of the
    /// predefined data type; false for any other type.
    static tBool LessDDL(const cString& strFirst, const cString& strSecond, const cDDLDataType* poType);

    /// Checks the named struct of the last checked description and gives its
    /// corrected end; 0 for an unknown name and before any check.
    tUInt32 GetLastBytePosOfAStructCorrected(const cString& strStructName);
    /// As above, the end of its last element as placed.
    tUInt32 GetLastBytePosOfAStructReal(const cString& strStructName);

private:
    tResult Fail(const cString& strMessage, const tResult& oCode);
    tVoid Warn(const cString& strMessage);
    tVoid Inform(const cString& strMessage);
    /// The byte size of one item of an element's type, or a failure.
    tResult ItemSize(const cDDLComplex& oStruct, const cDDLElement& oElement, tUInt32& nSize);
    tResult CheckStructTypes(const std::vector<cDDLElement*>& vecElements);
    tResult WalkStructLayout(const cDDLComplex& oStruct, const std::vector<cDDLElement*>& vecElements,
                             tStructInfo& sInfo);
    const tStructInfo* CheckStructByName(const cString& strStructName);

    cDDLDescription* m_pDDLDesc;
    tBool m_bAutoCorrect;
    tImporterMsgList m_lstSuggestions;
    cStringList m_lstStructNames;
    cStringList m_lstDataTypeNames;
    cStringList m_lstEnumNames;
    cStringList m_lstEnumValues;
    cStringList m_lstBaseunitNames;
    cStringList m_lstStreamNames;
    cStringList m_lstPrefixNames;
    cStringList m_lstUnitNames;
    tFloat64 m_fVersion;
    tBool m_bDynamicArray;
    std::map<const cDDLComplex*, tStructInfo> m_mapStructInfo;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLINSPECTOR_H
