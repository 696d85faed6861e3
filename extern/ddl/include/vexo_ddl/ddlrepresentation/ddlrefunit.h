// One factor of a derived unit: a unit raised to a power, with a prefix.
// Both pointers are references owned elsewhere.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLREFUNIT_H
#define VEXO_DDL_DDLREPRESENTATION_DDLREFUNIT_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlprefix.h>

namespace vexo_ddl
{

class cDDLRefUnit : public cDDL
{
public:
    cDDLRefUnit();
    /// Initialized when both the unit and the prefix are given.
    cDDLRefUnit(IDDLUnit* poUnit, tInt nPower, cDDLPrefix* poPrefix);
    /// Takes the pointers through the getters: a copy of an uninitialized
    /// reference unit has neither unit nor prefix.
    cDDLRefUnit(const cDDLRefUnit& oOther);

    /// @retval ERR_POINTER a null unit or prefix; the object stays as it was
    tResult Create(IDDLUnit* poUnit, tInt nPower, cDDLPrefix* poPrefix);

    /// @retval ERR_NOT_INITIALIZED without visiting, while not initialized
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    /// The name of the referenced unit; empty without one.
    const cString& GetName() const override;

    /// Null while not initialized.
    IDDLUnit* GetUnitObject() const;
    tVoid SetUnitObject(IDDLUnit* poUnit);
    /// Null while not initialized.
    cDDLPrefix* GetPrefixObject() const;
    tVoid SetPrefixObject(cDDLPrefix* poPrefix);
    /// The prefix's name while initialized, else the empty text.
    cString GetPrefix() const;
    tInt GetPower() const { return m_nPower; }
    tVoid SetPower(tInt nPower) { m_nPower = nPower; }

private:
    tVoid UpdateInit() { m_bInit = m_poUnit != nullptr && m_poPrefix != nullptr; }

    IDDLUnit* m_poUnit;
    tInt m_nPower;
    cDDLPrefix* m_poPrefix;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLREFUNIT_H
