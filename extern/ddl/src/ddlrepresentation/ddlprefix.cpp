/*
 * Stores a prefix's name, symbol, power and creation level, set by a constructor or later through
 * Create, and passes itself to visitors.
 */
#include <vexo_ddl/ddlrepresentation/ddlprefix.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLPrefix::cDDLPrefix() : cDDLCreationLevel(1), m_nPower(0), m_bInit(false)
{
}

cDDLPrefix::cDDLPrefix(const cString& strName, const cString& strSymbol, tInt nPower, tInt nCreationLevel)
    : cDDLCreationLevel(nCreationLevel), m_strName(strName), m_strSymbol(strSymbol), m_nPower(nPower),
      m_bInit(true)
{
}

cDDLPrefix::cDDLPrefix(const cDDLPrefix& oOther)
    : cDDLCreationLevel(oOther.m_nCreationLevel), m_strName(oOther.m_strName),
      m_strSymbol(oOther.m_strSymbol), m_nPower(oOther.m_nPower), m_bInit(true)
{
}

tResult cDDLPrefix::Create(const cString& strName, const cString& strSymbol, tInt nPower, tInt nCreationLevel)
{
    // The values are taken over unchecked, so Create cannot report an error and may be called
    // again to replace them.
    m_strName = strName;
    m_strSymbol = strSymbol;
    m_nPower = nPower;
    m_nCreationLevel = nCreationLevel;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLPrefix::Accept(IDDLVisitor* poVisitor)
{
    // m_bInit is not consulted, so a default-constructed prefix is visited too.
    return poVisitor->Visit(this);
}

} // namespace vexo_ddl
