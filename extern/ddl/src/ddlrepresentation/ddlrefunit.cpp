/*
 * Ties a unit and a prefix, both held as pointers, to a power. The setters, Create and the
 * non-default constructors call UpdateInit after changing a pointer, and m_bInit then decides
 * whether the object getters and GetPrefix give anything out.
 */
#include <vexo_ddl/ddlrepresentation/ddlrefunit.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLRefUnit::cDDLRefUnit() : m_poUnit(nullptr), m_nPower(0), m_poPrefix(nullptr), m_bInit(false)
{
}

cDDLRefUnit::cDDLRefUnit(IDDLUnit* poUnit, tInt nPower, cDDLPrefix* poPrefix)
    : m_poUnit(poUnit), m_nPower(nPower), m_poPrefix(poPrefix), m_bInit(false)
{
    UpdateInit();
}

// Copies the pointers through the getters, so a source that is not initialized yields null for
// both, while its power is still copied.
cDDLRefUnit::cDDLRefUnit(const cDDLRefUnit& oOther)
    : cDDL(oOther), m_poUnit(oOther.GetUnitObject()), m_nPower(oOther.m_nPower),
      m_poPrefix(oOther.GetPrefixObject()), m_bInit(false)
{
    UpdateInit();
}

tResult cDDLRefUnit::Create(IDDLUnit* poUnit, tInt nPower, cDDLPrefix* poPrefix)
{
    // Checked before the first assignment, so a rejected call leaves the object unchanged.
    if (poUnit == nullptr || poPrefix == nullptr)
    {
        return ERR_POINTER;
    }
    m_poUnit = poUnit;
    m_nPower = nPower;
    m_poPrefix = poPrefix;
    UpdateInit();
    return ERR_NOERROR;
}

tResult cDDLRefUnit::Accept(IDDLVisitor* poVisitor)
{
    return detail::accept_initialized(m_bInit, poVisitor, this);
}

const cString& cDDLRefUnit::GetName() const
{
    // Tests the pointer instead of m_bInit, so the unit's name stays readable while the prefix is
    // missing.
    return m_poUnit != nullptr ? m_poUnit->GetName() : detail::empty_text();
}

IDDLUnit* cDDLRefUnit::GetUnitObject() const
{
    return m_bInit ? m_poUnit : nullptr;
}

tVoid cDDLRefUnit::SetUnitObject(IDDLUnit* poUnit)
{
    m_poUnit = poUnit;
    UpdateInit();
}

cDDLPrefix* cDDLRefUnit::GetPrefixObject() const
{
    return m_bInit ? m_poPrefix : nullptr;
}

tVoid cDDLRefUnit::SetPrefixObject(cDDLPrefix* poPrefix)
{
    m_poPrefix = poPrefix;
    UpdateInit();
}

cString cDDLRefUnit::GetPrefix() const
{
    return m_bInit ? m_poPrefix->GetName() : cString();
}

} // namespace vexo_ddl
