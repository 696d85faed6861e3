/*
 * Checks that a stream type can be built from a bare name, a meta type or another stream type, and
 * that its configuration is its own copy while the meta type object is shared. The meta type
 * supplies the name, the defaults and the compatibility rule, so a type built from an empty
 * pointer gives errors until a meta type is set. Small meta types derived here provide defaults,
 * parents, a failing name and a parent loop, and the tests read the results back through the
 * helpers of the support header.
 */
#include "streamtype_test_support.h"

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/streamtype.h>

#include <gtest/gtest.h>

#include <string>

using namespace streamtype_test;
using vexo::streaming::ant::cStreamMetaType;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::stream_meta_type;
using vexo::streaming::ant::stream_meta_type_anonymous;
using vexo::streaming::flash::is_compatible;
using vexo::streaming::hollow::cRezuredeStreamMetaType;
using vexo::streaming::hollow::cRezuredeStreamType;

namespace
{

/// A meta type with defaults set by the test.
class cDefaultsMetaType : public cStreamMetaType
{
public:
    explicit cDefaultsMetaType(const char* i_strName) { SetMetaTypeName(i_strName); }
    IProperties& Defaults() { return *m_pDefaultProperties; }
    void SetParent(const object_ptr<IStreamMetaType>& i_pParent) { m_pParentMetaType = i_pParent; }
};

// The result of GetMetaType is dropped, so a failure reaches the caller only as the pointer it
// left behind.
object_ptr<const IStreamMetaType> meta_type_of(const IStreamType& i_oType)
{
    object_ptr<const IStreamMetaType> pMeta;
    i_oType.GetMetaType(pMeta);
    return pMeta;
}

} // namespace

TEST(RezuredeStreamMetaType, NameOnly)
{
    object_ptr<cRezuredeStreamMetaType> pMeta = make_object_ptr<cRezuredeStreamMetaType>("a/b");
    EXPECT_EQ(name_of(*pMeta), "a/b");
    object_ptr<const IProperties> pDefaults;
    ASSERT_EQ(pMeta->GetDefaultConfig(pDefaults), ERR_NOERROR);
    EXPECT_EQ(pDefaults->GetSize(), 0u);
    object_ptr<const IStreamMetaType> pParent;
    // Having no parent is answered with an error code and not with success and an empty pointer.
    EXPECT_EQ(pMeta->GetParent(pParent), ERR_POINTER);

    // A null name is taken as an empty one.
    object_ptr<cRezuredeStreamMetaType> pNull = make_object_ptr<cRezuredeStreamMetaType>(nullptr);
    EXPECT_EQ(name_of(*pNull), "");
    EXPECT_TRUE(answers(static_cast<IStreamMetaType*>(pNull.Get()),
                        "streamtypedef.ant.streaming.vexo.iid"));
}

TEST(RezuredeStreamType, FromAnonymousNameUsesTheBaseRule)
{
    object_ptr<cRezuredeStreamType> pType = make_object_ptr<cRezuredeStreamType>("vexo/anonymous");
    EXPECT_EQ(name_of(*pType), "vexo/anonymous");
    EXPECT_TRUE(versions_equal(pType->GetVersion(), vexo_util::tVersion{0, 0, 0, 0}));
    EXPECT_EQ(config_of(*pType)->GetSize(), 0u);

    object_ptr<cStreamType> pAnonymous = make_object_ptr<cStreamType>(stream_meta_type_anonymous());
    object_ptr<cStreamType> pVideo = make_object_ptr<cStreamType>(video_type());
    // A meta type made from nothing but the name passes the check against the built-in anonymous
    // type in both argument orders, while the video type is still refused.
    EXPECT_EQ(is_compatible(*pType, *pAnonymous), ERR_NOERROR);
    EXPECT_EQ(is_compatible(*pAnonymous, *pType), ERR_NOERROR);
    EXPECT_EQ(is_compatible(*pVideo, *pType), ERR_INVALID_TYPE);

    EXPECT_TRUE(answers(static_cast<IStreamType*>(pType.Get()), "streamtype.ant.streaming.vexo.iid"));
    // Stream type and meta type are separate objects, so the stream type must not answer to the
    // interface id of the meta type.
    EXPECT_FALSE(
        answers(static_cast<IStreamType*>(pType.Get()), "streamtypedef.ant.streaming.vexo.iid"));
}

TEST(RezuredeStreamType, FromMetaTypeTakesDefaultsParentsFirst)
{
    object_ptr<cDefaultsMetaType> pParent = make_object_ptr<cDefaultsMetaType>("p");
    // "x" is set in both meta types and "p" only in the parent. The parent's defaults go in first,
    // giving x = 0 and p = 8, then the child's x = 1 replaces the 0. In the other order x would
    // end as 0.
    pParent->Defaults().SetProperty(property<tInt32>("x", 0));
    pParent->Defaults().SetProperty(property<tInt32>("p", 8));
    object_ptr<cDefaultsMetaType> pMeta = make_object_ptr<cDefaultsMetaType>("m");
    pMeta->Defaults().SetProperty(property<tInt32>("x", 1));
    pMeta->SetParent(pParent);

    object_ptr<const IStreamMetaType> pConstMeta(pMeta);
    object_ptr<cRezuredeStreamType> pType = make_object_ptr<cRezuredeStreamType>(pConstMeta);
    EXPECT_EQ(name_of(*pType), "m");
    EXPECT_EQ(value_of<tInt32>(*config_of(*pType), "x", -1), 1);
    EXPECT_EQ(value_of<tInt32>(*config_of(*pType), "p", -1), 8);
    EXPECT_EQ(meta_type_of(*pType).Get(), pConstMeta.Get());
    // The configuration is the stream type's own.
    EXPECT_EQ(&pType->GetConfig(), static_cast<const IProperties*>(config_of(*pType).Get()));
    // Writes 5 into the stream type's x; the meta type's default must still read 1, or every type
    // made from it later would start with the change.
    pType->GetConfig().SetProperty(property<tInt32>("x", 5));
    object_ptr<const IProperties> pDefaults;
    pMeta->GetDefaultConfig(pDefaults);
    EXPECT_EQ(value_of<tInt32>(*pDefaults, "x", -1), 1);
}

TEST(RezuredeStreamType, FromStreamTypeCopiesConfiguration)
{
    object_ptr<cStreamType> pSource = make_object_ptr<cStreamType>(video_type());
    object_ptr<const IStreamType> pConstSource(pSource);
    object_ptr<cRezuredeStreamType> pCopy = make_object_ptr<cRezuredeStreamType>(pConstSource);
    EXPECT_EQ(name_of(*pCopy), "test/video");
    EXPECT_TRUE(versions_equal(pCopy->GetVersion(), pSource->GetVersion()));
    // The meta type is the same object in both, so only the configuration is copied.
    EXPECT_EQ(meta_type_of(*pCopy).Get(), meta_type_of(*pSource).Get());
    EXPECT_EQ(config_of(*pCopy)->GetSize(), 2u);

    // Changes the copy alone: the source keeps its width of 640 while the copy reads 3.
    writable_config_of(*pCopy)->SetProperty(property<tUInt32>("width", 3));
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pSource), "width", 0), 640u);
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pCopy), "width", 0), 3u);
}

TEST(RezuredeStreamType, SettersKeepTheConfiguration)
{
    object_ptr<cRezuredeStreamType> pType = make_object_ptr<cRezuredeStreamType>("first");
    pType->GetConfig().SetProperty(property<tInt32>("x", 1));
    pType->GetConfig().SetProperty(property<tInt32>("y", 5));

    // Changing the name replaces the meta type but leaves x and y in the configuration.
    pType->SetMetaTypeName("second");
    EXPECT_EQ(name_of(*pType), "second");
    EXPECT_EQ(config_of(*pType)->GetSize(), 2u);

    object_ptr<cDefaultsMetaType> pMeta = make_object_ptr<cDefaultsMetaType>("third");
    pMeta->Defaults().SetProperty(property<tInt32>("x", 2));
    // The new meta type's defaults are written over the existing configuration without clearing it
    // first. So x goes from 1 to 2, and y, for which there is no default, stays 5.
    EXPECT_EQ(pType->SetMetaType(object_ptr<const IStreamMetaType>(pMeta)), ERR_NOERROR);
    EXPECT_EQ(name_of(*pType), "third");
    EXPECT_EQ(value_of<tInt32>(*config_of(*pType), "x", -1), 2);
    EXPECT_EQ(value_of<tInt32>(*config_of(*pType), "y", -1), 5);

    pType->SetMetaTypeName(nullptr);
    EXPECT_EQ(name_of(*pType), "");
}

TEST(RezuredeStreamType, EmptyPointersGiveErrorsNotCrashes)
{
    // Setting an empty meta type: refused, nothing changed.
    object_ptr<cRezuredeStreamType> pType = make_object_ptr<cRezuredeStreamType>("kept");
    // The refusal has to come before anything is changed, so the old name can still be read
    // afterwards.
    const tResult oSet = pType->SetMetaType(object_ptr<const IStreamMetaType>());
    EXPECT_EQ(oSet, ERR_POINTER);
    EXPECT_STREQ(oSet.GetDescription(), "No meta type given");
    EXPECT_EQ(name_of(*pType), "kept");

    struct tCase
    {
        const char* strWhat;
        object_ptr<cRezuredeStreamType> pType;
    };
    // A constructor cannot return a result, so an empty pointer yields a usable object without a
    // meta type, and the error comes from the calls that need one.
    const tCase oCases[] = {
        {"from an empty meta type",
         make_object_ptr<cRezuredeStreamType>(object_ptr<const IStreamMetaType>())},
        {"from an empty stream type",
         make_object_ptr<cRezuredeStreamType>(object_ptr<const IStreamType>())},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strWhat);
        ASSERT_TRUE(oCase.pType);
        // Filled beforehand, so the check below can tell a string left alone from one that was
        // cleared.
        std::string strName = "kept";
        const tResult oName =
            oCase.pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
        EXPECT_EQ(oName, ERR_POINTER);
        EXPECT_STREQ(oName.GetDescription(), "The stream type has no meta type");
        EXPECT_EQ(strName, "kept");
        EXPECT_TRUE(versions_equal(oCase.pType->GetVersion(), vexo_util::tVersion{0, 0, 0, 0}));
        object_ptr<const IStreamMetaType> pMeta;
        EXPECT_EQ(oCase.pType->GetMetaType(pMeta), ERR_POINTER);
        EXPECT_EQ(config_of(*oCase.pType)->GetSize(), 0u);

        object_ptr<cStreamType> pOther = make_object_ptr<cStreamType>();
        // The missing meta type is reported as ERR_POINTER, and not as ERR_INVALID_TYPE, which
        // would claim that two types were compared.
        EXPECT_EQ(is_compatible(*pOther, *oCase.pType), ERR_POINTER);
        // A meta type set later makes it whole.
        EXPECT_EQ(oCase.pType->SetMetaType(meta_type_of(*pOther)), ERR_NOERROR);
        EXPECT_EQ(is_compatible(*pOther, *oCase.pType), ERR_NOERROR);
    }
}

TEST(RezuredeStreamType, MetaTypeNameFailureIsAnnotated)
{
    class cFailingMetaType : public cStreamMetaType
    {
    public:
        tResult GetMetaTypeName(vexo::base::ant::IString&&) const override
        {
            // The place given here is "f" and "g". Reading GetMetaTypeName from the final result
            // therefore shows that the stream type adds its own place as the failure passes
            // through, while the code stays the same.
            return tResult(ERR_NOACCESS, "no name", 1, "f", "g");
        }
    };
    object_ptr<const IStreamMetaType> pMeta = make_object_ptr<cFailingMetaType>();
    object_ptr<cRezuredeStreamType> pType = make_object_ptr<cRezuredeStreamType>(pMeta);
    std::string strName = "kept";
    const tResult oResult = pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(oResult, ERR_NOACCESS);
    EXPECT_STREQ(oResult.GetFunction(), "GetMetaTypeName");
    // Searched for and not compared whole, so text may be added around the original description.
    EXPECT_NE(std::string(oResult.GetDescription()).find("no name"), std::string::npos);
    EXPECT_EQ(strName, "kept");
}

namespace
{

/// A meta type of a plug-in whose parent chain may loop back to itself.
struct cLinkedMetaType : public vexo::streaming::ant::cStreamMetaType
{
    void Link(const vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamMetaType>& pParent)
    {
        m_pParentMetaType = pParent;
    }
};

} // namespace

TEST(RezuredeStreamTypeParents, ALoopingParentChainDoesNotRecurseForEver)
{
    auto pMeta = vexo::dava::ant::make_object_ptr<cLinkedMetaType>();
    // The meta type becomes its own parent, the shortest possible loop. Collecting defaults from
    // the parents has to stop by itself, or building oType below would never finish.
    pMeta->Link(pMeta);
    {
        const vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamMetaType> pConstMeta(pMeta);
        vexo::streaming::hollow::cRezuredeStreamType oType(pConstMeta);
        vexo_util::cString strName;
        EXPECT_TRUE(oType.GetMetaTypeName(vexo::base::ant::vexo_string<vexo_util::cString>(&strName)).IsOk());
    }
    // The loop also makes the meta type hold a reference to itself. Clearing the link lets its
    // count reach zero; without this it would never be freed.
    pMeta->Link(vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamMetaType>());
}
