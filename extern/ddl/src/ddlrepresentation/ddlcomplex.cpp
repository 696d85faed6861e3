/*
 * Describes a struct by its name, version, alignment and elements. The object owns its elements:
 * the constructors that take them and Create work on clones, and the destructor deletes whatever
 * the list holds at the end. A default-constructed object counts as uninitialised until Create
 * succeeds, while the setters and element methods act on it without asking for that state.
 */
#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>

#include <vexo_ddl/ddlrepresentation/ddlversion.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLComplex::cDDLComplex()
    : cDDLCreationLevel(1), m_fDDLVersion(cDDLVersionHelper::GetDefaultVersion()), m_ui32Version(0),
      m_eAlignment(static_cast<cDDLAlignment::eDDLAlignment>(0)), m_bInit(false)
{
}

cDDLComplex::cDDLComplex(const cString& strName,
                         tUInt32 ui32Version,
                         const cString& strComment,
                         cDDLAlignment::eDDLAlignment eAlignment,
                         const tDDLElementVec& vecElements,
                         tInt nCreationLevel,
                         tFloat64 fDDLVersion)
    : cDDLCreationLevel(nCreationLevel), m_fDDLVersion(fDDLVersion), m_strName(strName),
      m_ui32Version(ui32Version), m_strComment(strComment), m_eAlignment(eAlignment),
      m_vecElements(detail::clone_children(vecElements)), m_bInit(true)
{
}

// Elements are cloned rather than shared, because both objects delete their own in the destructor.
cDDLComplex::cDDLComplex(const cDDLComplex& oOther)
    : cDDLCreationLevel(oOther.m_nCreationLevel), m_fDDLVersion(oOther.m_fDDLVersion), m_strName(oOther.m_strName),
      m_ui32Version(oOther.m_ui32Version), m_strComment(oOther.m_strComment), m_eAlignment(oOther.m_eAlignment),
      m_vecElements(detail::clone_children(oOther.m_vecElements)), m_bInit(true)
{
}

cDDLComplex::~cDDLComplex()
{
    detail::delete_children(m_vecElements);
}

tResult cDDLComplex::Create(const cString& strName,
                            tUInt32 ui32Version,
                            const cString& strComment,
                            cDDLAlignment::eDDLAlignment eAlignment,
                            const tDDLElementVec& vecElements,
                            tInt nCreationLevel)
{
    // Tested before any member is touched, so a refused call leaves the object as it was.
    if (strName.IsEmpty())
    {
        return ERR_INVALID_ARG;
    }
    m_strName = strName;
    m_ui32Version = ui32Version;
    m_strComment = strComment;
    m_eAlignment = eAlignment;
    CloneElements(vecElements);
    m_nCreationLevel = nCreationLevel;
    // Create has no version argument, so an earlier version is dropped here; one that is wanted
    // has to be set with SetDDLVersion afterwards.
    m_fDDLVersion = 0;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLComplex::Accept(IDDLVisitor* poVisitor)
{
    return poVisitor->Visit(this);
}

tResult cDDLComplex::SetDDLVersion(tFloat64 fVersion)
{
    m_fDDLVersion = fVersion;
    return ERR_NOERROR;
}

// Once in the list the element is deleted along with the struct, so the caller must not delete it
// as well.
tVoid cDDLComplex::AddElement(cDDLElement* poElement, tInt nPos)
{
    detail::insert_child(m_vecElements, poElement, nPos);
}

tResult cDDLComplex::RemoveElement(const cString& strName)
{
    return detail::remove_child(m_vecElements, strName);
}

tVoid cDDLComplex::CloneElements(const tDDLElementVec& vecElements)
{
    detail::clone_children_into(m_vecElements, vecElements);
}

tVoid cDDLComplex::RefElements(const tDDLElementVec& vecElements)
{
    detail::replace_children(m_vecElements, vecElements);
}

} // namespace vexo_ddl
