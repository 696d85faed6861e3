// A basic data type: bit size, unit, array size, alignment and limits.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLDATATYPE_H
#define VEXO_DDL_DDLREPRESENTATION_DDLDATATYPE_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlalignment.h>

namespace vexo_ddl
{

class cDDLDataType : public detail::cDDLCreationLevel<IDDLDataType>
{
public:
    cDDLDataType();
    /// Initialized; the unit may be null.
    cDDLDataType(const cString& strName,
                 tUInt32 ui32NumBits,
                 IDDLUnit* poUnit = nullptr,
                 const cString& strDescription = cString(),
                 cDDLAlignment::eDDLAlignment eAlignment = cDDLAlignment::e1,
                 tUInt32 ui32ArraySize = 1,
                 tInt nCreationLevel = 1,
                 const cString& strArraySizeSource = cString(),
                 tBool bMinValid = false,
                 const cString& strMinValue = cString(),
                 tBool bMaxValid = false,
                 const cString& strMaxValue = cString());
    /// Copies every field through the getters: a copy of an uninitialized
    /// data type has no unit.
    cDDLDataType(const cDDLDataType& oOther);

    /// Also sets the DDL version back to 0.
    /// @retval ERR_POINTER a null unit; the object stays as it was
    tResult Create(const cString& strName,
                   tUInt32 ui32NumBits,
                   IDDLUnit* poUnit,
                   const cString& strDescription = cString(),
                   cDDLAlignment::eDDLAlignment eAlignment = cDDLAlignment::e1,
                   tUInt32 ui32ArraySize = 1,
                   tInt nCreationLevel = 1,
                   const cString& strArraySizeSource = cString(),
                   tBool bMinValid = false,
                   const cString& strMinValue = cString(),
                   tBool bMaxValid = false,
                   const cString& strMaxValue = cString());

    /// Visits also while not initialized.
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }

    tVoid SetName(const cString& strName) { m_strName = strName; }
    tUInt32 GetNumBits() const { return m_ui32NumBits; }
    tVoid SetNumBits(tUInt32 ui32NumBits) { m_ui32NumBits = ui32NumBits; }
    const cString& GetDescription() const { return m_strDescription; }
    tVoid SetDescription(const cString& strDescription) { m_strDescription = strDescription; }
    cDDLAlignment::eDDLAlignment GetAlignment() const { return m_eAlignment; }
    tVoid SetAlignment(cDDLAlignment::eDDLAlignment eAlignment) { m_eAlignment = eAlignment; }
    tUInt32 GetArraysize() const { return m_ui32ArraySize; }
    /// 0 is ignored: the old size stays.
    tVoid SetArraysize(tUInt32 ui32ArraySize);
    const cString& GetArraySizeSource() const { return m_strArraySizeSource; }
    tVoid SetArraySizeSource(const cString& strSource) { m_strArraySizeSource = strSource; }
    tFloat64 GetDDLVersion() const { return m_fDDLVersion; }
    tResult SetDDLVersion(tFloat64 fVersion);

    /// The unit's name; empty without a unit.
    const cString& GetUnit() const;
    /// Null while not initialized.
    IDDLUnit* GetUnitObject() const;
    tVoid SetUnit(IDDLUnit* poUnit) { m_poUnit = poUnit; }

    tBool IsMinValid() const { return m_bMinValid; }
    tVoid SetMinValidity(tBool bValid) { m_bMinValid = bValid; }
    const cString& GetMinValue() const { return m_strMinValue; }
    tResult SetMinValue(const cString& strValue);
    tBool IsMaxValid() const { return m_bMaxValid; }
    tVoid SetMaxValidity(tBool bValid) { m_bMaxValid = bValid; }
    const cString& GetMaxValue() const { return m_strMaxValue; }
    tResult SetMaxValue(const cString& strValue);

    /// True for array size 0, or for an array size source that is not empty
    /// and not an integer (it names another element).
    tBool IsDynamic() const;

private:
    tFloat64 m_fDDLVersion;
    cString m_strName;
    tUInt32 m_ui32NumBits;
    IDDLUnit* m_poUnit;
    cString m_strDescription;
    tUInt32 m_ui32ArraySize;
    cString m_strArraySizeSource;
    cDDLAlignment::eDDLAlignment m_eAlignment;
    tBool m_bInit;
    tBool m_bMinValid;
    cString m_strMinValue;
    tBool m_bMaxValid;
    cString m_strMaxValue;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLDATATYPE_H
