/*
 * Holds the name, symbol and description of a base unit and, in m_bInit, whether they have been
 * set. A default-constructed object stays uninitialized until Create succeeds, and Accept passes
 * that flag on along with the visitor.
 */
#include <vexo_ddl/ddlrepresentation/ddlbaseunit.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLBaseunit::cDDLBaseunit() : cDDLCreationLevel(1), m_bInit(false)
{
}

cDDLBaseunit::cDDLBaseunit(const cString& strName,
                           const cString& strSymbol,
                           const cString& strDescription,
                           tInt nCreationLevel)
    : cDDLCreationLevel(nCreationLevel), m_strName(strName), m_strSymbol(strSymbol),
      m_strDescription(strDescription), m_bInit(true)
{
}

cDDLBaseunit::cDDLBaseunit(const cDDLBaseunit& oOther)
    : cDDLCreationLevel(oOther.m_nCreationLevel), m_strName(oOther.m_strName),
      m_strSymbol(oOther.m_strSymbol), m_strDescription(oOther.m_strDescription), m_bInit(true)
{
}

tResult cDDLBaseunit::Create(const cString& strName,
                             const cString& strSymbol,
                             const cString& strDescription,
                             tInt nCreationLevel)
{
    // Checked before any field is written, so a refused call leaves the earlier values and m_bInit
    // as they were.
    if (strName.IsEmpty())
    {
        return ERR_INVALID_ARG;
    }
    // Calling this again replaces all the values, the creation level included.
    m_strName = strName;
    m_strSymbol = strSymbol;
    m_strDescription = strDescription;
    m_nCreationLevel = nCreationLevel;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLBaseunit::Accept(IDDLVisitor* poVisitor)
{
    return detail::accept_initialized(m_bInit, poVisitor, this);
}

} // namespace vexo_ddl
