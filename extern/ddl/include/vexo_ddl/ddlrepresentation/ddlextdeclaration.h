// One key/value declaration of a description's header.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLEXTDECLARATION_H
#define VEXO_DDL_DDLREPRESENTATION_DDLEXTDECLARATION_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

namespace vexo_ddl
{

class cDDLExtDeclaration : public cDDL
{
public:
    cDDLExtDeclaration();
    cDDLExtDeclaration(const cString& strKey, const cString& strValue);
    cDDLExtDeclaration(const cDDLExtDeclaration& oOther);

    /// @retval ERR_INVALID_ARG empty key; the object stays as it was
    tResult Create(const cString& strKey, const cString& strValue);

    /// Visits also while not initialized.
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    /// The key.
    const cString& GetName() const override { return m_strKey; }

    const cString& GetKey() const { return m_strKey; }
    tVoid SetKey(const cString& strKey) { m_strKey = strKey; }
    const cString& GetValue() const { return m_strValue; }
    tVoid SetValue(const cString& strValue) { m_strValue = strValue; }

private:
    cString m_strKey;
    cString m_strValue;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLEXTDECLARATION_H
