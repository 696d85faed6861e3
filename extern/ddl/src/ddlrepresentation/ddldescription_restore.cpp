// cDDLDescription::RestoreLevel: the objects of an import level taken out
// again, then an inspection.
#include <vexo_ddl/ddlrepresentation/ddldescription.h>

#include <vexo_ddl/ddlrepresentation/ddlinspector.h>
#include <vexo_ddl/ddlrepresentation/ddlrepair.h>

#include <algorithm>

namespace vexo_ddl
{

namespace
{

/// Moves the objects of level @p nLevel and above into @p vecTakenOut.
template <typename T>
tVoid TakeOutLevel(cDDLContainer<T>& vecObjects, tInt nLevel, tDDLReplacedVec& vecTakenOut)
{
    T** itKept = std::stable_partition(vecObjects.begin(), vecObjects.end(),
                                       [nLevel](const T* poObject)
                                       {
                                           return poObject == nullptr || poObject->IsPredefined() ||
                                                  poObject->GetCreationLevel() < nLevel;
                                       });
    for (T** itObject = itKept; itObject != vecObjects.end(); ++itObject)
    {
        vecTakenOut.Insert(*itObject, -1);
    }
    vecObjects.erase(itKept, vecObjects.end());
}

} // namespace

tResult cDDLDescription::RestoreLevel(tInt nLevel)
{
    HandOut();
    // Objects that stay may still point at those taken out (an element of a
    // type of the level): they stay alive until the repair has moved or
    // removed every such reference, as in Merge.
    tDDLReplacedVec vecTakenOut(false);
    TakeOutLevel(m_vecStreams, nLevel, vecTakenOut);
    TakeOutLevel(m_vecStructs, nLevel, vecTakenOut);
    TakeOutLevel(m_vecDataTypes, nLevel, vecTakenOut);
    TakeOutLevel(m_vecUnits, nLevel, vecTakenOut);
    TakeOutLevel(m_vecPrefixes, nLevel, vecTakenOut);
    TakeOutLevel(m_vecBaseunits, nLevel, vecTakenOut);
    TakeOutLevel(m_vecEnums, nLevel, vecTakenOut);
    if (!vecTakenOut.empty())
    {
        cDDLRepair oRepair;
        oRepair.VisitDDL(this);
    }
    vecTakenOut.Delete();

    cDDLInspector oInspector(false);
    return oInspector.VisitDDL(this);
}

} // namespace vexo_ddl
