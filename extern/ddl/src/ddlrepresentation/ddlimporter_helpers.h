// Helpers shared by the build steps of the importer.
#ifndef VEXO_DDL_SRC_DDLREPRESENTATION_DDLIMPORTER_HELPERS_H
#define VEXO_DDL_SRC_DDLREPRESENTATION_DDLIMPORTER_HELPERS_H

#include <vexo_ddl/ddlrepresentation/ddlautovec.h>
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

namespace vexo_ddl
{
namespace detail
{

/// @p strWithName filled with @p strName when that is not empty, else
/// @p strWithout.
inline cString NamedText(const tChar* strWithName, const tChar* strWithout, const cString& strName)
{
    return strName.IsNotEmpty() ? cString::Format(strWithName, strName.GetPtr()) : cString(strWithout);
}

/// The start of a single step: the output set to null first.
/// @retval ERR_POINTER a null output or element
template <typename T>
tResult BeginSingleStep(T** ppoOut, const cDOMElement* poElement)
{
    if (ppoOut != nullptr)
    {
        *ppoOut = nullptr;
    }
    return ppoOut != nullptr && poElement != nullptr ? tResult(ERR_NOERROR) : tResult(ERR_POINTER);
}

/// The child elements of the name, in document order; empty when none.
inline vexo_util::cDOMElementRefList ChildElements(cDOMElement& oParent, const tChar* strName)
{
    vexo_util::cDOMElementRefList lstChildren;
    oParent.FindNodes(strName, lstChildren, 0);
    return lstChildren;
}

/// The text of the first child element of the name; false when there is none.
inline tBool ChildText(cDOMElement& oParent, const tChar* strName, cString& strText)
{
    cDOMElement* poChild = nullptr;
    if (oParent.FindNode(strName, poChild).IsFailed() || poChild == nullptr)
    {
        return false;
    }
    strText = poChild->GetData();
    return true;
}

} // namespace detail

template <typename T>
tResult cDDLImporter::CollectEntities(cDOMElement& oSection,
                                      const tChar* strEntity,
                                      tResult (cDDLImporter::*pfnStep)(T**, cDOMElement*),
                                      const tChar* strDuplicate,
                                      cDDLContainer<T>& vecCollected)
{
    tResult oResult = ERR_NOERROR;
    for (cDOMElement* poElement : detail::ChildElements(oSection, strEntity))
    {
        T* poEntity = nullptr;
        const tResult oStep = (this->*pfnStep)(&poEntity, poElement);
        if (oStep.IsFailed())
        {
            vecCollected.Delete();
            oResult = oStep;
            if (!m_bFullCheck)
            {
                return oResult;
            }
            continue;
        }
        if (strDuplicate != nullptr && m_bBasicCheck && vecCollected.Find(poEntity->GetName()) != nullptr &&
            Fail(oResult, ERR_RESOURCE_IN_USE, cString::Format(strDuplicate, poEntity->GetName().GetPtr())))
        {
            delete poEntity;
            vecCollected.Delete();
            return oResult;
        }
        vecCollected.Insert(poEntity, -1);
    }
    return oResult;
}

} // namespace vexo_ddl

#endif // VEXO_DDL_SRC_DDLREPRESENTATION_DDLIMPORTER_HELPERS_H
