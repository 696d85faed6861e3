// Helpers of the stream type tests: reading names and properties, a test
// kind with defaults and a stream type whose answers a test chooses.
#ifndef VEXOSTREAMING3_TEST_STREAMTYPE_TEST_SUPPORT_H
#define VEXOSTREAMING3_TEST_STREAMTYPE_TEST_SUPPORT_H

#include <vexostreaming3/streamtype.h>

#include <vexobase/property.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <string>

namespace streamtype_test
{

using vexo::base::ant::cProperties;
using vexo::base::ant::IProperties;
using vexo::base::ant::property;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamMetaType;
using vexo::streaming::ant::IStreamType;

inline std::string name_of(const IStreamType& i_oType)
{
    std::string strName = "<unset>";
    i_oType.GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

inline std::string name_of(const IStreamMetaType& i_oType)
{
    std::string strName = "<unset>";
    i_oType.GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

inline object_ptr<const IProperties> config_of(const IStreamType& i_oType)
{
    object_ptr<const IProperties> pConfig;
    i_oType.GetConfig(pConfig);
    return pConfig;
}

inline object_ptr<IProperties> writable_config_of(IStreamType& i_oType)
{
    object_ptr<IProperties> pConfig;
    i_oType.GetConfig(pConfig);
    return pConfig;
}

template <typename T>
T value_of(const IProperties& i_oProperties, const char* i_strName, T i_oDefault)
{
    property<T> oProperty(i_oDefault);
    i_oProperties.GetProperty(i_strName, oProperty);
    return oProperty.GetValueT();
}

/// Whether the object answers @p i_strIID; asked through IObject.
inline bool answers(vexo::dava::ant::IObject* i_pObject, const char* i_strIID)
{
    void* pInterface = nullptr;
    const bool bOk = i_pObject->GetInterface(i_strIID, pInterface).IsOk();
    return bOk && pInterface != nullptr;
}

inline bool versions_equal(const vexo_util::tVersion& a, const vexo_util::tVersion& b)
{
    return a.m_ui32MajorVersion == b.m_ui32MajorVersion &&
           a.m_ui32MinorVersion == b.m_ui32MinorVersion &&
           a.m_ui32PatchVersion == b.m_ui32PatchVersion &&
           a.m_ui32TweakVersion == b.m_ui32TweakVersion;
}

/// A kind with the base rule and the defaults width = 640, height = 480.
struct video_type
{
    static constexpr const char* MetaTypeName = "test/video";
    static void SetProperties(const iobject_ptr<IProperties>& i_pProperties)
    {
        i_pProperties->SetProperty(property<tUInt32>("width", 640));
        i_pProperties->SetProperty(property<tUInt32>("height", 480));
    }
};

struct audio_type
{
    static constexpr const char* MetaTypeName = "test/audio";
    static void SetProperties(const iobject_ptr<IProperties>&) {}
};

/// A stream type whose answers the test sets; by default it behaves as a
/// nameless type with an empty configuration.
class cFakeStreamType : public vexo::dava::catwo::object<IStreamType>
{
public:
    std::string m_strName;
    tResult m_oNameResult = ERR_NOERROR;
    vexo_util::tVersion m_sVersion{0, 0, 0, 0};
    tResult m_oConfigResult = ERR_NOERROR;
    bool m_bGiveConfig = true;
    tResult m_oMetaTypeResult = ERR_NOERROR;
    object_ptr<const IStreamMetaType> m_pMetaType;
    object_ptr<IProperties> m_pConfig = make_object_ptr<cProperties>();

    tResult GetMetaTypeName(vexo::base::ant::IString&& o_strName) const override
    {
        if (m_oNameResult.IsFailed())
        {
            return m_oNameResult;
        }
        return o_strName.Set(m_strName.c_str());
    }
    vexo_util::tVersion GetVersion() const override { return m_sVersion; }
    tResult GetConfig(iobject_ptr<IProperties>& o_pProperties) override
    {
        if (m_oConfigResult.IsFailed() || !m_bGiveConfig)
        {
            return m_oConfigResult;
        }
        return o_pProperties.Reset(m_pConfig);
    }
    tResult GetConfig(iobject_ptr<const IProperties>& o_pProperties) const override
    {
        if (m_oConfigResult.IsFailed() || !m_bGiveConfig)
        {
            return m_oConfigResult;
        }
        return o_pProperties.Reset(m_pConfig);
    }
    tResult GetMetaType(iobject_ptr<const IStreamMetaType>& o_pMetaType) const override
    {
        if (m_oMetaTypeResult.IsFailed())
        {
            return m_oMetaTypeResult;
        }
        return o_pMetaType.Reset(m_pMetaType);
    }
};

} // namespace streamtype_test

#endif // VEXOSTREAMING3_TEST_STREAMTYPE_TEST_SUPPORT_H
