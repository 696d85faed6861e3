/*
 * Implements a key and value pair that visitors can reach through Accept; m_bInit records that it
 * has been filled.
 */
#include <vexo_ddl/ddlrepresentation/ddlextdeclaration.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLExtDeclaration::cDDLExtDeclaration() : m_bInit(false)
{
}

cDDLExtDeclaration::cDDLExtDeclaration(const cString& strKey, const cString& strValue)
    : m_strKey(strKey), m_strValue(strValue), m_bInit(true)
{
}

cDDLExtDeclaration::cDDLExtDeclaration(const cDDLExtDeclaration& oOther)
    : cDDL(oOther), m_strKey(oOther.m_strKey), m_strValue(oOther.m_strValue), m_bInit(true)
{
}

tResult cDDLExtDeclaration::Create(const cString& strKey, const cString& strValue)
{
    // An empty key is refused before any member changes, so the previous pair survives a failed
    // Create. The constructor takes the key unchecked.
    if (strKey.IsEmpty())
    {
        return ERR_INVALID_ARG;
    }
    m_strKey = strKey;
    m_strValue = strValue;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLExtDeclaration::Accept(IDDLVisitor* poVisitor)
{
    return poVisitor->Visit(this);
}

} // namespace vexo_ddl
