// One property of a stream meta type: a name and the name of its type.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLPROPERTY_H
#define VEXO_DDL_DDLREPRESENTATION_DDLPROPERTY_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

namespace vexo_ddl
{

/// Creation level 0: never predefined, never overwriteable.
class cDDLProperty : public cDDL
{
public:
    /// Not initialized.
    cDDLProperty();
    cDDLProperty(const cString& strName, const cString& strType);
    cDDLProperty(const cDDLProperty& oOther) = default;

    /// @retval ERR_NOT_INITIALIZED without visiting, while not initialized
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }
    const cString& GetType() const { return m_strType; }

private:
    cString m_strName;
    cString m_strType;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLPROPERTY_H
