// A derived unit: a factor (numerator / denominator), an offset and the
// reference units it is made of, which the unit owns.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLUNIT_H
#define VEXO_DDL_DDLREPRESENTATION_DDLUNIT_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlrefunit.h>

#include <vector>

namespace vexo_ddl
{

typedef std::vector<cDDLRefUnit*> tDDLRefUnitVec;

class cDDLUnit : public detail::cDDLCreationLevel<IDDLUnit>
{
public:
    cDDLUnit();
    /// Holds clones of @p vecRefUnits; the caller keeps its originals.
    cDDLUnit(const cString& strName,
             const cString& strNumerator,
             const cString& strDenominator,
             tFloat64 fOffset,
             const tDDLRefUnitVec& vecRefUnits = tDDLRefUnitVec(),
             tInt nCreationLevel = 1);
    /// Holds clones of the source's reference units.
    cDDLUnit(const cDDLUnit& oOther);
    cDDLUnit& operator=(const cDDLUnit&) = delete;
    ~cDDLUnit() override;

    /// Destroys the reference units held before and holds clones of the
    /// given ones.
    /// @retval ERR_INVALID_ARG empty name; the object stays as it was
    tResult Create(const cString& strName,
                   const cString& strNumerator,
                   const cString& strDenominator,
                   tFloat64 fOffset,
                   const tDDLRefUnitVec& vecRefUnits = tDDLRefUnitVec(),
                   tInt nCreationLevel = 1);

    /// Visits also while not initialized.
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }

    tVoid SetName(const cString& strName) { m_strName = strName; }
    const cString& GetNumerator() const { return m_strNumerator; }
    tVoid SetNumerator(const cString& strNumerator) { m_strNumerator = strNumerator; }
    const cString& GetDenominator() const { return m_strDenominator; }
    tVoid SetDenominator(const cString& strDenominator) { m_strDenominator = strDenominator; }
    tFloat64 GetOffset() const { return m_fOffset; }
    tVoid SetOffset(tFloat64 fOffset) { m_fOffset = fOffset; }

    tDDLRefUnitVec& GetRefUnits() { return m_vecRefUnits; }
    const tDDLRefUnitVec& GetRefUnits() const { return m_vecRefUnits; }
    /// Null is ignored. Inserted before @p nPos when it is a valid index,
    /// else appended; the unit owns it.
    tVoid AddRefUnit(cDDLRefUnit* poRefUnit, tInt nPos = -1);
    /// Destroys and removes the first reference unit of that unit name.
    /// @retval ERR_NOT_FOUND none of that name
    tResult RemoveRefUnit(const cString& strName);
    /// Destroys the current reference units, then holds clones of the given.
    tVoid CloneRefUnits(const tDDLRefUnitVec& vecRefUnits);
    /// Destroys the current reference units, then holds the given ones.
    tVoid RefRefUnits(const tDDLRefUnitVec& vecRefUnits);

private:
    cString m_strName;
    cString m_strNumerator;
    cString m_strDenominator;
    tFloat64 m_fOffset;
    tDDLRefUnitVec m_vecRefUnits;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLUNIT_H
