#include "streamtype_test_support.h"

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/streamtype.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace streamtype_test;
using vexo::streaming::ant::cStreamMetaType;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::get_property;
using vexo::streaming::ant::stream_meta_type;
using vexo::streaming::ant::stream_meta_type_anonymous;
using vexo::streaming::flash::is_compatible;
using vexo::streaming::hollow::cRezuredeStreamType;

namespace
{

/// Exposes the protected parts of the meta type for the tests.
class cTestMetaType : public cStreamMetaType
{
public:
    using cStreamMetaType::SetMetaTypeName;

    void SetParent(const object_ptr<IStreamMetaType>& i_pParent) { m_pParentMetaType = i_pParent; }
    IProperties& Defaults() { return *m_pDefaultProperties; }
};

class cTestStreamType : public cStreamType
{
public:
    using cStreamType::InitPropertiesFromStreamTypeDefintion;
};

struct throwing_type
{
    static constexpr const char* MetaTypeName = "test/throwing";
    static void SetProperties(const iobject_ptr<IProperties>&) {}
    static tResult IsCompatible(const IStreamType&, const IStreamType&)
    {
        throw std::runtime_error("rule broke");
    }
};

} // namespace

TEST(StreamMetaType, FreshMetaTypeIsNamelessWithEmptyDefaultsAndNoParent)
{
    object_ptr<cTestMetaType> pMeta = make_object_ptr<cTestMetaType>();
    EXPECT_EQ(name_of(*pMeta), "");
    EXPECT_TRUE(versions_equal(pMeta->GetVersion(), vexo_util::tVersion{0, 0, 0, 0}));

    object_ptr<const IProperties> pFirst;
    object_ptr<const IProperties> pSecond;
    ASSERT_EQ(pMeta->GetDefaultConfig(pFirst), ERR_NOERROR);
    ASSERT_EQ(pMeta->GetDefaultConfig(pSecond), ERR_NOERROR);
    EXPECT_EQ(pFirst->GetSize(), 0u);
    // A reference to the defaults, not a copy.
    EXPECT_EQ(pFirst.Get(), pSecond.Get());

    object_ptr<const IStreamMetaType> pParent = make_object_ptr<cTestMetaType>();
    const IStreamMetaType* pBefore = pParent.Get();
    EXPECT_EQ(pMeta->GetParent(pParent), ERR_POINTER);
    EXPECT_EQ(pParent.Get(), pBefore);
}

TEST(StreamMetaType, SetMetaTypeNameRefusesNull)
{
    object_ptr<cTestMetaType> pMeta = make_object_ptr<cTestMetaType>();
    ASSERT_EQ(pMeta->SetMetaTypeName("test/name"), ERR_NOERROR);
    EXPECT_EQ(pMeta->SetMetaTypeName(nullptr), ERR_INVALID_ARG);
    EXPECT_EQ(name_of(*pMeta), "test/name");
}

TEST(StreamMetaType, InterfacesInLookupOrder)
{
    object_ptr<cStreamMetaType> pMeta = make_object_ptr<stream_meta_type<video_type>>();
    object_ptr<cStreamType> pType = make_object_ptr<cStreamType>();
    struct tCase
    {
        const char* strIID;
        bool bMeta;
        bool bType;
    };
    const std::vector<tCase> oCases = {
        {"streamtypedef.ant.streaming.vexo.iid", true, false},
        {"streamtype.ant.streaming.vexo.iid", false, true},
        {"object.ant.dava.vexo.iid", true, true},
        {"properties.ant.base.vexo.iid", false, false},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strIID);
        EXPECT_EQ(answers(static_cast<IStreamMetaType*>(pMeta.Get()), oCase.strIID), oCase.bMeta);
        EXPECT_EQ(answers(static_cast<IStreamType*>(pType.Get()), oCase.strIID), oCase.bType);
    }
}

TEST(StreamType, ConstructorsSetNameDefaultsAndTimeStamp)
{
    object_ptr<cStreamType> pDefault = make_object_ptr<cStreamType>();
    EXPECT_EQ(name_of(*pDefault), "");
    EXPECT_TRUE(versions_equal(pDefault->GetVersion(), vexo_util::tVersion{0, 0, 0, 0}));
    EXPECT_EQ(config_of(*pDefault)->GetSize(), 0u);
    EXPECT_EQ(pDefault->GetTime(), -1);

    object_ptr<cStreamType> pAnonymous = make_object_ptr<cStreamType>(stream_meta_type_anonymous());
    EXPECT_EQ(name_of(*pAnonymous), "vexo/anonymous");
    EXPECT_EQ(config_of(*pAnonymous)->GetSize(), 0u);

    object_ptr<cStreamType> pVideo = make_object_ptr<cStreamType>(video_type());
    EXPECT_EQ(name_of(*pVideo), "test/video");
    object_ptr<const IProperties> pConfig = config_of(*pVideo);
    EXPECT_EQ(pConfig->GetSize(), 2u);
    EXPECT_EQ(value_of<tUInt32>(*pConfig, "width", 0), 640u);
    EXPECT_EQ(value_of<tUInt32>(*pConfig, "height", 0), 480u);
}

TEST(StreamType, EachStreamTypeHasItsOwnMetaTypeAndConfiguration)
{
    object_ptr<cStreamType> pFirst = make_object_ptr<cStreamType>(video_type());
    object_ptr<cStreamType> pSecond = make_object_ptr<cStreamType>(video_type());
    object_ptr<const IStreamMetaType> pFirstMeta;
    object_ptr<const IStreamMetaType> pSecondMeta;
    ASSERT_EQ(pFirst->GetMetaType(pFirstMeta), ERR_NOERROR);
    ASSERT_EQ(pSecond->GetMetaType(pSecondMeta), ERR_NOERROR);
    EXPECT_NE(pFirstMeta.Get(), pSecondMeta.Get());

    writable_config_of(*pFirst)->SetProperty(property<tUInt32>("width", 1920));
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pSecond), "width", 0), 640u);
    // The meta type's defaults are not the configuration.
    object_ptr<const IProperties> pDefaults;
    ASSERT_EQ(pFirstMeta->GetDefaultConfig(pDefaults), ERR_NOERROR);
    EXPECT_EQ(value_of<tUInt32>(*pDefaults, "width", 0), 640u);
}

TEST(StreamType, CopySharesMetaTypeAndCopiesConfiguration)
{
    object_ptr<cStreamType> pSource = make_object_ptr<cStreamType>(video_type());
    writable_config_of(*pSource)->SetProperty(property<tBool>("extra", true));

    object_ptr<cStreamType> pCopy = make_object_ptr<cStreamType>(static_cast<const IStreamType&>(*pSource));
    EXPECT_EQ(name_of(*pCopy), "test/video");
    EXPECT_TRUE(versions_equal(pCopy->GetVersion(), pSource->GetVersion()));
    object_ptr<const IProperties> pCopyConfig = config_of(*pCopy);
    EXPECT_NE(pCopyConfig.Get(), config_of(*pSource).Get());
    EXPECT_EQ(pCopyConfig->GetSize(), 3u);
    EXPECT_TRUE(value_of<tBool>(*pCopyConfig, "extra", false));
    EXPECT_EQ(pCopy->GetTime(), -1);

    object_ptr<const IStreamMetaType> pSourceMeta;
    object_ptr<const IStreamMetaType> pCopyMeta;
    pSource->GetMetaType(pSourceMeta);
    pCopy->GetMetaType(pCopyMeta);
    EXPECT_EQ(pSourceMeta.Get(), pCopyMeta.Get());

    writable_config_of(*pCopy)->SetProperty(property<tUInt32>("width", 1));
    writable_config_of(*pSource)->SetProperty(property<tUInt32>("height", 2));
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pSource), "width", 0), 640u);
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pCopy), "height", 0), 480u);
}

TEST(StreamType, CopyOfTypeWithoutMetaTypeReportsErrorsInsteadOfCrashing)
{
    object_ptr<cFakeStreamType> pSource = make_object_ptr<cFakeStreamType>();
    // Success but no meta type object.
    pSource->m_pConfig->SetProperty(property<tUInt32>("x", 7));
    object_ptr<cStreamType> pCopy = make_object_ptr<cStreamType>(static_cast<const IStreamType&>(*pSource));

    std::string strName = "kept";
    const tResult oName = pCopy->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(oName, ERR_POINTER);
    EXPECT_STREQ(oName.GetDescription(), "The stream type has no meta type");
    EXPECT_EQ(strName, "kept");
    EXPECT_TRUE(versions_equal(pCopy->GetVersion(), vexo_util::tVersion{0, 0, 0, 0}));

    object_ptr<const IStreamMetaType> pMeta = make_object_ptr<cStreamMetaType>();
    const IStreamMetaType* pBefore = pMeta.Get();
    EXPECT_EQ(pCopy->GetMetaType(pMeta), ERR_POINTER);
    EXPECT_EQ(pMeta.Get(), pBefore);
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pCopy), "x", 0), 7u);

    object_ptr<cStreamType> pOther = make_object_ptr<cStreamType>();
    const tResult oResult = is_compatible(*pOther, *pCopy);
    EXPECT_EQ(oResult, ERR_POINTER);
    // As the checked side the base rule reads it by name only.
    EXPECT_EQ(is_compatible(*pCopy, *pOther), ERR_NOERROR);
}

TEST(StreamType, CopyOfTypeWithoutConfigurationIsEmpty)
{
    object_ptr<cFakeStreamType> pSource = make_object_ptr<cFakeStreamType>();
    pSource->m_pMetaType = make_object_ptr<stream_meta_type<video_type>>();
    pSource->m_oConfigResult = ERR_NOT_IMPL;
    object_ptr<cStreamType> pCopy = make_object_ptr<cStreamType>(static_cast<const IStreamType&>(*pSource));
    EXPECT_EQ(name_of(*pCopy), "test/video");
    EXPECT_EQ(config_of(*pCopy)->GetSize(), 0u);

    pSource->m_oConfigResult = ERR_NOERROR;
    pSource->m_bGiveConfig = false;
    object_ptr<cStreamType> pSecond = make_object_ptr<cStreamType>(static_cast<const IStreamType&>(*pSource));
    EXPECT_EQ(config_of(*pSecond)->GetSize(), 0u);
}

TEST(StreamType, InitPropertiesTakesAncestorsFirstAndKeepsOtherProperties)
{
    object_ptr<cTestMetaType> pParent = make_object_ptr<cTestMetaType>();
    pParent->Defaults().SetProperty(property<tInt32>("x", 1));
    pParent->Defaults().SetProperty(property<tInt32>("p", 9));
    object_ptr<cTestMetaType> pChild = make_object_ptr<cTestMetaType>();
    pChild->Defaults().SetProperty(property<tInt32>("x", 2));
    pChild->Defaults().SetProperty(property<tInt32>("y", 3));
    pChild->SetParent(pParent);

    object_ptr<cTestStreamType> pType = make_object_ptr<cTestStreamType>();
    cProperties oTarget;
    oTarget.SetProperty(property<tInt32>("z", 4));
    EXPECT_EQ(pType->InitPropertiesFromStreamTypeDefintion(oTarget, *pChild), ERR_NOERROR);
    EXPECT_EQ(oTarget.GetSize(), 4u);
    EXPECT_EQ(value_of<tInt32>(oTarget, "x", 0), 2);
    EXPECT_EQ(value_of<tInt32>(oTarget, "y", 0), 3);
    EXPECT_EQ(value_of<tInt32>(oTarget, "p", 0), 9);
    EXPECT_EQ(value_of<tInt32>(oTarget, "z", 0), 4);
}

namespace
{

enum eKind
{
    K_Default,
    K_Anonymous,
    K_Video,
    K_VideoOtherProperties,
    K_Audio,
    K_RezuredeVideo,
    K_RezuredeAnonymous,
    K_VideoVersion1
};

const char* kind_name(eKind i_eKind)
{
    static const char* const s_strNames[] = {"default",        "anonymous",      "video",
                                             "video+props",    "audio",          "rezurede video",
                                             "rezurede anon.", "video v1.0.0.0"};
    return s_strNames[i_eKind];
}

object_ptr<const IStreamType> make_kind(eKind i_eKind)
{
    switch (i_eKind)
    {
    case K_Default:
        return make_object_ptr<cStreamType>();
    case K_Anonymous:
        return make_object_ptr<cStreamType>(stream_meta_type_anonymous());
    case K_Video:
        return make_object_ptr<cStreamType>(video_type());
    case K_VideoOtherProperties:
    {
        object_ptr<cStreamType> pType = make_object_ptr<cStreamType>(video_type());
        writable_config_of(*pType)->SetProperty(property<tUInt32>("width", 1));
        writable_config_of(*pType)->SetProperty(property<tBool>("interlaced", true));
        return pType;
    }
    case K_Audio:
        return make_object_ptr<cStreamType>(audio_type());
    case K_RezuredeVideo:
        return make_object_ptr<cRezuredeStreamType>("test/video");
    case K_RezuredeAnonymous:
        return make_object_ptr<cRezuredeStreamType>("vexo/anonymous");
    case K_VideoVersion1:
    {
        object_ptr<cFakeStreamType> pType = make_object_ptr<cFakeStreamType>();
        pType->m_strName = "test/video";
        pType->m_sVersion = vexo_util::tVersion{1, 0, 0, 0};
        pType->m_pMetaType = make_object_ptr<stream_meta_type<video_type>>();
        return pType;
    }
    }
    return object_ptr<const IStreamType>();
}

} // namespace

TEST(StreamTypeCompatibility, DecidedByTheExpectedTypesMetaType)
{
    struct tCase
    {
        eKind eChecked;
        eKind eExpected;
        bool bCompatible;
    };
    const std::vector<tCase> oCases = {
        {K_Default, K_Default, true},
        {K_Video, K_Default, false},
        {K_Default, K_Video, false},
        {K_Video, K_Video, true},
        // Properties are not compared, nor the meta type objects.
        {K_Video, K_VideoOtherProperties, true},
        {K_VideoOtherProperties, K_Video, true},
        {K_Video, K_Audio, false},
        {K_Audio, K_Video, false},
        // Anonymous accepts everything, but is not accepted everywhere.
        {K_Default, K_Anonymous, true},
        {K_Video, K_Anonymous, true},
        {K_Audio, K_Anonymous, true},
        {K_VideoVersion1, K_Anonymous, true},
        {K_RezuredeVideo, K_Anonymous, true},
        {K_Anonymous, K_Video, false},
        {K_Anonymous, K_Default, false},
        {K_Anonymous, K_Anonymous, true},
        // A name-only meta type uses the base rule, even for "vexo/anonymous".
        {K_RezuredeAnonymous, K_Anonymous, true},
        {K_Anonymous, K_RezuredeAnonymous, true},
        {K_Video, K_RezuredeAnonymous, false},
        {K_RezuredeVideo, K_Video, true},
        {K_Video, K_RezuredeVideo, true},
        {K_Audio, K_RezuredeVideo, false},
        // Versions are compared whole.
        {K_VideoVersion1, K_Video, false},
        {K_Video, K_VideoVersion1, false},
        {K_VideoVersion1, K_VideoVersion1, true},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(std::string(kind_name(oCase.eChecked)) + " where " +
                     kind_name(oCase.eExpected) + " is expected");
        object_ptr<const IStreamType> pChecked = make_kind(oCase.eChecked);
        object_ptr<const IStreamType> pExpected = make_kind(oCase.eExpected);
        const tResult oResult = is_compatible(*pChecked, *pExpected);
        if (oCase.bCompatible)
        {
            EXPECT_EQ(oResult, ERR_NOERROR);
        }
        else
        {
            EXPECT_EQ(oResult, ERR_INVALID_TYPE);
            // The base rule gives the bare code.
            EXPECT_STREQ(oResult.GetDescription(), "");
        }
        // The pointer forms agree with the reference form.
        EXPECT_EQ(is_compatible(pChecked, pExpected).IsOk(), oCase.bCompatible);
        EXPECT_EQ(is_compatible(*pChecked, pExpected).IsOk(), oCase.bCompatible);
        EXPECT_EQ(is_compatible(pChecked, *pExpected).IsOk(), oCase.bCompatible);
    }
}

TEST(StreamTypeCompatibility, EmptyPointers)
{
    object_ptr<const IStreamType> pEmpty;
    object_ptr<const IStreamType> pType = make_object_ptr<cStreamType>(video_type());

    EXPECT_EQ(is_compatible(pEmpty, pEmpty), ERR_NOERROR);
    EXPECT_EQ(is_compatible(pType, pEmpty), ERR_NOERROR);
    EXPECT_EQ(is_compatible(*pType, pEmpty), ERR_NOERROR);

    const tResult oBoth = is_compatible(pEmpty, pType);
    EXPECT_EQ(oBoth, ERR_INVALID_ARG);
    EXPECT_STREQ(oBoth.GetDescription(), "pCheckedType is nullptr");
    const tResult oReference = is_compatible(pEmpty, *pType);
    EXPECT_EQ(oReference, ERR_INVALID_ARG);
    EXPECT_STREQ(oReference.GetDescription(), "pCheckedType is nullptr");
}

TEST(StreamTypeCompatibility, FailuresOfTheTypesAsked)
{
    object_ptr<cStreamType> pVideo = make_object_ptr<cStreamType>(video_type());

    // The expected type cannot give its meta type: that failure, annotated.
    object_ptr<cFakeStreamType> pNoMeta = make_object_ptr<cFakeStreamType>();
    pNoMeta->m_oMetaTypeResult = tResult(ERR_NOT_FOUND, "no meta", 1, "f", "g");
    tResult oResult = is_compatible(*pVideo, *pNoMeta);
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_NE(std::string(oResult.GetDescription()).find("no meta"), std::string::npos);
    EXPECT_STREQ(oResult.GetFunction(), "is_compatible");

    // Success without a meta type object.
    pNoMeta->m_oMetaTypeResult = ERR_NOERROR;
    oResult = is_compatible(*pVideo, *pNoMeta);
    EXPECT_EQ(oResult, ERR_POINTER);
    EXPECT_STREQ(oResult.GetDescription(), "The expected stream type has no meta type");

    // The base rule needs the destination's configuration.
    object_ptr<cFakeStreamType> pNoConfig = make_object_ptr<cFakeStreamType>();
    pNoConfig->m_strName = "test/video";
    pNoConfig->m_pMetaType = make_object_ptr<stream_meta_type<video_type>>();
    pNoConfig->m_oConfigResult = tResult(ERR_NOACCESS, "locked away", 1, "f", "g");
    oResult = is_compatible(*pVideo, *pNoConfig);
    EXPECT_EQ(oResult, ERR_NOACCESS);
    EXPECT_STREQ(oResult.GetFunction(), "IsCompatible");
    // ... but not the source's.
    EXPECT_EQ(is_compatible(*pNoConfig, *pVideo), ERR_NOERROR);

    // A type that cannot give its name counts as nameless.
    object_ptr<cFakeStreamType> pNoName = make_object_ptr<cFakeStreamType>();
    pNoName->m_strName = "test/video";
    pNoName->m_oNameResult = ERR_FAILED;
    object_ptr<cStreamType> pNameless = make_object_ptr<cStreamType>();
    EXPECT_EQ(is_compatible(*pNoName, *pNameless), ERR_NOERROR);
    EXPECT_EQ(is_compatible(*pNoName, *pVideo), ERR_INVALID_TYPE);
}

TEST(StreamTypeCompatibility, ExceptionOfAnOwnRuleBecomesResult)
{
    object_ptr<cStreamType> pExpected = make_object_ptr<cStreamType>(throwing_type());
    object_ptr<cStreamType> pChecked = make_object_ptr<cStreamType>();
    const tResult oResult = is_compatible(*pChecked, *pExpected);
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_NE(std::string(oResult.GetDescription()).find("rule broke"), std::string::npos);
}

TEST(StreamTypeGetProperty, ValueOrDefault)
{
    object_ptr<cStreamType> pType = make_object_ptr<cStreamType>();
    writable_config_of(*pType)->SetProperty(property<tBool>("on", true));
    writable_config_of(*pType)->SetProperty(property<vexo_util::cString>("text", "yes"));

    EXPECT_TRUE(get_property<tBool>(*pType, "on", false));
    EXPECT_FALSE(get_property<tBool>(*pType, "missing", false));
    EXPECT_TRUE(get_property<tBool>(*pType, "missing", true));
    // Taken over from another property type.
    EXPECT_TRUE(get_property<tBool>(*pType, "text", false));

    object_ptr<cFakeStreamType> pNoConfig = make_object_ptr<cFakeStreamType>();
    pNoConfig->m_pConfig->SetProperty(property<tBool>("on", true));
    pNoConfig->m_oConfigResult = ERR_FAILED;
    EXPECT_FALSE(get_property<tBool>(*pNoConfig, "on", false));
    pNoConfig->m_oConfigResult = ERR_NOERROR;
    pNoConfig->m_bGiveConfig = false;
    EXPECT_FALSE(get_property<tBool>(*pNoConfig, "on", false));
}
