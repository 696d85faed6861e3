// The class factory: creation by class identifier, its failures, and the
// list of class descriptions.
#include <vexo_dava/class_factory.h>

#include "class_test_interfaces.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace class_test;
using vexo::dava::ant::class_factory;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::get_class_id;
using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_enum;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::tDependencyDescription;
using vexo::dava::catwo::object;
namespace dava = vexo::dava::ant;

namespace
{

int g_nLiveObjects = 0;

/// Counts its live instances; tells the classes apart by their number.
template <int NUMBER, typename... INTERFACES>
class cCounted : public object<INTERFACES...>
{
public:
    cCounted() { ++g_nLiveObjects; }
    ~cCounted() override { --g_nLiveObjects; }
    int Alpha() const override { return NUMBER; }
};

class cFirst : public cCounted<1, IAlpha>
{
public:
    VEXO_DAVA_CLASS_INFO(cFirst, "first.test.vexo.cid", "First");
    VEXO_DAVA_CLASS_DEPENDENCIES(cFirst, dava::provide_interface<IAlpha>);
    int Alpha() const override { return 1; }
};

class cSecond : public cCounted<2, IAlpha, IBeta>
{
public:
    VEXO_DAVA_CLASS_INFO(cSecond, "second.test.vexo.cid", "Second");
    int Alpha() const override { return 2; }
    int Beta() const override { return 2; }
};

// Same identifier as cFirst, listed behind it: never made.
class cFirstAgain : public cCounted<3, IAlpha>
{
public:
    VEXO_DAVA_CLASS_INFO(cFirstAgain, "first.test.vexo.cid", "First Again");
    int Alpha() const override { return 3; }
};

class cThrowsResult : public object<IAlpha>
{
public:
    VEXO_DAVA_CLASS_INFO(cThrowsResult, "throws_result.test.vexo.cid", "Throws Result");
    cThrowsResult()
    {
        throw tResult(ERR_ACCESS_DENIED, "not now", 1234, "constructor.cpp", "cThrowsResult");
    }
    int Alpha() const override { return 0; }
};

class cThrowsStandard : public object<IAlpha>
{
public:
    VEXO_DAVA_CLASS_INFO(cThrowsStandard, "throws_standard.test.vexo.cid", "Throws Standard");
    cThrowsStandard() { throw std::runtime_error("broken 100% (%s)"); }
    int Alpha() const override { return 0; }
};

class cThrowsInteger : public object<IAlpha>
{
public:
    VEXO_DAVA_CLASS_INFO(cThrowsInteger, "throws_integer.test.vexo.cid", "Throws Integer");
    cThrowsInteger() { throw 42; }
    int Alpha() const override { return 0; }
};

// Allocation without memory: the non-throwing new gives null.
class cNoMemory : public object<IAlpha>
{
public:
    VEXO_DAVA_CLASS_INFO(cNoMemory, "no_memory.test.vexo.cid", "No Memory");
    static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
    static void operator delete(void* i_pMemory) noexcept { ::operator delete(i_pMemory); }
    int Alpha() const override { return 0; }
};

typedef class_factory<cFirst, cSecond, cFirstAgain, cThrowsResult, cThrowsStandard, cThrowsInteger,
                      cNoMemory>
    tFactory;

/// Refuses every entry, counting what it was offered.
class cRefusingEnum : public iobject_enum<const IClassInfo>
{
public:
    virtual ~cRefusingEnum() = default;
    tResult PushObject(const iobject_ptr<const IClassInfo>& i_pObject) override
    {
        m_oOffered.push_back(i_pObject.Get() != nullptr ? i_pObject->GetCID() : "");
        return ERR_FAILED;
    }
    tResult GetObjects(iobject_enum<const IClassInfo>&) const override { return ERR_NOERROR; }
    tSize GetSize() const override { return 0; }

    std::vector<std::string> m_oOffered;
};

/// Throws on the second entry, as an enumeration out of memory would.
class cThrowingEnum : public iobject_enum<const IClassInfo>
{
public:
    virtual ~cThrowingEnum() = default;
    tResult PushObject(const iobject_ptr<const IClassInfo>&) override
    {
        if (++m_nPushed == 2)
        {
            throw std::bad_alloc();
        }
        return ERR_NOERROR;
    }
    tResult GetObjects(iobject_enum<const IClassInfo>&) const override { return ERR_NOERROR; }
    tSize GetSize() const override { return 0; }

    int m_nPushed = 0;
};

class ClassFactory : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(g_nLiveObjects, 0); }

    object_ptr<tFactory> m_pFactory = make_object_ptr<tFactory>();
    const IClassFactory& m_oFactory = *m_pFactory;
};

int alpha_of(const iobject_ptr<IObject>& i_pObject)
{
    const IAlpha* pAlpha = dava_cast<const IAlpha*>(i_pObject.Get());
    return pAlpha != nullptr ? pAlpha->Alpha() : -1;
}

} // namespace

TEST_F(ClassFactory, AnswersItsInterfaces)
{
    EXPECT_STREQ(dava::get_iid<IClassFactory>(), "class_factory.ant.dava.vexo.iid");
    IObject* pObject = dava_cast<IObject*>(m_pFactory.Get());
    for (const char* strIID : {"class_factory.ant.dava.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        void* pInterface = nullptr;
        EXPECT_TRUE(pObject->GetInterface(strIID, pInterface).IsOk());
        EXPECT_NE(pInterface, nullptr);
    }
    void* pInterface = pObject;
    EXPECT_EQ(
        pObject->GetInterface("class_info.ant.dava.vexo.iid", pInterface).GetErrorCode().value,
        ERR_NO_INTERFACE.error_code);
    EXPECT_EQ(pInterface, nullptr);
}

TEST_F(ClassFactory, CreatesTheFirstClassWithThatIdentifier)
{
    struct tCase
    {
        const char* strCID;
        const char* strName;
        int nAlpha;
    };
    // The name has no effect on what is made.
    const tCase aCases[] = {{"first.test.vexo.cid", "first", 1},
                            {"first.test.vexo.cid", nullptr, 1},
                            {"first.test.vexo.cid", "second.test.vexo.cid", 1},
                            {"second.test.vexo.cid", "", 2},
                            {"second.test.vexo.cid", "first.test.vexo.cid", 2}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strCID) + " / " + (oCase.strName ? oCase.strName : "null"));
        object_ptr<IObject> pObject;
        const tResult oResult = m_oFactory.CreateInstance(oCase.strCID, pObject, oCase.strName);
        EXPECT_TRUE(oResult.IsOk());
        ASSERT_TRUE(pObject);
        EXPECT_EQ(alpha_of(pObject), oCase.nAlpha);
        EXPECT_EQ(g_nLiveObjects, 1);
    }
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST_F(ClassFactory, CallerHoldsTheOnlyReference)
{
    object_ptr<IObject> pObject;
    ASSERT_TRUE(m_oFactory.CreateInstance("second.test.vexo.cid", pObject, "x").IsOk());
    dava::weak_object_ptr<IObject> pWeak(pObject);
    pObject.Reset();
    EXPECT_FALSE(pWeak.Lock());
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST_F(ClassFactory, RefusedIdentifiers)
{
    struct tCase
    {
        const char* strCID;
        tInt32 nCode;
        const char* strDescription;
    };
    const tCase aCases[] = {{nullptr, ERR_POINTER.error_code, ""},
                            {"", ERR_INVALID_ARG.error_code, "CID is empty"},
                            {"unknown.test.vexo.cid", ERR_NO_CLASS.error_code, ""},
                            {"First.test.vexo.cid", ERR_NO_CLASS.error_code, ""},
                            {"FIRST.TEST.VEXO.CID", ERR_NO_CLASS.error_code, ""},
                            {"first.test.vexo.cid ", ERR_NO_CLASS.error_code, ""},
                            {" first.test.vexo.cid", ERR_NO_CLASS.error_code, ""},
                            {"first.test.vexo", ERR_NO_CLASS.error_code, ""},
                            {"first.test.vexo.cid.", ERR_NO_CLASS.error_code, ""}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strCID != nullptr ? oCase.strCID : "null");
        // A refused creation leaves the caller's pointer as it was.
        object_ptr<IObject> pObject = make_object_ptr<cSecond>();
        IObject* pBefore = pObject.Get();
        const tResult oResult = m_oFactory.CreateInstance(oCase.strCID, pObject, "name");
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nCode);
        EXPECT_STREQ(oResult.GetDescription(), oCase.strDescription);
        EXPECT_EQ(pObject.Get(), pBefore);
        EXPECT_EQ(g_nLiveObjects, 1);
    }
}

TEST_F(ClassFactory, EmptyIdentifierCarriesItsPosition)
{
    object_ptr<IObject> pObject;
    const tResult oResult = m_oFactory.CreateInstance("", pObject, nullptr);
    EXPECT_STREQ(oResult.GetFunction(), "CreateInstance");
    EXPECT_GT(oResult.GetLine(), 0);
    EXPECT_NE(std::string(oResult.GetFile()).find("class_factory.h"), std::string::npos);
    // Bare codes carry no position.
    EXPECT_EQ(m_oFactory.CreateInstance(nullptr, pObject, nullptr).GetLine(), -1);
    EXPECT_EQ(m_oFactory.CreateInstance("x", pObject, nullptr).GetLine(), -1);
}

TEST_F(ClassFactory, ConstructorFailuresBecomeResults)
{
    object_ptr<IObject> pObject;

    const tResult oThrown = m_oFactory.CreateInstance("throws_result.test.vexo.cid", pObject, "");
    EXPECT_EQ(oThrown.GetErrorCode().value, ERR_ACCESS_DENIED.error_code);
    EXPECT_STREQ(oThrown.GetDescription(), "not now");
    EXPECT_EQ(oThrown.GetLine(), 1234);
    EXPECT_STREQ(oThrown.GetFile(), "constructor.cpp");
    EXPECT_STREQ(oThrown.GetFunction(), "cThrowsResult");

    // The text is taken as it is, not as a format.
    const tResult oStandard =
        m_oFactory.CreateInstance("throws_standard.test.vexo.cid", pObject, "");
    EXPECT_EQ(oStandard.GetErrorCode().value, ERR_FAILED.error_code);
    EXPECT_STREQ(oStandard.GetDescription(), "broken 100% (%s)");
    EXPECT_STREQ(oStandard.GetFunction(), "CreateInstance");

    const tResult oOther = m_oFactory.CreateInstance("throws_integer.test.vexo.cid", pObject, "");
    EXPECT_EQ(oOther.GetErrorCode().value, ERR_UNKNOWN.error_code);
    EXPECT_EQ(oOther.GetLine(), -1);

    const tResult oNoMemory = m_oFactory.CreateInstance("no_memory.test.vexo.cid", pObject, "");
    EXPECT_EQ(oNoMemory.GetErrorCode().value, ERR_MEMORY.error_code);
    EXPECT_EQ(oNoMemory.GetLine(), -1);

    EXPECT_FALSE(pObject);
}

TEST_F(ClassFactory, TypedTargetWithoutThatInterfaceIsLeftEmpty)
{
    // The caller's pointer to IBeta takes only objects that offer IBeta.
    object_ptr<IBeta> pBeta = make_object_ptr<cSecond>();
    const tResult oResult = m_oFactory.CreateInstance("first.test.vexo.cid", pBeta, "");
    EXPECT_EQ(oResult.GetErrorCode().value, ERR_INVALID_INTERFACE.error_code);
    EXPECT_FALSE(pBeta);
    EXPECT_EQ(g_nLiveObjects, 0);

    ASSERT_TRUE(m_oFactory.CreateInstance("second.test.vexo.cid", pBeta, "").IsOk());
    ASSERT_TRUE(pBeta);
    EXPECT_EQ(pBeta->Beta(), 2);
}

TEST_F(ClassFactory, GetClassesAppendsInListOrder)
{
    object_enum<const IClassInfo> oClasses;
    oClasses.PushBack(make_object_ptr<dava::cClassInfo>("earlier.test.vexo.cid", "Earlier", nullptr,
                                                        0, nullptr, 0));
    ASSERT_TRUE(m_oFactory.GetClasses(oClasses).IsOk());

    const std::vector<std::string> aExpected = {
        "earlier.test.vexo.cid",        "first.test.vexo.cid",
        "second.test.vexo.cid",         "first.test.vexo.cid",
        "throws_result.test.vexo.cid",  "throws_standard.test.vexo.cid",
        "throws_integer.test.vexo.cid", "no_memory.test.vexo.cid"};
    std::vector<std::string> aFound;
    for (const auto& pClass : oClasses)
    {
        aFound.push_back(pClass->GetCID());
    }
    EXPECT_EQ(aFound, aExpected);

    // Full descriptions, each a new object sharing the class's static data.
    auto itFirst = std::next(oClasses.begin());
    EXPECT_EQ((*itFirst)->GetCID(), get_class_id<cFirst>());
    EXPECT_STREQ((*itFirst)->GetCLabel(), "First");
    ASSERT_EQ((*itFirst)->GetCDependencies().end() - (*itFirst)->GetCDependencies().begin(), 1);
    EXPECT_EQ((*itFirst)->GetCDependencies().begin()->m_nType, tDependencyDescription::DT_PROVIDE);
    EXPECT_STREQ((*itFirst)->GetCDependencies().begin()->m_strIid, "alpha.ant.test.vexo.iid");
    EXPECT_NE(itFirst->Get(),
              static_cast<const IClassInfo*>(&dava::get_class_info_reference<cFirst>()));
    EXPECT_STREQ(std::next(itFirst, 2)->Get()->GetCLabel(), "First Again");

    // No object of any class was made.
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST_F(ClassFactory, GetClassesSucceedsWhenEntriesAreRefused)
{
    cRefusingEnum oClasses;
    EXPECT_TRUE(m_oFactory.GetClasses(oClasses).IsOk());
    const std::vector<std::string> aExpected = {
        "first.test.vexo.cid",           "second.test.vexo.cid",
        "first.test.vexo.cid",           "throws_result.test.vexo.cid",
        "throws_standard.test.vexo.cid", "throws_integer.test.vexo.cid",
        "no_memory.test.vexo.cid"};
    EXPECT_EQ(oClasses.m_oOffered, aExpected);
}

TEST_F(ClassFactory, GetClassesTurnsAThrowingEnumerationIntoAResult)
{
    cThrowingEnum oClasses;
    tResult oResult;
    EXPECT_NO_THROW(oResult = m_oFactory.GetClasses(oClasses));
    EXPECT_EQ(oResult.GetErrorCode().value, ERR_FAILED.error_code);
    EXPECT_EQ(oClasses.m_nPushed, 2);
}

TEST(ClassFactoryWithoutClasses, KnowsNoClass)
{
    object_ptr<const IClassFactory> pFactory = make_object_ptr<class_factory<>>();
    object_ptr<IObject> pObject;
    EXPECT_EQ(pFactory->CreateInstance("first.test.vexo.cid", pObject, "").GetErrorCode().value,
              ERR_NO_CLASS.error_code);
    EXPECT_EQ(pFactory->CreateInstance("", pObject, "").GetErrorCode().value,
              ERR_INVALID_ARG.error_code);
    object_enum<const IClassInfo> oClasses;
    EXPECT_TRUE(pFactory->GetClasses(oClasses).IsOk());
    EXPECT_EQ(oClasses.GetSize(), 0u);
}
