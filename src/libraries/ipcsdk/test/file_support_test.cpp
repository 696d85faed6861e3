// The registries when the runtime has an IVEXOFileSupport object: its set
// alone fills them. In a process of its own, since the object's set becomes
// the file layer's current set.
#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <vexo_file/object.h>
#include <vexo_file/registries.h>
#include <vexo_file/sample_serializer_factory.h>
#include <vexo_file/serializers.h>
#include <vexo_file/streams.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>

#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using vexo::vexo_file_compatibility::get_factories;

class cFileSupport : public vexo::dava::catwo::object<vexo::services::devil::IVEXOFileSupport>
{
public:
    const tChar* GetFileLayerVersion() const override { return ""; }
    vexo_file::Objects& GetObjects() override { return m_oObjects; }

private:
    vexo_file::Objects m_oObjects;
};

/// A stream-type deserializer that only names itself in the type it fills.
class cNamingDeserializer : public vexo_file::StreamTypeDeserializer
{
public:
    explicit cNamingDeserializer(std::string strName) : m_strName(std::move(strName)) {}
    std::string getId() const override { return ""; }
    void deserialize(vexo_file::InputStream&, vexo_file::PropertyStreamType& oType) const override
    {
        oType.setMetaType(m_strName);
    }

private:
    std::string m_strName;
};

class cNameOnlyType : public vexo_file::StreamType, public vexo_file::PropertyStreamType
{
public:
    void setMetaType(const std::string& strName) override { m_strMetaType = strName; }
    void setProperty(const std::string&, const std::string&, const std::string&) override {}
    std::string getMetaType() const override { return m_strMetaType; }
    std::pair<std::string, std::string> getProperty(const std::string&) const override
    {
        return {};
    }
    void iterateProperties(const PropertyCallback&) const override {}

private:
    std::string m_strMetaType;
};

TEST(FileSupportTest, OnlyTheSupportObjectsSetServes)
{
    vexo::dava::testing::cInstalledRuntime oRuntime;
    auto pSupport = vexo::dava::ant::make_object_ptr<cFileSupport>();
    vexo_file::Objects& oObjects = pSupport->GetObjects();
    oObjects.push_back(
        std::make_shared<
            vexo_file::sample_deserializer_factory<vexo_file::vexo3::SampleCopyDeserializerNs>>());
    oObjects.push_back(std::make_shared<cNamingDeserializer>("first"));
    oObjects.push_back(std::make_shared<cNamingDeserializer>("second"));
    ASSERT_TRUE(oRuntime.AddObject(pSupport, "vexo_file_support").IsOk());

    const auto oFactories = get_factories<vexo_file::SampleDeserializerFactories,
                                          vexo_file::SampleDeserializerFactory>();
    EXPECT_TRUE(oFactories.build("sample_copy_serialization_ns.serialization.vexo.cid"));
    // The standard objects know it, but they are not asked.
    try
    {
        oFactories.build("sample_copy_serialization.serialization.vexo.cid");
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& oError)
    {
        EXPECT_EQ(std::string(oError.what()),
                  "no sample deserializer factory for "
                  "'sample_copy_serialization.serialization.vexo.cid' available");
    }

    // Of two objects with one id, the later in set order serves.
    const auto oDeserializers =
        get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>();
    vexo_file::BufferInputStream oInput(nullptr, 0);
    cNameOnlyType oType;
    oDeserializers.Deserialize("", oInput, oType);
    EXPECT_EQ(oType.getMetaType(), "second");

    // A class of which the set holds nothing gives an empty registry.
    const auto oSerializers =
        get_factories<vexo_file::SampleSerializerFactories, vexo_file::SampleSerializerFactory>();
    EXPECT_THROW(oSerializers.build("sample_copy_serialization_ns.serialization.vexo.cid"),
                 std::runtime_error);
}

} // namespace
