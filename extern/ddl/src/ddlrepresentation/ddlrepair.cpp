#include <vexo_ddl/ddlrepresentation/ddlrepair.h>

#include <vexo_ddl/ddlrepresentation/ddldescription.h>

#include <algorithm>
#include <cstddef>

namespace vexo_ddl
{

namespace
{

/// Removes @p poChild from @p vecChildren (by pointer) and destroys it.
template <typename T, typename LIST>
tVoid RemoveObject(LIST& vecChildren, T* poChild)
{
    auto itChild = std::find(vecChildren.begin(), vecChildren.end(), poChild);
    if (itChild != vecChildren.end())
    {
        cDDL::DeleteChild(poChild);
        vecChildren.erase(itChild);
    }
}

/**
 * Visits every child of @p vecChildren. A child whose visit fails is removed
 * by its name (which takes an earlier child of the same name first) or, when
 * the name finds nothing, by itself; then the walk starts again from the
 * first child. Every failure removes one child, so the walk ends. Visits do
 * not change the list, so the walk reads it in place.
 */
template <typename T, typename LIST, typename REMOVE>
tVoid RepairChildren(IDDLVisitor* poRepair, LIST& vecChildren, REMOVE fnRemoveByName)
{
    for (std::ptrdiff_t nIndex = 0; nIndex < vecChildren.end() - vecChildren.begin();)
    {
        T* poChild = *(vecChildren.begin() + nIndex);
        if (poChild == nullptr || poChild->Accept(poRepair).IsOk())
        {
            ++nIndex;
            continue;
        }
        const cString strName = poChild->GetName();
        if (fnRemoveByName(strName).IsFailed())
        {
            RemoveObject(vecChildren, poChild);
        }
        nIndex = 0;
    }
}

template <typename T, typename LIST>
tResult VisitAll(IDDLVisitor* poRepair, LIST& vecObjects)
{
    for (T* poObject : vecObjects)
    {
        if (poObject == nullptr)
        {
            continue;
        }
        const tResult oResult = poObject->Accept(poRepair);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

/// The base unit of the name, else the unit of the name, else null.
IDDLUnit* FindUnit(cDDLDescription& oDescription, const cString& strName)
{
    IDDLUnit* poUnit = oDescription.GetBaseunitByName(strName);
    if (poUnit == nullptr)
    {
        poUnit = oDescription.GetUnitByName(strName);
    }
    return poUnit;
}

/// A named unit is looked up again; none found leaves no unit. An empty
/// name keeps the unit object as it is.
template <typename T>
tVoid ResolveUnit(cDDLDescription& oDescription, T& oObject)
{
    // The old unit stays alive until the repair is done; its name can be read.
    const cString& strUnit = oObject.GetUnit();
    if (strUnit.IsNotEmpty())
    {
        oObject.SetUnit(FindUnit(oDescription, strUnit));
    }
}

/// The structure of the type name, found among the structures only.
template <typename T>
tResult ResolveStruct(cDDLDescription& oDescription, T& oObject)
{
    cDDLComplex* poStruct = oDescription.GetStructByName(oObject.GetType());
    if (poStruct == nullptr)
    {
        return ERR_INVALID_HANDLE;
    }
    oObject.SetType(poStruct);
    return ERR_NOERROR;
}

} // namespace

cDDLRepair::cDDLRepair() : m_pDDLDesc(nullptr)
{
}

cDDLRepair::~cDDLRepair() = default;

tResult cDDLRepair::VisitDDL(cDDLDescription* poDescription)
{
    if (poDescription == nullptr)
    {
        return ERR_POINTER;
    }
    m_pDDLDesc = poDescription;

    tDDLStreamVec& vecStreams = poDescription->GetStreams();
    RepairChildren<cDDLStream>(this, vecStreams,
                               [poDescription](const cString& strName) { return poDescription->RemoveStream(strName); });

    tResult oResult = VisitAll<cDDLUnit>(this, poDescription->GetUnits());
    if (oResult.IsOk())
    {
        oResult = VisitAll<cDDLComplex>(this, poDescription->GetStructs());
    }
    if (oResult.IsOk())
    {
        oResult = VisitAll<cDDLEnum>(this, poDescription->GetEnums());
    }
    if (oResult.IsOk())
    {
        oResult = VisitAll<cDDLDataType>(this, poDescription->GetDatatypes());
    }
    if (oResult.IsFailed())
    {
        return oResult;
    }
    m_pDDLDesc = nullptr;
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLHeader*)
{
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLDataType* poDataType)
{
    if (poDataType == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    ResolveUnit(*m_pDDLDesc, *poDataType);
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLComplex* poStruct)
{
    if (poStruct == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    RepairChildren<cDDLElement>(this, poStruct->GetElements(),
                                [poStruct](const cString& strName) { return poStruct->RemoveElement(strName); });
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLStream* poStream)
{
    if (poStream == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    // Among the structures only: a stream keeping a structure because a
    // data type bears its name would point at it after a merge destroyed it.
    const tResult oResult = ResolveStruct(*m_pDDLDesc, *poStream);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    RepairChildren<cDDLStreamStruct>(this, poStream->GetStructs(),
                                     [poStream](const cString& strName) { return poStream->RemoveStruct(strName); });
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLUnit* poUnit)
{
    if (poUnit == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    RepairChildren<cDDLRefUnit>(this, poUnit->GetRefUnits(),
                                [poUnit](const cString& strName) { return poUnit->RemoveRefUnit(strName); });
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLBaseunit*)
{
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLExtDeclaration*)
{
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLElement* poElement)
{
    if (poElement == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    const cString& strType = poElement->GetType();
    IDDLDataType* poType = m_pDDLDesc->GetDataTypeByName(strType);
    if (poType == nullptr)
    {
        poType = m_pDDLDesc->GetStructByName(strType);
    }
    if (poType == nullptr)
    {
        poType = m_pDDLDesc->GetEnumByName(strType);
    }
    if (poType == nullptr)
    {
        return ERR_INVALID_HANDLE;
    }
    poElement->SetType(poType);
    ResolveUnit(*m_pDDLDesc, *poElement);
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLPrefix*)
{
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLRefUnit* poRefUnit)
{
    if (poRefUnit == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    IDDLUnit* poUnit = FindUnit(*m_pDDLDesc, poRefUnit->GetName());
    if (poUnit == nullptr)
    {
        return ERR_INVALID_HANDLE;
    }
    const cString strPrefix = poRefUnit->GetPrefix();
    poRefUnit->SetUnitObject(poUnit);
    cDDLPrefix* poPrefix = m_pDDLDesc->GetPrefixByName(strPrefix);
    if (poPrefix == nullptr)
    {
        return ERR_INVALID_HANDLE;
    }
    poRefUnit->SetPrefixObject(poPrefix);
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLStreamStruct* poStreamStruct)
{
    if (poStreamStruct == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    return ResolveStruct(*m_pDDLDesc, *poStreamStruct);
}

tResult cDDLRepair::Visit(cDDLEnum* poEnum)
{
    if (poEnum == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    poEnum->SetType(m_pDDLDesc->GetDataTypeByName(poEnum->GetType()));
    // The unit as for data types and elements: after a merge it would point
    // into the description it was cloned from.
    ResolveUnit(*m_pDDLDesc, *poEnum);
    return ERR_NOERROR;
}

tResult cDDLRepair::Visit(cDDLStreamMetaType*)
{
    return ERR_NOT_IMPL;
}

tResult cDDLRepair::Visit(cDDLProperty*)
{
    return ERR_NOT_IMPL;
}

} // namespace vexo_ddl
