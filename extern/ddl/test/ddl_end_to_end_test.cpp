// A description built in code, another merged over it; afterwards every
// reference of the result points at a live object of the result (ASan reads
// every name through its pointer) and every object handed over is destroyed
// exactly once (counting subclasses; clones are watched by LeakSanitizer).
#include "ddl_test_support.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Builds two small descriptions out of counting objects, merges the second over the first in two
// modes and compares what is left. MakeVehicle and MakeUpdate hang their objects into the result
// of EmptyDescription, which already knows the predefined units, prefixes and types that they look
// up by name. ForeignReferences lists the pointers of a description that lead out of it, so an
// empty list means that the merge has redirected them all. The test deletes the update before it
// examines the result, because only then would a pointer left into the update dangle.
typedef std::vector<std::string> tNames;

std::unique_ptr<cDDLDescription> EmptyDescription(tFloat64 fVersion)
{
    // No list gets an entry here, yet lookups such as "Metre", "kilo" or "tUInt8" must succeed
    // right after this call. The builders pass the found pointers straight on as reference targets
    // and do not test them for null.
    return std::make_unique<cDDLDescription>(MakeHeader(fVersion), tDDLUnitVec(true), tDDLBaseunitVec(true),
                                             tDDLPrefixVec(true), tDDLDTVec(true), tDDLComplexVec(true),
                                             tDDLStreamVec(true), tDDLEnumVec(true), true);
}

/// Vehicle data of version 3.0: a unit of speed, a speed type, a gear enum,
/// a wheel struct nested four times in a vehicle struct, and a stream.
std::unique_ptr<cDDLDescription> MakeVehicle()
{
    std::unique_ptr<cDDLDescription> pDescription = EmptyDescription(3.0);
    cDDLDescription& oDescription = *pDescription;
    // Objects are built from the bottom up, the unit before the type and the type before the
    // struct, because each constructor takes the raw pointer of its target. After an Add call the
    // description owns the object, and the local pointer stays usable only as long as the
    // description lives.
    cDDLUnit* poKmh = new cCountedUnit("km_per_h", "1", "3.6", 0.0);
    poKmh->AddRefUnit(new cDDLRefUnit(oDescription.GetBaseunitByName("Metre"), 1, oDescription.GetPrefixByName("kilo")));
    poKmh->AddRefUnit(new cDDLRefUnit(oDescription.GetBaseunitByName("Second"), -1, oDescription.GetPrefixByName("deci")));
    oDescription.AddUnit(poKmh);
    cDDLDataType* poSpeed = new cCountedDataType("tSpeed", 16, poKmh, "speed", cDDLAlignment::e2, 1, 1, "", true,
                                                 "0", true, "400");
    oDescription.AddDatatype(poSpeed);
    cDDLEnum* poGear = new cCountedEnum(oDescription.GetDataTypeByName("tUInt8"), "eGear",
                                        tEnumNameValueVec{{"P", "0"}, {"R", "1"}, {"D", "2"}});
    oDescription.AddEnum(poGear);
    cDDLComplex* poWheel = new cCountedStruct("sWheel", 1);
    poWheel->AddElement(new cCountedElement(poSpeed, "speed", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e2, poKmh));
    poWheel->AddElement(new cCountedElement(oDescription.GetDataTypeByName("tFloat32"), "angle", 2, 1,
                                            cDDLByteorder::e_be, cDDLAlignment::e4,
                                            oDescription.GetBaseunitByName("Radiant")));
    oDescription.AddStruct(poWheel);
    cDDLComplex* poVehicle = new cCountedStruct("sVehicle", 1);
    // The byte positions follow from the wheel: 2 bytes of speed and 4 of angle make 6, and four
    // wheels fill bytes 0 to 23. So gear sits at 24 and, being one byte wide, leaves 25 for valid.
    poVehicle->AddElement(new cCountedElement(poWheel, "wheels", 0, 4, cDDLByteorder::e_le, cDDLAlignment::e4));
    poVehicle->AddElement(new cCountedElement(poGear, "gear", 24, 1, cDDLByteorder::e_le, cDDLAlignment::e1));
    poVehicle->AddElement(new cCountedElement(oDescription.GetDataTypeByName("tBool"), "valid", 25, 1,
                                              cDDLByteorder::e_le, cDDLAlignment::e1));
    oDescription.AddStruct(poVehicle);
    cDDLStream* poStream = new cCountedStream(poVehicle, "vehicle", "the vehicle");
    // The wheel is now named from two places, an element of sVehicle and this stream part. A merge
    // that replaces sWheel has to redirect both.
    poStream->AddStruct(new cDDLStreamStruct(poWheel, 0, "front_left"));
    oDescription.AddStream(poStream);
    return pDescription;
}

/// Version 4.0 over it: a faster speed type and a changed wheel (level 2),
/// a new unit and a trailer struct that nests the wheel.
std::unique_ptr<cDDLDescription> MakeUpdate()
{
    // This description has predefined objects of its own. "Second" or "tUInt16" found here are
    // other objects than those of the vehicle description, so even references to predefined names
    // must be redirected in a merge.
    std::unique_ptr<cDDLDescription> pDescription = EmptyDescription(4.0);
    cDDLDescription& oDescription = *pDescription;
    cDDLUnit* poRpm = new cCountedUnit("rpm", "1", "60", 0.0, tDDLRefUnitVec(), 2);
    poRpm->AddRefUnit(new cDDLRefUnit(oDescription.GetBaseunitByName("Second"), -1, oDescription.GetPrefixByName("deca")));
    oDescription.AddUnit(poRpm);
    // It shares its name with the vehicle's type but differs in width, 32 bits against 16, and has
    // no unit. The width later tells which of the two survived.
    cDDLDataType* poSpeed = new cCountedDataType("tSpeed", 32, nullptr, "faster", cDDLAlignment::e4, 1, 2);
    oDescription.AddDatatype(poSpeed);
    cDDLComplex* poWheel = new cCountedStruct("sWheel", 2, "changed", cDDLAlignment::e4, tDDLElementVec(), 2);
    poWheel->AddElement(new cCountedElement(poSpeed, "speed", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e4));
    poWheel->AddElement(new cCountedElement(oDescription.GetDataTypeByName("tUInt16"), "rotation", 4, 1,
                                            cDDLByteorder::e_le, cDDLAlignment::e2, poRpm));
    oDescription.AddStruct(poWheel);
    cDDLComplex* poTrailer = new cCountedStruct("sTrailer", 1, "", cDDLAlignment::e1, tDDLElementVec(), 2);
    poTrailer->AddElement(new cCountedElement(poWheel, "wheels", 0, 2, cDDLByteorder::e_le, cDDLAlignment::e4));
    oDescription.AddStruct(poTrailer);
    oDescription.AddStream(new cCountedStream(poTrailer, "trailer", "", tDDLStreamStructVec(), 2));
    return pDescription;
}

/// Every pointer of @p oDescription must name an object that it holds (or a
/// predefined one); the names are read through the pointers.
tNames ForeignReferences(cDDLDescription& oDescription)
{
    // Membership is decided by address and not by name, since an object of the update may bear the
    // same name as one of the result. Streams are left out because none of the references checked
    // below leads to a stream.
    std::set<const IDDL*> setOwn;
    for (const IDDL* p : oDescription.GetUnits()) setOwn.insert(p);
    for (const IDDL* p : oDescription.GetBaseunits()) setOwn.insert(p);
    for (const IDDL* p : oDescription.GetPrefixes()) setOwn.insert(p);
    for (const IDDL* p : oDescription.GetDatatypes()) setOwn.insert(p);
    for (const IDDL* p : oDescription.GetEnums()) setOwn.insert(p);
    for (const IDDL* p : oDescription.GetStructs()) setOwn.insert(p);
    tNames vecForeign;
    auto fnCheck = [&](const std::string& strWhere, const IDDL* poTarget)
    {
        // Null means that no reference is set, and a target with an empty name is passed over as
        // well. The name is read before the lookup in the set, so a dangling pointer is
        // dereferenced here and shows up under ASan.
        if (poTarget != nullptr && poTarget->GetName().IsNotEmpty() && setOwn.count(poTarget) == 0)
        {
            vecForeign.push_back(strWhere + " -> " + poTarget->GetName().GetPtr());
        }
    };
    for (const cDDLUnit* poUnit : oDescription.GetUnits())
    {
        for (const cDDLRefUnit* poRefUnit : poUnit->GetRefUnits())
        {
            fnCheck(std::string(poUnit->GetName()) + " unit", poRefUnit->GetUnitObject());
            fnCheck(std::string(poUnit->GetName()) + " prefix", poRefUnit->GetPrefixObject());
        }
    }
    for (const cDDLDataType* poType : oDescription.GetDatatypes())
    {
        fnCheck(std::string(poType->GetName()) + " unit", poType->GetUnitObject());
    }
    for (const cDDLEnum* poEnum : oDescription.GetEnums())
    {
        fnCheck(std::string(poEnum->GetName()) + " type", poEnum->GetTypeObject());
        fnCheck(std::string(poEnum->GetName()) + " unit", poEnum->GetUnitObject());
    }
    for (const cDDLComplex* poStruct : oDescription.GetStructs())
    {
        for (const cDDLElement* poElement : poStruct->GetElements())
        {
            const std::string strWhere = std::string(poStruct->GetName()) + "." + poElement->GetName().GetPtr();
            fnCheck(strWhere + " type", poElement->GetTypeObject());
            fnCheck(strWhere + " unit", poElement->GetUnitObject());
        }
    }
    for (const cDDLStream* poStream : oDescription.GetStreams())
    {
        fnCheck(std::string(poStream->GetName()) + " struct", poStream->GetTypeObject());
        for (const cDDLStreamStruct* poStreamStruct : poStream->GetStructs())
        {
            fnCheck(std::string(poStream->GetName()) + " part", poStreamStruct->GetTypeObject());
        }
    }
    return vecForeign;
}

class DDLEndToEndTest : public testing::TestWithParam<tUInt32>
{
protected:
    void SetUp() override
    {
        // The counters outlive a single test, and the test runs once per mode. Without the reset
        // the second run would start with the destructions of the first.
        LiveObjects() = 0;
        DestroyedObjects() = 0;
    }
};

TEST_P(DDLEndToEndTest, MergeLeavesOnlyLiveReferences)
{
    const tUInt32 nMode = GetParam();
    const vexo_test::cLogCapture oQuiet;
    std::unique_ptr<cDDLDescription> pVehicle = MakeVehicle();
    // The counts are taken as differences, so the checks below need no fixed totals. By the
    // builders these are 11 counted objects for the vehicle (unit, type, enum, two structs, five
    // elements, stream) and 8 for the update.
    const int nVehicleObjects = LiveObjects();
    std::unique_ptr<cDDLDescription> pUpdate = MakeUpdate();
    const int nUpdateObjects = LiveObjects() - nVehicleObjects;
    ASSERT_TRUE(ForeignReferences(*pVehicle).empty());

    // The update is passed as a plain pointer and stays with the caller, which deletes it below.
    ASSERT_TRUE(pVehicle->Merge(pUpdate.get(), nMode).IsOk());
    // The update keeps all of its objects; the result holds clones.
    EXPECT_EQ(LiveObjects(), nVehicleObjects + nUpdateObjects - DestroyedObjects());
    pUpdate.reset();
    // Deleting the update adds its objects to the destroyed count, so they are subtracted to leave
    // what the merge itself destroyed. In mode 0 that is 12 - 8 = 4, which leaves 11 - 4 = 7
    // counted objects alive.
    EXPECT_EQ(LiveObjects(), nVehicleObjects - (DestroyedObjects() - nUpdateObjects));

    cDDLDescription& oResult = *pVehicle;
    EXPECT_EQ(ForeignReferences(oResult), tNames());
    EXPECT_EQ(oResult.GetHeader()->GetLanguageVersion(), 4.0);
    EXPECT_EQ(NamesOf(oResult.GetStructs()), (tNames{"sTrailer", "sVehicle", "sWheel"}));
    EXPECT_EQ(NamesOf(oResult.GetStreams()), (tNames{"trailer", "vehicle"}));
    EXPECT_EQ(NamesOf(oResult.GetUnits()), (tNames{"km_per_h", "rpm"}));

    const cDDLComplex* poWheel = oResult.GetStructByName("sWheel");
    const cDDLDataType* poSpeed = oResult.GetDataTypeByName("tSpeed");
    const cDDLComplex* poVehicle = oResult.GetStructByName("sVehicle");
    const cDDLComplex* poTrailer = oResult.GetStructByName("sTrailer");
    // Comparing pointers is stricter than comparing names: a vehicle still pointing at a replaced
    // or foreign sWheel would give the right name but another address. In mode 0 this element must
    // move to the new wheel although sVehicle itself was not part of the update.
    EXPECT_EQ(poVehicle->GetElements()[0]->GetTypeObject(), poWheel);
    EXPECT_EQ(poVehicle->GetElements()[1]->GetTypeObject(), oResult.GetEnumByName("eGear"));
    EXPECT_EQ(poTrailer->GetElements()[0]->GetTypeObject(), poWheel);
    EXPECT_EQ(oResult.GetStreamByName("vehicle")->GetStructs()[0]->GetTypeObject(), poWheel);
    EXPECT_EQ(oResult.GetStreamByName("trailer")->GetTypeObject(), poTrailer);
    EXPECT_EQ(oResult.GetEnumByName("eGear")->GetTypeObject(), oResult.GetDataTypeByName("tUInt8"));
    // Mode 0 lets the update win where names collide, while mode 2 keeps the existing object. New
    // names such as rpm and sTrailer arrive in both modes, which is why the name lists above are
    // checked outside the branch.
    if (nMode == 0)
    {
        // The update's objects of the same names replaced the level-1 ones.
        EXPECT_STREQ(poWheel->GetComment().GetPtr(), "changed");
        EXPECT_EQ(poSpeed->GetNumBits(), 32u);
        EXPECT_EQ(NamesOf(poWheel->GetElements()), (tNames{"speed", "rotation"}));
        EXPECT_EQ(poWheel->GetElements()[0]->GetTypeObject(), poSpeed);
        EXPECT_EQ(poWheel->GetElements()[1]->GetUnitObject(), oResult.GetUnitByName("rpm"));
        // Destroyed by the merge: the replaced wheel with its two elements and
        // the replaced speed type.
        EXPECT_EQ(DestroyedObjects() - nUpdateObjects, 4);
    }
    else
    {
        // The trailer came from the update, where it nested the changed wheel. Here it has to use
        // the old one, with 16 bits of speed and the angle element, as the pointer comparison
        // above demands.
        EXPECT_STREQ(poWheel->GetComment().GetPtr(), "");
        EXPECT_EQ(poSpeed->GetNumBits(), 16u);
        EXPECT_EQ(NamesOf(poWheel->GetElements()), (tNames{"speed", "angle"}));
        EXPECT_EQ(poWheel->GetElements()[0]->GetUnitObject(), oResult.GetUnitByName("km_per_h"));
        EXPECT_EQ(DestroyedObjects() - nUpdateObjects, 0);
    }
    // Every reference unit of the result points into it.
    for (const cDDLUnit* poUnit : oResult.GetUnits())
    {
        for (const cDDLRefUnit* poRefUnit : poUnit->GetRefUnits())
        {
            // ForeignReferences accepts a null prefix, but this comparison does not unless the
            // lookup by name fails too. So it also catches a reference unit that lost its prefix
            // object in the merge.
            EXPECT_EQ(poRefUnit->GetPrefixObject(), oResult.GetPrefixByName(poRefUnit->GetPrefix()));
        }
    }

    // A second merge of the same kind changes nothing and repairs again.
    std::unique_ptr<cDDLDescription> pAgain = MakeUpdate();
    // By now the result already holds the level 2 objects or their clones, so this merge meets
    // names that are all taken. Its update is deleted as well before the references are checked.
    ASSERT_TRUE(pVehicle->Merge(pAgain.get(), nMode).IsOk());
    pAgain.reset();
    EXPECT_EQ(ForeignReferences(*pVehicle), tNames());

    pVehicle.reset();
    // Zero proves that the result owned everything that was left, the surviving objects of
    // MakeVehicle included. An object that was dropped without being deleted would keep the count
    // above zero.
    EXPECT_EQ(LiveObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DDLEndToEndTest, testing::Values(0u, 2u));

} // namespace
} // namespace vexo_ddl_test
