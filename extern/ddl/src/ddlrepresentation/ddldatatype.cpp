/*
 * Describes a basic data type: its bit size, unit, alignment, array size and optional value
 * limits. The values come in through the full constructor or Create, which differ in that only
 * Create insists on a unit. The unit is merely pointed to: copies share it and no code here
 * deletes it, so it must outlive each data type that uses it. The language version starts at 0 in
 * both ways and is set separately through SetDDLVersion.
 */
#include <vexo_ddl/ddlrepresentation/ddldatatype.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLDataType::cDDLDataType()
    : cDDLCreationLevel(1), m_fDDLVersion(0), m_ui32NumBits(0), m_poUnit(nullptr), m_ui32ArraySize(0),
      m_eAlignment(static_cast<cDDLAlignment::eDDLAlignment>(0)), m_bInit(false), m_bMinValid(false),
      m_bMaxValid(false)
{
}

// A null unit is accepted here, which the predefined data types rely on.
cDDLDataType::cDDLDataType(const cString& strName,
                           tUInt32 ui32NumBits,
                           IDDLUnit* poUnit,
                           const cString& strDescription,
                           cDDLAlignment::eDDLAlignment eAlignment,
                           tUInt32 ui32ArraySize,
                           tInt nCreationLevel,
                           const cString& strArraySizeSource,
                           tBool bMinValid,
                           const cString& strMinValue,
                           tBool bMaxValid,
                           const cString& strMaxValue)
    : cDDLCreationLevel(nCreationLevel), m_fDDLVersion(0), m_strName(strName), m_ui32NumBits(ui32NumBits),
      m_poUnit(poUnit), m_strDescription(strDescription), m_ui32ArraySize(ui32ArraySize),
      m_strArraySizeSource(strArraySizeSource), m_eAlignment(eAlignment), m_bInit(true),
      m_bMinValid(bMinValid), m_strMinValue(strMinValue), m_bMaxValid(bMaxValid), m_strMaxValue(strMaxValue)
{
}

// Shares the unit with the source instead of cloning it, and takes over the language version as
// well.
cDDLDataType::cDDLDataType(const cDDLDataType& oOther)
    : cDDLCreationLevel(oOther.GetCreationLevel()), m_fDDLVersion(oOther.GetDDLVersion()),
      m_strName(oOther.GetName()), m_ui32NumBits(oOther.GetNumBits()), m_poUnit(oOther.GetUnitObject()),
      m_strDescription(oOther.GetDescription()), m_ui32ArraySize(oOther.GetArraysize()),
      m_strArraySizeSource(oOther.GetArraySizeSource()), m_eAlignment(oOther.GetAlignment()), m_bInit(true),
      m_bMinValid(oOther.IsMinValid()), m_strMinValue(oOther.GetMinValue()), m_bMaxValid(oOther.IsMaxValid()),
      m_strMaxValue(oOther.GetMaxValue())
{
}

tResult cDDLDataType::Create(const cString& strName,
                             tUInt32 ui32NumBits,
                             IDDLUnit* poUnit,
                             const cString& strDescription,
                             cDDLAlignment::eDDLAlignment eAlignment,
                             tUInt32 ui32ArraySize,
                             tInt nCreationLevel,
                             const cString& strArraySizeSource,
                             tBool bMinValid,
                             const cString& strMinValue,
                             tBool bMaxValid,
                             const cString& strMaxValue)
{
    // Refused before anything is assigned, so the earlier values survive a failed call.
    if (poUnit == nullptr)
    {
        return ERR_POINTER;
    }
    m_fDDLVersion = 0;
    m_strName = strName;
    m_ui32NumBits = ui32NumBits;
    m_poUnit = poUnit;
    m_strDescription = strDescription;
    m_eAlignment = eAlignment;
    m_ui32ArraySize = ui32ArraySize;
    m_nCreationLevel = nCreationLevel;
    m_strArraySizeSource = strArraySizeSource;
    m_bMinValid = bMinValid;
    m_strMinValue = strMinValue;
    m_bMaxValid = bMaxValid;
    m_strMaxValue = strMaxValue;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLDataType::Accept(IDDLVisitor* poVisitor)
{
    return poVisitor->Visit(this);
}

tVoid cDDLDataType::SetArraysize(tUInt32 ui32ArraySize)
{
    // A size of 0 is ignored: after SetArraysize(4), SetArraysize(0) leaves 4 in place. The
    // constructors and Create can still store a 0.
    if (ui32ArraySize != 0)
    {
        m_ui32ArraySize = ui32ArraySize;
    }
}

tResult cDDLDataType::SetDDLVersion(tFloat64 fVersion)
{
    m_fDDLVersion = fVersion;
    return ERR_NOERROR;
}

const cString& cDDLDataType::GetUnit() const
{
    // An initialised data type can lack a unit, so the pointer is tested and an empty text stands
    // in for the name. As the name is returned by reference, the fallback has to outlive the call
    // too.
    return m_poUnit != nullptr ? m_poUnit->GetName() : detail::empty_text();
}

IDDLUnit* cDDLDataType::GetUnitObject() const
{
    return m_bInit ? m_poUnit : nullptr;
}

tResult cDDLDataType::SetMinValue(const cString& strValue)
{
    m_strMinValue = strValue;
    return ERR_NOERROR;
}

tResult cDDLDataType::SetMaxValue(const cString& strValue)
{
    m_strMaxValue = strValue;
    return ERR_NOERROR;
}

tBool cDDLDataType::IsDynamic() const
{
    // Worked out from both array members at each call, so a change of the size needs no flag
    // brought up to date.
    return detail::is_dynamic_array(m_ui32ArraySize, m_strArraySizeSource);
}

} // namespace vexo_ddl
