/*
 * Holds an enumeration as a list of name and value strings, together with pointers to its data
 * type and its unit. The lookups, the setter and the removal share one scheme: a linear search
 * with std::find_if, then ERR_NOT_FOUND or work on the first match. m_bInit separates a filled
 * enum from a default constructed one, and GetUnitObject gives out the unit only once it is set.
 */
#include <vexo_ddl/ddlrepresentation/ddlenum.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <algorithm>

namespace vexo_ddl
{

cDDLEnum::cDDLEnum() : cDDLCreationLevel(1), m_poUnit(nullptr), m_poType(nullptr), m_bInit(false)
{
}

cDDLEnum::cDDLEnum(IDDLDataType* poType,
                   const cString& strName,
                   const tEnumNameValueVec& vecNameValues,
                   IDDLUnit* poUnit,
                   tInt nCreationLevel)
    : cDDLCreationLevel(nCreationLevel), m_strName(strName), m_vecNameValues(vecNameValues), m_poUnit(poUnit),
      m_poType(poType), m_bInit(true)
{
}

// Copies the pointers, not the objects behind them, so both enums refer to the same type and unit.
// The unit is read through GetUnitObject and is therefore null if the source was not initialized.
cDDLEnum::cDDLEnum(const cDDLEnum& oOther)
    : cDDLCreationLevel(oOther.m_nCreationLevel), m_strName(oOther.m_strName),
      m_vecNameValues(oOther.m_vecNameValues), m_poUnit(oOther.GetUnitObject()), m_poType(oOther.m_poType),
      m_bInit(oOther.m_bInit)
{
}

tResult cDDLEnum::Create(IDDLDataType* poType,
                         const cString& strName,
                         const tEnumNameValueVec& vecNameValues,
                         IDDLUnit* poUnit,
                         tInt nCreationLevel)
{
    // Checked before any member is written, so a failed Create leaves the enum as it was. The
    // filling constructor makes no such check.
    if (poType == nullptr || poUnit == nullptr)
    {
        return ERR_POINTER;
    }
    m_poType = poType;
    m_strName = strName;
    m_vecNameValues = vecNameValues;
    m_poUnit = poUnit;
    m_nCreationLevel = nCreationLevel;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLEnum::Accept(IDDLVisitor* poVisitor)
{
    // Passing this with its concrete type selects the visitor's overload for enums. The pointer is
    // not checked and must not be null.
    return poVisitor->Visit(this);
}

const cString& cDDLEnum::GetType() const
{
    // The method returns a reference, so the fallback has to be an object that outlives the call
    // and not a temporary.
    return m_poType != nullptr ? m_poType->GetName() : detail::empty_text();
}

const cString& cDDLEnum::GetUnit() const
{
    return m_poUnit != nullptr ? m_poUnit->GetName() : detail::empty_text();
}

IDDLUnit* cDDLEnum::GetUnitObject() const
{
    return m_bInit ? m_poUnit : nullptr;
}

tResult cDDLEnum::GetValue(const cString& strName, cString& strValue) const
{
    auto itPair = std::find_if(m_vecNameValues.begin(), m_vecNameValues.end(), tEnumName(strName));
    if (itPair == m_vecNameValues.end())
    {
        return ERR_NOT_FOUND;
    }
    // strValue is written only on success; after ERR_NOT_FOUND the caller still has its old
    // content.
    strValue = itPair->second;
    return ERR_NOERROR;
}

tResult cDDLEnum::SetValue(const cString& strName, const cString& strValue)
{
    auto itPair = std::find_if(m_vecNameValues.begin(), m_vecNameValues.end(), tEnumName(strName));
    if (itPair == m_vecNameValues.end())
    {
        return ERR_NOT_FOUND;
    }
    itPair->second = strValue;
    return ERR_NOERROR;
}

tResult cDDLEnum::GetNameForValue(const cString& strValue, cString& strName) const
{
    // Values need not be unique: with the pairs A=1 and B=1, asking for 1 yields A, the earlier
    // entry.
    auto itPair = std::find_if(m_vecNameValues.begin(), m_vecNameValues.end(),
                               [&strValue](const tEnumNameValue& oPair) { return oPair.second == strValue; });
    if (itPair == m_vecNameValues.end())
    {
        return ERR_NOT_FOUND;
    }
    strName = itPair->first;
    return ERR_NOERROR;
}

tResult cDDLEnum::RemoveElement(const cString& strName)
{
    auto itPair = std::find_if(m_vecNameValues.begin(), m_vecNameValues.end(), tEnumName(strName));
    if (itPair == m_vecNameValues.end())
    {
        return ERR_NOT_FOUND;
    }
    m_vecNameValues.erase(itPair);
    return ERR_NOERROR;
}

} // namespace vexo_ddl
