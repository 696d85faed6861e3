// Aids of the DDL tests: result codes, a visitor that records what it is
// shown, counting subclasses that catch leaks and double destruction of the
// objects a test hands over, and small builders.
#ifndef VEXO_DDL_TEST_DDL_TEST_SUPPORT_H
#define VEXO_DDL_TEST_DDL_TEST_SUPPORT_H

#include <vexo_ddl.h>

#include "result_printer.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_ddl_test
{

using namespace vexo_ddl;

inline tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

/// Records "Kind:name" for every visit and answers with a chosen result.
class cRecordingVisitor : public IDDLVisitor
{
public:
    std::vector<std::string> m_vecVisits;

    tResult VisitDDL(cDDLDescription* p) override { return Record("DDL", p); }
    tResult Visit(cDDLHeader* p) override { return Record("Header", p); }
    tResult Visit(cDDLDataType* p) override { return Record("DataType", p); }
    tResult Visit(cDDLComplex* p) override { return Record("Struct", p); }
    tResult Visit(cDDLStream* p) override { return Record("Stream", p); }
    tResult Visit(cDDLUnit* p) override { return Record("Unit", p); }
    tResult Visit(cDDLBaseunit* p) override { return Record("Baseunit", p); }
    tResult Visit(cDDLExtDeclaration* p) override { return Record("ExtDeclaration", p); }
    tResult Visit(cDDLElement* p) override { return Record("Element", p); }
    tResult Visit(cDDLPrefix* p) override { return Record("Prefix", p); }
    tResult Visit(cDDLRefUnit* p) override { return Record("RefUnit", p); }
    tResult Visit(cDDLStreamStruct* p) override { return Record("StreamStruct", p); }
    tResult Visit(cDDLEnum* p) override { return Record("Enum", p); }
    tResult Visit(cDDLStreamMetaType* p) override { return Record("StreamMetaType", p); }
    tResult Visit(cDDLProperty* p) override { return Record("Property", p); }

private:
    template <typename T>
    tResult Record(const char* strKind, T* poObject)
    {
        m_vecVisits.push_back(std::string(strKind) + ":" + poObject->GetName().GetPtr());
        return ERR_NOERROR;
    }
};

/// Lets every thread pass once all have arrived, so that they start together.
class cStartLine
{
public:
    explicit cStartLine(int nThreads) : m_nWaiting(nThreads) {}

    void ArriveAndWait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        if (--m_nWaiting == 0)
        {
            m_oAllThere.notify_all();
            return;
        }
        m_oAllThere.wait(oLock, [this] { return m_nWaiting == 0; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oAllThere;
    int m_nWaiting;
};

/// Live instances of the counting classes; each test starts and ends at 0.
inline std::atomic<int>& LiveObjects()
{
    static std::atomic<int> s_nLive(0);
    return s_nLive;
}

/// Destroyed objects; a second destruction of one object shows under ASan.
inline std::atomic<int>& DestroyedObjects()
{
    static std::atomic<int> s_nDestroyed(0);
    return s_nDestroyed;
}

template <typename BASE>
class cCounted : public BASE
{
public:
    template <typename... ARGS>
    explicit cCounted(ARGS&&... oArgs) : BASE(std::forward<ARGS>(oArgs)...)
    {
        ++LiveObjects();
    }
    cCounted(const cCounted& oOther) : BASE(oOther) { ++LiveObjects(); }
    ~cCounted() override
    {
        --LiveObjects();
        ++DestroyedObjects();
    }
};

typedef cCounted<cDDLComplex> cCountedStruct;
typedef cCounted<cDDLDataType> cCountedDataType;
typedef cCounted<cDDLUnit> cCountedUnit;
typedef cCounted<cDDLEnum> cCountedEnum;
typedef cCounted<cDDLStream> cCountedStream;
typedef cCounted<cDDLElement> cCountedElement;

inline tDate MakeDate(int nYear, int nMonth, int nDay)
{
    tDate sDate;
    sDate.ui16Year = static_cast<tUInt16>(nYear);
    sDate.ui16Month = static_cast<tUInt16>(nMonth);
    sDate.ui16Day = static_cast<tUInt16>(nDay);
    return sDate;
}

inline cDDLHeader* MakeHeader(tFloat64 fVersion)
{
    return new cDDLHeader(fVersion, "tester", MakeDate(2020, 1, 2), MakeDate(2020, 1, 3), "test description");
}

/// An element of @p poType at @p nBytepos, little endian, alignment 1.
inline cDDLElement* MakeElement(IDDLDataType* poType, const char* strName, tUInt32 nBytepos = 0,
                                IDDLUnit* poUnit = nullptr)
{
    return new cDDLElement(poType, strName, nBytepos, 1, cDDLByteorder::e_le, cDDLAlignment::e1, poUnit);
}

/// A predefined data type of version 4.0 ("tUInt8", ...).
inline cDDLDataType* PredefinedType(const char* strName)
{
    return cDDLDefault::GetInstance(4.0, true)->GetDefaultDTs().Find(strName);
}

/// A description of @p fVersion with empty containers (unsorted: in the
/// order of addition) and without defaults: it holds only what a test adds.
inline std::unique_ptr<cDDLDescription> BareDescription(tFloat64 fVersion, tBool bSorted = false)
{
    return std::unique_ptr<cDDLDescription>(new cDDLDescription(
        MakeHeader(fVersion), tDDLUnitVec(bSorted), tDDLBaseunitVec(bSorted), tDDLPrefixVec(bSorted),
        tDDLDTVec(bSorted), tDDLComplexVec(bSorted), tDDLStreamVec(bSorted), tDDLEnumVec(bSorted), false));
}

/// The names of a container in its order.
template <typename LIST>
std::vector<std::string> NamesOf(const LIST& vecObjects)
{
    std::vector<std::string> vecNames;
    for (auto* poObject : vecObjects)
    {
        vecNames.push_back(poObject != nullptr ? poObject->GetName().GetPtr() : "<null>");
    }
    return vecNames;
}

} // namespace vexo_ddl_test

#endif // VEXO_DDL_TEST_DDL_TEST_SUPPORT_H
