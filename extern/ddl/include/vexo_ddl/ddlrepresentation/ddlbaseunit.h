// A base unit: the SI units and the few others a unit is made of.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLBASEUNIT_H
#define VEXO_DDL_DDLREPRESENTATION_DDLBASEUNIT_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

namespace vexo_ddl
{

class cDDLBaseunit : public detail::cDDLCreationLevel<IDDLUnit>
{
public:
    cDDLBaseunit();
    cDDLBaseunit(const cString& strName,
                 const cString& strSymbol,
                 const cString& strDescription,
                 tInt nCreationLevel = 1);
    cDDLBaseunit(const cDDLBaseunit& oOther);

    /// @retval ERR_INVALID_ARG empty name; the object stays as it was
    tResult Create(const cString& strName,
                   const cString& strSymbol,
                   const cString& strDescription,
                   tInt nCreationLevel = 1);

    /// @retval ERR_NOT_INITIALIZED without visiting, while not initialized
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }

    tVoid SetName(const cString& strName) { m_strName = strName; }
    const cString& GetSymbol() const { return m_strSymbol; }
    tVoid SetSymbol(const cString& strSymbol) { m_strSymbol = strSymbol; }
    const cString& GetDescription() const { return m_strDescription; }
    tVoid SetDescription(const cString& strDescription) { m_strDescription = strDescription; }

private:
    cString m_strName;
    cString m_strSymbol;
    cString m_strDescription;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLBASEUNIT_H
