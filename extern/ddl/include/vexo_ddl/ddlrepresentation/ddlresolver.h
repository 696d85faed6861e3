// Writes one unit, data type, struct or stream of a description with
// everything it refers to as a self-contained DDL document:
//
//     cDDLResolver oResolver("tEvent");
//     if (oResolver.VisitDDL(poDescription).IsOk())
//     {
//         cString strDdl = oResolver.GetResolvedXML();
//     }
//
// Each object is written once, at its first use (depth first); objects are
// recognised by their exact names, one set of names per kind (data types
// and structs share one), so a unit or struct that refers to itself is
// written once. The header carries today's dates.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLRESOLVER_H
#define VEXO_DDL_DDLREPRESENTATION_DDLRESOLVER_H

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>
#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

#include <vexo_util/std/dom.h>

#include <set>
#include <string>
#include <vector>

namespace vexo_ddl
{

class cDDLResolver : public IDDLVisitor
{
public:
    cDDLResolver();
    explicit cDDLResolver(const cString& strTargetName);

    tVoid SetTargetName(const cString& strTargetName);

    /**
     * Writes the target (searched among the units, data types, structs and
     * streams, in this order) into a new document.
     * @retval ERR_POINTER         null description
     * @retval ERR_NOT_INITIALIZED empty target name
     * @retval ERR_NOT_FOUND       no such target; a reference without its object
     * @retval ERR_INVALID_ARG     an element's bit count does not fit
     * @retval ERR_NOT_SUPPORTED   an enum below language version 2.0
     */
    tResult VisitDDL(cDDLDescription* poDescription) override;
    /// The document's text; empty for a document never filled.
    cString GetResolvedXML() const;
    /// Starts the document: template, header and the empty sections.
    tResult CreateBase(cDDLDescription* poDescription);

    tResult Visit(cDDLHeader* poHeader) override;
    tResult Visit(cDDLDataType* poDataType) override;
    tResult Visit(cDDLComplex* poStruct) override;
    tResult Visit(cDDLStream* poStream) override;
    tResult Visit(cDDLUnit* poUnit) override;
    tResult Visit(cDDLBaseunit* poBaseunit) override;
    tResult Visit(cDDLExtDeclaration* poExtDeclaration) override;
    tResult Visit(cDDLElement* poElement) override;
    tResult Visit(cDDLPrefix* poPrefix) override;
    tResult Visit(cDDLRefUnit* poRefUnit) override;
    tResult Visit(cDDLStreamStruct* poStreamStruct) override;
    tResult Visit(cDDLEnum* poEnum) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLStreamMetaType* poStreamMetaType) override;
    /// ERR_NOT_IMPL.
    tResult Visit(cDDLProperty* poProperty) override;

private:
    typedef std::set<std::string> tNames;

    /// Accept of a referenced object; ERR_NOT_FOUND naming @p strName when
    /// the object is missing.
    template <typename T>
    tResult VisitReferenced(T* poObject, const cString& strName, const tChar* strKind);
    /// False when the name was written before; else it is entered.
    static tBool FirstTime(tNames& oNames, const cString& strName);
    /// A new child of the element on top of the parent stack.
    tResult ChildOfTop(const tChar* strName, vexo_util::cDOMElement*& poChild);

    vexo_util::cDOM m_oDOM;
    cString m_strTargetName;
    tFloat64 m_fLanguageVersion;
    std::vector<vexo_util::cDOMElement*> m_vecParents;
    tNames m_oWrittenTypes;
    tNames m_oWrittenBaseunits;
    tNames m_oWrittenPrefixes;
    tNames m_oWrittenUnits;
    tNames m_oWrittenEnums;
    vexo_util::cDOMElement* m_poUnits;
    vexo_util::cDOMElement* m_poDatatypes;
    vexo_util::cDOMElement* m_poEnums;
    vexo_util::cDOMElement* m_poStructs;
    vexo_util::cDOMElement* m_poStreams;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLRESOLVER_H
