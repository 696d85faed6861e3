// Merge into a description that nothing but merges has changed repairs only
// what the merge reached; the result must be the one of a description that
// is repaired in full (handed out before the first merge).
#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace vexo_ddl_test
{
namespace
{

// Gives a new description in which the steps find names such as tUInt8, Metre and kilo without
// adding them. It serves both as merge target and as the description to be merged. Nothing has
// been handed out of it yet, so a target stays on the scoped repair until the test calls one of
// its getters.
std::unique_ptr<cDDLDescription> MakeResult()
{
    return std::make_unique<cDDLDescription>(MakeHeader(4.0), tDDLUnitVec(true), tDDLBaseunitVec(true),
                                             tDDLPrefixVec(true), tDDLDTVec(true), tDDLComplexVec(true),
                                             tDDLStreamVec(true), tDDLEnumVec(true), true);
}

const char* NameOf(const IDDL* poObject)
{
    // A missing reference becomes "-", so it shows in the summary as a difference instead of
    // ending the test.
    return poObject != nullptr ? poObject->GetName().GetPtr() : "-";
}

/// Whether @p poObject is the one the description finds under its name.
template <typename T>
const char* Own(const T* poFound, const void* poObject)
{
    // A null object gives no mark, since NameOf already shows it as "-". An object whose name
    // finds nothing is marked foreign as well.
    return poObject == nullptr ? "" : (poFound == poObject ? "" : "(foreign)");
}

/// Every object, reference and whether each reference is the description's own.
std::string Summary(const cDDLDescription& oDescription)
{
    // The description is const here, which keeps this reading between merges apart from the
    // non-const getters with which the test hands a description out.
    std::ostringstream oText;
    for (const cDDLDataType* poType : oDescription.GetDatatypes())
    {
        // The bit count tells a replaced type from its predecessor of the same name, for instance
        // tSpeed with 16 and later 32 bits.
        oText << "type " << NameOf(poType) << " " << poType->GetNumBits() << " unit " << NameOf(poType->GetUnitObject())
              << "\n";
    }
    for (const cDDLEnum* poEnum : oDescription.GetEnums())
    {
        oText << "enum " << NameOf(poEnum) << " of " << NameOf(poEnum->GetTypeObject())
              << Own(oDescription.GetDataTypeByName(poEnum->GetType()), poEnum->GetTypeObject()) << "\n";
    }
    for (const cDDLUnit* poUnit : oDescription.GetUnits())
    {
        oText << "unit " << NameOf(poUnit);
        for (const cDDLRefUnit* poRefUnit : poUnit->GetRefUnits())
        {
            oText << " " << NameOf(poRefUnit->GetUnitObject()) << "/" << NameOf(poRefUnit->GetPrefixObject());
        }
        oText << "\n";
    }
    for (const cDDLComplex* poStruct : oDescription.GetStructs())
    {
        oText << "struct " << NameOf(poStruct) << " v" << poStruct->GetVersion() << ":";
        for (const cDDLElement* poElement : poStruct->GetElements())
        {
            const IDDLDataType* poType = poElement->GetTypeObject();
            // The lookup goes from data types to structs to enums, the same order as in Struct
            // below. When a data type and a struct share a name, the data type is the one an
            // element must point at.
            const IDDLDataType* poFound = oDescription.GetDataTypeByName(poElement->GetType());
            if (poFound == nullptr)
            {
                poFound = oDescription.GetStructByName(poElement->GetType());
            }
            if (poFound == nullptr)
            {
                poFound = oDescription.GetEnumByName(poElement->GetType());
            }
            oText << " " << poElement->GetName().GetPtr() << "=" << NameOf(poType) << Own(poFound, poType);
        }
        oText << "\n";
    }
    for (const cDDLStream* poStream : oDescription.GetStreams())
    {
        oText << "stream " << NameOf(poStream) << " of " << NameOf(poStream->GetTypeObject())
              << Own(oDescription.GetStructByName(poStream->GetType()), poStream->GetTypeObject()) << ":";
        for (const cDDLStreamStruct* poPart : poStream->GetStructs())
        {
            oText << " " << NameOf(poPart->GetTypeObject())
                  << Own(oDescription.GetStructByName(poPart->GetType()), poPart->GetTypeObject());
        }
        oText << "\n";
    }
    return oText.str();
}

/// One description to merge; it finds its own and the predefined types.
typedef std::function<tVoid(cDDLDescription&)> tFill;

// Resolves each type name within the step itself, so a struct of the same step has to be added
// before the one that uses it, as sWheel is before sCar. A name that none of the three lookups
// finds reaches MakeElement as null.
cDDLComplex* Struct(cDDLDescription& oStep, const char* strName, tUInt32 nVersion,
                    std::initializer_list<std::pair<const char*, const char*>> lstElements)
{
    cDDLComplex* poStruct = new cDDLComplex(strName, nVersion);
    for (const auto& oElement : lstElements)
    {
        IDDLDataType* poType = oStep.GetDataTypeByName(oElement.second);
        if (poType == nullptr)
        {
            poType = oStep.GetStructByName(oElement.second);
        }
        if (poType == nullptr)
        {
            poType = oStep.GetEnumByName(oElement.second);
        }
        poStruct->AddElement(MakeElement(poType, oElement.first));
    }
    oStep.AddStruct(poStruct);
    return poStruct;
}

tVoid Stream(cDDLDescription& oStep, const char* strName, const char* strType, const char* strPart)
{
    tDDLStreamStructVec vecParts;
    vecParts.push_back(new cDDLStreamStruct(oStep.GetStructByName(strPart), 0, "part"));
    oStep.AddStream(new cDDLStream(oStep.GetStructByName(strType), strName, "", vecParts, 1));
    // The parts are deleted once the stream is built, so the stream must hold copies of them.
    for (cDDLStreamStruct* poPart : vecParts)
    {
        delete poPart;
    }
}

const std::vector<tFill>& Steps()
{
    // Functions instead of finished descriptions, because each round needs new ones. The order
    // matters: later steps replace or rename against what earlier ones have brought in.
    static const std::vector<tFill> s_vecSteps = {
        // Types, an enumeration, a unit and structs that use them.
        [](cDDLDescription& oStep)
        {
            oStep.AddDatatype(new cDDLDataType("tSpeed", 16, nullptr, "", cDDLAlignment::e1, 1, 1));
            tEnumNameValueVec vecValues{{"off", "0"}};
            oStep.AddEnum(new cDDLEnum(oStep.GetDataTypeByName("tUInt8"), "eMode", vecValues));
            cDDLUnit* poUnit = new cDDLUnit("kmh", "1", "1", 0);
            poUnit->AddRefUnit(new cDDLRefUnit(oStep.GetBaseunitByName("Metre"), 1, oStep.GetPrefixByName("kilo")));
            oStep.AddUnit(poUnit);
            Struct(oStep, "sWheel", 1, {{"size", "tUInt16"}});
            Struct(oStep, "sCar", 1, {{"speed", "tSpeed"}, {"mode", "eMode"}, {"wheel", "sWheel"}});
        },
        // A stream of the car.
        [](cDDLDescription& oStep)
        {
            // The stream looks up its structs in the step, so the step must bring its own, under
            // the names and the version 1 that step one has already used.
            Struct(oStep, "sWheel", 1, {{"size", "tUInt16"}});
            Struct(oStep, "sCar", 1, {{"speed", "tUInt8"}});
            Stream(oStep, "car_stream", "sCar", "sWheel");
        },
        // The speed replaced: the car of step one must point at the new one.
        [](cDDLDescription& oStep)
        {
            // This step has no car, so the repair must reach back to an object from an earlier
            // merge. The summary has to show 32 bits and no foreign reference.
            oStep.AddDatatype(new cDDLDataType("tSpeed", 32, nullptr, "", cDDLAlignment::e1, 1, 1));
            Struct(oStep, "sOther", 1, {{"speed", "tSpeed"}});
        },
        // A data type named like the wheel: elements of that name now find it.
        [](cDDLDescription& oStep)
        {
            oStep.AddDatatype(new cDDLDataType("sWheel", 8, nullptr, "", cDDLAlignment::e1, 1, 1));
        },
        // The car replaced twice in one merge, and the wheel struct replaced.
        [](cDDLDescription& oStep)
        {
            Struct(oStep, "sWheel", 2, {{"size", "tUInt32"}});
            Struct(oStep, "sCar", 2, {{"speed", "tSpeed"}});
            // Puts a version 3 without elements beside version 2, so that a single merge meets the
            // name sCar twice.
            oStep.GetStructs().Insert(new cDDLComplex("sCar", 3), -1);
        },
        // The unit and the enumeration replaced.
        [](cDDLDescription& oStep)
        {
            tEnumNameValueVec vecValues{{"on", "1"}};
            oStep.AddEnum(new cDDLEnum(oStep.GetDataTypeByName("tUInt16"), "eMode", vecValues));
            cDDLUnit* poUnit = new cDDLUnit("kmh", "2", "1", 0);
            // Base unit and prefix both change, so the summary line of kmh goes from "Metre/kilo"
            // to "Second/milli" if the unit was really replaced.
            poUnit->AddRefUnit(new cDDLRefUnit(oStep.GetBaseunitByName("Second"), 1, oStep.GetPrefixByName("milli")));
            oStep.AddUnit(poUnit);
            Struct(oStep, "sLast", 1, {{"mode", "eMode"}, {"car", "sCar"}});
        },
    };
    return s_vecSteps;
}

TEST(DDLMergeScopeTest, MergesGiveTheResultOfAFullRepair)
{
    // The handed-out description is repaired in full by every merge.
    for (tSize szHandOutAt = 0; szHandOutAt <= Steps().size(); ++szHandOutAt)
    {
        SCOPED_TRACE(szHandOutAt);
        std::unique_ptr<cDDLDescription> pScoped = MakeResult();
        std::unique_ptr<cDDLDescription> pFull = MakeResult();
        // The returned list is not used; the call itself counts as handing out and commits this
        // description to the full repair from the first merge on.
        pFull->GetStructs();
        for (tSize szStep = 0; szStep < Steps().size(); ++szStep)
        {
            SCOPED_TRACE(szStep);
            // With six steps, the hand-out at 0 makes both descriptions repair in full from the
            // start, at 3 it switches after three scoped merges, and at 6 it never happens, so the
            // last round is scoped throughout.
            if (szStep == szHandOutAt)
            {
                pScoped->GetDatatypes();
            }
            std::unique_ptr<cDDLDescription> pStep = MakeResult();
            Steps()[szStep](*pStep);
            ASSERT_TRUE(pScoped->Merge(pStep.get(), 0).IsOk());
            // Both targets merge the same step object, so the first merge must leave it fit for
            // the second.
            ASSERT_TRUE(pFull->Merge(pStep.get(), 0).IsOk());
            // Compared after each step, so that a difference is reported at the merge that caused
            // it.
            EXPECT_EQ(Summary(*pScoped), Summary(*pFull));
        }
        const std::string strSummary = Summary(*pScoped);
        // Equal summaries could still share the same wrong reference. This rules out that both
        // descriptions point at an object that is not their own.
        EXPECT_EQ(strSummary.find("(foreign)"), std::string::npos) << strSummary;
    }
}

} // namespace
} // namespace vexo_ddl_test
