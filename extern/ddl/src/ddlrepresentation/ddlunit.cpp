/*
 * Holds a unit with its numerator, denominator, offset and the reference units it is composed of.
 * The reference units are owned: constructors and Create clone the ones passed in, and the
 * destructor deletes them. The visitor reaches them through the unit.
 */
#include <vexo_ddl/ddlrepresentation/ddlunit.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLUnit::cDDLUnit() : cDDLCreationLevel(1), m_fOffset(0), m_bInit(false)
{
}

cDDLUnit::cDDLUnit(const cString& strName,
                   const cString& strNumerator,
                   const cString& strDenominator,
                   tFloat64 fOffset,
                   const tDDLRefUnitVec& vecRefUnits,
                   tInt nCreationLevel)
    : cDDLCreationLevel(nCreationLevel), m_strName(strName), m_strNumerator(strNumerator),
      m_strDenominator(strDenominator), m_fOffset(fOffset), m_vecRefUnits(detail::clone_children(vecRefUnits)),
      m_bInit(true)
{
}

// Clones the reference units, because each unit deletes its own list and a shared pointer would be
// deleted twice.
cDDLUnit::cDDLUnit(const cDDLUnit& oOther)
    : cDDLCreationLevel(oOther.m_nCreationLevel), m_strName(oOther.m_strName),
      m_strNumerator(oOther.m_strNumerator), m_strDenominator(oOther.m_strDenominator),
      m_fOffset(oOther.m_fOffset), m_vecRefUnits(detail::clone_children(oOther.m_vecRefUnits)), m_bInit(true)
{
}

cDDLUnit::~cDDLUnit()
{
    detail::delete_children(m_vecRefUnits);
}

// Refuses an empty name before changing any member. The name matters since units are looked up and
// told apart by it, as cDDLResolver does.
tResult cDDLUnit::Create(const cString& strName,
                         const cString& strNumerator,
                         const cString& strDenominator,
                         tFloat64 fOffset,
                         const tDDLRefUnitVec& vecRefUnits,
                         tInt nCreationLevel)
{
    if (strName.IsEmpty())
    {
        return ERR_INVALID_ARG;
    }
    m_strName = strName;
    m_strNumerator = strNumerator;
    m_strDenominator = strDenominator;
    m_fOffset = fOffset;
    CloneRefUnits(vecRefUnits);
    m_nCreationLevel = nCreationLevel;
    m_bInit = true;
    return ERR_NOERROR;
}

// Dispatches to the overload for units and passes its result back. poVisitor is used unchecked
// here, so it must not be null.
tResult cDDLUnit::Accept(IDDLVisitor* poVisitor)
{
    return poVisitor->Visit(this);
}

tVoid cDDLUnit::AddRefUnit(cDDLRefUnit* poRefUnit, tInt nPos)
{
    detail::insert_child(m_vecRefUnits, poRefUnit, nPos);
}

tResult cDDLUnit::RemoveRefUnit(const cString& strName)
{
    return detail::remove_child(m_vecRefUnits, strName);
}

tVoid cDDLUnit::CloneRefUnits(const tDDLRefUnitVec& vecRefUnits)
{
    detail::clone_children_into(m_vecRefUnits, vecRefUnits);
}

// The destructor deletes what is in m_vecRefUnits, so pointers stored there must not be deleted by
// the caller too. Use CloneRefUnits when the caller keeps its objects.
tVoid cDDLUnit::RefRefUnits(const tDDLRefUnitVec& vecRefUnits)
{
    detail::replace_children(m_vecRefUnits, vecRefUnits);
}

} // namespace vexo_ddl
