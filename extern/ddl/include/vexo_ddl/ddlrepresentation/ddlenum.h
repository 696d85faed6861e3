// An enumeration over a data type: name/value pairs, the values as text.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLENUM_H
#define VEXO_DDL_DDLREPRESENTATION_DDLENUM_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

#include <utility>
#include <vector>

namespace vexo_ddl
{

typedef std::pair<cString, cString> tEnumNameValue;
typedef std::vector<tEnumNameValue> tEnumNameValueVec;

/// True for the name/value pair of the kept name (case-sensitive).
struct tEnumName
{
    explicit tEnumName(const cString& strName) : m_strName(strName) {}

    tBool operator()(const tEnumNameValue& oPair) const { return oPair.first == m_strName; }

    cString m_strName;
};

class cDDLEnum : public detail::cDDLCreationLevel<IDDLDataType>
{
public:
    cDDLEnum();
    /// Initialized; type and unit may be null.
    cDDLEnum(IDDLDataType* poType,
             const cString& strName,
             const tEnumNameValueVec& vecNameValues,
             IDDLUnit* poUnit = nullptr,
             tInt nCreationLevel = 1);
    /// Takes the source's initialized flag; the unit through the getter.
    cDDLEnum(const cDDLEnum& oOther);

    /// @retval ERR_POINTER a null type or unit; the object stays as it was
    tResult Create(IDDLDataType* poType,
                   const cString& strName,
                   const tEnumNameValueVec& vecNameValues,
                   IDDLUnit* poUnit,
                   tInt nCreationLevel = 1);

    /// Visits also while not initialized.
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }

    tVoid SetName(const cString& strName) { m_strName = strName; }
    tEnumNameValueVec& GetValues() { return m_vecNameValues; }
    const tEnumNameValueVec& GetValues() const { return m_vecNameValues; }
    tVoid SetValues(const tEnumNameValueVec& vecNameValues) { m_vecNameValues = vecNameValues; }

    /// The type's name; empty without a type.
    const cString& GetType() const;
    /// The type, also while not initialized.
    IDDLDataType* GetTypeObject() const { return m_poType; }
    tVoid SetType(IDDLDataType* poType) { m_poType = poType; }
    /// The unit's name; empty without a unit.
    const cString& GetUnit() const;
    /// Null while not initialized.
    IDDLUnit* GetUnitObject() const;
    tVoid SetUnit(IDDLUnit* poUnit) { m_poUnit = poUnit; }

    /// The value of the first pair of the name; @p strValue stays untouched
    /// without one.
    /// @retval ERR_NOT_FOUND no pair of that name
    tResult GetValue(const cString& strName, cString& strValue) const;
    /// Replaces the value of the first pair of the name; never adds a pair.
    /// @retval ERR_NOT_FOUND no pair of that name
    tResult SetValue(const cString& strName, const cString& strValue);
    /// The name of the first pair whose value text equals @p strValue.
    /// @retval ERR_NOT_FOUND no such pair
    tResult GetNameForValue(const cString& strValue, cString& strName) const;
    /// @retval ERR_NOT_FOUND no pair of that name
    tResult RemoveElement(const cString& strName);

private:
    cString m_strName;
    tEnumNameValueVec m_vecNameValues;
    IDDLUnit* m_poUnit;
    IDDLDataType* m_poType;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLENUM_H
