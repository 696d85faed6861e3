// A unit prefix: a name and symbol for a power of ten.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLPREFIX_H
#define VEXO_DDL_DDLREPRESENTATION_DDLPREFIX_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

namespace vexo_ddl
{

class cDDLPrefix : public detail::cDDLCreationLevel<cDDL>
{
public:
    cDDLPrefix();
    cDDLPrefix(const cString& strName, const cString& strSymbol, tInt nPower, tInt nCreationLevel = 1);
    cDDLPrefix(const cDDLPrefix& oOther);

    /// Refuses nothing, an empty name included.
    tResult Create(const cString& strName, const cString& strSymbol, tInt nPower, tInt nCreationLevel = 1);

    /// Visits also while not initialized.
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }

    tVoid SetName(const cString& strName) { m_strName = strName; }
    const cString& GetSymbol() const { return m_strSymbol; }
    tVoid SetSymbol(const cString& strSymbol) { m_strSymbol = strSymbol; }
    tInt GetPower() const { return m_nPower; }
    tVoid SetPower(tInt nPower) { m_nPower = nPower; }

private:
    cString m_strName;
    cString m_strSymbol;
    tInt m_nPower;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLPREFIX_H
